#!/usr/bin/env bash
# Runs the benchmarks of one program briefly, each in a process of its own, so that a benchmark that
# no longer runs (a world its code no longer accepts, an error thrown, a sanitizer report) fails the
# tests. The figures are not judged here; they mean something only in the release build.
# Arguments: the program, this shard's number (from 0) and the number of shards; the benchmarks are
# dealt out to the shards in turn, by their names without arguments.
set -uo pipefail
program=$1
shard=$2
shards=$3

log=$(mktemp)
trap 'rm -f "$log"' EXIT
names=$("$program" --benchmark_list_tests) || { echo "cannot list the benchmarks of $program"; exit 1; }
failed=0
index=0
ran=0
while read -r name; do
    if (( index++ % shards != shard )); then
        continue
    fi
    ran=$((ran + 1))
    if ! "$program" --benchmark_filter="^${name}(/|\$)" --benchmark_min_time=0.01 >"$log" 2>&1; then
        echo "benchmark $name failed:"
        tail -n 40 "$log"
        failed=1
    fi
done < <(sed 's#/.*##' <<<"$names" | awk '!seen[$0]++')
echo "benchmarks of shard $shard of $shards run: $ran"
exit $failed
