#!/usr/bin/env bash
# Builds the Debian package with CPack, checks its control fields and its
# contents, unpacks it into a temporary root with dpkg -x and starts the
# unpacked program. Without Debian's packaging tools it is a skip (exit 77).
set -u
cpack=$1
build=$2
id=$3
here=$(dirname "$0")

for tool in dpkg-deb dpkg-shlibdeps dpkg; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (Debian packages dpkg, dpkg-dev)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
debs=("$work"/out/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "cpack made no .deb"; cat "$work/cpack.log"; exit 1; }
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

status=0
fail() {
    echo "FAIL: $*"
    status=1
}
field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = kov-p ] || fail "package name: $(field Package)"
[ "$(field Section)" = education ] || fail "section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "priority: $(field Priority)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture: $(field Architecture)"
# The project has no contact address yet, so the maintainer is a name alone.
maintainer=$(field Maintainer)
[[ -n "$maintainer" && "$maintainer" != *[@\<\>]* ]] || fail "maintainer: $maintainer"
description=$(field Description)
[ -n "$(head -n 1 <<<"$description")" ] || fail "no short description"
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "no long description"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc\\+\\+6; do
    grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "does not depend on $library: $depends"
done
if grep -q fonts- <<<"$depends"; then
    fail "depends on a font package, but the faces are built in: $depends"
fi

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for file in ./usr/bin/kov-p \
    "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/icons/hicolor/scalable/apps/$id.svg" \
    ./usr/share/doc/kov-p/copyright; do
    grep -qxF "$file" <<<"$contents" || fail "not in the package: $file"
done

dpkg -x "$deb" "$work/root"

# The copyright file, in Debian's machine-readable format, gives the program's
# files the MIT licence and the embedded faces the OFL with their holders, and
# holds the full text of every licence it names.
copyright=$work/root/usr/share/doc/kov-p/copyright
licence_of() {
    awk -v files="$1" '$0 == "Files: " files { found = 1; next }
        found && /^License: / { print $2; exit }
        /^$/ { found = 0 }' "$copyright"
}
if [ -f "$copyright" ]; then
    head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
        fail "copyright is not in the machine-readable format"
    [ "$(licence_of '*')" = MIT ] || fail "the program's files are not MIT: $(licence_of '*')"
    [ "$(licence_of 'assets/fonts/*')" = OFL-1.1 ] || fail "the faces are not OFL-1.1: $(licence_of 'assets/fonts/*')"
    grep -q 'Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation' "$copyright" ||
        fail "the faces' copyright holders are missing"
    while read -r licence; do
        # A stand-alone paragraph: "License:" right after an empty line, then its text.
        text=$(awk -v name="$licence" 'previous == "" && $0 == "License: " name { found = 1; next }
            found && /^ / { print; next } { found = 0; previous = $0 }' "$copyright")
        [ "$(wc -l <<<"$text")" -ge 5 ] || fail "no text for the licence $licence"
    done < <(awk '/^Files: /,/^$/' "$copyright" | awk '/^License: / { print $2 }' | sort -u)
fi

# No made-up address may ship: not in the control fields, not in any text file.
if dpkg-deb --info "$deb" | grep -E 'example\.(org|com|net)'; then
    fail "a placeholder address in the control fields"
fi
if grep -rIlE 'example\.(org|com|net)' "$work/root"; then
    fail "a placeholder address in the files above"
fi
if command -v file >/dev/null; then
    file "$work/root/usr/bin/kov-p" | grep -q ', stripped' || fail "usr/bin/kov-p is not stripped"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --strict --no-net --explain "$work/root" || fail "appstream tree"
fi
bash "$here/first-frame.sh" "$work/root/usr/bin/kov-p" || fail "the unpacked program did not start"
exit "$status"
