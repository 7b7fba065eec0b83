#!/usr/bin/env bash
# Starts a program on Qt's offscreen platform and waits for its first frame:
# Qt's painting log must show the lesson window painted, band diagram
# included, and flushed, while the program keeps running. Fails when the program exits or
# when no frame comes within 30 s.
set -u
program=$1

log=$(mktemp)
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$program" 2>"$log" &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    rm -f "$log"
}
trap cleanup EXIT

for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        echo "$program ended with status $? before its first frame:"
        grep -v '^qt.widgets.painting:' "$log"
        exit 1
    fi
    if grep -q 'of PaintBox(.*name="PaintBox1")' "$log" &&
        grep -q 'Painting and flushing dirty top level' "$log" &&
        grep -q 'Flushing QRegion.* of LessonWindow' "$log"; then
        echo "$program: first frame painted and flushed"
        exit 0
    fi
    sleep 0.1
done
echo "$program: no frame within 30 s"
grep -v '^qt.widgets.painting:' "$log"
exit 1
