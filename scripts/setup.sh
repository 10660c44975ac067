#!/usr/bin/env bash
# Installs what building and testing Quillon needs on Debian 12, if missing.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libfltk1.3-dev libpng-dev libjpeg-dev zlib1g-dev libfontconfig1-dev libxft-dev libx11-dev libxtst-dev
  libgtest-dev
  fonts-wqy-microhei
)
if [[ "${QUILLON_WITH_TEST_TOOLS:-0}" == 1 ]]; then
  packages+=(xvfb x11-utils xclip clang-format cppcheck)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
