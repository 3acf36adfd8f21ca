#!/usr/bin/python3
"""Playability of the shipped levels.

    playability.py PLAYCHECK HEADLESS SOURCE_DIR [--frames N] [--min PERCENT] [LEVEL...]

For every level of data/Tamzo.ini: the demo driver plays it for 20000 frames (tamzo-playcheck),
and the self-running demo as the game ships it runs on it through `tamzo-headless --demo`
(2125 frames). Prints a table of the share of breakable crates broken in both, and fails when a
level stays below 30 % in the long run: a level the driver cannot get at is badly designed.
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile


def main():
    args = sys.argv[1:]
    if len(args) < 3:
        print(__doc__)
        return 2
    playcheck, headless, source = args[:3]
    frames, minimum, levels = 20000, 30.0, []
    rest = iter(args[3:])
    for a in rest:
        if a == '--frames':
            frames = int(next(rest))
        elif a == '--min':
            minimum = float(next(rest))
        else:
            levels.append(a)

    with tempfile.TemporaryDirectory(prefix='tamzo-play-') as root:
        # A game folder of its own, so the player files the runs write stay out of the tree.
        os.symlink(os.path.join(source, 'data'), os.path.join(root, 'data'))
        os.symlink(os.path.join(source, 'data', 'Tamzo.ini'), os.path.join(root, 'Tamzo.ini'))

        run = subprocess.run([playcheck, '--root', root, '--frames', str(frames), '--left'] + levels,
                             capture_output=True, text=True)
        sys.stderr.write(run.stderr)
        rows = []
        for line in run.stdout.splitlines():
            w = line.split()
            if len(w) >= 3 and w[2] == 'load-failed':
                rows.append({'level': int(w[0]), 'map': w[1], 'failed': True})
                continue
            rows.append({'level': int(w[0]), 'map': w[1], 'breakable': int(w[2]), 'broken': int(w[3]),
                         'share': float(w[4]), 'lost': int(w[5]), 'cleared': w[6], 'left': w[7:]})

        def demo(row):
            # Each demo gets a game folder of its own: two runs saving the same player file at once
            # would refuse each other's temporary file.
            own = os.path.join(root, 'demo%d' % row['level'])
            os.mkdir(own)
            for name in ('data', 'Tamzo.ini'):
                os.symlink(os.path.join(root, name), os.path.join(own, name))
            dump = os.path.join(own, 'demo.json')
            r = subprocess.run([headless, '--root', own, '--demo', str(row['level']), '--dump-exit', dump],
                               capture_output=True, text=True)
            if r.returncode != 0 or not os.path.exists(dump):
                return None, 'exit %d %s' % (r.returncode, r.stderr.strip())
            with open(dump) as f:
                d = json.load(f)
            if d.get('messages'):
                return None, 'messages %s' % d['messages']
            g = d['game']
            if g['gCurrentLevel'] != row['level']:
                return 100.0, None          # cleared: the demo went on to the next level
            standing = sum(1 for c in g['wall'] if c['isBrick'] and c['alive'] and c['Resistance'] < 100)
            return 100.0 * (row['breakable'] - standing) / row['breakable'], None

        ok_rows = [r for r in rows if not r.get('failed')]
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            for row, (share, err) in zip(ok_rows, pool.map(demo, ok_rows)):
                row['demo'], row['demoError'] = share, err

    failures = []
    print('level  map           crates  broken in %5d frames   balls lost  cleared at   shipped demo (2125 frames)'
          % frames)
    for r in rows:
        if r.get('failed'):
            print('%5d  %-12s  could not be loaded' % (r['level'], r['map']))
            failures.append('level %d does not load' % r['level'])
            continue
        demo = '%5.1f %%' % r['demo'] if r['demo'] is not None else 'failed: ' + r['demoError']
        print('%5d  %-12s  %6d  %6d = %5.1f %%        %6d      %-10s   %s'
              % (r['level'], r['map'], r['breakable'], r['broken'], r['share'], r['lost'], r['cleared'], demo))
        if r['share'] < minimum:
            failures.append('level %d: the driver broke only %.1f %% of its crates; still standing: %s'
                            % (r['level'], r['share'], ' '.join(r['left'])))
        if r['demo'] is None:
            failures.append('level %d: the shipped demo %s' % (r['level'], r['demoError']))
    if run.returncode != 0:
        failures.append('tamzo-playcheck exited with %d' % run.returncode)
    if not rows:
        failures.append('no level was played')
    for f in failures:
        print('FAIL: ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
