"""What the two kinds of replay share (run_replay.py runs both): running the headless program on
a scripted session, the player files it leaves, and the expected files that a run is compared
with or, with TAMZO_REGEN=1 in the environment, rewrites.
"""
import os
import shlex
import struct
import subprocess

# TAMZO_RUNNER="wine" runs a Windows build of the program (the expected files are the same).
RUNNER = shlex.split(os.environ.get("TAMZO_RUNNER", ""))

# The one switch that rewrites expected files from the runs, for both kinds of replay.
REGEN = os.environ.get("TAMZO_REGEN") == "1"

# A record of hiscores.raw: a name of 256 bytes (zero-terminated) and a little-endian int32.
SCORE_RECORD = 260


class Failure(Exception):
    pass


def expect(cond, what):
    if not cond:
        raise Failure(what)


def run_program(program, root, script, hash_log, dump_exit, extra=(), capture=False, timeout=600):
    """Runs PROGRAM (a list: the program and the arguments before its options) on the game folder
    ROOT with the input SCRIPT; returns the finished process."""
    cmd = RUNNER + list(program) + ["--root", root, "--script", script, "--hash-log", hash_log,
                                    "--dump-exit", dump_exit] + list(extra)
    if capture:
        return subprocess.run(cmd, cwd=os.path.dirname(hash_log), stdout=subprocess.PIPE,
                              stderr=subprocess.STDOUT, timeout=timeout)
    return subprocess.run(cmd, timeout=timeout)


# ---- player files ---------------------------------------------------------------------------------

def score_bytes(scores, names=None):
    """hiscores.raw holding these scores, in rows named S00, S01, ... unless names are given."""
    out = bytearray()
    for i, score in enumerate(scores):
        rec = bytearray(SCORE_RECORD)
        name = (names[i] if names else "S%02d" % i).encode("latin-1")
        rec[0:len(name)] = name
        struct.pack_into("<i", rec, 256, score)
        out += rec
    return bytes(out)


def int_bytes(*values):
    return struct.pack("<%di" % len(values), *values)


def read_table(root):
    """The rows of hiscores.raw as (name, score), or None without the file."""
    path = os.path.join(root, "hiscores.raw")
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    out = []
    for i in range(len(data) // SCORE_RECORD):
        rec = data[i * SCORE_RECORD:(i + 1) * SCORE_RECORD]
        out.append((rec[:256].split(b"\0")[0].decode("latin-1"), struct.unpack("<i", rec[256:])[0]))
    return out


def read_ints(root, name, count):
    """The first COUNT int32 of a player file; its bytes when it is shorter; None without it."""
    path = os.path.join(root, name)
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read()
    return list(struct.unpack("<%di" % count, data[:4 * count])) if len(data) >= 4 * count else data


# ---- expected files -------------------------------------------------------------------------------

def settle(path, text, differences):
    """Rewrites the expected file PATH with TEXT under TAMZO_REGEN=1; otherwise returns the
    lines that say how the file differs from TEXT (empty when it does not), as DIFFERENCES
    (expected text, found text) tells them."""
    if REGEN:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return []
    if not os.path.exists(path):
        return ["%s: no expected file (TAMZO_REGEN=1 writes it)" % os.path.basename(path)]
    with open(path) as f:
        return differences(f.read(), text)


def first_line_differing(want, got):
    """The first line where two texts differ, as expected/got lines; empty when equal."""
    if want == got:
        return []
    exp, found = want.splitlines(), got.splitlines()
    for i in range(max(len(exp), len(found))):
        a = exp[i] if i < len(exp) else "<none>"
        b = found[i] if i < len(found) else "<none>"
        if a != b:
            return ["line %d differs" % (i + 1), "  expected: %s" % a, "  got:      %s" % b]
    return ["the line ends differ"]
