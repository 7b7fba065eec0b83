#!/usr/bin/env bash
# After a text changes in the code: writes po/kov-p.pot anew and brings every
# catalogue in po/LINGUAS into line with it (new texts untranslated, changed
# ones marked fuzzy for the translator, gone ones dropped).
set -euo pipefail
po=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
bash "$po/extract.sh" "$po/kov-p.pot"
for tag in $(grep -v '^#' "$po/LINGUAS"); do
    msgmerge --quiet --update --backup=none --no-wrap "$po/$tag.po" "$po/kov-p.pot"
    msgattrib --no-obsolete --no-wrap --output-file="$po/$tag.po" "$po/$tag.po"
done
