#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks every installed file against the source
# tree (nothing missing, nothing extra, data byte for byte), runs the validators of the desktop
# files and the metainfo, then runs the installed programs from another folder, also after the
# whole prefix has been moved: the game finds its data, and the player's files go to the user's
# folder, never into the prefix.
set -u
bin="$1"; src="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
pass=0; fail=0
check() { if eval "$2"; then pass=$((pass+1)); else echo "FAIL: $1"; fail=$((fail+1)); fi; }
id=org.tamzo.Tamzo
prefix="$work/prefix"
. "$(dirname "$0")/layout_checks.sh"

cmake --install "$bin" --prefix "$prefix" >"$work/install.log" 2>&1
check "cmake --install succeeds" '[ $? -eq 0 ]'

# ---- every installed file, and only those --------------------------------------------------
{
  for p in tamzo-release tamzo tamzo-tool tamzo-headless; do echo "bin/$p"; done
  echo "share/tamzo/Tamzo.ini"
  (cd "$src/data" && find . -type f ! -name Tamzo.ini | sed 's|^\./|share/tamzo/data/|')
  echo "share/applications/$id.desktop"
  echo "share/applications/$id.Editor.desktop"
  echo "share/metainfo/$id.metainfo.xml"
  for s in 16 24 32 48 64 128 256; do
    echo "share/icons/hicolor/${s}x${s}/apps/$id.png"
    echo "share/icons/hicolor/${s}x${s}/apps/$id.Editor.png"
  done
  for m in tamzo-release tamzo tamzo-tool tamzo-headless; do echo "share/man/man6/$m.6"; done
} | sort >"$work/expected.txt"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/installed.txt"
missing=$(comm -23 "$work/expected.txt" "$work/installed.txt")
extra=$(comm -13 "$work/expected.txt" "$work/installed.txt")
check "no file is missing: $missing" '[ -z "$missing" ]'
check "no unexpected file: $extra" '[ -z "$extra" ]'

for p in tamzo-release tamzo tamzo-tool tamzo-headless; do
  check "bin/$p is an executable" '[ -x "$prefix/bin/$p" ] && cmp -s "$prefix/bin/$p" "$bin/$p"'
done
check_data "$prefix/share/tamzo" installed

# ---- desktop integration -------------------------------------------------------------------
check_desktop "$prefix/share" "$prefix/bin" "$id"
check "the metainfo launches the game's desktop file" 'grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$prefix/share/metainfo/$id.metainfo.xml"'
for s in 16 24 32 48 64 128 256; do
  for n in "$id" "$id.Editor"; do
    geo=$(identify -format '%wx%h %m' "$prefix/share/icons/hicolor/${s}x${s}/apps/$n.png" 2>/dev/null)
    check "icon $n at $s is a ${s}x${s} PNG (got $geo)" '[ "$geo" = "${s}x${s} PNG" ]'
  done
done
for m in tamzo-release tamzo tamzo-tool tamzo-headless; do
  out=$(groff -man -ww -z -Tutf8 "$prefix/share/man/man6/$m.6" 2>&1)
  check "man page $m.6 formats without warnings: $out" '[ -z "$out" ] && grep -q "^\.TH ${m^^} 6 " "$prefix/share/man/man6/$m.6"'
done

# ---- the installed game runs from anywhere -------------------------------------------------
run_installed() {   # PREFIX LABEL
  local p="$1" label="$2" elsewhere="$work/elsewhere-$2" xdg="$work/xdg-$2"
  mkdir -p "$elsewhere" "$xdg"
  touch "$work/stamp"
  (cd "$elsewhere" && env -u TAMZO_SCALE HOME="$work/home" XDG_DATA_HOME="$xdg" \
     "$p/bin/tamzo-headless" --script "$work/script.txt" --dump-exit "$work/dump-$label.json" \
     --msg-log "$work/msg-$label.log" --hash-log "$work/hash-$label.log" >"$work/out-$label.log" 2>&1)
  local rc=$?
  check "$label: the installed game exits 0 (got $rc)" '[ $rc -eq 0 ]'
  check "$label: start-up reached the pointer, so the data was found" 'grep -q "InitialiseCursors OK" "$work/dump-$label.json"'
  check "$label: no message box ($(cat "$work/msg-$label.log" 2>/dev/null))" '[ ! -s "$work/msg-$label.log" ]'
  check "$label: the menu was shown" 'grep -q " menu$" "$work/hash-$label.log" || grep -q " start$" "$work/hash-$label.log"'
  check "$label: the boot preferences went to the user's folder" '[ -f "$xdg/tamzo/bprefs.raw" ]'
  local written
  written=$(find "$p" "$elsewhere" -newer "$work/stamp" -type f | head -n 5)
  check "$label: nothing was written into the prefix or the working folder: $written" '[ -z "$written" ]'
  out=$("$p/bin/tamzo-tool" prefs "$xdg/tamzo/bprefs.raw" 2>&1)
  check "$label: the installed tool reads them back ($out)" '[ $? -eq 0 ]'
}
printf '0 mouse 400 300\n60 close\n' >"$work/script.txt"
mkdir -p "$work/home"
run_installed "$prefix" installed
mv "$prefix" "$work/moved"
run_installed "$work/moved" moved

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
