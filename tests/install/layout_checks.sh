# Checks shared by the installed tree and the unpacked Debian package (sourced; needs check()
# and $src, the source tree).
# check_data DATADIR WHAT: Tamzo.ini and every file of data/ are there, unchanged.
check_data() {
  local dir="$1" what="$2" bad="" f
  check "Tamzo.ini is the game's" 'cmp -s "$dir/Tamzo.ini" "$src/data/Tamzo.ini"'
  while IFS= read -r f; do
    cmp -s "$src/data/$f" "$dir/data/$f" || bad="$bad $f"
  done < <(cd "$src/data" && find . -type f ! -name Tamzo.ini | sed 's|^\./||')
  check "every data file is $what unchanged:$bad" '[ -z "$bad" ]'
}
# check_desktop SHARE BINDIR ID: the desktop files and the metainfo validate, and the programs
# and icons they name are there.
check_desktop() {
  local share="$1" bindir="$2" id="$3" d f out exe icon
  for d in "$id" "$id.Editor"; do
    f="$share/applications/$d.desktop"
    out=$(desktop-file-validate "$f" 2>&1)
    check "desktop-file-validate $d.desktop: $out" '[ $? -eq 0 ] && [ -z "$out" ]'
    exe=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$f")
    icon=$(sed -n 's/^Icon=//p' "$f")
    check "$d.desktop starts a program that is there ($exe)" '[ -x "$bindir/$exe" ]'
    check "$d.desktop names an icon that is there ($icon)" '[ -f "$share/icons/hicolor/48x48/apps/$icon.png" ]'
  done
  out=$(appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" 2>&1)
  check "appstreamcli validate: $out" '[ $? -eq 0 ]'
}
