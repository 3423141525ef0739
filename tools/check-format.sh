#!/usr/bin/env bash
# Checks that every C++ source of the tree is as clang-format leaves it (.clang-format at the top).
#   tools/check-format.sh          list the files that differ; exit 1 if any does
#   tools/check-format.sh --fix    format them in place
# Exits 77 (skipped) when clang-format is not installed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$format" ] || { echo "skipped: clang-format is not installed"; exit 77; }

# The tracked sources and the new ones git does not ignore, as they stand in the work tree.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u |
                       while IFS= read -r file; do [ -f "$file" ] && printf '%s\n' "$file"; done)
# With no file named, clang-format would read standard input instead.
[ ${#sources[@]} -gt 0 ] || { echo "no C++ sources found: is this a git work tree?" >&2; exit 1; }
if [ "${1:-}" = --fix ]; then
    "$format" -i --style=file "${sources[@]}"
    exit 0
fi

if ! "$format" --style=file --dry-run --Werror "${sources[@]}"; then
    echo "some sources are not formatted: run tools/check-format.sh --fix" >&2
    exit 1
fi
echo "${#sources[@]} sources formatted"
