#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the editor need.
# Quiet and quick when everything is there already.
set -euo pipefail
packages=(
  make cmake ninja-build g++ clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev libgl-dev
  libgraphviz-dev graphviz libpng-dev libjpeg-dev
  libfluidsynth-dev fluid-soundfont-gm libfontconfig-dev pkg-config
  # OpenHSP's console runtime, built for the HSP 3 tests, links these.
  libgpiod-dev libcurl4-openssl-dev libffi-dev
  qt6-translations-l10n
  xvfb xauth x11-utils xdotool openbox bc fonts-ipafont-gothic fonts-ipafont-mincho
  gettext
  emscripten chromium
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  SUDO=sudo
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
