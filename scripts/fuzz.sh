#!/usr/bin/env bash
# The libFuzzer targets of tests/fuzz, built with clang into ./build-fuzz (or
# $FUZZ_BUILD_DIR).
#   scripts/fuzz.sh                 build, then run every target once over its
#                                   committed corpus (seconds; part of test.sh)
#   scripts/fuzz.sh <name> [secs]   fuzz one target (report, registry,
#                                   commandline, style_values, textbox,
#                                   formatting, rtf) for
#                                   secs (default 300); new inputs go to
#                                   build-fuzz/corpus/<name>, failing ones to
#                                   build-fuzz/artifacts/<name>
# A failing input becomes a fixed fault, a test in the normal suite, and a
# file in tests/fuzz/corpus/<name> so this check keeps it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRINTPRE_WERROR=ON \
      -DPRINTPRE_BUILD_FUZZ=ON -DPRINTPRE_BUILD_TESTS=OFF -DPRINTPRE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz -j "$(nproc)"
if [ $# -eq 0 ]; then
  cd "$build"
  exec ctest -L fuzz --output-on-failure -j "$(nproc)" --timeout 120
fi
name=$1
seconds=${2:-300}
mkdir -p "$build/corpus/$name" "$build/artifacts/$name"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1
exec "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
     -artifact_prefix="$build/artifacts/$name/" "$build/corpus/$name" "$root/tests/fuzz/corpus/$name"
