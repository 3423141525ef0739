#!/usr/bin/env bash
# tools/check-format.sh in a git work tree of its own: it fails where it finds no sources, passes
# formatted ones, and sees a badly formatted source that is new but not ignored, but not an ignored one.
set -euo pipefail
top=$1
command -v clang-format-14 >/dev/null || command -v clang-format >/dev/null || { echo "skipped: no clang-format"; exit 77; }

work=$(mktemp -d /tmp/quoralith-format-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tools"
cp "$top/tools/check-format.sh" "$work/tools/"
cp "$top/.clang-format" "$work/"
cd "$work"
git init -q .

fail() { echo "FAILED: $*" >&2; exit 1; }
expect() {
    local want=$1; shift
    local got=0
    tools/check-format.sh >"$work/out" 2>&1 || got=$?
    [ "$got" = "$want" ] || { cat "$work/out"; fail "$* (status $got, wanted $want)"; }
}

expect 1 "a tree without sources"

printf 'int Answer() { return 42; }\n' >answer.cpp
git add answer.cpp
expect 0 "one formatted source"

printf 'int  Badly( ) { return 1 ; }\n' >badly.cpp
expect 1 "a new badly formatted source"
grep -q badly.cpp "$work/out" || fail "the message names the new source"

printf 'badly.cpp\n' >.gitignore
expect 0 "the badly formatted source ignored"

rm answer.cpp
rm .gitignore badly.cpp
expect 1 "the only source deleted from the work tree"
echo "check-format: all cases as expected"
