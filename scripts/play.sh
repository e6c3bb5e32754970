#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it, as the player who runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/player-checks.sh
require_player scripts/play.sh build
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target brellomantikor
cd build/run
exec ./brellomantikor
