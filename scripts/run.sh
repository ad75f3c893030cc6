#!/usr/bin/env bash
# Builds the program (Release) and starts it. Arguments go to the program
# (for example --program-dir DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVEN_BUILD_TESTS=OFF \
      -DKORVEN_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target korven
exec build/release/korven "$@"
