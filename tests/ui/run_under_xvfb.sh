#!/usr/bin/env bash
# Starts the real editor under Xvfb (the xcb platform) on a Japanese scenario
# given on the command line and has it save a screenshot of its window.
# Fails when the program does not start, the window does not appear or the
# picture is missing, and when the program warns about XDG_RUNTIME_DIR
# (a desktop may not set it).  Usage: run_under_xvfb.sh VELMORA SCENARIO OUT.png
set -euo pipefail
velmora=$1
scenario=$2
out=$3
rm -f "$out"
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed"; exit 1; }
export QT_QPA_PLATFORM=xcb
# The user's data (recovery files, kept versions) stays out of the real home.
data_home=$(mktemp -d)
errors=$(mktemp)
trap 'rm -rf "$data_home" "$errors"' EXIT
export XDG_DATA_HOME=$data_home
unset WAYLAND_DISPLAY XDG_RUNTIME_DIR
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" "$velmora" --screenshot "$out" "$scenario" 2>"$errors" || {
  cat "$errors"; exit 1; }
cat "$errors" >&2
if grep -q 'XDG_RUNTIME_DIR' "$errors"; then echo "the program warned about XDG_RUNTIME_DIR"; exit 1; fi
[ -s "$out" ] || { echo "no screenshot at $out"; exit 1; }
# A PNG of the window: the signature and a size well above an empty picture.
head -c 8 "$out" | od -An -tx1 | tr -d ' \n' | grep -q '^89504e470d0a1a0a$' || { echo "not a PNG"; exit 1; }
size=$(stat -c %s "$out")
[ "$size" -gt 4000 ] || { echo "screenshot too small ($size bytes)"; exit 1; }
echo "screenshot: $out ($size bytes)"
