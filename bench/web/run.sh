#!/usr/bin/env bash
# Builds the web page into build-bench and measures it in headless Chromium
# (bench/web/page.mjs): the bytes it transfers, its first drawn frame next to
# an empty page, and what its timer ticks and voltage steps cost. Needs
# chromium and the browser tests' packages (npm ci --prefix tests/web).
# With `random`, it runs random input on the page instead, for the given
# minutes in each engine (bench/web/random.mjs: Chromium, Firefox ESR, and
# WebKit on a virtual display), and measures the page's memory; with `soak`,
# a school day compressed, in each engine one after another, beside a page
# that shows one picture (bench/web/soak.mjs).
#
#   bash bench/web/run.sh                   # about fifteen minutes
#   KOV_BENCH_RUNS=10 bash bench/web/run.sh
#   bash bench/web/run.sh random [minutes]  # ten minutes per engine unless given
#   bash bench/web/run.sh floor [runs]      # the current and the formation
#                                           # against one dot, in Chromium and
#                                           # Firefox (bench/web/floor.mjs)
#   bash bench/web/run.sh soak [minutes]    # a school day compressed, ten
#                                           # minutes per engine unless given
#                                           # (bench/web/soak.mjs)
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
if [ "${1:-}" = floor ]; then
    node bench/web/floor.mjs build-bench/web/site "${2:-3}"
    exit
fi
if [ "${1:-}" = random ] || [ "${1:-}" = soak ]; then
    program=bench/web/$1.mjs
    minutes=${2:-10}
    status=0
    for engine in chromium firefox webkit; do
        runner=()
        if [ "$engine" = webkit ]; then
            runner=(xvfb-run -a -s "-screen 0 1600x1200x24")
        fi
        KOV_ENGINE=$engine DBUS_SESSION_BUS_ADDRESS=disabled: \
            "${runner[@]}" node "$program" build-bench/web/site "$minutes" || status=1
        uptime
    done
    exit "$status"
fi
node bench/web/page.mjs build-bench/web/site "${KOV_BENCH_RUNS:-20}"
