#!/usr/bin/env python3
"""A .cpp file declares no function that it does not define: another module's function comes
from its owner's header, so that a changed signature cannot go unnoticed until the link (or
past it). Forward declarations of the file's own functions are fine. Nor does a .cpp file declare
an `extern` variable: another module's state is declared in that module's header too.
Usage: check_prototypes.py [SOURCE_FOLDER]   (default: the repository's src/)"""
import os
import re
import sys

# Words that open a statement which is not a function declaration.
NOT_A_FUNCTION = {"using", "typedef", "template", "return", "namespace", "class", "struct", "union",
                  "enum", "static_assert", "friend", "operator"}
# Variables the C library leaves to the program to declare.
SYSTEM_EXTERNS = {"environ"}
EXTERN_VARIABLE = re.compile(r'^extern\s+(?!"")[^()]*?\b(?P<name>[A-Za-z_]\w*)\s*(\[[^\]]*\])?$', re.S)
DECL = re.compile(r"^(?P<head>[\w:<>,*&\s\"]+?)\b(?P<name>[A-Za-z_]\w*)\s*\((?P<params>[^()]*(\([^()]*\)[^()]*)*)\)"
                  r"\s*(const\s*)?(noexcept\s*)?(override\s*)?$", re.S)


def strip(text):
    """The code without comments, string and character literals (kept as empty quotes) and
    preprocessor lines, with the line breaks left in place."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            if c == '"' and i > 0 and text[i - 1] == "R":   # raw string: R"x(...)x"
                m = re.match(r'"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i)
                    end = n if end < 0 else end + len(m.group(1)) + 2
                    out.append('""' + "\n" * text.count("\n", i, end))
                    i = end
                    continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            continue
        if c == "\n":
            at_line_start = True
        elif not c.isspace():
            at_line_start = False
        out.append(c)
        i += 1
    return "".join(out)


def file_scope_statements(code):
    """(line, text, ends_with) of every statement at file scope; namespace and extern "C" blocks
    count as file scope, every other block is skipped."""
    stmts = []
    stack = []   # True for a transparent block
    cur, start_line, line = [], 1, 1
    for c in code:
        if c == "\n":
            line += 1
        opaque_depth = sum(1 for t in stack if not t)
        if c == "{":
            text = "".join(cur).strip()
            transparent = opaque_depth == 0 and (re.match(r"^(inline\s+)?namespace\b", text) or text == 'extern ""')
            if opaque_depth == 0:
                if not transparent:
                    stmts.append((start_line, text, "{"))
                cur = []
            stack.append(bool(transparent))
            continue
        if c == "}":
            if stack:
                stack.pop()
            if sum(1 for t in stack if not t) == 0:
                cur, start_line = [], line
            continue
        if opaque_depth:
            continue
        if c == ";":
            stmts.append((start_line, "".join(cur).strip(), ";"))
            cur, start_line = [], line
            continue
        if not cur and c.isspace():
            start_line = line
            continue
        cur.append(c)
    return stmts


def declared_name(text):
    """The function a statement declares, or None."""
    text = re.sub(r'^extern\s+""\s*', "", text)
    first = text.split(None, 1)[0] if text.split() else ""
    if first in NOT_A_FUNCTION or first == "static" or "=" in text:
        return None
    m = DECL.match(text)
    if not m or not m.group("head").strip():
        return None
    params = m.group("params").strip()
    # An object built with arguments (`Foo gFoo(1, "x");`) is no declaration.
    if params and re.search(r'(^|,)\s*([-\d.]|""|\'\'|true\b|false\b|nullptr\b)', params):
        return None
    return m.group("name")


def defined_names(stmts):
    names = set()
    for _, text, end in stmts:
        if end != "{":
            continue
        m = re.search(r"\b([A-Za-z_]\w*)\s*\([^{]*\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(:[^{]*)?$", text, re.S)
        if m:
            names.add(m.group(1))
    return names


def check_file(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        stmts = file_scope_statements(strip(f.read()))
    own = defined_names(stmts)
    found = []
    for line, text, end in stmts:
        if end != ";":
            continue
        name = declared_name(text)
        if name and name not in own:
            found.append((line, name))
        m = EXTERN_VARIABLE.match(text)
        if m and m.group("name") not in SYSTEM_EXTERNS:
            found.append((line, m.group("name")))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
    fail = passed = 0
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if not name.endswith(".cpp"):
                continue
            path = os.path.join(folder, name)
            found = check_file(path)
            for line, what in found:
                print("FAIL: %s:%d declares %s, which it does not define: include its owner's header"
                      % (os.path.relpath(path, root), line, what))
            if found:
                fail += 1
            else:
                passed += 1
    print("%d passed, %d failed" % (passed, fail))
    return 1 if fail else 0


if __name__ == "__main__":
    sys.exit(main())
