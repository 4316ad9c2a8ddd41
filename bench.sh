#!/usr/bin/env bash
# Builds the release build and runs every benchmark program.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)"
for b in build/release/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" "$@"
done

# The tree readers again with freed memory kept in the process's heap, for every reader alike: by
# default glibc hands a freed tree's pages back to the kernel, and whether the next round faults
# them in again depends on what else the heap holds, which swings the read figures by up to 2x.
for b in build/release/bench/bench_xml_text build/release/bench/bench_fastinfoset; do
  echo "== $(basename "$b") (freed memory kept in the heap)"
  GLIBC_TUNABLES=glibc.malloc.trim_threshold=4294967295:glibc.malloc.mmap_threshold=33554432 \
    "$b" --benchmark_filter='Read|Pugixml|Ratios' "$@"
done
