#!/usr/bin/env bash
# Writes the message template (every Czech text the program, its menu entry
# and its software-centre description show) to the file given, from the
# sources in this checkout: extract.sh <out.pot>
set -euo pipefail
out=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

mapfile -t sources < <(find app assets control i18n model paint tools web \
    -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Tr() shows a text, N_() marks one stored in a table to be shown through Tr().
xgettext --from-code=UTF-8 --language=C++ --keyword=Tr --keyword=N_ \
    --add-comments=Translators: --no-wrap --sort-by-file --add-location=file \
    --package-name=kov-p --copyright-holder="The Kov - P developers" \
    -o "$work/code.pot" "${sources[@]}"
xgettext --from-code=UTF-8 --no-wrap --add-location=file -o "$work/packaging.pot" \
    packaging/kov-p.desktop.in packaging/kov-p.metainfo.xml.in
# No creation date: the template changes only when a text does.
msgcat --use-first --no-wrap --add-location=file "$work/code.pot" "$work/packaging.pot" |
    sed -e '/^"POT-Creation-Date: /d' \
        -e 's/^# SOME DESCRIPTIVE TITLE\./# The texts of Kov - P in Czech, the template of every translation./' \
        -e 's/^# Copyright (C) YEAR /# Copyright (C) 2026 /' \
        -e 's/^# This file is distributed under the same license as the kov-p package\./# This file is distributed under the MIT licence, as the program is./' \
        >"$out"
