#!/bin/sh
# Runs the benchmarks pinned to the last core (when taskset exists), with
# repetitions interleaved so that a slow spell of the machine spreads evenly;
# then the account of where creation time goes.
#   run_figures.sh <service_bench> <creation_costs> [service_bench arguments]
set -eu
bench="$1"
costs="$2"
shift 2
pin=""
if command -v taskset >/dev/null 2>&1; then
  pin="taskset -c $(($(nproc) - 1))"
fi
$pin "$bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
echo
$pin "$costs"
