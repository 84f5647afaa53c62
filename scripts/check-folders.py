#!/usr/bin/env python3
"""Fails when two folders of src/ include each other, directly or round a loop.

Each sub-folder counts on its own (src/editor and src/editor/face are two).
Prints the folder include graph with --graph; on a loop, the includes that
make it.
"""
import collections
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_edges(root):
    files = set()
    for d, _, names in os.walk(root):
        files.update(os.path.relpath(os.path.join(d, n), root) for n in names if n.endswith((".cpp", ".h")))
    edges = collections.defaultdict(list)
    for f in sorted(files):
        with open(os.path.join(root, f), errors="replace") as text:
            for line in text:
                m = INCLUDE.match(line)
                if not m:
                    continue
                near = os.path.normpath(os.path.join(os.path.dirname(f), m.group(1)))
                target = near if near in files else os.path.normpath(m.group(1))
                if target not in files:
                    continue
                a, b = os.path.dirname(f) or ".", os.path.dirname(target) or "."
                if a != b:
                    edges[(a, b)].append(f"{f} -> {target}")
    return edges


def loops(edges):
    """Strongly connected groups of more than one folder (Tarjan)."""
    adj = collections.defaultdict(set)
    for a, b in edges:
        adj[a].add(b)
    index, low, stack, on, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(adj[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for v in sorted({x for e in edges for x in e}):
        if v not in index:
            visit(v)
    return found


def main():
    edges = folder_edges(ROOT)
    if "--graph" in sys.argv:
        by_source = collections.defaultdict(list)
        for (a, b), why in sorted(edges.items()):
            by_source[a].append(f"{b} ({len(why)})")
        for a in sorted(by_source):
            print(f"{a} -> {', '.join(by_source[a])}")
    bad = loops(edges)
    for group in bad:
        print("Folders of src/ that include each other: " + ", ".join(group), file=sys.stderr)
        members = set(group)
        for (a, b), why in sorted(edges.items()):
            if a in members and b in members:
                for w in why:
                    print("  " + w, file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
