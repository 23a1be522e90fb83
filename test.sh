#!/usr/bin/env bash
# Installs what is missing, builds everything with tests and runs every test.
# The exit code is the verdict.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUDOKU_TESTS=ON >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test --output-on-failure -j"$jobs" --timeout 600

# The parsers of outside text get a short fuzzing run when clang is at hand.
if command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DSUDOKU_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j"$jobs" --target fuzzers
  ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
fi
