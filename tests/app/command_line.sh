#!/usr/bin/env bash
# The real program's command line with no display at all: --help and
# --version answer and end with status 0, a mistake is one line on stderr
# and status 2, in the program's language, and none of them needs a window; a
# value the lesson's options refuse is one line on stderr before the program
# goes on as without it, and so is a screen scale it cannot draw at. What a
# line quotes of a value is short and holds no control character; a window
# system Qt cannot start is named for what went wrong.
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
        { [ "$stream" = err ] && { [ "$(wc -l <"$err")" -ne 1 ] || [ "$(wc -c <"$err")" -gt 300 ]; }; } ||
        LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]\|\xc2[\x80-\x9f]' "$out" "$err"; then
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

# What a line quotes of a value: 24 characters at most, then "…"; each control
# character (C0, DEL, C1) written \xHH, so that the terminal does nothing.
long=$(printf 'a%.0s' {1..100000})
check "a language of 100 kB" 2 err "kov-p: neznámý jazyk 'aaaaaaaaaaaaaaaaaaaaaaaa…'; program umí" --lang "$long"
check "an option of 100 kB, in English" 2 err "kov-p: unknown option 'aaaaaaaaaaaaaaaaaaaaaaaa…'.$" --lang en "--$long"
check "a terminal's title in the language" 2 err "kov-p: neznámý jazyk 'x\\\\x1B\]0;TITLE\\\\x07'" --lang $'x\e]0;TITLE\a'
check "a C1 control in the language" 2 err "kov-p: neznámý jazyk 'x\\\\x9B31m'" --lang $'x\xc2\x9b31m'
check "a line break in an option" 2 err "kov-p: neznámá volba 'bogus\\\\x0Aline'." $'--bogus\nline'
check "a long option, cut" 2 err "kov-p: neznámá volba 'aaaaaaaaaaaaaaaaaaaaaaaa…'." "--$long"
check "a terminal's title in an argument, in English" 2 err "kov-p: unexpected argument 'file\\\\x1B\]0;T\\\\x07'." --lang en $'file\e]0;T\a'

# Qt's parser finds these; the program says them in its own language.
check "voltage without a value says so" 2 err "^kov-p: volbě '--voltage' chybí hodnota.$" --voltage
check "a one-dash option without a value" 2 err "^kov-p: volbě '-voltage' chybí hodnota.$" --labels -voltage
check "Qt's -platform without a value" 2 err "^kov-p: volbě '-platform' chybí hodnota.$" -platform
check "a switch given a value" 2 err "^kov-p: volba '--labels' nebere žádnou hodnotu.$" --labels=x
check "a switch given a value, after --" 2 err "^kov-p: nečekaný argument '--labels=x'.$" -- --labels=x
for language in en de uk; do
    # Not Qt's English, whatever the language.
    for args in "--voltage" "--labels=1" "--fullscreen=yes"; do
        out=$(timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=C.UTF-8 \
            "$program" --lang "$language" $args 2>&1)
        if [[ "$out" == *"Missing value"* || "$out" == *"Unexpected value"* || "$out" != "kov-p: "*"'--"* ]]; then
            echo "FAIL the parser's mistake in $language ($args): $out"
            failed=1
        else
            echo "ok   the parser's mistake in $language ($args): $out"
        fi
    done
done

# A window system Qt cannot start, named for what went wrong.
check "a window system Qt does not have" 1 err "^kov-p: Qt nemá okenní systém 'bogus'; má .*xcb.*\.$" -platform bogus
check "a window system with options, in English" 1 err "^kov-p: .*'bogus'.*xcb" --lang en -platform bogus:option
check "a display that cannot be opened" 1 err "^kov-p: nelze otevřít displej :77$" -display :77
check "no display" 1 err "^kov-p: není kde ukázat okno" --labels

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
check "help lists large letters, in English" 0 out "--large *Shows the explanations in large letters" --lang en --help
goes_on "voltage out of range" "^kov-p: napětí '7' je mimo rozsah od -2,0 V do +0,4 V.$" "" \
    --voltage 7
goes_on "voltage not a number, in English" "^kov-p: voltage 'abc' is not a number" "--lang en" \
    --voltage abc
goes_on "voltage too fine, beside good options" "^kov-p: napětí '-1.55' se nastavuje jen po 0,1 V.$" \
    "--labels --explain" --voltage -1.55
goes_on "a voltage of control characters" "^kov-p: napětí '[^']*' není číslo ve voltech" "" --voltage $'\e[2J\x9b1m'
goes_on "a voltage of control characters, in German" "^kov-p: Spannung '[^']*'" "--lang de" --voltage $'\e[2J\xc2\x9b1m'
# The Explore screen's options: each value refused alone, in one line, the
# others taken.
check "help lists the Explore screen's options" 0 out "--doping <koncentrace>" --help
check "help names the metals, in English" 0 out "The metal on the Explore screen: Ag, Al, Ti," --lang en --help
goes_on "an unknown screen" "^kov-p: .*'desk'" "" --screen desk
goes_on "an unknown metal" "^kov-p: .*'Xx'" "--screen explore --type n" --metal Xx
goes_on "an unknown semiconductor, in English" "^kov-p: .*'InP'" "--lang en --screen explore" \
    --semiconductor InP
goes_on "a type of neither n nor p" "^kov-p: .*'q'" "--screen explore --metal Au" --type q
goes_on "a doping off the grid" "^kov-p: .*'7e16'" "--screen explore --metal Au" --doping 7e16
goes_on "an Explore voltage between two steps" "^kov-p: .*'-1.51'" "--screen explore" --voltage -1.51
# A screen scale the program cannot draw at is refused in one line, and the
# program goes on as without it; one it can draw at is taken silently.
scaled() {
    local value=$1 refused=$2 plain_err err
    plain_err=$(mktemp) err=$(mktemp)
    timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u QT_SCALE_FACTOR LANGUAGE= LC_ALL=C.UTF-8 \
        "$program" >/dev/null 2>"$plain_err"
    timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANGUAGE= LC_ALL=C.UTF-8 \
        QT_SCALE_FACTOR="$value" "$program" \
        >/dev/null 2>"$err"
    local first ok=1
    first=$(head -n 1 "$err")
    if [ "$refused" = refused ]; then
        [[ "$first" == "kov-p: měřítko obrazovky QT_SCALE_FACTOR='"*"' program neumí, kreslí jen v měřítku od 1 do 8; začíná bez něj." ]] &&
            diff -q <(tail -n +2 "$err") "$plain_err" >/dev/null || ok=0
    else
        diff -q "$err" "$plain_err" >/dev/null || ok=0
    fi
    if [ "$ok" -eq 1 ]; then
        echo "ok   screen scale '$value' $refused: $first"
    else
        echo "FAIL screen scale '$value' (want $refused)"; cat "$err"
        failed=1
    fi
    rm -f "$plain_err" "$err"
}
for value in 0.5 0.99 0 -1 1e9 8.5 abc inf nan 2x; do
    scaled "$value" refused
done
for value in 1 1.25 2 8 ""; do
    scaled "$value" taken
done
exit $failed
