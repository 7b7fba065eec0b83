#!/usr/bin/env bash
# Builds the web page into build-bench and measures it in headless Chromium
# (bench/web/page.mjs): the bytes it transfers, its first drawn frame next to
# an empty page, and what its timer ticks and voltage steps cost. Needs
# chromium and the browser tests' packages (npm ci --prefix tests/web).
#
#   bash bench/web/run.sh                   # about fifteen minutes
#   KOV_BENCH_RUNS=10 bash bench/web/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" -DKOV_WEB=ON >/dev/null
cmake --build build-bench --target kov-web-page -j"$(nproc)" >/dev/null
echo "commit $(git log -1 --format='%h %s')"
git status --short web | sed 's/^/not committed: /'
uptime
node bench/web/page.mjs build-bench/web/site "${KOV_BENCH_RUNS:-20}"
