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
# Every C++ source laid out by the repository's .clang-format.
scripts/check-format.sh

# The browser build, driven in Debian's headless Chromium with puppeteer-core (the version
# pinned by tests/web/package-lock.json). SUDOKU_WEB_TESTS=0 skips it on a machine that cannot
# build it.
if [[ "${SUDOKU_WEB_TESTS:-1}" == "0" ]]; then
  echo "browser tests skipped: SUDOKU_WEB_TESTS=0"
else
  ./scripts/install-deps.sh --web
  ./scripts/web-build.sh >/dev/null
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
  # The files run side by side.
  node --test tests/web/game.test.mjs tests/web/pwa.test.mjs tests/web/a11y.test.mjs \
    tests/web/lang.test.mjs
fi

# The parsers of outside text get a short fuzzing run when clang is at hand.
if command -v clang++ >/dev/null; then
  cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DSUDOKU_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j"$jobs" --target fuzzers
  ctest --test-dir build/fuzz --output-on-failure -j"$jobs"
fi
