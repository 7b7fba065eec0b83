#!/usr/bin/env bash
# Sets up the machine, builds the web page and serves it on this computer.
# The page is a static folder (build/web/site); any static web server can
# serve it the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${PORT:-8000}
bash scripts/setup.sh
# Only the site and its one-file copy; the tests are left to scripts/test.sh.
KOV_BUILD_TARGETS="kov-web-page kov-web-single-file" \
    bash scripts/build.sh build -DKOV_WEB=ON -DBUILD_TESTING=OFF
# Sends the brotli and gzip copies the build wrote, and lets browsers keep
# the files whose names carry their content's hash.
exec node web/serve.mjs build/web/site "$port"
