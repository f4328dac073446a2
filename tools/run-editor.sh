#!/usr/bin/env bash
# Starts the editor on the bundled sample scenario.
set -euo pipefail
build=$1
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -x "$build/src/ui/velmora" ]; then
  exec "$build/src/ui/velmora" "$root/examples/sample.ssf"
fi
exec "$build/src/cli/velmora-cli" build "$root/examples/sample.ssf" -o "$build/sample.as"
