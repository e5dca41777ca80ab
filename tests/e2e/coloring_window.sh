#!/usr/bin/env bash
# The coloring book in a real window under a virtual X display, clicked and dragged where a
# child's finger goes: the menu's coloring-book button, the unicorn in the page picker, a
# marker stroke in blue and a crayon stroke in green, a bucket fill in red, the pattern brush
# with its palette, undo, the capture button, and home. The screen is dumped after each step
# and checked: the strokes and the fill are on the page, undo takes the fill back, the picture
# in the album holds the stroke at its page place, and the run ends in the menu without an
# error. JOY_KEEP_SHOTS=DIR keeps the dumps as PNGs for a look. Skipped (with a note) where
# the virtual display or xdotool is missing.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
xwd2png=${JOY_XWD_TO_PNG:?}
for tool in xvfb-run xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "coloring_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
shot() { xwd -root -silent >"$WORK/$1.xwd"; }
drag() {  # x0 y0 x1 y1: a finger drawn across in small steps
  xdotool mousemove "$1" "$2" mousedown 1
  for i in $(seq 1 24); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 24)) $(($2 + ($4 - $2) * i / 24))
    sleep 0.01
  done
  xdotool mouseup 1
}
XDG_PICTURES_DIR="$WORK/pictures" "$BIN" --save-dir "$WORK/save" --seconds 30 --report "$WORK/r.json" 2>"$WORK/log" &
pid=$!
win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
xdotool getwindowgeometry "$win" >"$WORK/geometry"
sleep 2.5
shot 01_menu
xdotool mousemove 1100 580 click 1   # the coloring book
sleep 2.5
shot 02_picker
xdotool mousemove 240 187 click 1    # the unicorn
sleep 1.5
shot 03_page
xdotool mousemove 57 203 click 1     # the marker
sleep 0.4
xdotool mousemove 1180 335 click 1   # blue
sleep 0.4
drag 300 660 900 660
sleep 0.4
shot 04_marker
xdotool mousemove 57 133 click 1     # the crayon
sleep 0.4
xdotool mousemove 1236 222 click 1   # green
sleep 0.4
drag 250 400 450 200
sleep 0.4
shot 05_crayon
xdotool mousemove 57 549 click 1     # the bucket
sleep 0.4
xdotool mousemove 1180 110 click 1   # red
sleep 0.4
xdotool mousemove 580 400 click 1    # the unicorn's body
sleep 0.6
shot 06_fill
xdotool mousemove 57 341 click 1     # the pattern brush: its palette slides in
sleep 0.8
shot 07_patterns
xdotool mousemove 1167 43 click 1    # undo
sleep 0.6
shot 08_undo
xdotool mousemove 1253 692 click 1   # capture
sleep 0.45
shot 09_flash
sleep 2
shot 10_after_flash
xdotool mousemove 57 50 click 1      # home
sleep 2
shot 11_menu_again
kill "$pid" 2>/dev/null || true
wait "$pid" || true
DRIVE
# The desktop libraries SDL loads for a real window keep a few allocations until the process
# ends; the leak check of a sanitizer build would count those.
BIN="$bin" WORK="$work" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh"

fail() { echo "coloring_window: $*"; cat "$work/geometry" 2>/dev/null; tail -20 "$work/log"; exit 1; }
for dump in "$work"/*.xwd; do "$xwd2png" "$dump" "${dump%.xwd}.png" || fail "could not read $(basename "$dump")"; done
if [ -n "${JOY_KEEP_SHOTS:-}" ]; then mkdir -p "$JOY_KEEP_SHOTS" && cp "$work"/*.png "$JOY_KEEP_SHOTS"/; fi
grep -q "Geometry: 1280x720" "$work/geometry" || fail "the window is not 1280 x 720"
px() { "$probe" "$work/$1.png" "$2" "$3" | tail -1; }
white="255 255 255 255" blue="33 97 217 255" green="26 158 69 255" red="240 96 93 255"
[ "$(px 03_page 600 660)" = "$white" ] || fail "the page does not open white: $(px 03_page 600 660)"
[ "$(px 04_marker 600 660)" = "$blue" ] || fail "the marker stroke is not on the page: $(px 04_marker 600 660)"
[ "$(px 05_crayon 350 300)" = "$green" ] || fail "the crayon stroke is not on the page: $(px 05_crayon 350 300)"
[ "$(px 06_fill 580 400)" = "$red" ] || fail "the fill is not on the page: $(px 06_fill 580 400)"
[ "$(px 08_undo 580 400)" = "$white" ] || fail "undo did not take the fill back: $(px 08_undo 580 400)"
[ "$(px 08_undo 600 660)" = "$blue" ] || fail "undo took more than the fill"

r="$work/r.json"
[ -f "$r" ] || fail "no report"
[ "$(jq '.errors | length' "$r")" = 0 ] || { jq .errors "$r"; fail "errors were logged"; }
[ "$(jq -r '.scene' "$r")" = MainMenu ] || fail "the run did not end in the menu but in $(jq -r .scene "$r")"
mapfile -t pictures < <(find "$work/pictures" -name '*.png')
[ "${#pictures[@]}" = 1 ] || fail "one picture expected in the album, not ${#pictures[@]}"
[ "$("$probe" "${pictures[0]}" 0 0 | head -1)" = "1024 768" ] || fail "the picture is not 1024 x 768"
# The page (1024 x 768) is shown 0.9375 to one between x 140 and 1100: screen (600, 660) is page (491, 704).
[ "$("$probe" "${pictures[0]}" 491 704 | tail -1)" = "$blue" ] || fail "the marker stroke is not in the picture"
[ "$("$probe" "${pictures[0]}" 470 427 | tail -1)" = "$white" ] || fail "the undone fill is in the picture"
echo "coloring_window: ok"
