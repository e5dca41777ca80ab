#!/usr/bin/env bash
# Capture from the coloring screen: the page picker opens the unicorn, a fill and a capture put
# one 1024 x 768 RGB picture into the album; a second press while the button rests adds
# nothing; after switching to the castle through the picker, its capture is 768 x 1024.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "coloring_capture: $*"; exit 1; }
figure() { jq -r ".figures[\"$2\"]" "$1"; }
album="$work/pictures/Zimmi's Joyburrow Coloringbook"
size() { "$probe" "$1" 0 0 | head -1; }
colour_type() { od -An -tu1 -j25 -N1 "$1" | tr -d ' '; }

cat >"$work/script" <<SCRIPT
0.5 press Page_unicorn
1.0 press fill
1.2 tap 580 400
1.5 press Capture
2.5 tap 1240 40
3.0 screenshot $work/resting.png
4.0 quit
SCRIPT
XDG_PICTURES_DIR="$work/pictures" "$bin" --headless --scene PagePicker --save-dir "$work/s" --script "$work/script" \
    --report "$work/r1.json" 2>"$work/log1" || { cat "$work/log1"; fail "run failed"; }
[ "$(jq '.errors | length' "$work/r1.json")" = 0 ] || { jq .errors "$work/r1.json"; fail "errors"; }
[ "$(figure "$work/r1.json" capturesSaved)" = 1 ] || fail "one capture expected"
mapfile -t files < <(find "$album" -name '*.png')
[ "${#files[@]}" = 1 ] || fail "the album should hold one picture, not ${#files[@]}"
[ "$(size "${files[0]}")" = "1024 768" ] || fail "the unicorn's picture is $(size "${files[0]}")"
[ "$(colour_type "${files[0]}")" = 2 ] || fail "the picture should be RGB without alpha"
# The painted body is in the picture, at page coordinates.
[ "$("$probe" "${files[0]}" 460 400 | tail -1)" = "240 96 93 255" ] || fail "the fill is not in the picture"

cat >"$work/script2" <<SCRIPT
0.5 press Pages
1.0 press Page_castle
2.0 press Capture
3.0 quit
SCRIPT
XDG_PICTURES_DIR="$work/pictures" "$bin" --headless --page unicorn --save-dir "$work/s" --script "$work/script2" \
    --report "$work/r2.json" 2>"$work/log2" || { cat "$work/log2"; fail "second run failed"; }
[ "$(figure "$work/r2.json" page)" = castle ] || fail "the picker did not open the castle"
mapfile -t files < <(find "$album" -name '*.png' -newer "$work/r1.json")
[ "${#files[@]}" = 1 ] || fail "one new picture expected, not ${#files[@]}"
[ "$(size "${files[0]}")" = "768 1024" ] || fail "the castle's picture is $(size "${files[0]}")"
echo "coloring_capture: ok"
