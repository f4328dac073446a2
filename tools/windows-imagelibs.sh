#!/usr/bin/env bash
# Builds the picture libraries the play test decodes with (zlib, libpng,
# libjpeg-turbo) for 64-bit Windows from Debian's source packages, as static
# libraries, into a cache outside the clone:
#
#   ${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}/imagelibs-<recipe hash>
#
# Static, so nothing more is shipped: the programs carry them. Prints the
# prefix on stdout; progress goes to stderr and to build.log in the work
# folder. JOBS limits the parallel compile jobs (default: all cores).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
toolchain="$here/cmake/windows-x64-mingw.cmake"
cache="${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}"
jobs="${JOBS:-$(nproc)}"
# libpng and libjpeg are built with the toolchain file: it is part of the key.
key="$(cat "$0" "$toolchain" | sha256sum | cut -c1-12)"
prefix="$cache/imagelibs-$key"

if [ "${1:-}" = --print-prefix ]; then echo "$prefix"; exit 0; fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

sources=(zlib=1:1.2.13.dfsg-1 libpng1.6=1.6.39-2+deb12u5 libjpeg-turbo=1:2.1.5-2)
host=x86_64-w64-mingw32

mkdir -p "$cache/sources"
exec 9>"$cache/imagelibs.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work="$cache/work-imagelibs-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/include" "$prefix/lib"
log="$work/build.log"
say() { echo "windows-imagelibs: $*" >&2; echo "== $*" >>"$log"; }
TIMEFORMAT='%R %U %S'
stage() {
  local name=$1; shift
  say "$name"
  local t
  { t=$( { time "$@" >>"$log" 2>&1; } 2>&1 ); } || {
    echo "windows-imagelibs: $name failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  }
  read -r real user sys <<<"$t"
  printf '%-18s wall %7.1f s  cpu %7.1f s\n' "$name" "$real" "$(echo "$user + $sys" | bc)" >>"$work/times.txt"
}

# The .dsc of a source package, without the epoch in its file name.
dsc_of() {
  local name=${1%%=*} ver=${1#*=}
  echo "$cache/sources/${name}_${ver#*:}.dsc"
}

fetch() {
  cd "$cache/sources"
  for s in "${sources[@]}"; do
    [ -f "$(dsc_of "$s")" ] || apt-get source -q --download-only "$s"
  done
}
stage fetch fetch

unpack() {
  for s in "${sources[@]}"; do
    dpkg-source -q -x "$(dsc_of "$s")" "$work/${s%%=*}"
  done
}
stage unpack unpack

# zlib is a handful of C files (Debian's source leaves out the makefiles
# for Windows): compiled and archived as a plain libz.a.
zlib() {
  cd "$work/zlib"
  local objects=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees \
           trees uncompr zutil; do
    $host-gcc-posix -O2 -c "$f.c" -o "$f.o" || return 1
    objects+=("$f.o")
  done
  $host-ar rcs libz.a "${objects[@]}"
  cp zlib.h zconf.h "$prefix/include/"
  cp libz.a "$prefix/lib/"
}
stage zlib zlib

cmake_build() {
  local dir=$1; shift
  cmake -S "$work/$dir" -B "$work/$dir-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    cmake --build "$work/$dir-build" -j "$jobs" &&
    cmake --install "$work/$dir-build"
}

libpng() {
  cmake_build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DSKIP_INSTALL_PROGRAMS=ON
}
stage libpng libpng

# The plain C decoder: the SIMD parts would need an assembler for Windows.
libjpeg() {
  cmake_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
}
stage libjpeg libjpeg

cp "$work/times.txt" "$prefix/build-times.txt"
echo "imagelibs recipe $key" >"$prefix/.complete"
echo "windows-imagelibs: done: $prefix" >&2
cat "$prefix/build-times.txt" >&2
rm -rf "$work"
echo "$prefix"
