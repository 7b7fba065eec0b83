#!/usr/bin/env bash
# Configures and builds into the given directory (default: build), with any
# further arguments passed to CMake's configure step; KOV_BUILD_TARGETS names
# the targets to build (all unless set). Stops on the first error.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@"
targets=()
if [ -n "${KOV_BUILD_TARGETS:-}" ]; then
    read -r -a names <<<"$KOV_BUILD_TARGETS"
    targets=(--target "${names[@]}")
fi
cmake --build "$dir" -j"$(nproc)" "${targets[@]}"
