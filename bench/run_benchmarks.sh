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

xvfb_pid=
cleanup() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2> /dev/null || true; }
trap cleanup EXIT
if [[ -z "${DISPLAY:-}" ]]; then
  for n in $(seq 61 89); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    break
  done
  [[ -n "$xvfb_pid" ]] || { echo "no free display number for Xvfb" >&2; exit 1; }
  for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X${DISPLAY#:} ]] && break
    sleep 0.1
  done
fi

log=$build/benchmarks.log
: > "$log"
rows=$(mktemp)
trap 'cleanup; rm -f "$rows"' EXIT

# Both programs run in the C locale: the program never takes its locale from
# the environment, while a bare FLTK program does, and a UTF-8 locale would
# load compose tables into the floor alone.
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
