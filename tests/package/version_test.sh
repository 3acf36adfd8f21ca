#!/usr/bin/env bash
# One version, from CMakeLists.txt's project(): every program's --version prints it, the man
# pages, the metainfo, the Debian changelog and NEWS.md name it. Every program prints its usage
# on --help (exit 0) and for a bad command line (exit 2, on stderr); tamzo-headless with nothing
# to do is a bad command line.
set -u
bin="$1"; src="$2"; version="$3"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

for p in tamzo-release tamzo tamzo-tool tamzo-headless; do
  out=$("$bin/$p" --version 2>&1); rc=$?
  check "$p --version prints '$p $version' (got rc $rc: $out)" '[ $rc -eq 0 ] && [ "$out" = "$p $version" ]'
  "$bin/$p" --help >"$work/out" 2>"$work/err"; rc=$?
  check "$p --help prints its usage on stdout (rc $rc)" \
    '[ $rc -eq 0 ] && grep -q "^usage: $p" "$work/out" && [ ! -s "$work/err" ]'
  "$bin/$p" --no-such-option >"$work/out" 2>"$work/err"; rc=$?
  check "$p with a bad option exits 2 with its usage on stderr (rc $rc)" \
    '[ $rc -eq 2 ] && grep -q "usage: $p" "$work/err" && [ ! -s "$work/out" ]'
done
# Options that set things up but give the game nothing to do.
for args in "" "--pacing" "--root $src/data/.. --hash-log $work/h.txt" "--option welcome=quit"; do
  (cd "$work" && "$bin/tamzo-headless" $args >"$work/out" 2>"$work/err"); rc=$?
  check "tamzo-headless $args: usage and exit 2 (rc $rc)" '[ $rc -eq 2 ] && grep -q "^usage: tamzo-headless" "$work/err"'
done
check "nothing was written by a refused run" '[ ! -e "$work/h.txt" ] && [ -z "$(ls "$work" | grep -v "^out$\|^err$")" ]'

for m in tamzo-release tamzo tamzo-tool tamzo-headless; do
  check "man page $m.6 is of version $version" 'grep -q "^\.TH ${m^^} 6 [0-9-]* \"Tamzo $version\"" "$bin/dist/man/$m.6"'
done
meta="$bin/dist/org.tamzo.Tamzo.metainfo.xml"
first=$(grep -o '<release version="[^"]*"' "$meta" | head -n1)
check "the metainfo's newest release is $version ($first)" '[ "$first" = "<release version=\"$version\"" ]'
top=$(head -n1 "$src/debian/changelog")
check "debian/changelog's newest entry is $version ($top)" '[[ "$top" == "tamzo ($version) "* ]]'
news=$(grep -m1 '^## ' "$src/NEWS.md")
check "NEWS.md's newest section is $version ($news)" '[[ "$news" == "## $version "* ]]'

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
