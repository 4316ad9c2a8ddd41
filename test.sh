#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug build, runs every test and each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

jobs=$(nproc)
fuzz_seconds=${QUENDRAL_FUZZ_SECONDS:-5}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUENDRAL_SANITIZE=ON
cmake --build build/test -j "$jobs"

# A sanitized test program holds most of a gigabyte of its own, and one drawing under the virtual
# display runs a second: the tests at once are as many as the free memory holds at 1.5 GB each.
available_gb=$(awk '/^MemAvailable:/ {print int($2 / 1048576)}' /proc/meminfo)
test_jobs=$(( available_gb * 2 / 3 ))
(( test_jobs > jobs )) && test_jobs=$jobs
(( test_jobs < 1 )) && test_jobs=1

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if ! ctest --test-dir build/test --output-on-failure -j "$test_jobs"; then
  # A shard's output is long and a CI log keeps only its ends: the failed cases and their messages
  # come once more at the very end, where they are seen.
  echo "failed cases:"
  logs=(build/test/Testing/Temporary/LastTest*.log)
  { grep -h -A10 -E ': Failure$|ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:' "${logs[@]}" \
      | grep -v -E 'XDG_RUNTIME_DIR|^ALSA lib|^AL lib|^Parsing Config' | head -n 150
    grep -h -E '^\[  FAILED  \]' "${logs[@]}" | sort -u | head -n 40; } || true
  exit 1
fi

# The fuzz targets need clang's libFuzzer; they get a build of their own. Line tables are all a
# fuzzer's report needs of the debug information, and they keep the sixty-odd programs small.
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENDRAL_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
cmake --build build/fuzz -j "$jobs" --target fuzz_targets

# Each target fuzzes over a copy of its seeds; its output is kept only when it fails.
fuzz_one() {
  local target=$1 name work
  name=$(basename "$target")
  work=$(mktemp -d)
  local seeds="fuzz/corpus/${name#fuzz_}"
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$work" >"$work.log" 2>&1; then
    rm -rf "$work" "$work.log"
    return 0
  fi
  echo "fuzz target $name failed:"
  tail -n 40 "$work.log"
  rm -rf "$work" "$work.log"
  return 1
}

# The targets run side by side, as many at once as the tests ran; each one's report is printed
# whole once it ends.
reports=$(mktemp -d)
failed=0
running=0
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  echo "fuzzing $(basename "$target") for ${fuzz_seconds}s"
  fuzz_one "$target" >"$reports/$(basename "$target").log" 2>&1 &
  running=$((running + 1))
  if (( running >= test_jobs )); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while (( running > 0 )); do
  wait -n || failed=1
  running=$((running - 1))
done
cat "$reports"/*.log
rm -rf "$reports"
if [ "$failed" -ne 0 ]; then exit 1; fi
echo "fuzz targets: all passed"
