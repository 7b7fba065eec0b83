#!/usr/bin/env bash
# The real program's command line with no display at all: --help and
# --version answer and end with status 0, a mistake is one line on stderr
# and status 2, and none of them needs a window. Usage: command_line.sh kov-p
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
exit $failed
