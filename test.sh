#!/usr/bin/env bash
# Sets up, builds and runs every test. Starts its own X server when none is set.
set -euo pipefail
cd "$(dirname "$0")"
QUILLON_WITH_TEST_TOOLS=1 scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON > /dev/null
cmake --build build -j"$jobs"
# The same tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON -DBUILD_TESTING=ON > /dev/null
cmake --build build-sanitize -j"$jobs"

source scripts/xvfb.sh
trap quillon_stop_xvfb EXIT
quillon_start_xvfb 90 140

status=0
echo "== tests =="
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300 || status=1

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-sanitize --output-on-failure -j"$jobs" --timeout 600 || status=1

if [[ -x scripts/check_style.sh ]]; then
  echo "== style and static analysis =="
  scripts/check_style.sh || status=1
fi
exit "$status"
