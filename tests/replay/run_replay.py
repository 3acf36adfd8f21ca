#!/usr/bin/python3
"""The replay runner: scripted sessions of tamzo-headless compared with the files checked in
beside them. With TAMZO_REGEN=1 in the environment every expected file of the run is rewritten
instead (the one switch for both kinds).

usage: run_replay.py game HEADLESS FIXTURE_ROOT CASE_DIR [EAR]
       run_replay.py frontend EAR SOURCE_DIR CASE

game: one scripted game on a copy of the fixture folder; its end state, its mid-run dumps and
chosen frame hashes. A case folder holds `args` (the command-line options of the run, one line),
`script` (the input script), `state.json` (expected end state), `hashes.txt` (expected frame
hashes: every tenth frame and the last) and, for every `dump NAME.json` of the script, `NAME.json`.
Optional files:
  `setup`      changes made to the copy of the fixture before the run, one a line (see SETUP);
  `files.json` the player files the run leaves (al.raw, hiscores.raw);
  `ear.txt`    what the audio layer heard (music streams, global volumes, the hum), recorded by
               EAR, tamzo-headless with a recording audio back end (tests/frontend/ear_main.cpp).

frontend: the game from start-up on the scripted sessions of one case of tests/frontend/cases.py,
in game folders built by tests/frontend/make_root.py; the checks of the case must hold, and a
readable summary is compared with tests/frontend/expected/CASE.txt. EAR is tamzo-headless with a
recording audio layer (tests/frontend/ear_main.cpp).
"""
import json
import os
import shlex
import shutil
import struct
import sys
import tempfile

# The shared module is imported from the source tree, which a test never writes into.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import replaylib  # noqa: E402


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
                f.write(replaylib.int_bytes(int(w[1])))
        elif w[0] == "scores":
            with open(at("hiscores.raw"), "wb") as f:
                f.write(replaylib.score_bytes([int(sc) for sc in w[1].split(",")]))
        else:
            raise ValueError("setup: unknown line: " + line)


def player_files(root):
    allowed = replaylib.read_ints(root, "al.raw", 1)
    replaylib.expect(not isinstance(allowed, bytes), "al.raw is %d bytes long" % len(allowed or b""))
    rows = replaylib.read_table(root)
    return {"al.raw": allowed[0] if allowed else None,
            "hiscores.raw": [list(r) for r in rows] if rows is not None else None}


def heard(path):
    """The ear's log without the start-up's and shutdown's lines (sample loading, the closing)."""
    lines = [l.rstrip("\n") for l in open(path)]
    return [l for l in lines if l.split(" ")[1] not in ("start", "")]


def json_text(value):
    return json.dumps(value, indent=1) + "\n"


def json_differences(value):
    def compare(want_text, got_text):
        return differences(json.loads(want_text), value)
    return compare


def lines_differences(want_text, got_text):
    return ["the lines differ"] if want_text.splitlines() != got_text.splitlines() else []


def hashes_differences(want_text, got_text):
    want = [l for l in want_text.splitlines() if l.strip()]
    got = [l for l in got_text.splitlines() if l.strip()]
    if want == got:
        return []
    for a, b in zip(want, got):
        if a != b:
            return ["first differing frame hash: expected '%s', found '%s'" % (a, b)]
    return ["%d frame hashes expected, %d found" % (len(want), len(got))]


def run_game_case(argv):
    if len(argv) not in (3, 4):
        print(__doc__)
        return 2
    headless, fixture, case = (os.path.abspath(a) for a in argv[:3])
    ear = os.path.abspath(argv[3]) if len(argv) == 4 else None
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
        run = replaylib.run_program(program, root, script, os.path.join(work, "hashes"),
                                    os.path.join(work, "state.json"), args, capture=True)
        if run.returncode != 0:
            print(run.stdout.decode(errors="replace"))
            print("%s: tamzo-headless exited with %d" % (name, run.returncode))
            return 1
        with open(os.path.join(work, "hashes")) as f:
            hashes = chosen_hashes(f.read().splitlines())
        results = {"state.json": load_dump(os.path.join(work, "state.json"), root)}
        for d in dumps:
            results[d] = load_dump(os.path.join(work, d), root)
        try:
            if os.path.exists(os.path.join(case, "files.json")):
                results["files.json"] = player_files(root)
        except replaylib.Failure as f:
            print("%s: %s" % (name, f))
            return 1
        if listen:
            results["ear.txt"] = heard(os.path.join(work, "ear.log"))

        expected = []   # (file name, text, how differences are told)
        for fname, value in results.items():
            if fname == "ear.txt":
                expected.append((fname, "".join(l + "\n" for l in value), lines_differences))
            else:
                expected.append((fname, json_text(value), json_differences(value)))
        expected.append(("hashes.txt", "\n".join(hashes) + "\n", hashes_differences))
        failed = False
        for fname, text, compare in expected:
            diff = replaylib.settle(os.path.join(case, fname), text, compare)
            if diff:
                failed = True
                print("%s: %s differs (%d fields):" % (name, fname, len(diff)))
                for line in diff[:25]:
                    print("  " + line)
        if replaylib.REGEN:
            print("%s: expected files rewritten" % name)
        elif not failed:
            print("%s: end state, %d dumps and %d frame hashes match" % (name, len(dumps), len(hashes)))
        return 1 if failed else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run_frontend_case(argv):
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(HERE)), "tests", "frontend"))
    import cases   # noqa: E402
    return cases.main(argv, __doc__)


def main(argv):
    kinds = {"game": run_game_case, "frontend": run_frontend_case}
    if len(argv) < 2 or argv[1] not in kinds:
        print(__doc__)
        return 2
    return kinds[argv[1]](argv[2:])


if __name__ == "__main__":
    sys.exit(main(sys.argv))
