#!/usr/bin/env python3
"""Runs the editor benchmark a few times and prints its goals as ratios.

The opening ratios come from the benchmark that times a first open, two
reopens, a plain build and a stock build one right after the other, so that
a busy moment on the machine weighs on both sides of a ratio. Run it from the repository root, after building the benchmarks:

    scripts/editor-goals.py [build-dir] [runs]
"""
import json
import os
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
binary = os.path.join(build, "bench", "bench_Editor_bench")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

print("run  open/plain  open/stock  reopen/open (1st, 2nd)  MiB/editor  tick own/round trips (Inputs, Out, Routing; plain widgets)  idle core")
for run in range(runs):
    out = subprocess.run(
        ["scripts/netns.sh", binary, "--benchmark_filter=OpenRatios|Memory|MeterPollTick|PlainMeterTick|Idle",
         "--benchmark_format=json"],
        env=env, check=True, capture_output=True, text=True).stdout
    rows = json.loads(out)["benchmarks"]
    fastest, counters = {}, {}
    for r in rows:
        if r.get("run_type") != "iteration":
            continue
        name = r["run_name"]
        fastest[name] = min(fastest.get(name, float("inf")), r["real_time"])
        counters.setdefault(name, []).append(r)

    def first(prefix):
        return next(k for k in fastest if k.startswith(prefix))

    def median(name, key):
        values = sorted(r[key] for r in counters[name] if key in r)
        return values[len(values) // 2]

    ratios = counters[first("OpenRatios")][0]
    ticks = [median(first(f"MeterPollTick/{p}/"), "own_share_of_round_trips") for p in (0, 3, 10)]
    plain = median(first("PlainMeterTick"), "share_of_round_trips")
    print(f"{run + 1:3}  {ratios['open_vs_plain']:10.2f}  {ratios['open_vs_stock']:10.2f}  "
          f"{ratios['reopen_vs_open']:11.3f} {ratios['second_reopen_vs_open']:6.3f}        "
          f"{median(first('MemoryPerEditor'), 'MiB_per_editor'):10.2f}  "
          f"{ticks[0]:14.2f} {ticks[1]:6.2f} {ticks[2]:6.2f} {plain:6.2f}                {100 * median(first('IdleWithMeters'), 'core_share'):7.2f} %")
