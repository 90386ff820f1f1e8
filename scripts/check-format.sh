#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says;
# lists the files that are not. scripts/format.sh formats them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' |
    while read -r file; do [ -f "$file" ] && echo "$file"; done)
if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
    echo "Not formatted as .clang-format says (scripts/format.sh formats them):" >&2
    grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /' >&2
    exit 1
fi
echo "Formatting: ${#files[@]} files as .clang-format says."
