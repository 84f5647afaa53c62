#!/usr/bin/env python3
"""Runs the editor benchmark a few times and prints its goals beside each other.

The goals:
- idle: an editor left 10 s on its Inputs page with its meters polled takes
  at most 2 % of one core;
- reopen and page switch: each takes at most half of a first open (the ratios
  come from rounds that time a first open, page switches and a reopen one right
  after the other; the page switch is the slower of a page's first and later
  switches);
- memory: one more open editor adds at most 15 MB (1,000,000 bytes) of
  resident memory.

Each run is one run of bench_Editor_bench on the offscreen platform inside
scripts/netns.sh, the idle editor polling velmora-sim over loopback TCP. Run it
from the repository root after a Release build with the benchmarks:

    cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
    cmake --build build-rel
    scripts/editor-goals.py [build-dir, default build-rel] [runs, default 3]
"""
import json
import os
import subprocess
import sys

build = sys.argv[1] if len(sys.argv) > 1 else "build-rel"
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
binary = os.path.join(build, "bench", "bench_Editor_bench")
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")

# (column heading, benchmark, counter, scale to the printed figure, target)
GOALS = [
    ("idle, % of a core", "IdleWithMeters", "core_share", 100, 2.0),
    ("reopen / first open", "OpeningRatios", "reopen_vs_open", 1, 0.5),
    ("page switch / first open", "OpeningRatios", "switch_vs_open", 1, 0.5),
    ("MB per editor", "MemoryPerEditor", "MB_per_editor", 1, 15.0),
]
WIDTH = 26


def run_once():
    """The goals' figures of one benchmark run, in the order of GOALS."""
    done = subprocess.run(
        ["scripts/netns.sh", binary, "--benchmark_filter=^(OpeningRatios|MemoryPerEditor|IdleWithMeters)/",
         "--benchmark_format=json"],
        env=env, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{binary} failed ({done.returncode}):\n{done.stderr}")
    rows = {}
    for r in json.loads(done.stdout)["benchmarks"]:
        if r.get("error_occurred"):
            sys.exit(f"{r['name']}: {r.get('error_message', 'failed')}")
        rows.setdefault(r["run_name"].split("/")[0], r)
    missing = {bench for _, bench, *_ in GOALS} - rows.keys()
    if missing:
        sys.exit(f"{binary} ran no {', '.join(sorted(missing))}")
    return [rows[bench][counter] * scale for _, bench, counter, scale, _ in GOALS]


def cell(text):
    return f"{text:>{WIDTH}}"


def verdict(figure, target):
    return "met" if figure <= target else "missed"


def line(label, cells):
    print((f"{label:10}" + "".join(cell(c) for c in cells)).rstrip(), flush=True)


line("", [heading for heading, *_ in GOALS])
line("target", [f"<= {target:g}" for *_, target in GOALS])
results = []
for run in range(runs):
    figures = run_once()
    results.append(figures)
    line(f"run {run + 1}", [f"{f:.2f} {verdict(f, g[-1]):6}" for f, g in zip(figures, GOALS)])

summary = []
for column, goal in enumerate(GOALS):
    values = [figures[column] for figures in results]
    missed = sum(v > goal[-1] for v in values)
    state = "met" if missed == 0 else f"missed {missed}/{runs}"
    summary.append(f"{min(values):.2f}-{max(values):.2f} {state:6}")
line("all runs", summary)
