#!/usr/bin/env bash
# Checks that the tree follows .clang-format and that cppcheck finds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
status=0
if ! clang-format --dry-run --Werror "${sources[@]}"; then
  echo "Formatting differs from .clang-format: run clang-format -i on the files above." >&2
  status=1
fi

generated=build/generated
[[ -d $generated ]] || generated=build-sanitize/generated
if ! cppcheck --enable=warning,performance,portability --std=c++20 --inline-suppr --quiet \
     --error-exitcode=1 --suppress=missingIncludeSystem -I . -I "$generated" \
     config_text window runtime handlers app resources bench; then
  echo "cppcheck reported the problems above." >&2
  status=1
fi
exit "$status"
