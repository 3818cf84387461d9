#!/usr/bin/env python3
"""Reads the JSON report of one benchmark run and prints, last, one line for
each NAME/host and NAME/direct pair: NAME host/direct = RATIO, the ratio of
their median CPU times. Benchmarks that are not part of a pair are printed
before the pairs with their median time. A benchmark run for several sizes,
NAME/N, gets one line NAME per-event LARGEST/SMALLEST = RATIO: its median time
divided by N at the largest size against the same at the smallest; a cost
that grows linearly with N gives about 1."""

import json
import sys

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def medians(report):
    times = {}
    for run in report["benchmarks"]:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") == "median":
            times[run["run_name"]] = run["cpu_time"] * NANOSECONDS[run["time_unit"]]
    return times


def short(size):
    return f"{size // 1000}k" if size % 1000 == 0 else str(size)


def scales(times):
    sizes = {}
    for name in times:
        base, _, size = name.rpartition("/")
        if size.isdigit():
            sizes.setdefault(base, []).append(int(size))
    for base, known in sorted(sizes.items()):
        if len(known) > 1:
            small, large = min(known), max(known)
            ratio = (times[f"{base}/{large}"] / large) / (times[f"{base}/{small}"] / small)
            print(f"{base} per-event {short(large)}/{short(small)} = {ratio:.3f}")


def main(path):
    with open(path, encoding="utf-8") as report:
        times = medians(json.load(report))
    if not times:
        print(f"{path}: no medians; run with --benchmark_repetitions", file=sys.stderr)
        return 1

    pairs = sorted({name.rsplit("/", 1)[0] for name in times if name.endswith(("/host", "/direct"))})
    for name in sorted(times):
        if name.rsplit("/", 1)[0] not in pairs:
            print(f"{name} = {times[name] / 1e3:.1f} us")

    scales(times)

    missing = [name for name in pairs if f"{name}/host" not in times or f"{name}/direct" not in times]
    for name in pairs:
        if name not in missing:
            print(f"{name} host/direct = {times[name + '/host'] / times[name + '/direct']:.3f}")
    for name in missing:
        print(f"{name}: one side of the pair is missing", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: ratios.py REPORT.json", file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
