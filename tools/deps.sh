#!/usr/bin/env bash
# Installs what building, running and testing need, from Debian packages.
# Idempotent: installs only what is missing, never prompts.
set -euo pipefail
PKGS=(
  build-essential cmake pkg-config git
  clang libclang-rt-14-dev ccache
  libsdl2-dev libsdl2-mixer-dev libpng-dev zlib1g-dev libjpeg-dev libfreetype-dev
  libvorbis-dev libogg-dev libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libx11-dev
  fonts-dejavu-core fonts-comic-neue fonts-dosis
  # The X font SDL's own message box needs: the tests run where a desktop
  # box can show, as on a family's desktop, so a box nobody answers holds
  # its test there rather than passing unseen.
  fonts-urw-base35
  locales
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# A comma-decimal locale, so tests can check that number reading ignores it.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8"
fi
