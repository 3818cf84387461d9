#!/usr/bin/env bash
# Runs clang-tidy (checks in .clang-tidy) over the sources of app/, platform/
# and tests/ with the default build's compile commands, a file a process. The
# test files are compiled as one batch, so they have no command of their own:
# clang-tidy takes a neighbour's from the same target and checks each file by
# itself, which also proves that each one compiles alone.
# Prints the findings of each failing file and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/default
[[ -f $build/compile_commands.json ]] || { echo "lint: no $build/compile_commands.json" >&2; exit 2; }

report=$(mktemp -d)
trap 'rm -rf "$report"' EXIT

find app platform tests -name '*.cpp' -print0 | sort -z |
    xargs -0 -P "$(nproc)" -I{} sh -c '
        log="$1/$(printf %s "$2" | tr / _).log"
        clang-tidy-14 -p "$0" --quiet "$2" >"$log" 2>&1 || printf "%s\n" "$2" >"$log.failed"' \
        "$build" "$report" {}

failed=("$report"/*.failed)
if [[ ! -e ${failed[0]} ]]; then
    echo "lint: clean"
    exit 0
fi
for marker in "${failed[@]}"; do
    grep -v -e '^[0-9]* warnings\? generated\.$' -e '^Suppressed ' -e '^Use -header-filter' "${marker%.failed}" || true
done
findings=$(cat "$report"/*.log | grep -E '(warning|error): .*\[[^]]+\]$' | sort -u | wc -l)
echo "lint: $findings findings, ${#failed[@]} files failed"
exit 1
