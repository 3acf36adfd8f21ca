#!/usr/bin/env python3
"""Finds the functions and variables of src/ that have external linkage although no other source
file refers to them: those should be `static` (or deleted when nothing calls them at all).
It reads the symbols of every object file of the build folders given, so every program, tool,
test, benchmark and fuzz target that was built counts as a user; a source file compiled into
several targets counts once. Class members, inline functions (weak symbols) and the names that
the compiler and the sanitizers make (two leading underscores) are left out.
Usage: check_statics.py [--nm NM] OBJECT_FILE_OR_BUILD_DIR...
Exit status 1 when it finds any that ALLOWED does not name. A build folder is searched for every
object file in it, stale ones of deleted sources too; CTest passes the targets' objects instead."""
import os
import subprocess
import sys

# (source, name) pairs that must stay external although no other file of ours refers to them.
ALLOWED = set()


def source_of(obj):
    """The source path an object file was built from, as CMake names it under its target's folder
    (CMake writes ".." as "__"), or None for objects that are not ours (CMake's probes)."""
    rel = obj.replace(os.sep, "/")
    if "/CMakeFiles/" not in rel or ".dir/" not in rel or "/CMakeTmp/" in rel:
        return None
    tail = rel.rsplit("/CMakeFiles/", 1)[1].split(".dir/", 1)[1]
    if not tail.endswith(".o"):
        return None
    parts = [p for p in tail[:-2].split("/") if p != "__"]
    # The top folder's targets name src/...; a subfolder's name its own files (unit/...), and
    # sources that a subfolder reaches by .. start again at src/.
    if "src" in parts:
        parts = parts[parts.index("src"):]
    return "/".join(parts)


def objects(build_dir):
    for top, dirs, files in os.walk(build_dir):
        dirs[:] = [d for d in dirs if d not in ("CMakeTmp", "_deps")]
        for f in files:
            if f.endswith(".o"):
                yield os.path.join(top, f)


def symbols(nm, objs):
    """{object: (defined, undefined)} of the external symbols, read with one nm per batch."""
    table = {o: (set(), set()) for o in objs}
    objs = sorted(objs)
    for i in range(0, len(objs), 200):
        out = subprocess.run([nm, "-A", "-g", "-P"] + objs[i:i + 200], check=True, capture_output=True,
                             text=True).stdout
        for line in out.splitlines():
            obj, _, rest = line.partition(": ")
            parts = rest.split()
            if obj not in table or len(parts) < 2:
                continue
            name, kind = parts[0], parts[1]
            if kind == "U":
                table[obj][1].add(name)
            elif kind in "TDBRC":   # strong definitions only; W/V/u are inline functions and templates
                table[obj][0].add(name)
    return table


def demangle(names):
    if not names:
        return []
    out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
    return out.splitlines()


def main(argv):
    nm, paths = "nm", argv[1:]
    if paths[:1] == ["--nm"]:
        nm, paths = (paths[1] if len(paths) > 1 else nm), paths[2:]
    if not paths:
        print(__doc__)
        return 2
    objs = set()
    for p in paths:
        if os.path.isdir(p):
            objs.update(os.path.abspath(o) for o in objects(p))
        elif os.path.isfile(p):
            objs.add(os.path.abspath(p))
        else:
            print("FAIL: %s does not exist (build first)" % p)
            return 2

    sources = {o: source_of(o) for o in objs}
    table = symbols(nm, [o for o, src in sources.items() if src])
    defined_by = {}   # mangled name -> set of sources defining it
    used_by = {}      # mangled name -> set of sources referring to it
    count = len(table)
    for obj, (defined, undefined) in table.items():
        src = sources[obj]
        if src.startswith("src/"):
            for s in defined:
                defined_by.setdefault(s, set()).add(src)
        for s in undefined:
            used_by.setdefault(s, set()).add(src)
    if count == 0:
        print("FAIL: no object files in %s (build first)" % " ".join(paths))
        return 2

    lonely = []
    for mangled, srcs in defined_by.items():
        if mangled.startswith("__") or used_by.get(mangled, set()) - srcs:
            continue
        lonely.append((sorted(srcs)[0], mangled))
    names = demangle([m for _, m in lonely])
    found = []
    for (src, mangled), name in zip(lonely, names):
        base = name.split("(", 1)[0]
        if "::" in base or " for " in base:
            continue  # class members (the sources have no namespaces of their own), vtables, guards
        if base == "main" or (src, base) in ALLOWED:
            continue
        found.append((src, name))
    for src, name in sorted(found):
        print("%s: %s is used by no other file" % (src, name))
    print("%d object files, %d external names used by their own file only" % (count, len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
