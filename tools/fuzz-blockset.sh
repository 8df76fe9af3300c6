#!/usr/bin/env bash
# Fuzzes the block-set import for a bounded time (FUZZ_SECONDS, default 30) with the shipped
# sets as seeds. Exits non-zero when the fuzzer finds a crash, a leak or undefined behaviour;
# the failing input and the full log are kept in build-fuzz/.
#
# The layers the importer stands on (engine, world, render) are built in build-fuzz by the project's
# usual compiler; only the block layer and the harness are compiled by clang, with libFuzzer's
# coverage and the address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target engine world render >/dev/null
# shellcheck disable=SC2046
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I. -isystem /usr/include/imgui $(pkg-config --cflags sdl2 pugixml) \
  blocks/*.cpp tools/fuzz/BlockSetFuzz.cpp \
  -Wl,--start-group "$build/librender.a" "$build/libworld.a" -Wl,--end-group "$build/libengine.a" \
  $(pkg-config --libs sdl2 epoxy imgui pugixml) -lstb -o "$build/fuzz_blockset"
corpus=$(mktemp -d); trap 'rm -rf "$corpus"' EXIT
log="$build/fuzz.log"
if ! "$build/fuzz_blockset" -max_total_time="${FUZZ_SECONDS:-30}" -max_len=8192 -print_final_stats=1 \
  -dict=tools/fuzz/blockset.dict -artifact_prefix="$build/" "$corpus" assets/blocksets >"$log" 2>&1; then
  tail -n 80 "$log"
  echo "block-set fuzzer failed; the input and the full log are in $build/" >&2
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$log"
