#!/usr/bin/env bash
# Builds the whole tree with the address and undefined-behaviour sanitizers
# into ./build-asan (or $ASAN_BUILD_DIR) and runs every test under them. It
# takes several minutes, so it is not part of test.sh; run it before landing
# changes to code that reads outside input.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ASAN_BUILD_DIR:-$root/build-asan}
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# The sanitizers make GCC warn about code it cannot see through; not an error here.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRINTPRE_WERROR=OFF -DPRINTPRE_BUILD_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" -j "$(nproc)"
cd "$build"
if locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then export PRINTPRE_COMMA_LOCALE=de_DE.UTF-8; fi
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp"
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 600
