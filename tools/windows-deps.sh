#!/usr/bin/env bash
# Installs what the Windows cross build, its tests under Wine and its packages
# need from Debian, and the deb-src entry that Qt's and Graphviz's source
# packages come through. Quiet and quick when everything is there already.
# Only `make windows` and its relatives run this: the Linux build needs none
# of it.
set -euo pipefail
packages=(
  make cmake ninja-build g++
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 nsis zip unzip dpkg-dev bc
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  autoconf automake libtool libltdl-dev bison flex pkg-config
  googletest fonts-ipafont-gothic xvfb xauth openbox imagemagick
)
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive

# The source packages of the Qt and Graphviz the cross build compiles.
sources_file=/etc/apt/sources.list.d/velmora-deb-src.sources
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
  echo "Adding Debian's source packages to apt ($sources_file)"
  $SUDO tee "$sources_file" >/dev/null <<'EOS'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOS
  updated=
else
  updated=yes
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ -z "$updated" ]; then
  $SUDO apt-get update -q >/dev/null
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
