#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game from its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
cd build/game
if [[ ! -x ./HarrowGale ]]; then
    echo "The game program is not built yet; the libraries are." >&2
    exit 0
fi
exec ./HarrowGale "$@"
