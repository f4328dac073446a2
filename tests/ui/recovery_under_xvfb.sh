#!/usr/bin/env bash
# The real editor under Xvfb loses no typed work to SIGKILL. Untitled: type,
# wait for the recovery file, kill -9, start again, answer 復元する with
# Enter, and the new editor holds the text. With a file on the command line:
# the same, the file on disk unchanged after the kill, and 上書き保存 after the
# restore writes the typed text into it. The user's data folder is a
# temporary one. Usage: recovery_under_xvfb.sh VELMORA [OUT_DIR for screenshots]
set -euo pipefail
velmora=$1
out=${2:-}
if [ -z "${VELMORA_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/install-deps.sh)"; exit 1; }
  done
  export VELMORA_UNDER_XVFB=1
  exec timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
recovery=$XDG_DATA_HOME/velmora/recovery

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

fail() { echo "FAIL: $*"; ls -la "$recovery" 2>/dev/null || true; exit 1; }

# Starts the editor with the given arguments; sets $editor to its process id.
start_editor() {
  "$velmora" "$@" >"$scratch/editor.log" 2>&1 &
  editor=$!
  pids+=("$editor")
}

# The id of the newest visible window whose title matches, waiting for it.
window_named() {
  local id=""
  for _ in $(seq 1 120); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}

# Waits until a recovery file of process $1 holds text $2; prints its path.
recovery_of() {
  for _ in $(seq 1 100); do
    for f in "$recovery/$1"-*~*.recovery; do
      [ -f "$f" ] && grep -q -- "$2" "$f" && { echo "$f"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

shoot() {
  [ -n "$out" ] && command -v import >/dev/null && { mkdir -p "$out"; import -window root "$out/$1.png" || true; }
  return 0
}

type_into_editor() {
  local win
  win=$(window_named ' - Velmora  for HSP$') || fail "the editor's window did not appear"
  xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
  sleep 0.5
  xdotool type --delay 30 "$1"
  typed_at=$(date +%s.%N)
}

restore_answering_enter() {
  local box
  box=$(window_named '作業の復元') || fail "no question offered the work back"
  shoot "$1"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  sleep 0.3
  xdotool key Return
}

# --- An untitled scenario.
start_editor
type_into_editor "lost no more"
file=$(recovery_of "$editor" "lost no more") || fail "no recovery file with the typed text"
waited=$(echo "$(date +%s.%N) - $typed_at" | bc)
echo "recovery file written ${waited}s after typing"
[ "$(echo "$waited < 5" | bc)" = 1 ] || fail "the recovery file took ${waited}s"
kill -9 "$editor"
wait "$editor" 2>/dev/null || true
[ -f "$file" ] || fail "the recovery file went with the killed editor"

start_editor
restore_answering_enter untitled_question
recovery_of "$editor" "lost no more" >/dev/null || fail "the restarted editor does not hold the typed text"
# The restored work is written under the new editor's name first, then the
# old file goes: wait for that second step.
gone_within() { for _ in $(seq 1 50); do [ -f "$1" ] || return 0; sleep 0.1; done; return 1; }
gone_within "$file" || fail "the old recovery file is still there after the restore"
sleep 0.5
shoot untitled_restored
kill -9 "$editor"
wait "$editor" 2>/dev/null || true
rm -f "$recovery"/*.recovery

# --- A file given on the command line.
story=$scratch/story.ssf
printf '1\r\n"1:"\r\n"original"\r\n' >"$story"
cp "$story" "$scratch/story.before"
start_editor "$story"
type_into_editor "added "
file=$(recovery_of "$editor" "added original") || fail "no recovery file for the file's changes"
kill -9 "$editor"
wait "$editor" 2>/dev/null || true
cmp -s "$story" "$scratch/story.before" || fail "the scenario file changed although it was never saved"

start_editor "$story"
restore_answering_enter file_question
recovery_of "$editor" "added original" >/dev/null || fail "the restarted editor does not hold the changes"
cmp -s "$story" "$scratch/story.before" || fail "restoring changed the file on disk"
# 上書き保存 from the keyboard: ファイル(&F) → 上書き保存(&V).
win=$(window_named ' - Velmora  for HSP$')
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.3
xdotool key alt+f
sleep 0.5
xdotool key v
for _ in $(seq 1 50); do
  grep -q "added original" "$story" && break
  sleep 0.1
done
expected=$(printf '1\r\n"1:"\r\n"added original"\r\n' | od -An -tx1)
[ "$(od -An -tx1 <"$story")" = "$expected" ] || fail "the saved file is not the restored text: $(cat -A "$story")"
for _ in $(seq 1 20); do
  ls "$recovery"/*.recovery >/dev/null 2>&1 || break
  sleep 0.1
done
! ls "$recovery"/*.recovery >/dev/null 2>&1 || fail "a recovery file is left after the save"
shoot file_saved
echo "restored after SIGKILL: untitled and from the command line"
