#!/usr/bin/env bash
# Builds the tree with the address and undefined-behaviour sanitizers into build-san/ and runs the whole
# test suite there, in the test environment. Exits non-zero when the build or any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-san
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Sanitize >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-4}"
