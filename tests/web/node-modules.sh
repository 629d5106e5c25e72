#!/bin/sh
# Installs the page tests' Node packages (puppeteer-core) when node_modules is
# missing or was installed from another lock file: npm ci, which takes exactly
# the versions in package-lock.json and checks each against its integrity
# hash there, and runs no install scripts.
set -eu
cd "$(dirname "$0")"
stamp=node_modules/.quelvar-lock-sha256
lock=$(sha256sum package-lock.json | cut -d ' ' -f 1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$lock" ]; then
  echo "node_modules matches package-lock.json"
  exit 0
fi
npm ci --ignore-scripts --no-audit --no-fund
echo "$lock" > "$stamp"
