#!/usr/bin/env bash
# Runs the real program under valgrind memcheck in an X server of its own and
# takes it through a lesson with the X server's own input: START, the
# formation, every voltage from -2.0 V to +0.4 V, about a thousand ticks of
# current at +0.4 V, STOP, START, and closing the window as a window manager
# would. Fails if memcheck reports any error or any block definitely lost.
# The suppressions in tests/sanitizers/valgrind.supp cover only Qt's and the
# system's own allocations, each with its reason.
#
#   bash scripts/valgrind.sh            # build into build-valgrind, then run
#   KOV_VALGRIND_TICKS=200 bash scripts/valgrind.sh   # a shorter current flow
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build-valgrind -DKOV_BENCHMARKS=ON >/dev/null

ticks=${KOV_VALGRIND_TICKS:-1000}
work=$(mktemp -d)
log="$PWD/build-valgrind/memcheck.log"
xvfb=
program=
cleanup() {
    if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
        kill "$program" 2>/dev/null || true
        wait "$program" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb could not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export DBUS_SESSION_BUS_ADDRESS=disabled:

say() { echo "[$(date +%T)] $*"; }

say "kov-p under memcheck on $DISPLAY, log in $log"
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
    --suppressions=tests/sanitizers/valgrind.supp --gen-suppressions=all \
    --log-file="$log" build-valgrind/kov-p --lang cs &
program=$!

window=
for _ in $(seq 600); do
    window=$(xdotool search --onlyvisible --name '^Kov - P$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.2
done
[ -n "$window" ] || { echo "the window never appeared"; cat "$log"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
# START/STOP: the button's centre, Panel1 (-3, 240) + Button1 (56, 16) + (37, 12).
button_x=$((X + 90))
button_y=$((Y + 268))
press_button() {
    xdotool mousemove --sync "$button_x" "$button_y" click 1
}
# Checks that the lesson goes as scripted, from the window's pixels:
# expect <what> <count wanted> <row> <first column> <last column> <rrggbb>
probe=build-valgrind/bench/xprobe
expect() {
    local what=$1 wanted=$2 found
    shift 2
    found=$("$probe" count "$window" "$@")
    if [ "$found" != "$wanted" ]; then
        echo "the lesson did not go as scripted: $what ($found pixels, $wanted wanted)"
        exit 1
    fi
}
# The marker's point for positions -20, 0 and 4 (PaintBox2 at 312, 360), and
# one row through the top wire's red dashes (Panel3 at 48, 400).
marker_at_minus_20=(475 392 392 FF0000)
marker_at_0=(462 453 453 FF0000)
marker_at_4=(419 501 501 FF0000)
top_wire=(422 74 118 FF0000)
# The formation takes 11 ticks of 250 ms; memcheck slows every tick down.
formation=15

sleep 3
say "START, then the formation"
xdotool windowfocus --sync "$window"
press_button
sleep "$formation"
say "every voltage: Tab to the scroll bar, Home to -2.0 V, then 24 steps up to +0.4 V"
xdotool key --delay 400 Tab Home
sleep 2
expect "the contact formed and the marker went to -2.0 V" 1 "${marker_at_minus_20[@]}"
for _ in $(seq 24); do
    xdotool key Right
    sleep 0.5
done
# Memcheck slows each tick, but far less than the 70 ms between ticks;
# a fifth more time than the ticks need keeps at least that many.
seconds=$(((ticks * 84 + 999) / 1000))
say "current at +0.4 V for $seconds s: at least $ticks ticks at 70 ms"
sleep "$seconds"
expect "the marker stands at +0.4 V" 1 "${marker_at_4[@]}"
[ "$("$probe" count "$window" "${top_wire[@]}")" -gt 0 ] ||
    { echo "the lesson did not go as scripted: no current flows at +0.4 V"; exit 1; }
say "STOP, START, the formation again"
press_button
sleep 3
expect "STOP takes the dashes away" 0 "${top_wire[@]}"
expect "STOP leaves the marker at +0.4 V" 1 "${marker_at_4[@]}"
press_button
sleep "$formation"
expect "the new formation took the marker to 0 V" 1 "${marker_at_0[@]}"
say "closing the window"
"$probe" close "$window"
status=0
wait "$program" || status=$?
program=
say "memcheck finished with status $status"
grep -E "ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable|suppressed:" "$log" || true
if [ "$status" -ne 0 ]; then
    echo "memcheck found errors or definite leaks; see $log"
    exit 1
fi
echo "no memcheck error, nothing definitely lost outside the suppressions"
