#!/usr/bin/env bash
# The page picker: one button per page and the blank sheet; a press opens the coloring screen on
# that page, and a page painted there shows its painting on its button when the picker comes back.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "page_picker: $*"; exit 1; }
figure() { jq -r ".figures[\"$2\"]" "$1"; }

# The picker first, then the castle through it.
cat >"$work/script" <<SCRIPT
0.5 screenshot $work/before.png
0.6 press Page_castle
2.0 quit
SCRIPT
"$bin" --headless --scene PagePicker --save-dir "$work/s" --script "$work/script" --report "$work/r1.json" \
    2>"$work/log1" || { cat "$work/log1"; fail "run failed"; }
[ "$(jq '.errors | length' "$work/r1.json")" = 0 ] || { jq .errors "$work/r1.json"; fail "errors"; }
[ "$(figure "$work/r1.json" pagePickerButtons)" = 9 ] || fail "9 page buttons expected"
[ "$(figure "$work/r1.json" page)" = castle ] || fail "the castle button did not open the castle"
[ "$(figure "$work/r1.json" pageWidth)" = 768 ] || fail "the castle page is 768 wide"

# Paint the unicorn with the fill bucket, then open the picker again: its button shows the painting.
cat >"$work/script2" <<SCRIPT
0.5 press fill
0.8 tap 545 400
2.5 quit
SCRIPT
"$bin" --headless --page unicorn --save-dir "$work/s" --script "$work/script2" --report "$work/r2.json" \
    2>"$work/log2" || { cat "$work/log2"; fail "painting run failed"; }
[ "$(figure "$work/r2.json" fills)" = 1 ] || fail "one fill expected"
"$bin" --headless --scene PagePicker --save-dir "$work/s" --frames 30 --screenshot 0.4:"$work/after.png" \
    2>"$work/log3" || { cat "$work/log3"; fail "second picker run failed"; }
# The unicorn's body, in the first button: white before, the box's red after.
before=$("$probe" "$work/before.png" 239 208 | tail -1)
after=$("$probe" "$work/after.png" 239 208 | tail -1)
[ "$before" != "$after" ] || fail "the unicorn button still shows the unpainted page ($before)"
echo "page_picker: ok"
