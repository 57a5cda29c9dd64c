#!/usr/bin/env bash
# Runs every fuzz target for longer than the bounded CTest runs, all at once,
# and prints per target the inputs executed and the findings (crash, leak,
# timeout or out-of-memory inputs). Usage: scripts/fuzz-long.sh [seconds-each]
# (default 600). FUZZ_BUILD_DIR names the build folder (default build/fuzz).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh fuzz || exit 1

seconds=${1:-600}
build=${FUZZ_BUILD_DIR:-build/fuzz}
cmake --preset fuzz -B "$build" >/dev/null && cmake --build "$build" -j "$(nproc)" >/dev/null || exit 1

run="$build/fuzz-long"
rm -rf "$run"
targets=()
for source in tests/fuzz/*Fuzz.cpp; do
    target=$(basename "$source" .cpp)
    targets+=("$target")
    mkdir -p "$run/$target/corpus" "$run/$target/findings"
    cp tests/fuzz/corpus/"$target"/* "$run/$target/corpus/"
    "$build/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$run/$target/findings/" "$run/$target/corpus" >"$run/$target/log" 2>&1 &
done
echo "fuzzing ${targets[*]} for $seconds s each; logs in $run/<target>/log"
wait

status=0
printf '%-20s %14s %10s %9s\n' target executions exec/s findings
for target in "${targets[@]}"; do
    log="$run/$target/log"
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    findings=$(find "$run/$target/findings" -type f | wc -l)
    # A run that died before its final stats is a finding too.
    if [ -z "$executions" ] || [ "$findings" -gt 0 ]; then
        status=1
    fi
    printf '%-20s %14s %10s %9s\n' "$target" "${executions:-?}" "${speed:-?}" "$findings"
    find "$run/$target/findings" -type f -printf '    %p\n'
done
exit $status
