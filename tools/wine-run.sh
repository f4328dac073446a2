#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: ctest's emulator for the
# cross-built tests, and the way to start the editor or the CLI from Debian.
#
#   tools/wine-run.sh DLL-FOLDERS PROGRAM.exe [ARGUMENTS...]
#
# DLL-FOLDERS: the folders (colon-separated) of the DLLs the program loads
# (Qt's bin folder); the GCC runtime's folders are added. The Wine prefix is
# made on first use, outside the clone. Wine drops QT_* variables from the
# environment it hands to Windows programs, so the Qt settings the tests use
# are passed as WINEQT_*, which Wine gives them without the WINE; QtTest
# programs (ui_*) write their log through -o FILE,txt, shown afterwards.
set -euo pipefail
dll_folders=$1
program=$2
shift 2
cache="${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}"
export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"   # no Mono or Gecko installers
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine

# A new prefix gets Japanese fonts for the names Windows programs ask for:
# Wine has none of its own, the IPA fonts come from Debian.
if [ ! -f "$WINEPREFIX/.velmora-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.velmora-ready" ]; then
      "$wine" wineboot --init >/dev/null 2>&1 || true
      key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
      for f in "MS UI Gothic" "MS Gothic" "MS PGothic" "Meiryo" "Meiryo UI" "Yu Gothic" "Yu Gothic UI" \
               "ＭＳ ゴシック" "ＭＳ Ｐゴシック"; do
        "$wine" reg add "$key" /v "$f" /d "IPAGothic" /f >/dev/null 2>&1 || true
      done
      wineserver -w 2>/dev/null || true   # the registry is written when the server ends
      touch "$WINEPREFIX/.velmora-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi

path=
IFS=: read -ra folders <<<"$dll_folders:/usr/lib/gcc/x86_64-w64-mingw32/12-posix:/usr/x86_64-w64-mingw32/lib"
for f in "${folders[@]}"; do
  [ -n "$f" ] && path+="${path:+;}Z:$f"
done
export WINEPATH="$path"

for v in QT_QPA_PLATFORM QT_QPA_FONTDIR QT_SCALE_FACTOR QT_ACCESSIBILITY; do
  [ -n "${!v:-}" ] && export "WINE$v=${!v}"
done
if [ -n "${QT_QPA_PLATFORM:-}" ] && [ -z "${QT_QPA_FONTDIR:-}" ]; then
  export WINEQT_QPA_FONTDIR="Z:/usr/share/fonts/opentype/ipafont-gothic"
fi

case "$(basename "$program")" in
  ui_*.exe)
    log=$(mktemp "${TMPDIR:-/tmp}/velmora-qttest.XXXXXX")
    status=0
    "$wine" "$program" "$@" -o "Z:$log,txt" || status=$?
    cat "$log"
    rm -f "$log"
    exit $status
    ;;
  *)
    exec "$wine" "$program" "$@"
    ;;
esac
