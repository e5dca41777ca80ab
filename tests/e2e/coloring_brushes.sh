#!/usr/bin/env bash
# Every brush paints on the unicorn page through scripted drags and taps; three areas are
# filled; undo and redo; after a restart the painting comes back exactly as saved (the saved
# RAW file is untouched and the screen shows the same picture). Unknown brushes and colours
# are refused.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "coloring_brushes: $*"; exit 1; }
figure() { jq -r ".figures[\"$2\"]" "$1"; }

# The page (1024 x 768) fills the 1280 x 720 frame's height between the tool bar and the
# paint strip: x 105..1065. Keys 1 to 8 pick
# the brushes in name order: crayon eraser fill marker paint pattern rainbow sparkle (9 the
# sticker).
cat >"$work/script" <<SCRIPT
0.2 drag 145 660 545 690 0.5
0.9 key 4
1.0 drag 365 560 645 600 0.5
1.7 key 5
1.8 drag 365 520 645 560 0.2
2.2 key 6
2.3 drag 165 60 1025 40 0.6
3.1 key 7
3.2 drag 545 660 945 680 0.3
3.8 key 8
3.9 drag 825 450 1025 430 0.8
5.0 key 2
5.1 drag 195 50 645 50 0.4
5.8 key 3
5.9 tap 227 608
6.1 tap 875 610
6.3 tap 545 320
6.6 screenshot $work/painted.png
6.7 key Z
6.8 screenshot $work/undone.png
6.9 key Y
7.0 screenshot $work/redone.png
7.5 quit
SCRIPT
"$bin" --headless --page unicorn --color 7ccf6e --seed 5 --script "$work/script" --save-dir "$work/s" \
    --report "$work/r1.json" 2>"$work/log1" || { cat "$work/log1"; fail "run failed"; }
[ "$(jq '.errors | length' "$work/r1.json")" = 0 ] || { jq .errors "$work/r1.json"; fail "errors"; }
[ "$(figure "$work/r1.json" strokes)" = 7 ] || fail "7 strokes expected, got $(figure "$work/r1.json" strokes)"
[ "$(figure "$work/r1.json" dots)" = 3 ] || fail "3 dots expected"
[ "$(figure "$work/r1.json" fills)" = 3 ] || fail "3 fills expected"
[ "$(figure "$work/r1.json" brush)" = fill ] || fail "the last brush should be the fill"
[ "$(figure "$work/r1.json" stampsDrawn)" -gt 500 ] || fail "too few stamps"

# The three fills: the sun, the cloud and the unicorn's body are the chosen green.
green="124 207 110 255"
mapfile -t px < <("$probe" "$work/painted.png" 227 112 875 110 545 400 585 20)
[ "${px[1]}" = "$green" ] && [ "${px[2]}" = "$green" ] && [ "${px[3]}" = "$green" ] || fail "fills: ${px[*]:1:3}"
[ "${px[4]}" != "$green" ] || fail "the fill leaked into the sky"
# The pattern tool tiles its dots over the ground: dots of several colours along the stroke,
# not one colour throughout. The tiling's offset is drawn at random for each stroke, so the
# whole band of the stroke is looked at, not one row.
args=(); for y in $(seq 640 6 688); do for x in $(seq 145 10 1025); do args+=("$x" "$y"); done; done
# Each strongly coloured pixel counts by its strongest channel (orange dots: red, lilac: blue).
hues=$("$probe" "$work/painted.png" "${args[@]}" | tail -n +2 | awk '{
    max = $1; min = $1; c = "r"
    if ($2 > max) { max = $2; c = "g" }
    if ($3 > max) { max = $3; c = "b" }
    if ($2 < min) min = $2
    if ($3 < min) min = $3
    if (max - min > 60) print c }' | sort -u | wc -l)
[ "$hues" -ge 2 ] || fail "the pattern stroke shows no dots of different colours"
# Undo takes the last fill back; redo brings it again and the picture is as before.
mapfile -t u < <("$probe" "$work/undone.png" 545 400)
[ "${u[1]}" != "$green" ] || fail "undo did not take the body's fill back"
cmp -s "$work/painted.png" "$work/redone.png" || fail "redo did not bring back the picture"

raw="$work/s/pages/unicorn/1/changes.raw"
[ -f "$raw" ] || fail "no saved work"
cp "$raw" "$work/saved.raw"

# Start again: the saved painting comes back exactly.
"$bin" --headless --page unicorn --frames 40 --save-dir "$work/s" --screenshot 0.5:"$work/again.png" \
    --report "$work/r2.json" 2>"$work/log2" || { cat "$work/log2"; fail "second run failed"; }
[ "$(figure "$work/r2.json" pageStart)" = "saved work" ] || fail "the saved work was not opened"
cmp -s "$raw" "$work/saved.raw" || fail "the saved file changed without a stroke"
# The page area only: the tool bar and the palettes show this run's own brush and colour.
args=(); for x in $(seq 115 6 1055); do for y in $(seq 4 12 716); do args+=("$x" "$y"); done; done
[ "$("$probe" "$work/redone.png" "${args[@]}")" = "$("$probe" "$work/again.png" "${args[@]}")" ] ||
    fail "the reopened page differs from the saved picture"

# Refusals: the lists of names, exit 2.
set +e
"$bin" --headless --brush smudge --frames 1 2>"$work/err1"; rc1=$?
"$bin" --headless --color blue --frames 1 2>"$work/err2"; rc2=$?
set -e
[ "$rc1" = 2 ] && grep -q 'unknown brush "smudge" (the brushes are: crayon, eraser, fill, marker, paint, pattern, rainbow, sparkle, sticker)' "$work/err1" || { cat "$work/err1"; fail "unknown brush"; }
[ "$rc2" = 2 ] && grep -q -- '--color needs RRGGBB' "$work/err2" || { cat "$work/err2"; fail "bad colour"; }
echo "coloring_brushes: ok"
