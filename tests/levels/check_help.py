#!/usr/bin/python3
"""The help documents: one per language at the path HELPFILE names, well formed, every picture
present at the size the page says, every bonus capsule shown, both languages showing the same
pictures; and the picture generator reproduces data/help/img byte for byte."""
import configparser
import filecmp
import os
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

from PIL import Image

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
VOID = {'meta', 'img', 'br', 'hr', 'link', 'input'}
failures = []


def fail(msg):
    failures.append(msg)
    print('FAIL: ' + msg)


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.stack, self.imgs, self.ids, self.anchors, self.errors = [], [], set(), set(), []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if 'id' in a:
            self.ids.add(a['id'])
        if tag == 'img':
            self.imgs.append(a)
        if tag == 'a' and a.get('href', '').startswith('#'):
            self.anchors.add(a['href'][1:])
        if tag not in VOID:
            self.stack.append((tag, self.getpos()[0]))

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.stack or self.stack[-1][0] != tag:
            self.errors.append('line %d: </%s> closes %s' % (self.getpos()[0], tag,
                               self.stack[-1] if self.stack else 'nothing'))
            return
        self.stack.pop()


def main():
    ini = configparser.RawConfigParser(comment_prefixes=(';',), strict=False)
    with open(os.path.join(ROOT, 'data', 'Tamzo.ini'), encoding='utf-8') as f:
        ini.read_file(f)
    langs = [ini['LANGUAGES'][k] for k in sorted(ini['LANGUAGES'])]
    capsules = sorted(n for n in os.listdir(os.path.join(ROOT, 'data', 'help', 'img')) if n.startswith('capsule_'))
    if len(capsules) != 14:
        fail('expected the 14 capsule pictures, found %d' % len(capsules))
    shown = {}
    for lang in langs:
        rel = ini[lang]['helpfile'].replace('\\', '/')
        path = os.path.join(ROOT, rel)
        if not os.path.isfile(path):
            fail('%s: HELPFILE %s does not exist' % (lang, rel))
            continue
        page = Page()
        with open(path, encoding='utf-8') as f:
            page.feed(f.read())
        page.close()
        for e in page.errors:
            fail('%s: %s' % (rel, e))
        if page.stack:
            fail('%s: unclosed %s' % (rel, page.stack))
        for a in sorted(page.anchors - page.ids):
            fail('%s: link to #%s, which is no id of the page' % (rel, a))
        names = set()
        for img in page.imgs:
            src = os.path.normpath(os.path.join(os.path.dirname(path), img.get('src', '')))
            if not os.path.isfile(src):
                fail('%s: picture %s is missing' % (rel, img.get('src')))
                continue
            names.add(os.path.basename(src))
            if not img.get('alt'):
                fail('%s: %s has no alt text' % (rel, img['src']))
            w, h = Image.open(src).size
            if (img.get('width'), img.get('height')) != (str(w), str(h)):
                fail('%s: %s is %dx%d, the page says %sx%s' % (rel, img['src'], w, h, img.get('width'), img.get('height')))
        for c in capsules:
            if c not in names:
                fail('%s: the capsule %s is not shown' % (rel, c))
        shown[lang] = names
    if len(set(map(frozenset, shown.values()))) > 1:
        fail('the languages show different pictures: %s' % {k: sorted(v ^ set.intersection(*shown.values())) for k, v in shown.items()})

    with tempfile.TemporaryDirectory() as tmp:
        gen = os.path.join(ROOT, 'src', 'tools', 'gen_help_images.py')
        subprocess.run([sys.executable, gen, '--out', tmp], check=True)
        made = os.path.join(tmp, 'data', 'help', 'img')
        mine = os.path.join(ROOT, 'data', 'help', 'img')
        for name in sorted(set(os.listdir(made)) | set(os.listdir(mine))):
            if not os.path.exists(os.path.join(mine, name)):
                fail('data/help/img/%s is generated but not committed' % name)
            elif not os.path.exists(os.path.join(made, name)):
                fail('data/help/img/%s is committed but no longer generated' % name)
            elif not filecmp.cmp(os.path.join(made, name), os.path.join(mine, name), shallow=False):
                fail('data/help/img/%s differs from what the generator makes' % name)

    print('help documents: %s' % ('ok' if not failures else '%d problems' % len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
