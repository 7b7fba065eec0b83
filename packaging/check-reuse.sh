#!/usr/bin/env bash
# Checks with `reuse lint` that every file of the project states its licence
# and copyright (through .reuse/dep5) and that every licence named has its
# text in LICENSES/. reuse asks git which files belong to the project, so
# build folders and node_modules, being ignored there, are left out. Without
# Debian's reuse package it is a skip (exit 77).
set -u
source=$1
build=$2

if ! command -v reuse >/dev/null; then
    echo "SKIP: reuse is not installed (Debian package reuse)"
    exit 77
fi
# Outside a git checkout reuse cannot tell the project's files from a build
# folder inside the source tree: it would lint the build's output as well,
# and its verdict would say nothing about the project.
if ! git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    case $(realpath "$build")/ in
    "$(realpath "$source")"/*)
        echo "SKIP: $source is not a git checkout and holds the build folder $build"
        exit 77
        ;;
    esac
fi
reuse --root "$source" lint
