#!/usr/bin/env bash
# Installs what is needed, builds, and opens the viewer on the bundled sample
# report. The program looks for its title file (Casbrel.cbl) and its sibling
# programs in its own folder, so the sample is run from a copy of the program
# placed beside the sample's title file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
run="$build/sample-run"
mkdir -p "$run"
cp "$build/app/printpre" "$run/printpre"
cp "$root/samples/Casbrel.cbl" "$run/Casbrel.cbl"
exec "$run/printpre" "$root/samples/report.txt" "${1:-N}" "${2:-P}"
