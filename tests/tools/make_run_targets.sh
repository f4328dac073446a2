#!/usr/bin/env bash
# `make run` builds only what the editor needs: the targets it names build
# the two programs and none of the test or benchmark sources.
# Usage: make_run_targets.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
line=$(make -s -n -C "$src" run BUILD="$build" JOBS=1 | grep -- '--target' | head -n 1)
targets=${line##*--target }
[ -n "$targets" ] || { echo "make run names no --target: $line"; exit 1; }
for t in $targets; do
  case $t in
    velmora|velmora-cli) ;;
    *) echo "make run builds an unexpected target: $t"; exit 1 ;;
  esac
done
commands=$(ninja -C "$build" -t commands $targets)
if grep -E "$src/(tests|bench|fuzz)/" <<<"$commands" >/dev/null; then
  echo "make run would compile tests, benchmarks or fuzzers:"
  grep -E "$src/(tests|bench|fuzz)/" <<<"$commands" | head -n 5
  exit 1
fi
grep -q "src/ui/app/main.cpp" <<<"$commands" || { echo "the editor's main is not built"; exit 1; }
echo "make run builds: $targets"
