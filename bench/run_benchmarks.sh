#!/usr/bin/env bash
# Builds what the benchmarks need, runs them and prints one markdown table of
# figures with the machine and date. Starts its own X server when DISPLAY is
# unset. Figures only: a missed goal is reported, never a failure.
#
#   bench/run_benchmarks.sh [build directory]     (default: build-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
start_runs=${QUILLON_BENCH_START_RUNS:-30}
handler_reps=${QUILLON_BENCH_HANDLER_REPS:-15}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON > /dev/null
cmake --build "$build" -j"$(nproc)" \
  --target quillon quillon_probe quillon_floor quillon_startup_bench quillon_handler_bench > /dev/null

source "$root/scripts/xvfb.sh"
trap quillon_stop_xvfb EXIT
quillon_start_xvfb 61 89

log=$build/benchmarks.log
: > "$log"
rows=$(mktemp)
trap 'quillon_stop_xvfb; rm -f "$rows"' EXIT

# Both programs run in the C locale, so that neither loads the UTF-8 compose
# tables and the two are compared like for like.
echo "== start-up ($start_runs runs each)" >> "$log"
LC_ALL=C "$build/quillon_startup_bench" --runs "$start_runs" "$build/quillon" "$build/quillon_floor" \
  >> "$rows" 2>> "$log" || { echo "start-up benchmark failed; see $log" >&2; exit 1; }
echo "== handlers ($handler_reps repetitions)" >> "$log"
"$build/quillon_handler_bench" --reps "$handler_reps" "$build/quillon_probe" \
  >> "$rows" 2>> "$log" || { echo "handler benchmark failed; see $log" >&2; exit 1; }

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "Machine: ${cpu:-unknown CPU}, $(nproc) cores, Linux $(uname -r)"
echo "Date: $(date -u '+%Y-%m-%d %H:%M UTC')"
echo
echo "| Figure | Measured | Goal | Verdict |"
echo "|---|---|---|---|"
cat "$rows"
echo "run details: $log" >&2
