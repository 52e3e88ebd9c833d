#!/usr/bin/env bash
# Installs the Flash emulator Ruffle at the version pinned in
# third_party/ruffle/package-lock.json into third_party/ruffle/node_modules.
# The build copies its files beside the executable. Does nothing when the
# installed files already match the lock file, so it is cheap to run again.
set -euo pipefail

dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../third_party/ruffle" && pwd)
stamp=$dir/node_modules/.installed-from-lock
wanted=$(cat "$dir/package.json" "$dir/package-lock.json" | sha256sum | cut -d' ' -f1)

if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$wanted" ] \
    && [ -f "$dir/node_modules/@ruffle-rs/ruffle/ruffle.js" ]; then
  exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
  echo "install-ruffle.sh: npm is needed to install Ruffle (Debian: apt-get install npm)" >&2
  exit 1
fi

# npm ci installs exactly what the lock file names, after removing any
# earlier node_modules, and checks every package against its hash.
(cd "$dir" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
echo "$wanted" >"$stamp"
