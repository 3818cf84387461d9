#!/usr/bin/env bash
# Runs the device-script fuzzer for SECONDS (default 60), seeded from the
# scripts in scenarios/. Everything it writes stays under build/fuzz/run:
# the corpus it grows, the inputs that fail (artifacts/), and the scratch
# folder, a copy of scenarios/, where the fuzzed script's relative paths land.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
fuzzer=$PWD/build/fuzz/fuzz/velmora_device_script_fuzzer
run=$PWD/build/fuzz/run

rm -rf "$run/scratch"
mkdir -p "$run/corpus" "$run/artifacts" "$run/scratch"
cp -R scenarios/. "$run/scratch/"
cp scenarios/*.events "$run/corpus/"

cd "$run/scratch"
"$fuzzer" "$run/corpus" -dict="$OLDPWD/fuzz/DeviceScript.dict" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -artifact_prefix="$run/artifacts/" -print_final_stats=1 2>"$run/fuzz.log" || {
    status=$?
    tail -n 60 "$run/fuzz.log"
    echo "fuzz: finding, status $status; the input is in $run/artifacts/" >&2
    exit "$status"
}
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$run/fuzz.log" || true
echo "fuzz: no finding in $seconds s"
