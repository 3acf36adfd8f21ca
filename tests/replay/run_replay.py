#!/usr/bin/python3
"""Runs one scripted game of tamzo-headless on the fixture folder and compares its end state,
its mid-run dumps and chosen frame hashes with the files checked in beside the case.

usage: run_replay.py HEADLESS FIXTURE_ROOT CASE_DIR [EAR]
A case folder holds `args` (the command-line options of the run, one line), `script` (the input
script), `state.json` (expected end state), `hashes.txt` (expected frame hashes: every tenth
frame and the last) and, for every `dump NAME.json` of the script, `NAME.json`.
Optional files:
  `setup`      changes made to the copy of the fixture before the run, one a line (see SETUP);
  `files.json` the player files the run leaves (al.raw, hiscores.raw);
  `ear.txt`    what the audio layer heard (music streams, global volumes, the hum), recorded by
               EAR, tamzo-headless with a recording audio back end (tests/frontend/ear_main.cpp).
With TAMZO_REGEN=1 in the environment the expected files are rewritten from the run.
"""
import json
import os
import shlex
import shutil
import struct
import subprocess
import sys
import tempfile


def chosen_hashes(lines):
    keep = [l for l in lines if l.strip()]
    out = [l for l in keep if int(l.split()[0]) % 10 == 0]
    if keep and (not out or out[-1] != keep[-1]):
        out.append(keep[-1])
    return out


def differences(want, got, path="", out=None):
    out = [] if out is None else out
    if isinstance(want, dict) and isinstance(got, dict):
        for k in want:
            if k not in got:
                out.append("%s.%s: missing" % (path, k))
            else:
                differences(want[k], got[k], "%s.%s" % (path, k), out)
        for k in got:
            if k not in want:
                out.append("%s.%s: unexpected" % (path, k))
    elif isinstance(want, list) and isinstance(got, list):
        if len(want) != len(got):
            out.append("%s: %d entries expected, %d found" % (path, len(want), len(got)))
        for i, (a, b) in enumerate(zip(want, got)):
            differences(a, b, "%s[%d]" % (path, i), out)
    elif want != got:
        out.append("%s: expected %r, found %r" % (path, want, got))
    return out


# TAMZO_RUNNER="wine" runs a Windows build of tamzo-headless (the expected files are the same).
RUNNER = shlex.split(os.environ.get("TAMZO_RUNNER", ""))

# Members of the dump that describe the program's start-up rather than the game.
IGNORED = ("log",)


def load_dump(path, root):
    with open(path) as f:
        # Messages name files of the run's own copy of the fixture.
        value = json.loads(f.read().replace(root + "/", "ROOT/"))
    for k in IGNORED:
        value.pop(k, None)
    return value


SETUP = """
ini SECTION KEY VALUE      sets KEY of SECTION in Tamzo.ini
remove PATH                removes a file
copy FROM TO               copies a file
truncate PATH SIZE         cuts a file to SIZE bytes
float PATH OFFSET VALUE    writes a little-endian float32 (nan and inf allowed)
int16 PATH OFFSET VALUE    writes a little-endian int16
text PATH OFFSET TEXT      writes TEXT and its terminator
allowed N                  writes al.raw holding N
scores S1,S2,...           writes hiscores.raw with the rows S00, S01, ... holding these scores
"""


def set_ini(path, section, key, value):
    with open(path, encoding="latin-1") as f:
        lines = f.read().splitlines()
    out, current, done = [], None, False
    for line in lines:
        t = line.strip()
        if t.startswith("[") and t.endswith("]"):
            if current == section.upper() and not done:
                out.append("%s=%s" % (key, value))
                done = True
            current = t[1:-1].upper()
        elif current == section.upper() and t.split("=")[0].strip().lower() == key.lower():
            if not done:
                out.append("%s=%s" % (key, value))
                done = True
            continue
        out.append(line)
    if not done:
        if current != section.upper():
            out.append("[%s]" % section)
        out.append("%s=%s" % (key, value))
    with open(path, "w", encoding="latin-1") as f:
        f.write("\r\n".join(out) + "\r\n")


def patch(path, offset, data):
    with open(path, "r+b") as f:
        f.seek(offset)
        f.write(data)


def apply_setup(case, root):
    path = os.path.join(case, "setup")
    if not os.path.exists(path):
        return
    for line in open(path):
        w = shlex.split(line, comments=True)
        if not w:
            continue
        at = lambda rel: os.path.join(root, rel)
        if w[0] == "ini":
            set_ini(at("Tamzo.ini"), w[1], w[2], w[3])
        elif w[0] == "remove":
            os.remove(at(w[1]))
        elif w[0] == "copy":
            shutil.copyfile(at(w[1]), at(w[2]))
        elif w[0] == "truncate":
            os.truncate(at(w[1]), int(w[2]))
        elif w[0] == "float":
            patch(at(w[1]), int(w[2]), struct.pack("<f", float(w[3])))
        elif w[0] == "int16":
            patch(at(w[1]), int(w[2]), struct.pack("<h", int(w[3])))
        elif w[0] == "text":
            patch(at(w[1]), int(w[2]), w[3].encode("latin-1") + b"\0")
        elif w[0] == "allowed":
            with open(at("al.raw"), "wb") as f:
                f.write(struct.pack("<i", int(w[1])))
        elif w[0] == "scores":
            with open(at("hiscores.raw"), "wb") as f:
                for i, sc in enumerate(w[1].split(",")):
                    rec = bytearray(260)
                    rec[0:3] = ("S%02d" % i).encode()
                    struct.pack_into("<i", rec, 256, int(sc))
                    f.write(bytes(rec))
        else:
            raise ValueError("setup: unknown line: " + line)


def player_files(root):
    out = {}
    path = os.path.join(root, "al.raw")
    out["al.raw"] = struct.unpack("<i", open(path, "rb").read()[:4])[0] if os.path.exists(path) else None
    path = os.path.join(root, "hiscores.raw")
    rows = None
    if os.path.exists(path):
        data = open(path, "rb").read()
        rows = [[data[i:i + 256].split(b"\0")[0].decode("latin-1"), struct.unpack("<i", data[i + 256:i + 260])[0]]
                for i in range(0, len(data) - 259, 260)]
    out["hiscores.raw"] = rows
    return out


def heard(path):
    """The ear's log without the start-up's and shutdown's lines (sample loading, the closing)."""
    lines = [l.rstrip("\n") for l in open(path)]
    return [l for l in lines if l.split(" ")[1] not in ("start", "")]


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    if len(sys.argv) not in (4, 5):
        print(__doc__)
        return 2
    headless, fixture, case = (os.path.abspath(a) for a in sys.argv[1:4])
    ear = os.path.abspath(sys.argv[4]) if len(sys.argv) == 5 else None
    regen = os.environ.get("TAMZO_REGEN") == "1"
    name = os.path.basename(case)
    with open(os.path.join(case, "args")) as f:
        args = shlex.split(f.read())
    script = os.path.join(case, "script")
    with open(script) as f:
        dumps = [l.split()[2] for l in f if len(l.split()) >= 3 and l.split()[1] == "dump"]

    work = tempfile.mkdtemp(prefix="tamzo-replay-")
    try:
        root = os.path.join(work, "root")
        shutil.copytree(fixture, root)
        apply_setup(case, root)
        listen = os.path.exists(os.path.join(case, "ear.txt"))
        if listen and not ear:
            print("%s: the case has ear.txt; give the recording program" % name)
            return 1
        program = [ear, os.path.join(work, "ear.log")] if listen else [headless]
        cmd = RUNNER + program + ["--root", root, "--script", script, "--hash-log", os.path.join(work, "hashes"),
               "--dump-exit", os.path.join(work, "state.json")] + args
        run = subprocess.run(cmd, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        if run.returncode != 0:
            print(run.stdout.decode(errors="replace"))
            print("%s: tamzo-headless exited with %d" % (name, run.returncode))
            return 1
        with open(os.path.join(work, "hashes")) as f:
            hashes = chosen_hashes(f.read().splitlines())
        results = {"state.json": load_dump(os.path.join(work, "state.json"), root)}
        for d in dumps:
            results[d] = load_dump(os.path.join(work, d), root)
        if os.path.exists(os.path.join(case, "files.json")):
            results["files.json"] = player_files(root)
        if listen:
            results["ear.txt"] = heard(os.path.join(work, "ear.log"))

        if regen:
            for fname, value in results.items():
                if fname == "ear.txt":
                    with open(os.path.join(case, fname), "w") as f:
                        f.write("".join(l + "\n" for l in value))
                else:
                    write_json(os.path.join(case, fname), value)
            with open(os.path.join(case, "hashes.txt"), "w") as f:
                f.write("\n".join(hashes) + "\n")
            print("%s: expected files rewritten" % name)
            return 0

        failed = False
        for fname, value in results.items():
            with open(os.path.join(case, fname)) as f:
                want = f.read().splitlines() if fname == "ear.txt" else json.load(f)
            diff = differences(want, value)
            if diff:
                failed = True
                print("%s: %s differs (%d fields):" % (name, fname, len(diff)))
                for line in diff[:25]:
                    print("  " + line)
        with open(os.path.join(case, "hashes.txt")) as f:
            want = [l for l in f.read().splitlines() if l.strip()]
        if want != hashes:
            failed = True
            for a, b in zip(want, hashes):
                if a != b:
                    print("%s: first differing frame hash: expected '%s', found '%s'" % (name, a, b))
                    break
            else:
                print("%s: %d frame hashes expected, %d found" % (name, len(want), len(hashes)))
        if not failed:
            print("%s: end state, %d dumps and %d frame hashes match" % (name, len(dumps), len(hashes)))
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
