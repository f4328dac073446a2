#!/usr/bin/env bash
# Tries the Windows installer under Wine, in a new Wine prefix of its own:
# a silent install, the files, Start-menu entries and the .ssf association
# present, the editor started through the association on a scenario, then a
# silent uninstall that leaves none of it behind. Needs an X display for the
# editor (tools/windows-package.sh runs it under xvfb-run).
#
#   tools/windows-installer-check.sh dist/velmora-setup-x64.exe
set -euo pipefail
setup=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmora-installer.XXXXXX")
export WINEPREFIX=$scratch/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine
cleanup() { wineserver -k 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
fail() { echo "installer check: $*" >&2; exit 1; }

"$wine" wineboot --init >/dev/null 2>&1
app="$WINEPREFIX/drive_c/Program Files/Velmora"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora"

"$wine" "$setup" /S >/dev/null 2>&1 || fail "the silent install failed"
for f in velmora.exe velmora-cli.exe uninstall.exe qt.conf Qt6Core.dll Qt6Widgets.dll \
         plugins/platforms/qwindows.dll translations/qtbase_ja.qm examples/sample.ssf README.md; do
  [ -f "$app/$f" ] || fail "not installed: $f"
done
ls "$menu"/*.lnk >/dev/null 2>&1 || fail "no Start-menu entries in $menu"
reg() { "$wine" reg query "$@" 2>/dev/null | tr -d '\r'; }
reg 'HKCR\.ssf' | grep -q 'Velmora.Scenario' || fail ".ssf is not associated with the editor"
reg 'HKCR\Velmora.Scenario\shell\open\command' | grep -q 'velmora.exe' || fail "no open command for .ssf"
reg 'HKCR\Velmora.Scenario\DefaultIcon' | grep -q 'velmora.exe' || fail "no icon for .ssf"
echo "installer check: installed into Program Files with Start-menu entries and the .ssf association"

# The association opens the editor on the scenario (as a double click would).
mkdir -p "$WINEPREFIX/drive_c/物語"
cp "$app/examples/sample.ssf" "$WINEPREFIX/drive_c/物語/旅立ち.ssf"
"$wine" start "C:\\物語\\旅立ち.ssf" >/dev/null 2>&1 &
started=
for _ in $(seq 1 60); do
  if pgrep -af 'velmora\.exe' | grep -q '旅立ち.ssf'; then started=yes; break; fi
  sleep 0.5
done
[ -n "$started" ] || fail "the editor did not start from the association"
echo "installer check: the association started the editor on C:\\物語\\旅立ち.ssf"
sleep 3
wineserver -k 2>/dev/null || true
sleep 1

"$wine" "C:\\Program Files\\Velmora\\uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself: wait for it to finish.
for _ in $(seq 1 60); do
  [ -e "$app" ] || break
  sleep 0.5
done
wineserver -w 2>/dev/null || true
[ ! -e "$app" ] || { find "$app" >&2; fail "the uninstall left files behind"; }
[ ! -e "$menu" ] || fail "the uninstall left the Start-menu entries"
if reg 'HKCR\.ssf' | grep -q 'Velmora'; then fail "the uninstall left the .ssf association"; fi
if reg 'HKCR\Velmora.Scenario' | grep -q 'Velmora'; then fail "the uninstall left the file type"; fi
if reg 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora' | grep -q 'Velmora'; then
  fail "the uninstall left its entry in the list of programs"
fi
echo "installer check: the silent uninstall removed the files, the entries and the association"
