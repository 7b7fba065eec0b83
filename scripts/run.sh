#!/usr/bin/env bash
# Sets up the machine, builds the program (nothing else: no tests) and opens
# its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
KOV_BUILD_TARGETS=kov-p bash scripts/build.sh build
exec ./build/kov-p
