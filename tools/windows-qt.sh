#!/usr/bin/env bash
# Builds Qt 6.4.2 for 64-bit Windows (win32-g++, shared, release) from
# Debian's own source packages, into a cache outside the clone:
#
#   ${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}/qt-<recipe hash>
#
# The hash covers this script and the toolchain file, so a changed recipe
# builds a new prefix and an unchanged one is reused. The prefix path is the
# only thing printed on stdout; progress goes to stderr and to build.log in
# the prefix's work folder. Modules: qtbase, qtshadertools, qtmultimedia.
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
sources=(qt6-base=6.4.2+dfsg-10 qt6-shadertools=6.4.2-1 qt6-multimedia=6.4.2-5)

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

# Headers are spelt in mixed case in qtmultimedia's Windows sources
# (<Mferror.h>, "Mfidl.h", "QUrl.h"), but mingw-w64 and Qt install them in
# lower case; a folder of aliases bridges that on a case-sensitive file
# system. Qt's own headers are looked up in the prefix qtbase installed into.
aliases="$work/header-aliases"
make_aliases() {
  mkdir -p "$aliases"
  local inc=/usr/x86_64-w64-mingw32/include
  grep -rhoE '#\s*include\s*[<"][A-Za-z0-9_]+\.h[>"]' "$work/src-qt6-multimedia/src" |
    sed -E 's/.*[<"](.*)[>"]/\1/' | grep '[A-Z]' | sort -u | while read -r h; do
      [ -e "$inc/$h" ] && continue
      local lower target
      lower=$(echo "$h" | tr 'A-Z' 'a-z')
      target=$(find "$inc" "$prefix/include" -maxdepth 2 -name "$lower" -print -quit 2>/dev/null)
      [ -n "$target" ] && ln -sf "$target" "$aliases/$h"
    done
  true
}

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
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
stage qtbase-build cmake --build "$work/build-qtbase" -j "$jobs"
stage qtbase-install cmake --install "$work/build-qtbase"

module() { # source folder, build folder, extra cmake args...
  local src=$1 build=$2; shift 2
  stage "$build-configure" cmake -S "$work/$src" -B "$work/build-$build" "${common[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" "$@"
  stage "$build-build" cmake --build "$work/build-$build" -j "$jobs"
  stage "$build-install" cmake --install "$work/build-$build"
}
module src-qt6-shadertools qtshadertools
stage aliases make_aliases

# FindWMF looks the Media Foundation libraries up as Mf, Mfplat, ... which a
# case-sensitive file system does not find; name them for it.
lib=/usr/x86_64-w64-mingw32/lib
wmf=()
for n in STRMIIDS:strmiids AMSTRMID:amstrmid DMOGUIDS:dmoguids UUID:uuid MSDMO:msdmo \
         OLE32:ole32 OLEAUT32:oleaut32 MF:mf MFUUID:mfuuid MFPLAT:mfplat MFCORE:mfcore \
         PROPSYS:propsys; do
  wmf+=("-DWMF_${n%%:*}_LIBRARY=$lib/lib${n#*:}.a")
done
module src-qt6-multimedia qtmultimedia "${wmf[@]}" \
  -DCMAKE_CXX_FLAGS="-I$aliases" -DCMAKE_C_FLAGS="-I$aliases" \
  -DFEATURE_ffmpeg=OFF -DFEATURE_gstreamer=OFF

cp "$work/times.txt" "$prefix/build-times.txt"
echo "qt $qt_version recipe $key" >"$prefix/.complete"
rm -rf "$work/build-qtbase" "$work/build-qtshadertools" "$work/build-qtmultimedia"
say "done: $prefix"
cat "$prefix/build-times.txt" >&2
echo "$prefix"
