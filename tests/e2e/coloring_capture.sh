#!/usr/bin/env bash
# A child's visit to the coloring book, from the menu: its button opens the page picker, the
# unicorn is picked, two areas are filled, the crayon, the marker and the paint brush each draw
# a stroke in a colour of their own, the last stroke is undone, the picture is captured (a
# second press while the button rests adds nothing), home, and the picker again: the unicorn's
# button shows the painting. The album holds one 1024 x 768 RGB picture of the page as it was
# on screen. After switching to the castle through the screen's page button, its capture is
# 768 x 1024; the album's temporaries of a capture killed mid-write are gone once the screen
# opens again, while those of a save still running stay.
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

# Taps and drags in window pixels (origin bottom left); the unicorn page (1024 x 768) shows at
# 0.9375 screen pixels a page unit between x 105 and 1065 (the view between the tool bar and
# the paint strip, the report's coloringPageView); the capture button's middle is at 1149, 106.
cat >"$work/script" <<SCRIPT
1.2 press ColoringBookButton
4.0 screenshot $work/picker_before.png
4.1 press Page_unicorn
5.6 press fill
5.8 tap 545 400
6.0 tap 227 608
6.2 press crayon
6.3 press ColorButton5
6.4 drag 165 150 465 170 0.5
7.1 press marker
7.2 press ColorButton8
7.3 drag 165 100 465 110 0.5
8.0 press paint
8.1 press ColorButton10
8.2 drag 665 150 965 160 0.5
8.9 screenshot $work/painted.png
9.0 press Undo
9.5 press Capture
10.0 tap 1149 106
10.5 press Capture
11.0 press Home
14.0 press ColoringBookButton
17.0 screenshot $work/picker_after.png
17.5 quit
SCRIPT
XDG_PICTURES_DIR="$work/pictures" "$bin" --headless --save-dir "$work/s" --script "$work/script" \
    --report "$work/r1.json" 2>"$work/log1" || { cat "$work/log1"; fail "run failed"; }
[ "$(jq '.errors | length' "$work/r1.json")" = 0 ] || { jq .errors "$work/r1.json"; fail "errors"; }
[ "$(jq -r .scene "$work/r1.json")" = PagePicker ] || fail "the run did not end in the picker"
[ "$(figure "$work/r1.json" fills)" = 2 ] && [ "$(figure "$work/r1.json" strokes)" = 3 ] ||
    fail "two fills and three strokes expected"
[ "$(figure "$work/r1.json" redoAvailable)" = 1 ] || fail "the undo left nothing to redo"
[ "$(figure "$work/r1.json" capturesSaved)" = 1 ] || fail "one capture expected"
# The paint brush's stroke was on the page before the undo.
[ "$("$probe" "$work/painted.png" 815 565 | tail -1)" = "140 77 204 255" ] || fail "the paint brush drew nothing"
mapfile -t files < <(find "$album" -name '*.png')
[ "${#files[@]}" = 1 ] || fail "the album should hold one picture, not ${#files[@]}"
[ "$(size "${files[0]}")" = "1024 768" ] || fail "the unicorn's picture is $(size "${files[0]}")"
[ "$(colour_type "${files[0]}")" = 2 ] || fail "the picture should be RGB without alpha"
# In page units: the body and the sun filled red, the crayon's green, the marker's blue, and
# where the undone paint stroke was, white paper.
mapfile -t px < <("$probe" "${files[0]}" 460 400 130 119 224 597 224 656 757 603)
expected=("240 96 93 255" "240 96 93 255" "26 158 69 255" "33 97 217 255" "255 255 255 255")
for i in 0 1 2 3 4; do
    [ "${px[i + 1]}" = "${expected[i]}" ] || fail "picture point $i is ${px[i + 1]}, not ${expected[i]}"
done
# The unicorn's body in its picker button: white before, the fill's red after.
[ "$("$probe" "$work/picker_before.png" 239 208 | tail -1)" = "255 255 255 255" ] || fail "the unpainted icon is not white"
[ "$("$probe" "$work/picker_after.png" 239 208 | tail -1)" = "240 96 93 255" ] ||
    fail "the unicorn button does not show the painting"

# A capture killed mid-write (its process is gone) and one still being written (this shell).
sh -c 'exit 0' & dead=$!
wait "$dead" || true
head -c 3000 /dev/zero >"$album/417.png.tmp-$dead-0"
head -c 3000 /dev/zero >"$album/418.png.tmp-$$-0"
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
[ ! -e "$album/417.png.tmp-$dead-0" ] || fail "the killed capture's temporary file is still there"
[ -e "$album/418.png.tmp-$$-0" ] || fail "a running save's temporary file was removed"
echo "coloring_capture: ok"
