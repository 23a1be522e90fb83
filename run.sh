#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it with the options given.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target sudoku
exec build/release/bin/sudoku "$@"
