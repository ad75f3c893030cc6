#!/usr/bin/env bash
# Builds Debug with warnings as errors and runs every test (offscreen, no display needed).
# First refuses unformatted sources. The build proves on the way that korven_logic and its tests
# build and link with Qt Widgets absent (the <program>_no_widgets programs, see docs/build.md).
# The benchmarks are not built here (Release only, see ARCHITECTURE.md).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/check-includes.sh
bash scripts/install-deps.sh
bash scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=${KORVEN_JOBS:-$(nproc)}

# Automoc's stamps do not notice a Q_OBJECT header that a merge or checkout brought in; dropping
# them makes every build look at the sources again (unchanged files are not moc'ed again).
find build -path '*_autogen*' -name timestamp -delete 2>/dev/null || true

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVEN_WERROR=ON \
      -DKORVEN_BUILD_BENCH=OFF >/dev/null
cmake --build build/debug -j "$jobs"

cd build/debug
ctest --output-on-failure -j "$jobs" "$@"
