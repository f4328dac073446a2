#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its corpus folder.
set -euo pipefail
build=$1; seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
for exe in "$build"/fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe")
  corpus="$root/fuzz/corpus/$name"
  mkdir -p "$corpus" "$build/fuzz/artifacts"
  echo "== $name ($seconds s)"
  "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="$build/fuzz/artifacts/$name-" "$build/fuzz/work-$name" "$corpus" 2>&1 | tail -n 3 || true
  mkdir -p "$build/fuzz/work-$name"
done
