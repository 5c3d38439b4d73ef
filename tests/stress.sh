#!/usr/bin/env bash
# The whole suite, again and again, with two busy loops beside it taking the processor: a test
# that races real time fails here long before it fails in CI. Not run by CI; run it after `make
# build` when a test waits on a clock, a thread or another process:
#   tests/stress.sh [runs=20] [build folder=build]
# It prints each run's outcome and the load, and fails when any run failed.
set -u
runs=${1:-20}
build=$(readlink -f "${2:-build}")
jobs=$(nproc 2>/dev/null || echo 2)
[ -f "$build/CTestTestfile.cmake" ] || { echo "no built tests in $build (make build first)" >&2; exit 2; }

busy=()
stop_busy() { [ ${#busy[@]} -gt 0 ] && kill "${busy[@]}" 2>/dev/null; }
trap stop_busy EXIT
for _ in 1 2; do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

failed=0
log=$(mktemp -d)
for run in $(seq "$runs"); do
    if (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs") \
        >"$log/run-$run.log" 2>&1; then
        outcome=passed
    else
        outcome=FAILED
        failed=$((failed + 1))
        grep -E '^\s+[0-9]+ - ' "$log/run-$run.log" | sed 's/^/    /'
    fi
    echo "run $run/$runs $outcome ($(grep -Eo '[0-9]+ tests failed out of [0-9]+|100% tests passed, 0 tests failed out of [0-9]+' "$log/run-$run.log")), load $(cut -d' ' -f1-3 /proc/loadavg)"
done
echo "$((runs - failed)) of $runs runs passed; the runs' output is in $log"
[ "$failed" -eq 0 ]
