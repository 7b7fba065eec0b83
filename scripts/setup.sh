#!/usr/bin/env bash
# Installs what building, running and testing the program need on Debian 12,
# asking apt only for the packages that are missing.
set -euo pipefail

packages=(
    build-essential cmake ccache pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth xdotool x11-apps libx11-dev
    desktop-file-utils appstream dpkg-dev file
    valgrind
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
