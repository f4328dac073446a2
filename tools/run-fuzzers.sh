#!/usr/bin/env bash
# Runs every fuzz target for a bounded time: new inputs go to a work folder,
# the saved corpus is read as seeds. Fails when a target finds a crash or
# runs no inputs at all.
set -euo pipefail
build=$1; seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets in $build/fuzz" >&2
  exit 1
fi
failed=0
for exe in "${targets[@]}"; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus="$root/fuzz/corpus/$name"
  work="$build/fuzz/work-$name"
  # libFuzzer refuses a corpus folder that does not exist yet.
  mkdir -p "$corpus" "$work" "$build/fuzz/artifacts"
  echo "== $name ($seconds s)"
  log="$build/fuzz/$name.log"
  status=0
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$build/fuzz/artifacts/$name-" "$work" "$corpus" >"$log" 2>&1 || status=$?
  tail -n 3 "$log"
  runs=$(grep -o 'Done [0-9]* runs' "$log" | tail -n 1 | grep -o '[0-9]*' || true)
  if [ "$status" -ne 0 ]; then
    echo "run-fuzzers: $name failed (exit $status); see $log and $build/fuzz/artifacts" >&2
    failed=1
  elif [ -z "$runs" ] || [ "$runs" -eq 0 ]; then
    echo "run-fuzzers: $name ran no inputs; see $log" >&2
    failed=1
  fi
done
exit $failed
