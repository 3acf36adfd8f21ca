#!/usr/bin/env bash
# SDL and FLTK stay behind the platform layer: only the files allowed below include them, and no
# header that game modules include exposes their types.
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root/src" || exit 1
fail=0; pass=0
allowed() {
  case "$1" in
    platform/sdl/*|platform/headless/Capture_headless.cpp|platform/Text.cpp|platform/Audio*.cpp) return 0 ;;
    platform/ui/*_fltk.cpp|editor/*_fltk.cpp|display/*.cpp|tools/*.cpp) return 0 ;;
  esac
  return 1
}
while IFS= read -r f; do
  if grep -qE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|FL/)' "$f"; then
    if [[ "$f" == *.h ]] || ! allowed "$f"; then
      echo "FAIL: $f includes SDL or FLTK"
      fail=$((fail+1))
      continue
    fi
  fi
  pass=$((pass+1))
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
