#!/usr/bin/env python3
"""The folders of src/ include one another downward only: a file includes headers of its own
folder and of lower layers, and no two folders include each other, directly or through others.
The editor build differs from the release build only in the .cpp files of the folders built
twice (or for the editor build alone): no header and no other folder reads TAMZO_EDITOR, so
display/, sound/ and frontend/ are built once and a header means the same in both builds.
Usage: check_layers.py [SOURCE_FOLDER]   (default: the repository's src/)"""
import os
import re
import sys

# From the bottom up; folders of one rank do not form a circle either (the second check).
LAYERS = [
    ["platform", "resources"],
    ["app"],                  # Vex_Utils, Welcome
    ["display", "sound"],
    ["game"],
    ["frontend"],
    ["editor"],
    ["main", "tools"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}

# Includes allowed against the direction, as (including file, included header), each with the
# reason. None today.
EXCEPTIONS = {}

# Folders whose .cpp files are compiled per build (TAMZO_EDITOR=0 or 1).
PER_BUILD = {"app", "game", "editor", "main"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def sources(root):
    """(relative path, text) of every .cpp and .h file."""
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    yield os.path.relpath(path, root).replace(os.sep, "/"), f.read()


def includes(root):
    """(file, line, header) of every quoted include of a folder's header in the sources."""
    found = []
    for rel, text in sources(root):
        for m in INCLUDE.finditer(text):
            header = m.group(1)
            if "/" in header:   # TamzoVersion.h and the like belong to no folder
                found.append((rel, text.count("\n", 0, m.start()) + 1, header))
    return found


def find_cycle(graph):
    """A list of folders that include each other in a circle, or None."""
    state = {}   # 1: on the current path, 2: done
    path = []

    def visit(node):
        state[node] = 1
        path.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        path.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    fail = 0
    graph = {}
    for rel, line, header in includes(root):
        src, dst = rel.split("/", 1)[0], header.split("/", 1)[0]
        for folder in (src, dst):
            if folder not in RANK:
                print("FAIL: %s:%d: folder %s/ has no layer (add it to LAYERS)" % (rel, line, folder))
                fail += 1
                RANK[folder] = len(LAYERS)   # said once
        if src == dst:
            continue
        graph.setdefault(src, set()).add(dst)
        if RANK[dst] > RANK[src] and (rel, header) not in EXCEPTIONS:
            print("FAIL: %s:%d includes %s: %s/ is above %s/" % (rel, line, header, dst, src))
            fail += 1
    for rel, text in sources(root):
        m = re.search(r"\bTAMZO_EDITOR\b", text)
        if m and (rel.endswith(".h") or rel.split("/", 1)[0] not in PER_BUILD):
            print("FAIL: %s:%d reads TAMZO_EDITOR, which only the .cpp files of %s may"
                  % (rel, text.count("\n", 0, m.start()) + 1, ", ".join(sorted(PER_BUILD))))
            fail += 1
    cycle = find_cycle(graph)
    if cycle:
        print("FAIL: the folders include each other in a circle: %s" % " -> ".join(cycle))
        fail += 1
    print("%d folders, %d failures" % (len(graph), fail))
    return 1 if fail else 0


if __name__ == "__main__":
    sys.exit(main())
