#!/usr/bin/env bash
# The prototype check finds a prototype of another module's function planted in a copy of the
# sources (over two lines, as long declarations are written) and another module's variable
# declared `extern` there, and lets a file declare its own functions ahead of their definitions.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../../src"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

cp -r "$src" "$work/clean"
python3 "$here/check_prototypes.py" "$work/clean" >"$work/clean.out"
check "the sources as they are pass" '[ $? -eq 0 ]'

cp -r "$src" "$work/own"
printf '\nvoid Menu_PlantedHelper(long a,\n                        long b);\nvoid Menu_PlantedHelper(long a, long b) { (void)a; (void)b; }\n' >> "$work/own/frontend/Menu.cpp"
python3 "$here/check_prototypes.py" "$work/own" >"$work/own.out"
check "a forward declaration of the file's own function passes" '[ $? -eq 0 ]'

cp -r "$src" "$work/planted"
printf '\n// The game loop'"'"'s ball maker.\nvoid Level_AddBall(EballType balltype,\n                   short sourcex, short sourcey);\n' >> "$work/planted/frontend/Menu.cpp"
python3 "$here/check_prototypes.py" "$work/planted" >"$work/planted.out"
check "a planted prototype fails the check" '[ $? -ne 0 ]'
check "the failure names the file and the function" 'grep -q "frontend/Menu.cpp:[0-9]* declares Level_AddBall" "$work/planted.out"'
check "nothing else fails" '[ "$(grep -c "^FAIL" "$work/planted.out")" -eq 1 ]'

cp -r "$src" "$work/extern"
printf '\nextern const long volumeRange[10];\nextern long gMaxLevel;\n' >> "$work/extern/game/Player.cpp"
python3 "$here/check_prototypes.py" "$work/extern" >"$work/extern.out"
check "a planted extern variable fails the check" '[ $? -ne 0 ]'
check "the failure names each variable" 'grep -q "game/Player.cpp:[0-9]* declares volumeRange" "$work/extern.out" && grep -q "game/Player.cpp:[0-9]* declares gMaxLevel" "$work/extern.out"'
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
