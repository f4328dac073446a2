#!/usr/bin/env bash
# The Windows build from Debian: `make windows`, `make test-windows` and
# `make windows-package` run this.
#
#   tools/windows.sh build     Qt and Graphviz for Windows (cached), then
#                              velmora.exe, velmora-cli.exe and the tests
#                              into build-windows/, with the browser player
#                              the Linux build made (build/web: the same
#                              files for every platform, built once)
#   tools/windows.sh test      the test suites under Wine (ctest)
#   tools/windows.sh package   dist/velmora-windows-x64.zip and
#                              dist/velmora-setup-x64.exe (NSIS)
#
# JOBS limits parallel jobs; WINDOWS_BUILD names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build="${WINDOWS_BUILD:-build-windows}"
export JOBS="${JOBS:-$(nproc)}"

prefixes() {
  qt=$(tools/windows-qt.sh)
  graphviz=$(tools/windows-graphviz.sh)
  imagelibs=$(tools/windows-imagelibs.sh)
  # Qt's Japanese translations where the Windows Qt looks for them: Debian's
  # host files of the same Qt version (the package ships the same files).
  mkdir -p "$qt/translations"
  for t in qtbase_ja.qm qt_ja.qm; do
    [ -f "/usr/share/qt6/translations/$t" ] && cp -u "/usr/share/qt6/translations/$t" "$qt/translations/"
  done
  true
}

configure() {
  prefixes
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows-x64-mingw.cmake" \
    -DVELMORA_WINDOWS_PREFIX="$qt;$graphviz;$imagelibs" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/wine-run.sh;$qt/bin" \
    -DVELMORA_WEB=OFF -DVELMORA_WEB_PLAYER_DIR="$root/${BUILD:-build}/web" >/dev/null
}

cmd_build() {
  tools/windows-deps.sh
  configure
  cmake --build "$build" -j "$JOBS"
}

cmd_test() {
  prefixes
  # One Wine server for the whole run, started before the tests so that the
  # first of them does not pay for it (and made a prefix first if needed).
  tools/wine-run.sh "$qt/bin" cmd /c exit 0 >/dev/null 2>&1 || true
  export WINEPREFIX="${WINEPREFIX:-${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}/wineprefix}"
  wineserver -p 60 || true
  status=0
  (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$JOBS" --timeout 600) || status=$?
  wineserver -k 2>/dev/null || true
  return $status
}

cmd_package() {
  prefixes
  tools/windows-package.sh "$build" "$qt"
}

case "${1:-}" in
  build) cmd_build ;;
  test) cmd_test ;;
  package) cmd_package ;;
  *) echo "usage: tools/windows.sh build|test|package" >&2; exit 2 ;;
esac
