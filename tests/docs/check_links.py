#!/usr/bin/python3
"""Every link of the README (and the other pages beside it), the help documents and docs/
resolves.

usage: check_links.py SOURCE_DIR BUILD_DIR [FILE...]   (FILE: check these instead of the shipped
       documents)

Checked, in Markdown: [text](target) and ![alt](target); in HTML: href and src. A relative
target must name an existing file or folder (relative to the document), and a #fragment an
anchor of the target (a heading of a Markdown page, an id of an HTML page). Web addresses are
not fetched. Paths of the repository quoted as code (`docs/x.md`, <code>data/...</code>) must exist
too, and what they quote of the build folder (`build/tests/tamzo-playcheck`) must be in BUILD_DIR.
"""
import glob
import html
import os
import re
import sys
from html.parser import HTMLParser

TOP = ("docs", "data", "src", "tests", "scripts", "bench", "cmake", "dist", ".ci")
# Placeholders in quoted paths: such a path names a kind of file, not one file.
PLACEHOLDER = re.compile(r"[A-Z]{2,}(?![a-z])|\*|\.\.\.|…|<|>|\{|\$")


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.links, self.ids, self.code, self._in_code = [], set(), [], 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        for key in ("id", "name"):
            if a.get(key):
                self.ids.add(a[key])
        for key in ("href", "src"):
            if a.get(key) is not None:
                self.links.append((a[key], self.getpos()[0]))
        if tag == "code":
            self._in_code += 1

    def handle_endtag(self, tag):
        if tag == "code" and self._in_code:
            self._in_code -= 1

    def handle_data(self, data):
        if self._in_code:
            self.code.append((data, self.getpos()[0]))


def slug(heading):
    """The anchor a Markdown renderer gives a heading (GitHub's rule)."""
    s = re.sub(r"[`*_]|\[|\]|\(.*?\)", "", heading.strip().lower())
    s = re.sub(r"[^\w\- ]", "", s)
    return s.replace(" ", "-")


def read_markdown(path):
    text = open(path, encoding="utf-8").read()
    links, code, anchors = [], [], set()
    in_fence = False
    for n, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            in_fence = not in_fence
            continue
        if in_fence:
            # Commands in examples name files too.
            code += [(w, n) for w in line.split()]
            continue
        m = re.match(r"#+\s+(.*)", line)
        if m:
            anchors.add(slug(m.group(1)))
        for m in re.finditer(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)", line):
            links.append((m.group(1), n))
        for m in re.finditer(r"`([^`]+)`", line):
            code += [(w, n) for w in m.group(1).split()]
    return links, code, anchors


def read_html(path):
    p = Page()
    p.feed(open(path, encoding="utf-8").read())
    code = [(w, n) for data, n in p.code for w in data.split()]
    return p.links, code, p.ids


def read(path):
    return read_html(path) if path.endswith((".html", ".htm")) else read_markdown(path)


def check(root, build, docs):
    failures = []
    anchors_of = {}

    def anchors(path):
        if path not in anchors_of:
            anchors_of[path] = read(path)[2] if path.endswith((".md", ".html", ".htm")) else set()
        return anchors_of[path]

    for doc in docs:
        rel = os.path.relpath(doc, root)
        links, code, _ = read(doc)
        for target, line in links:
            target = html.unescape(target)
            if re.match(r"[a-z][a-z0-9+.-]*:", target):   # http:, https:, mailto:
                continue
            path, _, frag = target.partition("#")
            dest = os.path.normpath(os.path.join(os.path.dirname(doc), path)) if path else doc
            if not os.path.exists(dest):
                failures.append("%s:%d: %s does not exist" % (rel, line, target))
            elif frag and frag not in anchors(dest):
                failures.append("%s:%d: %s has no anchor #%s" % (rel, line, path or rel, frag))
        for word, line in code:
            word = word.strip(".,;:()'\"")
            parts = word.split("/")
            if len(parts) < 2 or PLACEHOLDER.search(word) or "\\" in word:
                continue
            if parts[0] == "build":
                # What the build makes (build/tamzo-tool, build/tests/tamzo-playcheck).
                if parts[-1] and not os.path.exists(os.path.join(build, *parts[1:])):
                    failures.append("%s:%d: the build makes no %s" % (rel, line, word))
                continue
            if parts[0] not in TOP:
                continue
            path = os.path.join(root, word.rstrip("/"))
            # A module may be named without its extension (src/display/FrameRecorder).
            if not os.path.exists(path) and not glob.glob(glob.escape(path) + ".*"):
                failures.append("%s:%d: %s does not exist" % (rel, line, word))
    return failures


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    if len(argv) < 3:
        print(__doc__)
        return 2
    root, build = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    docs = [os.path.abspath(p) for p in argv[3:]]
    if not docs:
        docs = sorted(glob.glob(os.path.join(root, "*.md")))   # the README and its neighbours
        docs += sorted(glob.glob(os.path.join(root, "data", "help", "*", "*.html")))
        docs += sorted(glob.glob(os.path.join(root, "docs", "**", "*.md"), recursive=True))
    failures = check(root, build, docs)
    for f in failures:
        print("FAIL: " + f)
    print("%d documents, %d broken links" % (len(docs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
