#!/usr/bin/env bash
# Runs the device-script fuzzer for SECONDS (default 60), seeded from the
# scripts in scenarios/ and from payloads nested to the reader's limit and far
# past it. Everything it writes stays under build/fuzz/run: the corpus it
# grows, the inputs that fail (artifacts/), and the scratch folder, a copy of
# scenarios/ with the built-in bundle, where the fuzzed script's relative
# paths land and its default package launches.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
fuzzer=$PWD/build/fuzz/fuzz/velmora_device_script_fuzzer
run=$PWD/build/fuzz/run

rm -rf "$run/scratch"
mkdir -p "$run/corpus" "$run/artifacts" "$run/scratch"
cp -R scenarios/. "$run/scratch/"
cp app/resources/main.jsbundle "$run/scratch/"
cp scenarios/*.events "$run/corpus/"

# A payload of DEPTH arrays, one inside the other.
nested() {
    printf 'remote {"a": %s%s}\n' "$(printf '%*s' "$1" '' | tr ' ' '[')" "$(printf '%*s' "$1" '' | tr ' ' ']')"
}
nested 255 >"$run/corpus/nested-to-the-limit.events"
nested 20000 >"$run/corpus/nested-past-the-limit.events"

cd "$run/scratch"
"$fuzzer" "$run/corpus" -dict="$OLDPWD/fuzz/DeviceScript.dict" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -artifact_prefix="$run/artifacts/" -print_final_stats=1 2>"$run/fuzz.log" || {
    status=$?
    tail -n 60 "$run/fuzz.log"
    echo "fuzz: finding, status $status; the input is in $run/artifacts/" >&2
    exit "$status"
}
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$run/fuzz.log" || true
echo "fuzz: no finding in $seconds s"
