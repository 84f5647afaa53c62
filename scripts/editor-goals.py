#!/usr/bin/env python3
"""Runs the editor benchmark a few times and prints its goals as ratios.

Each run's ratios come from the fastest repetition of each benchmark in
that run, so that a busy moment on the machine shifts both sides of a ratio
together. Run it from the repository root, after building the benchmarks:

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

print("run  open/plain  open/stock  reopen/open  MiB/editor  tick own/round trips (Inputs, Out, Routing)  idle core")
for run in range(runs):
    out = subprocess.run(
        ["scripts/netns.sh", binary, "--benchmark_repetitions=5", "--benchmark_format=json"],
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

    opened = fastest[first("FirstOpen")]
    ticks = [median(first(f"MeterPollTick/{p}/"), "own_share_of_round_trips") for p in (0, 3, 10)]
    print(f"{run + 1:3}  {opened / fastest[first('PlainWidgets')]:10.2f}  "
          f"{opened / fastest[first('StockControls')]:10.2f}  "
          f"{fastest[first('Reopen')] / opened:11.3f}  "
          f"{median(first('MemoryPerEditor'), 'MiB_per_editor'):10.2f}  "
          f"{ticks[0]:14.2f} {ticks[1]:6.2f} {ticks[2]:6.2f}                {100 * median(first('IdleWithMeters'), 'core_share'):7.2f} %")
