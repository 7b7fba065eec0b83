#!/usr/bin/env bash
# The menu entry and the metainfo as the build writes them carry every
# language of po/LINGUAS: check-metadata.sh <entry.desktop> <metainfo.xml>
set -uo pipefail
desktop=$1
metainfo=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
status=0
for tag in $(grep -v '^#' "$root/po/LINGUAS"); do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$tag\]=." "$desktop" || {
            echo "FAIL: $desktop has no $key[$tag]"
            status=1
        }
    done
    for element in name summary p; do
        czech=$(grep -c "<$element>" "$metainfo")
        translated=$(grep -c "<$element xml:lang=\"$tag\">" "$metainfo")
        [ "$czech" -gt 0 ] && [ "$translated" -eq "$czech" ] || {
            echo "FAIL: $metainfo: $czech <$element> in Czech, $translated in $tag"
            status=1
        }
    done
done
[ "$status" -eq 0 ] && echo "menu entry and metainfo translated: $(grep -v '^#' "$root/po/LINGUAS" | tr '\n' ' ')"
exit "$status"
