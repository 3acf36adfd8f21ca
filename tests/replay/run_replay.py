#!/usr/bin/python3
"""Runs one scripted game of tamzo-headless on the fixture folder and compares its end state,
its mid-run dumps and chosen frame hashes with the files checked in beside the case.

usage: run_replay.py HEADLESS FIXTURE_ROOT CASE_DIR
A case folder holds `args` (the command-line options of the run, one line), `script` (the input
script), `state.json` (expected end state), `hashes.txt` (expected frame hashes: every tenth
frame and the last) and, for every `dump NAME.json` of the script, `NAME.json`.
With TAMZO_REGEN=1 in the environment the expected files are rewritten from the run.
"""
import json
import os
import shlex
import shutil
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


def load_dump(path):
    with open(path) as f:
        value = json.load(f)
    for k in IGNORED:
        value.pop(k, None)
    return value


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    headless, fixture, case = (os.path.abspath(a) for a in sys.argv[1:])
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
        cmd = RUNNER + [headless, "--root", root, "--script", script, "--hash-log", os.path.join(work, "hashes"),
               "--dump-exit", os.path.join(work, "state.json")] + args
        run = subprocess.run(cmd, cwd=work, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=600)
        if run.returncode != 0:
            print(run.stdout.decode(errors="replace"))
            print("%s: tamzo-headless exited with %d" % (name, run.returncode))
            return 1
        with open(os.path.join(work, "hashes")) as f:
            hashes = chosen_hashes(f.read().splitlines())
        results = {"state.json": load_dump(os.path.join(work, "state.json"))}
        for d in dumps:
            results[d] = load_dump(os.path.join(work, d))

        if regen:
            for fname, value in results.items():
                write_json(os.path.join(case, fname), value)
            with open(os.path.join(case, "hashes.txt"), "w") as f:
                f.write("\n".join(hashes) + "\n")
            print("%s: expected files rewritten" % name)
            return 0

        failed = False
        for fname, value in results.items():
            with open(os.path.join(case, fname)) as f:
                want = json.load(f)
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
