#!/usr/bin/env bash
# Checks a desktop entry with desktop-file-validate, or an AppStream metainfo
# file with appstreamcli (strictly, without the network), as Debian's tools
# check them. Errors and warnings fail; hints are shown and pass (listing
# both Education and Science draws one). A missing tool is a skip (exit 77).
set -u
kind=$1
file=$2

case $kind in
desktop) tool=desktop-file-validate ;;
metainfo) tool=appstreamcli ;;
*)
    echo "unknown kind: $kind"
    exit 2
    ;;
esac
if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 77
fi

if [ "$kind" = desktop ]; then
    output=$(desktop-file-validate "$file" 2>&1)
    status=$?
    echo "$output"
    [ "$status" -eq 0 ] || exit 1
    if grep -qE ': (error|warning): ' <<<"$output"; then
        exit 1
    fi
else
    appstreamcli validate --strict --pedantic --no-net --explain "$file" || exit 1
fi
echo "$file: valid"
