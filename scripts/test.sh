#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the normal build and
# once with AddressSanitizer and UndefinedBehaviorSanitizer; as the player who runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/player-checks.sh
require_player scripts/test.sh build build-sanitize
bash scripts/install-deps.sh
jobs="$(nproc)"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRELLO_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBRELLO_SANITIZE=ON -DBRELLO_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
