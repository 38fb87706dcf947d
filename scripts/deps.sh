#!/usr/bin/env bash
# Installs the Debian packages the project needs; does nothing when they are
# all present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-image-formats-plugins libgl-dev
  xvfb xdotool x11-utils openbox
  fonts-liberation
  python3
  clang libclang-rt-14-dev
  libgif-dev
  nlohmann-json3-dev
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
