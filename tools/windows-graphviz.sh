#!/usr/bin/env bash
# Builds Graphviz's layout libraries for 64-bit Windows from Debian's source
# package: static libraries of cdt, cgraph, pathplan, gvc and the plugins the
# story map uses (dot layout, neato's nop2, and the core renderers for SVG),
# into a cache outside the clone:
#
#   ${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}/graphviz-<recipe hash>
#
# No plugin is loaded at run time: the program links the plugins in and
# hands them to gvContextPlugins. Prints the prefix on stdout.
# JOBS limits the parallel compile jobs (default: all cores).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cache="${VELMORA_WINDOWS_CACHE:-$HOME/.cache/velmora-windows}"
jobs="${JOBS:-$(nproc)}"
key="$(cat "$0" | sha256sum | cut -c1-12)"
prefix="$cache/graphviz-$key"

if [ "${1:-}" = --print-prefix ]; then echo "$prefix"; exit 0; fi
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

source_package=graphviz=2.42.2-7+deb12u1
host=x86_64-w64-mingw32

mkdir -p "$cache/sources"
exec 9>"$cache/graphviz.lock"
flock 9
if [ -f "$prefix/.complete" ]; then echo "$prefix"; exit 0; fi

work="$cache/work-graphviz-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
log="$work/build.log"
say() { echo "windows-graphviz: $*" >&2; echo "== $*" >>"$log"; }
TIMEFORMAT='%R %U %S'
stage() {
  local name=$1; shift
  say "$name"
  local t
  { t=$( { time "$@" >>"$log" 2>&1; } 2>&1 ); } || {
    echo "windows-graphviz: $name failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
  }
  read -r real user sys <<<"$t"
  printf '%-18s wall %7.1f s  cpu %7.1f s\n' "$name" "$real" "$(echo "$user + $sys" | bc)" >>"$work/times.txt"
}

fetch() {
  cd "$cache/sources"
  local name=${source_package%%=*} ver=${source_package#*=}
  [ -f "${name}_${ver}.dsc" ] || apt-get source -q --download-only "$source_package"
}
stage fetch fetch

src="$work/src"
unpack() {
  local name=${source_package%%=*} ver=${source_package#*=}
  dpkg-source -q -x "$cache/sources/${name}_${ver}.dsc" "$src"
}
stage unpack unpack

stage autogen bash -c "cd '$src' && ./autogen.sh NOCONFIG"

# Two places include <regex.h>, which mingw lacks: the plugin search, which
# only runs with run-time loading (off here), and the size of an SVG image
# used as a node shape, which the story map never uses. A stand-in whose
# patterns never compile serves both (Graphviz then reports the image size
# as unknown). The Windows export macros are meant for DLLs: static libraries
# have no import stubs, so "dllimport" becomes a plain "extern" throughout.
stub="$work/stub-include"
mkdir -p "$stub"
cat >"$stub/regex.h" <<'EOF_REGEX'
/* Stand-in for POSIX regular expressions: nothing compiles, nothing matches. */
#ifndef VELMORA_REGEX_STUB_H
#define VELMORA_REGEX_STUB_H
#include <stddef.h>
typedef struct { int unused; } regex_t;
typedef int regoff_t;
typedef struct { regoff_t rm_so, rm_eo; } regmatch_t;
#define REG_EXTENDED 1
#define REG_NOSUB 4
#define REG_NOMATCH 1
static inline int regcomp(regex_t *re, const char *pattern, int flags) { (void)re; (void)pattern; (void)flags; return REG_NOMATCH; }
static inline int regexec(const regex_t *re, const char *s, size_t n, regmatch_t *m, int flags) { (void)re; (void)s; (void)n; (void)m; (void)flags; return REG_NOMATCH; }
static inline void regfree(regex_t *re) { (void)re; }
#endif
EOF_REGEX
flags="-O2 -I$stub"
static_headers() {
  grep -rlZ --include='*.[ch]' '__declspec(dllimport)' "$src/lib" "$src/plugin" |
    xargs -0 sed -i 's/__declspec(dllimport)/extern/g'
  # libtool links each plugin with the list of what it exports.
  for p in core dot_layout neato_layout; do
    [ -f "$src/plugin/$p/gvplugin_$p.def" ] ||
      printf 'EXPORTS\n    gvplugin_%s_LTX_library\n' "$p" >"$src/plugin/$p/gvplugin_$p.def"
  done
}
stage static-headers static_headers

# Everything that would pull in another library (cairo, expat, gd, fonts,
# language bindings) stays off: the map needs only layout and SVG text.
configure() {
  cd "$src"
  ./configure --host=$host --prefix="$prefix" \
    CC=$host-gcc-posix CXX=$host-g++-posix CFLAGS="$flags" CXXFLAGS="$flags" \
    --enable-static --disable-shared --disable-ltdl --without-x \
    --disable-swig --disable-sharp --disable-go --disable-guile --disable-io --disable-java \
    --disable-lua --disable-ocaml --disable-perl --disable-php --disable-python --disable-python2 \
    --disable-python3 --disable-r --disable-ruby --disable-tcl \
    --without-expat --without-devil --without-webp --without-poppler --without-rsvg \
    --without-ghostscript --without-visio --without-pangocairo --without-lasi --without-glitz \
    --without-freetype2 --without-fontconfig --without-gdk --without-gdk-pixbuf --without-gtk \
    --without-gtkgl --without-gtkglext --without-gts --without-ann --without-glade --without-ming \
    --without-qt --without-quartz --without-gdiplus --without-libgd --without-glut \
    --without-smyrna --without-ipsepcola
}
stage configure configure

libs=(lib/cdt lib/cgraph lib/pathplan lib/xdot lib/common lib/pack lib/label lib/ortho
      lib/dotgen lib/neatogen lib/sparse lib/rbtree lib/sfdpgen lib/fdpgen lib/circogen
      lib/twopigen lib/osage lib/patchwork lib/gvc plugin/core plugin/dot_layout plugin/neato_layout)
build() {
  cd "$src"
  for d in "${libs[@]}"; do
    make -C "$d" -j "$jobs" || return 1
  done
}
stage build build

install_libs() {
  cd "$src"
  for d in lib/cdt lib/cgraph lib/pathplan lib/xdot lib/common lib/gvc plugin/core plugin/dot_layout plugin/neato_layout; do
    make -C "$d" install || return 1
  done
}
stage install install_libs

cp "$work/times.txt" "$prefix/build-times.txt"
echo "graphviz recipe $key" >"$prefix/.complete"
echo "windows-graphviz: done: $prefix" >&2
cat "$prefix/build-times.txt" >&2
rm -rf "$work"
echo "$prefix"
