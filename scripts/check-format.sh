#!/usr/bin/env bash
# Fails when a C++ file differs from the style recorded in .clang-format, and
# names the files; `scripts/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests tools bench data \( -name '*.cpp' -o -name '*.h' \) -type f | sort)
if [[ ${1:-} == --fix ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [[ ${#unformatted[@]} -gt 0 ]]; then
  echo "These files differ from .clang-format (scripts/check-format.sh --fix rewrites them):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
