#!/usr/bin/env bash
# Installs what is missing, builds the game (Release) and starts it with the options given.
#   ./run.sh --web [--port N]   builds the browser version and serves it on 127.0.0.1
set -euo pipefail
cd "$(dirname "$0")"
if [[ "${1:-}" == "--web" ]]; then
  shift
  port=8080
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --port) [[ $# -ge 2 ]] || { echo "--port needs a number" >&2; exit 2; }; port=$2; shift 2 ;;
      --port=*) port=${1#--port=}; shift ;;
      *) echo "unknown option for --web: $1 (only --port N)" >&2; exit 2 ;;
    esac
  done
  [[ "$port" =~ ^[0-9]+$ ]] || { echo "--port needs a number, got '$port'" >&2; exit 2; }
  ./scripts/install-deps.sh --web
  site=$(./scripts/web-build.sh)
  exec node web/serve.mjs "$site" "$port"
fi
./scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j"$(nproc)" --target sudoku sudoku-cli
exec build/release/bin/sudoku "$@"
