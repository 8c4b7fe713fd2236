#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Marlume.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARLUME_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target marlume
exec build/release/marlume "$@"
