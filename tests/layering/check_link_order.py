#!/usr/bin/env python3
"""The static libraries link in the order given, top layer first, without a linker group: no
library may need a symbol that only a library before it defines (an upward call), because the
linker has passed that library by then.
Usage: check_link_order.py [--nm NM] LIBRARY...   (the order of the programs' link line)"""
import subprocess
import sys


def symbols(nm, lib):
    """(defined, undefined) external symbols of a static library, by their linker names."""
    out = subprocess.run([nm, "-g", "-P", lib], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        # Member headers ("lib.a[obj.o]:") and blank lines carry no symbol.
        if len(parts) < 2 or parts[0].endswith(":"):
            continue
        name, kind = parts[0], parts[1]
        if kind == "U":
            undefined.add(name)
        elif kind not in ("w", "v"):   # a weak reference that stays unresolved defines nothing
            defined.add(name)
    return defined, undefined - defined


def demangle(nm_names):
    try:
        out = subprocess.run(["c++filt"], input="\n".join(nm_names), check=True, capture_output=True, text=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(nm_names)


def main(argv):
    nm, libs = "nm", argv[1:]
    if libs[:1] == ["--nm"]:
        nm, libs = (libs[1] if len(libs) > 1 else nm), libs[2:]
    if not libs:
        print(__doc__)
        return 2
    table = [symbols(nm, lib) for lib in libs]
    short = [lib.rsplit("/", 1)[-1] for lib in libs]
    fail = 0
    for i, (_, undefined) in enumerate(table):
        for j in range(i):
            upward = sorted(undefined & table[j][0])
            # Defined again further down (a weak default, say): the linker finds that one.
            upward = [s for s in upward if not any(s in table[k][0] for k in range(i + 1, len(libs)))]
            for name in demangle(upward):
                print("FAIL: %s needs %s from %s, which links before it" % (short[i], name, short[j]))
                fail += 1
    print("%d libraries, %d upward references" % (len(libs), fail))
    return 1 if fail else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
