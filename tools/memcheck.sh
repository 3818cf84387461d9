#!/usr/bin/env bash
# Plays every device script in scenarios/ on the default build under valgrind's
# memcheck. A script may end the app with its own status (1 for a fatal
# runtime error, 2 for a bad script); what fails the check is a memory error,
# a definite or indirect leak, or a crash.
set -euo pipefail
cd "$(dirname "$0")/.."

executable=build/default/velmora
logs=build/memcheck
memoryError=99
rm -rf "$logs"
mkdir -p "$logs"

shopt -s nullglob
scripts=(scenarios/*.events)
((${#scripts[@]})) || { echo "memcheck: no scripts in scenarios/" >&2; exit 1; }

failed=0
for script in "${scripts[@]}"; do
    name=$(basename "$script" .events)
    status=0
    valgrind --tool=memcheck --error-exitcode=$memoryError --leak-check=full \
        --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect \
        --log-file="$logs/$name.valgrind" "$executable" "$script" >"$logs/$name.out" 2>"$logs/$name.err" || status=$?
    if ((status > 2)); then
        echo "memcheck: $script FAILED (status $status)"
        cat "$logs/$name.valgrind" "$logs/$name.err"
        failed=$((failed + 1))
    else
        echo "memcheck: $script clean (status $status, $(grep -o "ERROR SUMMARY: [0-9]* errors" "$logs/$name.valgrind"))"
    fi
done
echo "memcheck: ${#scripts[@]} scripts, $failed failed"
((failed == 0))
