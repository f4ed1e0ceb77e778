#!/usr/bin/env bash
# Installs what is missing, builds everything and starts the game from its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build
cd build/game
exec ./HarrowGale "$@"
