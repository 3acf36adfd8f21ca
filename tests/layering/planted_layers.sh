#!/usr/bin/env bash
# The layer check finds what is planted in a copy of the sources: an upward include, two folders
# of one layer that include each other (no direction is broken, only the circle shows it), and
# TAMZO_EDITOR read where the file is built once.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
src="$here/../../src"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }

# plant NAME FILE LINE: a copy of the sources with LINE added at the end of FILE, checked.
plant() {
  cp -r "$src" "$work/$1"
  printf '\n%s\n' "$3" >> "$work/$1/$2"
  python3 "$here/check_layers.py" "$work/$1" >"$work/$1.out"
}

cp -r "$src" "$work/clean"
python3 "$here/check_layers.py" "$work/clean" >"$work/clean.out"
check "the sources as they are pass" '[ $? -eq 0 ]'

plant upward display/Numbers.cpp '#include "frontend/Menu.h"'
check "an upward include fails the check" '[ $? -ne 0 ]'
check "the failure names the file and the header" 'grep -q "display/Numbers.cpp:[0-9]* includes frontend/Menu.h" "$work/upward.out"'

cp -r "$src" "$work/circle"
printf '\n#include "display/Numbers.h"\n' >> "$work/circle/sound/SoundEngine.cpp"
printf '\n#include "sound/SoundEngine.h"\n' >> "$work/circle/display/Numbers.cpp"
python3 "$here/check_layers.py" "$work/circle" >"$work/circle.out"
check "a circle between folders of one layer fails the check" '[ $? -ne 0 ]'
check "the failure shows the circle" 'grep -Eq "circle: (display -> sound -> display|sound -> display -> sound)" "$work/circle.out"'
check "and no direction failure" '! grep -q " is above " "$work/circle.out"'

plant editor_flag frontend/Menu.cpp '#if TAMZO_EDITOR
#endif'
check "TAMZO_EDITOR in a file built once fails the check" 'grep -q "frontend/Menu.cpp:[0-9]* reads TAMZO_EDITOR" "$work/editor_flag.out"'
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
