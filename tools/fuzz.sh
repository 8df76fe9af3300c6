#!/usr/bin/env bash
# Fuzzes every reader of outside data for a bounded time: FUZZ_SECONDS in all (default 60), shared
# by the targets tools/fuzz/*Fuzz.cpp. A target's seeds are the files and folders its .seeds file
# lists (one path a line, from the top of the tree); a .dict beside it is its dictionary.
# Exits non-zero when a fuzzer finds a crash, a leak or undefined behaviour; the failing input and
# the full log are kept in build-fuzz/.
#
# The whole tree is built by clang with libFuzzer's coverage and the address and
# undefined-behaviour sanitizers, so the fuzzers see inside every layer they drive.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzzers >/dev/null
targets=(tools/fuzz/*Fuzz.cpp)
seconds=$(( ${FUZZ_SECONDS:-60} / ${#targets[@]} ))
[ "$seconds" -lt 1 ] && seconds=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for source in "${targets[@]}"; do
  name=$(basename "$source" .cpp)
  seeds=()
  [ -f "tools/fuzz/$name.seeds" ] && mapfile -t seeds < <(grep -v '^\s*$' "tools/fuzz/$name.seeds")
  dict=()
  [ -f "tools/fuzz/$name.dict" ] && dict=(-dict="tools/fuzz/$name.dict")
  corpus="$build/corpus/$name"
  rm -rf "$corpus" && mkdir -p "$corpus"
  log="$build/$name.log"
  if ! "$build/tools/fuzz/$name" -max_total_time="$seconds" -max_len=8192 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$build/$name-" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    tail -n 80 "$log"
    echo "$name failed; the input and the full log are in $build/" >&2
    exit 1
  fi
  echo "$name: $(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}') runs in $seconds s, no finding"
done
