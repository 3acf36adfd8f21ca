#!/usr/bin/env bash
# Builds the Debian packages with scripts/package (dpkg-buildpackage, then lintian: no error, no
# warning), unpacks them with dpkg-deb -x into a temporary root, and checks what a player would
# get: the files where Debian puts games, the package fields, the desktop files and the metainfo
# (validated), the unpacked tamzo-headless playing a replay, and the unpacked game finding its
# data while keeping the player's files in the user's folder. Nothing is installed.
set -u
bin="$1"; src="$2"; version="$3"
for tool in dpkg-buildpackage dpkg-deb lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (scripts/deps --test installs it); the Debian package is not checked"
    exit 77
  fi
done
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
. "$src/tests/install/layout_checks.sh"
id=org.tamzo.Tamzo
arch=$(dpkg --print-architecture)
deb="$work/out/tamzo_${version}_${arch}.deb"
data="$work/out/tamzo-data_${version}_all.deb"

JOBS=${TAMZO_PACKAGE_JOBS:-4} "$src/scripts/package" deb --out "$work/out" >"$work/package.log" 2>&1
rc=$?
check "scripts/package deb succeeds, lintian included (rc $rc): $(tail -n 20 "$work/package.log")" '[ $rc -eq 0 ]'
check "both packages were built" '[ -f "$deb" ] && [ -f "$data" ]'
if [ ! -f "$deb" ] || [ ! -f "$data" ]; then
  echo "$pass passed, $fail failed"; exit 1
fi

# ---- the package fields ----------------------------------------------------------------------
field() { dpkg-deb -f "$1" "$2"; }
check "tamzo-data is architecture-independent" '[ "$(field "$data" Architecture)" = all ]'
check "tamzo needs exactly its own version of tamzo-data" 'field "$deb" Depends | grep -q "tamzo-data (= $version)"'
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfltk1.3 libfontconfig1 fonts-liberation2; do
  check "tamzo depends on $lib" 'field "$deb" Depends | grep -q "\b$lib\b"'
done
check "tamzo is in the games section" '[ "$(field "$deb" Section)" = games ]'

# ---- the files, where Debian puts games ------------------------------------------------------
root="$work/root"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root" && dpkg-deb -x "$data" "$root"
check "dpkg-deb -x unpacks both packages" '[ $? -eq 0 ]'
for p in tamzo-release tamzo tamzo-tool tamzo-headless; do
  check "usr/games/$p is an executable" '[ -x "$root/usr/games/$p" ] && [ -f "$root/usr/games/$p" ]'
  check "man page $p.6 is there" '[ -f "$root/usr/share/man/man6/$p.6.gz" ]'
  out=$("$root/usr/games/$p" --version 2>&1)
  check "the unpacked $p is version $version ($out)" '[ "$out" = "$p $version" ]'
done
check "no program outside usr/games" '[ -z "$(find "$root" -type f -perm -u+x ! -path "*/usr/games/*")" ]'
share="$root/usr/share/games/tamzo"
check_data "$share" packaged
check "the data is in tamzo-data only" '! dpkg-deb -c "$deb" | grep -q "usr/share/games/"'
check "copyright and changelog in usr/share/doc" \
  '[ -f "$root/usr/share/doc/tamzo/copyright" ] && [ -f "$root/usr/share/doc/tamzo/changelog.gz" ] && [ -f "$root/usr/share/doc/tamzo-data/copyright" ]'
check "the man page names Debian's data folder" 'zcat "$root/usr/share/man/man6/tamzo-release.6.gz" | grep -q "share/games/tamzo"'

# ---- desktop files, metainfo, icons ----------------------------------------------------------
check_desktop "$root/usr/share" "$root/usr/games" "$id"
meta="$root/usr/share/metainfo/$id.metainfo.xml"
check "the metainfo names the release $version" 'grep -q "<release version=\"$version\"" "$meta"'
check "the metainfo has screenshots" '[ "$(grep -c "<screenshot" "$meta")" -ge 2 ]'
check "the metainfo has a content rating" 'grep -q "<content_rating type=\"oars-1.1\">" "$meta"'

# ---- the unpacked programs run --------------------------------------------------------------
case_dir=$(ls -d "$src"/tests/replay/cases/*/ | head -n1)
out=$(env -u TAMZO_REGEN python3 "$src/tests/replay/run_replay.py" game "$root/usr/games/tamzo-headless" \
        "$src/tests/fixtures/game2/root" "$case_dir" 2>&1)
check "the unpacked tamzo-headless plays the replay $(basename "$case_dir"): $out" '[ $? -eq 0 ]'

# Started from elsewhere, the game finds usr/share/games/tamzo through its place relative to
# usr/games, and writes the player's files in XDG_DATA_HOME only.
xdg="$work/xdg"; elsewhere="$work/elsewhere"
mkdir -p "$xdg" "$elsewhere" "$work/home"
printf '0 mouse 400 300\n60 close\n' >"$work/script.txt"
touch "$work/stamp"
(cd "$elsewhere" && env -u TAMZO_SCALE HOME="$work/home" XDG_DATA_HOME="$xdg" \
   "$root/usr/games/tamzo-headless" --script "$work/script.txt" --dump-exit "$work/dump.json" \
   --msg-log "$work/msg.log" >"$work/run.log" 2>&1)
rc=$?
check "the unpacked game exits 0 (got $rc)" '[ $rc -eq 0 ]'
check "it found its data (start-up reached the pointer)" 'grep -q "InitialiseCursors OK" "$work/dump.json"'
check "no message box ($(cat "$work/msg.log" 2>/dev/null))" '[ ! -s "$work/msg.log" ]'
check "the boot preferences went to XDG_DATA_HOME/tamzo" '[ -f "$xdg/tamzo/bprefs.raw" ]'
written=$(find "$root" "$elsewhere" -newer "$work/stamp" -type f | head -n 5)
check "nothing was written into the unpacked root or the working folder: $written" '[ -z "$written" ]'

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
