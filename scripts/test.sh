#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test headless: first
# the normal build, then the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer. Any build error or failing test stops it with a
# non-zero status, so stale binaries are never reported green.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0
bash scripts/build.sh build-sanitize -DKOV_SANITIZE=ON
ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
