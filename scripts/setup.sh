#!/usr/bin/env bash
# Installs what building, running and testing the program and its web page
# need on Debian 12, asking apt only for the packages that are missing, and the
# browser tests' npm packages exactly as their lock file pins them.
set -euo pipefail

packages=(
    build-essential cmake ccache ninja-build pkg-config
    qt6-base-dev libgl-dev
    libgtest-dev libbenchmark-dev nlohmann-json3-dev
    xvfb xauth xdotool x11-apps libx11-dev
    desktop-file-utils appstream dpkg-dev file gettext qt6-translations-l10n reuse
    valgrind
    emscripten esbuild chromium firefox-esr webkit2gtk-driver fonttools python3-brotli librsvg2-bin
)

# node and npm may come from Debian or be installed already in another way.
if ! command -v npm >/dev/null; then
    packages+=(nodejs npm)
fi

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

# The browser tests drive the system's Chromium; the lock file pins every
# package, and puppeteer-core downloads no browser of its own.
stamp=tests/web/node_modules/.installed-from-lock
if ! cmp -s tests/web/package-lock.json "$stamp" 2>/dev/null; then
    npm ci --prefix tests/web --no-audit --no-fund
    cp tests/web/package-lock.json "$stamp"
fi
