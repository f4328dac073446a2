#!/usr/bin/env bash
# The real editor under Xvfb and openbox, driven by the keyboard alone
# (xdotool keys, no pointer): an 8-page story with a choice is written, saved
# with 上書き保存 (which asks for a name, the scenario having none yet), made
# into an HSP script, play-tested through the choice to its end, and the keys
# played are recorded as a journey. The title names the file once saved.
# Usage: keyboard_only_under_xvfb.sh VELMORA [OUT_DIR for screenshots]
set -euo pipefail
velmora=$(realpath "$1")
out=${2:-}
if [ -z "${VELMORA_UNDER_XVFB:-}" ]; then
  for tool in xvfb-run xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (tools/install-deps.sh)"; exit 1; }
  done
  export VELMORA_UNDER_XVFB=1
  exec timeout 300 xvfb-run -a -s "-screen 0 1280x960x24" "$0" "$@"
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
export HOME=$scratch/home XDG_DATA_HOME=$scratch/data XDG_CONFIG_HOME=$scratch/config
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$scratch/story"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

fail() { echo "FAIL: $*"; shoot failure; iconv -f CP932 -t UTF-8 "$scratch/story/story.ssf" 2>/dev/null | head -12 | cat -A || true; exit 1; }
shoot() {
  [ -n "$out" ] && command -v import >/dev/null && { mkdir -p "$out"; import -window root "$out/keyboard_$1.png" || true; }
  return 0
}
# The id of the newest visible window whose title matches, waiting for it.
window_named() {
  local id=""
  for _ in $(seq 1 80); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.25
  done
  return 1
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
# xdotool lends each non-ASCII character a spare key for the moment; typed
# slowly, the editor has read one before the next takes the key.
text() { xdotool type --delay 90 -- "$1"; sleep 0.2; }
line() { text "$1"; xdotool key Return; }

# Started in the story's folder: the pickers open there.
(cd "$scratch/story" && exec "$velmora") >"$scratch/editor.log" 2>&1 &
editor=$!
pids+=("$editor")
win=$(window_named '^無題 - Velmora  for HSP$') || fail "no untitled editor window"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.5

# Page 1: a title and a choice between pages 2 and 3.
line '***タイトル：鍵の物語***'
line 'start'
line '***選択肢X2***'
line '***選択肢：1->2***'
text '***選択肢：2->3***'
# Eight pages: Tab to the page number, Tab to the page count.
keys Tab Tab ctrl+a
xdotool type '8'
keys shift+Tab shift+Tab
for page in 2 3 4 5 6 7; do
  keys alt+n   # 次のページ(&N)
  line "page $page"
  line '***一時停止***'
  text "***ページ移動：$((page == 2 ? 4 : page + 1))***"
done
keys alt+n
line 'the end'
text '***終了***'
xdotool search --onlyvisible --name '^無題\* - Velmora  for HSP$' >/dev/null || fail "the title does not mark the unsaved story"
shoot written

# 上書き保存 with no file yet: the save picker, a name, Enter.
keys alt+f v
window_named '名前をつけて保存|保存' >/dev/null || fail "上書き保存 opened no save picker"
sleep 0.5
xdotool type 'story'
keys Return
for _ in $(seq 1 40); do [ -f "$scratch/story/story.ssf" ] && break; sleep 0.1; done
[ -f "$scratch/story/story.ssf" ] || fail "story.ssf was not written"
window_named '^story\.ssf - Velmora  for HSP$' >/dev/null || fail "the title does not name story.ssf"
grep -q '^8' "$scratch/story/story.ssf" || fail "the saved story does not have 8 pages"
shoot saved

# HSP用スクリプトの生成(&H): the picker proposes a name; Enter takes it.
keys alt+f h
sleep 1
shoot generating
keys Return
for _ in $(seq 1 40); do ls "$scratch/story/"*.as >/dev/null 2>&1 && break; sleep 0.1; done
ls "$scratch/story/"*.as >/dev/null 2>&1 || fail "no HSP script was written"
# A confirmation may follow; Enter answers it.
sleep 0.5
box=$(xdotool getactivewindow getwindowname 2>/dev/null || true)
case "$box" in *"Velmora  for HSP") ;; *) keys Return ;; esac

# ツール(&T) → テストプレイ(&N): ウインドウ on the start-up window, then the game.
win=$(window_named '^story\.ssf - Velmora  for HSP$')
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
keys alt+t n
game=$(window_named '^テストプレイ') || fail "the play-test window did not open"
xdotool windowactivate --sync "$game" >/dev/null 2>&1 || true
sleep 1
shoot startup
keys Tab space   # from 全画面, which has the focus, to ウインドウ, pressed
sleep 1
window_named '^テストプレイ - 鍵の物語$' >/dev/null || fail "the game did not set its title"
keys 2           # the second choice: page 3
for _ in 1 2 3 4 5 6; do keys space; sleep 0.3; done   # the pauses wait for the space bar
shoot played
# この道を記録(&O): a name, Enter; the journey lies beside the story.
keys alt+o
window_named '道' >/dev/null || fail "no journey name was asked for"
sleep 0.3
xdotool type 'choice two'
keys Return
for _ in $(seq 1 40); do [ -f "$scratch/story/story.journeys" ] && break; sleep 0.1; done
[ -f "$scratch/story/story.journeys" ] || fail "no journeys file was written"
grep -q 'choice two' "$scratch/story/story.journeys" || fail "the journey's name is missing"
grep -q 'page 3' "$scratch/story/story.journeys" || fail "the journey did not pass page 3: $(cat "$scratch/story/story.journeys")"
grep -q 'the end' "$scratch/story/story.journeys" || fail "the journey did not reach the end: $(cat "$scratch/story/story.journeys")"
! grep -q 'page 2' "$scratch/story/story.journeys" || fail "the journey went through page 2, not the chosen page"
shoot recorded
echo "written, saved, generated, played and recorded from the keyboard alone"
