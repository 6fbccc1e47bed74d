#!/usr/bin/env bash
# Installs what is missing, builds the desktop program and starts it. Arguments go to the program:
#   bash scripts/run.sh --fullscreen
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build/app -DCMAKE_BUILD_TYPE=Release -DCRAYONIX_TESTS=OFF >/dev/null
cmake --build build/app -j "$jobs" --target crayonix
exec build/app/crayonix "$@"
