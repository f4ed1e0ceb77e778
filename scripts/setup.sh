#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and play (Xvfb and the small
# window manager jwm: the tests of what a real X server shows; a font with Japanese glyphs: the
# message boxes the game draws in its window).
# Quick when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang clang-format
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    libsdl2-dev libgl-dev libgl1-mesa-dri libegl1 libegl-mesa0 libglu1-mesa-dev
    libpng-dev libjpeg-dev zlib1g-dev libimgui-dev libtomlplusplus-dev libx11-dev
    libfontconfig-dev fonts-vlgothic
    xvfb jwm
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
    sudo=""
    if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
