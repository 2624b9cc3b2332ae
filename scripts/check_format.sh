#!/usr/bin/env bash
# Fails when a C++ source of the repository differs from what the pinned formatter makes of it.
# The formatter's version is part of the style: another version formats some constructs
# differently, so only clang-format 14 (Debian 12) is used.
#   scripts/check_format.sh        report the files that drift, exit 1 if there are any
#   scripts/check_format.sh --fix  format them in place
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=clang-format-14
command -v "$formatter" >/dev/null || { echo "$formatter is not installed" >&2; exit 1; }
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${sources[@]}"
  exit 0
fi
drifting=()
for source in "${sources[@]}"; do
  "$formatter" --dry-run --Werror "$source" >/dev/null 2>&1 || drifting+=("$source")
done
if [ ${#drifting[@]} -gt 0 ]; then
  echo "Not formatted with $formatter (run scripts/check_format.sh --fix):" >&2
  printf '  %s\n' "${drifting[@]}" >&2
  exit 1
fi
