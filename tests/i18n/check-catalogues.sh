#!/usr/bin/env bash
# The translation catalogues against the sources, with gettext's own tools:
# po/kov-p.pot holds exactly the texts the code, the menu entry and the
# metainfo show; every catalogue in po/LINGUAS translates each of them, none
# fuzzy, none left over from a text that is gone, and msgfmt --check accepts
# it (a "%s" in the Czech text is kept in the translation).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
po=$root/po
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

bash "$po/extract.sh" "$work/fresh.pot" || exit 1
# The same texts in both, whatever the order or the line numbers.
msgcmp --use-untranslated "$po/kov-p.pot" "$work/fresh.pot" ||
    fail "po/kov-p.pot lacks texts the sources show (run po/update.sh)"
msgcmp --use-untranslated "$work/fresh.pot" "$po/kov-p.pot" ||
    fail "po/kov-p.pot keeps texts the sources no longer show (run po/update.sh)"

for tag in $(grep -v '^#' "$po/LINGUAS"); do
    catalogue=$po/$tag.po
    [ -f "$catalogue" ] || {
        fail "po/LINGUAS names $tag, but po/$tag.po is missing"
        continue
    }
    msgfmt --check --statistics -o /dev/null "$catalogue" || fail "$tag.po: msgfmt --check"
    msgmerge --quiet --no-wrap -o "$work/$tag.po" "$catalogue" "$work/fresh.pot" || exit 1
    for kind in untranslated only-fuzzy only-obsolete; do
        left=$(msgattrib --$kind --no-wrap "$work/$tag.po" | grep -c '^#\?~\? \?msgid "[^"]')
        [ "$left" -eq 0 ] || {
            fail "$tag.po: $left ${kind#only-} message(s):"
            msgattrib --$kind --no-wrap "$work/$tag.po" | grep '^#\?~\? \?msgid "[^"]'
        }
    done
done
[ "$status" -eq 0 ] && echo "catalogues complete: $(grep -v '^#' "$po/LINGUAS" | tr '\n' ' ')"
exit "$status"
