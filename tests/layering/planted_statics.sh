#!/usr/bin/env bash
# The statics check on a few objects laid out as CMake builds them: it names the functions and
# variables that only their own file uses (a source built into two targets counts once) and
# leaves alone what another file uses, a test's use included, class members, static names, main
# and the names that the sanitizers add (the second copy is built as scripts/test-sanitize does).
# Usage: planted_statics.sh CXX NM
set -u
here="$(cd "$(dirname "$0")" && pwd)"
cxx="$1" nm="$2"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

cat >"$work/mod.cpp" <<'CPP'
int Mod_Used() { return 1; }
int Mod_Lonely() { return 2; }
int Mod_Dead() { return 3; }
int Mod_Counter = 0;
int Mod_ForTests(int x) { return x; }
static int Mod_Private() { return Mod_Lonely() + Mod_Counter; }
struct Mod_Class { int Member(); };
int Mod_Class::Member() { return Mod_Private(); }
CPP
printf 'int Mod_Used();\nint main() { return Mod_Used(); }\n' >"$work/main.cpp"
printf 'int Mod_ForTests(int);\nint TestMod() { return Mod_ForTests(1); }\n' >"$work/test_mod.cpp"
objs="$work/build/CMakeFiles"
mkdir -p "$objs/lib_rel.dir/src/mod" "$objs/lib_ed.dir/src/mod" "$objs/prog.dir/src/main" "$work/build/tests/CMakeFiles/unit.dir/unit"
"$cxx" -c "$work/mod.cpp" -o "$objs/lib_rel.dir/src/mod/mod.cpp.o" &&
  "$cxx" -fsanitize=address,undefined -c "$work/mod.cpp" -o "$objs/lib_ed.dir/src/mod/mod.cpp.o" &&
  "$cxx" -c "$work/main.cpp" -o "$objs/prog.dir/src/main/main.cpp.o" &&
  "$cxx" -c "$work/test_mod.cpp" -o "$work/build/tests/CMakeFiles/unit.dir/unit/test_mod.cpp.o" || exit 1

python3 "$here/check_statics.py" --nm "$nm" $(find "$work/build" -name '*.o') >"$work/out"
check "the planted exports fail the check" '[ $? -eq 1 ]'
for name in 'Mod_Lonely()' 'Mod_Dead()' 'Mod_Counter'; do
  check "it names $name" 'grep -qxF "src/mod/mod.cpp: $name is used by no other file" "$work/out"'
done
check "nothing else is named" '[ "$(grep -c "used by no other file" "$work/out")" -eq 3 ]'
python3 "$here/check_statics.py" --nm "$nm" "$work/build" >"$work/dir.out"
check "a build folder is read as its objects" 'cmp -s "$work/out" "$work/dir.out"'
python3 "$here/check_statics.py" --nm "$nm" "$work/missing.o" >"$work/missing.out"
check "a missing object fails" '[ $? -eq 2 ] && grep -q "does not exist" "$work/missing.out"'
[ "$fail" -eq 0 ] || cat "$work/out"
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
