#!/usr/bin/env bash
# Installs what is needed, the tools the export's bench measures itself
# against (enscript and ghostscript's ps2pdf, for the bench alone: CI does
# not install them), builds, and runs every benchmark program
# (build/bench/bench_*). Arguments go to each program, e.g.
#
#     scripts/bench.sh --benchmark_filter=Export --benchmark_repetitions=5
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/install-packages.sh" enscript ghostscript
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for bench in "$build"/bench/bench_*; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
