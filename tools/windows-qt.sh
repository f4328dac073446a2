#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (win32-g++, shared, release) from
# Debian's own source packages, into a cache outside the clone:
#
#   ${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}/qt-<recipe hash>
#
# The hash covers this script and the toolchain file, so a changed recipe
# builds a new prefix and an unchanged one is reused. The prefix path is the
# only thing printed on stdout; progress goes to stderr and to build.log in
# the prefix's work folder. Only qtbase, and of it only what the programs
# and their tests use: Core, Gui, Widgets, Test and the Windows platform
# plugin. Sound goes through Windows' own MCI devices, so Qt Multimedia (and
# the shader tools it needs) are not built.
#
#   tools/windows-qt.sh [--print-prefix]
#
# JOBS limits the parallel compile jobs (default: all cores).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$here/cmake/windows-x64-mingw.cmake"
cache="${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}"
jobs="${JOBS:-$(nproc)}"
key="$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)"
prefix="$cache/qt-$key"

if [ "${1:-}" = --print-prefix ]; then echo "$prefix"; exit 0; fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

# Debian's versions of the sources, the same as the host Qt the cross build
# takes its tools (moc, rcc, uic, qsb) from.
qt_version=6.4.2
sources=(qt6-base=6.4.2+dfsg-10)

mkdir -p "$cache/sources"
exec 9>"$cache/qt.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work="$cache/work-qt-$key"
mkdir -p "$work"
log="$work/build.log"
say() { echo "windows-qt: $*" >&2; echo "== $*" >>"$log"; }
TIMEFORMAT='%R %U %S'
stage() { # name, command...: runs it quietly, records wall and CPU seconds
  local name=$1; shift
  # A stage that finished is not run again when an interrupted build resumes.
  [ -f "$work/.done-$name" ] && return 0
  say "$name"
  local t
  { t=$( { time "$@" >>"$log" 2>&1; } 2>&1 ); } || {
    echo "windows-qt: $name failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  }
  read -r real user sys <<<"$t"
  printf '%-24s wall %7.1f s  cpu %7.1f s\n' "$name" "$real" "$(echo "$user + $sys" | bc)" >>"$work/times.txt"
  touch "$work/.done-$name"
}

fetch() {
  cd "$cache/sources"
  for s in "${sources[@]}"; do
    local name=${s%%=*} ver=${s#*=}
    [ -f "${name}_${ver}.dsc" ] || apt-get source -q --download-only "$s"
  done
}
stage fetch fetch

unpack() {
  cd "$work"
  for s in "${sources[@]}"; do
    local name=${s%%=*} ver=${s#*=}
    rm -rf "src-$name"
    dpkg-source -q -x "$cache/sources/${name}_${ver}.dsc" "src-$name"
  done
}
stage unpack unpack

common=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_TESTS=OFF
  -DBUILD_SHARED_LIBS=ON
)

# Debian's tarball drops the tablet library (wintab), so tablet events go.
stage qtbase-configure cmake -S "$work/src-qt6-base" -B "$work/build-qtbase" "${common[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_openssl=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_testlib=ON -DFEATURE_widgets=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
stage qtbase-build cmake --build "$work/build-qtbase" -j "$jobs"
stage qtbase-install cmake --install "$work/build-qtbase"

cp "$work/times.txt" "$prefix/build-times.txt"
echo "qt $qt_version recipe $key" >"$prefix/.complete"
rm -rf "$work/build-qtbase"
say "done: $prefix"
cat "$prefix/build-times.txt" >&2
echo "$prefix"
