#!/usr/bin/env bash
# Makes the Windows packages from a finished Windows build:
#   dist/velmora-windows-x64.zip   a folder that runs on its own: both
#                                  programs, the DLLs and Qt plugins they
#                                  load, Qt's Japanese translations, the
#                                  browser player for web exports (web/),
#                                  examples/ and the README
#   dist/velmora-setup-x64.exe     the same folder as an NSIS installer
#
#   tools/windows-package.sh BUILD-FOLDER QT-PREFIX
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
qt=$2
version=$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=velmora-windows-x64
dist=$PWD/dist
stage=$dist/$name
objdump=x86_64-w64-mingw32-objdump
dll_folders=("$qt/bin" /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

rm -rf "$stage"
mkdir -p "$stage"
cp "$build/src/ui/velmora.exe" "$build/src/cli/velmora-cli.exe" "$stage/"
# The browser player that web exports copy, beside the programs.
if [ ! -f "$build/web/velmora-player.js" ]; then
  echo "windows-package: the browser player is missing in $build/web: run make build first" >&2
  exit 1
fi
mkdir -p "$stage/web"
cp "$build/web/velmora-player.js" "$build/web/velmora-host.js" "$build/web/index.html" "$stage/web/"

# Qt's plugins the editor needs: the Windows platform and style, the image
# formats the play-test reads.
for p in platforms/qwindows.dll styles/qwindowsvistastyle.dll \
         imageformats/qgif.dll imageformats/qico.dll imageformats/qjpeg.dll; do
  if [ -f "$qt/plugins/$p" ]; then
    mkdir -p "$stage/plugins/$(dirname "$p")"
    cp "$qt/plugins/$p" "$stage/plugins/$p"
  else
    echo "windows-package: Qt plugin $p is missing in $qt" >&2
    exit 1
  fi
done

# Every DLL the programs and plugins import that is not Windows' own, found
# in Qt's and the GCC runtime's folders, and what those import in turn.
declare -A seen=()
copy_imports() {
  local file=$1 dll lower f
  while read -r dll; do
    lower=${dll,,}
    [ -n "${seen[$lower]:-}" ] && continue
    seen[$lower]=1
    for f in "${dll_folders[@]}"; do
      if [ -f "$f/$dll" ]; then
        cp "$f/$dll" "$stage/$dll"
        copy_imports "$stage/$dll"
        break
      fi
    done
  done < <($objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
}
for f in "$stage"/*.exe $(find "$stage/plugins" -name '*.dll'); do
  copy_imports "$f"
done

mkdir -p "$stage/translations"
for t in qtbase_ja.qm; do
  cp "/usr/share/qt6/translations/$t" "$stage/translations/"
done
cat >"$stage/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = plugins
Translations = translations
EOF
cp -r examples "$stage/examples"
cp README.md "$stage/README.md"

rm -f "$dist/$name.zip"
(cd "$dist" && zip -qr9 "$name.zip" "$name")

# The installer removes exactly the files it installs.
filelist=$dist/uninstall-files.nsh
{
  (cd "$stage" && find . -type f | sort) | sed 's|^\./||; s|/|\\|g; s|.*|  Delete "$INSTDIR\\&"|'
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | sed 's|^\./||; s|/|\\|g; s|.*|  RMDir "$INSTDIR\\&"|'
} >"$filelist"
makensis -V2 -DSTAGE="$stage" -DFILELIST="$filelist" -DOUTFILE="$dist/velmora-setup-x64.exe" \
  -DVERSION="$version" -DICON="$PWD/$build/src/ui/velmora.ico" packaging/windows/velmora.nsi
ls -l "$dist/$name.zip" "$dist/velmora-setup-x64.exe"

# The installer, tried under Wine before it is called done.
xvfb-run -a tools/windows-installer-check.sh "$dist/velmora-setup-x64.exe"
