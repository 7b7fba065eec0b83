#!/usr/bin/env bash
# The real program's command line with no display at all: --help and
# --version answer and end with status 0, a mistake is one line on stderr
# and status 2, and none of them needs a window; a value the lesson's options
# refuse is one line on stderr before the program goes on as without it.
# Usage: command_line.sh kov-p
set -u
program=$1
failed=0

# check <case> <status> <stream that must hold the words: out|err> <words> <arguments...>
check() {
    local name=$1 want=$2 stream=$3 words=$4
    shift 4
    local out err status
    out=$(mktemp) err=$(mktemp)
    timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=C.UTF-8 \
        "$program" "$@" >"$out" 2>"$err"
    status=$?
    local said=$out quiet=$err
    [ "$stream" = err ] && said=$err quiet=$out
    if [ "$status" -ne "$want" ] || [ -s "$quiet" ] || ! grep -q -- "$words" "$said" ||
        { [ "$stream" = err ] && [ "$(wc -l <"$err")" -ne 1 ]; }; then
        echo "FAIL $name: status $status (want $want)"
        echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"
        failed=1
    else
        echo "ok   $name: $(head -n 1 "$said")"
    fi
    rm -f "$out" "$err"
}

check "help, Czech by default" 0 out "--lang <jazyk>" --help
check "help in English" 0 out "--lang <language>" --lang en --help
check "short help" 0 out "Vypíše verzi programu" -h
check "version" 0 out "^kov-p [0-9]" --version
check "unknown option" 2 err "kov-p: neznámá volba 'bogus'." --bogus
check "unknown option, in English" 2 err "kov-p: unknown option 'bogus'." --lang en --bogus
check "help in Ukrainian" 0 out "--lang <мова>" --lang uk --help
check "help lists every language" 0 out "Sprache der Texte: cs, en, sk, de, uk, pl;" --lang de -h
check "unknown language" 2 err "kov-p: neznámý jazyk 'fr'; program umí cs, en, sk, de, uk, pl." --lang fr
check "language left out" 2 err "kov-p: volbě --lang chybí jazyk: cs, en, sk, de, uk, pl." --lang
check "argument" 2 err "kov-p: nečekaný argument 'soubor'." soubor

# goes_on <case> <the line on stderr first> <other options> <refused...>: the
# program says why once, then does what the other options alone do (with no
# display: it says that it has none, with the same status).
goes_on() {
    local name=$1 words=$2
    local -a others
    read -r -a others <<<"$3"
    shift 3
    local plain_err err status plain_status
    plain_err=$(mktemp) err=$(mktemp)
    timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=C.UTF-8 \
        "$program" "${others[@]}" >/dev/null 2>"$plain_err"
    plain_status=$?
    timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=C.UTF-8 \
        "$program" "${others[@]}" "$@" >/dev/null 2>"$err"
    status=$?
    if [ "$status" -ne "$plain_status" ] || ! head -n 1 "$err" | grep -q -- "$words" ||
        ! diff -q <(tail -n +2 "$err") "$plain_err" >/dev/null; then
        echo "FAIL $name: status $status (want $plain_status)"
        echo "--- stderr"; cat "$err"; echo "--- stderr without the option"; cat "$plain_err"
        failed=1
    else
        echo "ok   $name: $(head -n 1 "$err")"
    fi
    rm -f "$plain_err" "$err"
}

check "help lists the lesson's options" 0 out "--voltage <napětí>" --help
check "help lists full screen, in English" 0 out "--fullscreen" --lang en --help
check "voltage without a value" 2 err "kov-p: " --voltage
goes_on "voltage out of range" "^kov-p: napětí '7' je mimo rozsah od -2,0 V do +0,4 V.$" "" \
    --voltage 7
goes_on "voltage not a number, in English" "^kov-p: voltage 'abc' is not a number" "--lang en" \
    --voltage abc
goes_on "voltage too fine, beside good options" "^kov-p: napětí '-1.55' se nastavuje jen po 0,1 V.$" \
    "--labels --explain" --voltage -1.55
exit $failed
