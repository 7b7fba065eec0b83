#!/usr/bin/env bash
# Builds the benchmark programs with the program's own flags and runs each
# of them offscreen and in Xvfb: start-up to the first painted frame and peak
# memory against a bare window of the same size, the cost of the heaviest
# events, and the processor time while current flows at +0.4 V; then the
# web page in headless Chromium (bench/web/run.sh).
#
#   bash bench/run.sh                  # everything, about twenty-five minutes
#   KOV_BENCH_RUNS=10 bash bench/run.sh
#   bash bench/run.sh startup          # only start-up and peak memory, both platforms
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-bench -DKOV_BENCHMARKS=ON >/dev/null
bin=build-bench/bench
runs=${KOV_BENCH_RUNS:-30}
only=${1:-}

work=$(mktemp -d)
xvfb=
program=
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

echo "== machine"
lscpu | grep -E "Model name|^CPU\(s\)|MHz" || true
grep -E "PRETTY_NAME" /etc/os-release || true
echo "Qt $(qtpaths6 --qt-version 2>/dev/null || echo '?'), $(c++ --version | head -n 1)"
grep -E "CMAKE_BUILD_TYPE:" build-bench/CMakeCache.txt
uptime

# CPU seconds (user + system) a process has used so far.
cpu_of() {
    awk -v hz="$(getconf CLK_TCK)" '{ print ($14 + $15) / hz }' "/proc/$1/stat"
}

run_all() {
    echo
    echo "== [$QT_QPA_PLATFORM] start-up to the first painted frame, $runs runs each, in turn:"
    echo "   the program, a bare window of its size, the same with one line of text"
    "$bin/startup_compare" "$runs" "program=$bin/startup_program" -- \
        "minimal=$bin/startup_minimal" -- "text=$bin/startup_minimal" text
    [ "$only" = startup ] && return
    echo
    echo "== [$QT_QPA_PLATFORM] peak memory with a whole lesson before the first frame"
    "$bin/startup_compare" 10 "lesson=$bin/startup_program" lesson -- "minimal=$bin/startup_minimal"
    echo
    echo "== [$QT_QPA_PLATFORM] cost of the heaviest events"
    "$bin/bench_events" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_min_time=0.5
    echo
    echo "== [$QT_QPA_PLATFORM] processor time while current flows at +0.4 V"
    "$bin/current_cpu" 10
}

QT_QPA_PLATFORM=offscreen run_all

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$work/display")"
export DBUS_SESSION_BUS_ADDRESS=disabled:
QT_QPA_PLATFORM=xcb run_all
[ "$only" = startup ] && exit 0

echo
echo "== [xcb] the real program, driven with the X server's input: CPU over 10 s at +0.4 V"
QT_QPA_PLATFORM=xcb build-bench/kov-p --lang cs &
program=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Kov - P$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool windowfocus --sync "$window"
xdotool mousemove --sync $((X + 90)) $((Y + 268)) click 1
sleep 4
xdotool key --delay 200 Tab End
sleep 2
program_before=$(cpu_of "$program")
xvfb_before=$(cpu_of "$xvfb")
sleep 10
program_after=$(cpu_of "$program")
xvfb_after=$(cpu_of "$xvfb")
awk -v a="$program_before" -v b="$program_after" -v c="$xvfb_before" -v d="$xvfb_after" \
    'BEGIN { printf "kov-p: %.2f s CPU in 10 s = %.2f %% of one core; Xvfb drawing it: %.2f %%\n", b - a, (b - a) * 10, (d - c) * 10 }'
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
program=

echo
echo "== the web page in headless Chromium (bench/web/run.sh)"
bash bench/web/run.sh
