#!/usr/bin/env bash
# Installs what is needed, builds, runs the fuzz targets once over their
# committed corpora (scripts/fuzz.sh), then every test (GUI tests under Xvfb).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
FUZZ_BUILD_DIR="${FUZZ_BUILD_DIR:-$build-fuzz}" "$root/scripts/fuzz.sh"
cd "$build"
# The PDF tests run once more under a locale with a decimal comma, which
# catches number formatting that follows the locale.
if locale -a 2>/dev/null | grep -qi '^de_DE.utf8$'; then export PRINTPRE_COMMA_LOCALE=de_DE.UTF-8; fi
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)" --timeout 300
