#!/bin/sh
# Runs the benchmarks pinned to the last core the process may run on (when
# taskset exists), with repetitions interleaved so that a slow spell of the
# machine spreads evenly; then the account of where creation time goes.
#   run_figures.sh <service_bench> <creation_costs> [service_bench arguments]
set -eu
bench="$1"
costs="$2"
shift 2
pin=""
if command -v taskset >/dev/null 2>&1; then
  # The last core of the affinity list ("0-3,6,7"): nproc only counts the
  # allowed cores, and under taskset or a cpuset nproc - 1 may be none of them.
  allowed=$(LC_ALL=C taskset -cp $$)
  core=${allowed##*[ ,-]}
  case "$core" in
    "" | *[!0-9]*) echo "run_figures.sh: unreadable affinity list: $allowed" >&2; exit 1 ;;
  esac
  pin="taskset -c $core"
fi
$pin "$bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
echo
$pin "$costs"
