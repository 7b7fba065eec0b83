#!/usr/bin/env bash
# Installs the build into a fresh root as `cmake --install` does for a
# package, checks that every file lands in its standard place and that the
# tree holds together for AppStream (desktop entry, metainfo, icon), then
# starts the installed program.
set -u
cmake=$1
build=$2
id=$3
here=$(dirname "$0")

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

"$cmake" --install "$build" --prefix "$root/usr" || exit 1
status=0
for file in usr/bin/kov-p \
    "usr/share/applications/$id.desktop" \
    "usr/share/metainfo/$id.metainfo.xml" \
    "usr/share/icons/hicolor/scalable/apps/$id.svg"; do
    if [ ! -s "$root/$file" ]; then
        echo "not installed: $file"
        status=1
    fi
done
[ -x "$root/usr/bin/kov-p" ] || { echo "usr/bin/kov-p is not executable"; status=1; }
[ "$status" -eq 0 ] || exit 1

if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --strict --no-net --explain "$root" || exit 1
fi
bash "$here/first-frame.sh" "$root/usr/bin/kov-p"
