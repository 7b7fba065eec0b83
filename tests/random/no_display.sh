#!/usr/bin/env bash
# Starts the program where no display can be opened. It must say so in one
# line on stderr, print nothing on stdout, and end with status 1 instead of
# aborting. Usage: no_display.sh path/to/kov-p
set -u
program=$1
failed=0

# expect <case> <language> <words the line must hold> <env arguments...>
expect() {
    local name=$1 language=$2 words=$3
    shift 3
    local out err status
    out=$(mktemp) err=$(mktemp)
    timeout 30 env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$program" --lang "$language" \
        >"$out" 2>"$err"
    status=$?
    local lines
    lines=$(wc -l <"$err")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$out" ] || ! grep -q "$words" "$err"; then
        echo "FAIL $name: status $status, $lines line(s) on stderr:"
        cat "$err" "$out"
        failed=1
    else
        echo "ok   $name: $(cat "$err")"
    fi
    rm -f "$out" "$err"
}

expect "DISPLAY not set" en "DISPLAY is not set" -u DISPLAY
expect "DISPLAY not set, in Czech" cs "DISPLAY není nastavená" -u DISPLAY
expect "no X server on the display" en "cannot open the display :987" DISPLAY=:987
expect "no X server on the display, in Czech" cs "nelze otevřít displej :987" DISPLAY=:987
expect "the X platform asked for by name" en "DISPLAY is not set" -u DISPLAY QT_QPA_PLATFORM=xcb
exit $failed
