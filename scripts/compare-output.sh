#!/usr/bin/env bash
# Checks that the working tree writes the same files as another revision
# (default: main): both render the same set of inputs with render_samples
# (tests/tools) and the two folders must be byte-identical (the PDF files'
# creation date and file identifier aside). For changes that must not change
# what is produced, such as speed work. The revision is built from a copy in
# a temporary folder; the working tree builds into ./build (or $BUILD_DIR).
#
#     scripts/compare-output.sh [REVISION]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
rev=${1:-main}
build=${BUILD_DIR:-$root/build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

render() {  # build folder, output folder
  "$1/tests/render_samples" "$2" "$root/tests/fixtures/rtf" "$root/samples/report.txt" 2>/dev/null
}

git -C "$root" archive --format=tar "$rev" | tar -x -C "$work" --one-top-level=src
if [ ! -f "$work/src/tests/tools/render_samples.cpp" ]; then
  echo "$rev has no tests/tools/render_samples.cpp to compare with" >&2
  exit 2
fi
echo "building $rev"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRINTPRE_BUILD_BENCH=OFF >/dev/null
cmake --build "$work/build" -j "$(nproc)" --target render_samples >/dev/null
echo "building the working tree"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPRINTPRE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target render_samples >/dev/null

render "$work/build" "$work/before"
render "$build" "$work/after"
if diff -r -q "$work/before" "$work/after"; then
  echo "same output as $rev: $(find "$work/after" -type f | wc -l) files"
else
  echo "the output differs from $rev" >&2
  exit 1
fi
