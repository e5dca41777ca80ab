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
# A busy machine can be a few frames late: wait (at most 10 s) for a scene's load line in the
# log, or for a screen pixel to turn to the colour a step should give, before the next step.
loaded() {  # name [n]: until the scene's n-th load (the first by default)
  for _ in $(seq 1 100); do
    [ "$(grep -c "SceneManager: loaded \"$1\"" "$WORK/log")" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  echo "coloring_window: $1 did not load" >&2
}
shows() {  # name x y colour: dumps the screen until the pixel shows the colour
  for _ in $(seq 1 20); do
    shot "$1"
    "$XWD2PNG" "$WORK/$1.xwd" "$WORK/$1.png" >/dev/null 2>&1 &&
      [ "$("$PROBE" "$WORK/$1.png" "$2" "$3" | tail -1)" = "$4" ] && return 0
    sleep 0.25
  done
}
drag() {  # x0 y0 x1 y1: a finger drawn across in small steps
  xdotool mousemove "$1" "$2" mousedown 1
  for i in $(seq 1 24); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 24)) $(($2 + ($4 - $2) * i / 24))
    sleep 0.01
  done
  xdotool mouseup 1
}
XDG_PICTURES_DIR="$WORK/pictures" "$BIN" --save-dir "$WORK/save" --seconds 60 --report "$WORK/r.json" 2>"$WORK/log" &
pid=$!
win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
xdotool getwindowgeometry "$win" >"$WORK/geometry"
sleep 2.5
shot 01_menu
xdotool mousemove 1100 580 click 1   # the coloring book
loaded PagePicker
sleep 1.5
shot 02_picker
xdotool mousemove 253 210 click 1    # the unicorn
loaded Coloring2.0
sleep 1.2
shot 03_page
xdotool mousemove 43 192 click 1     # the marker
sleep 0.4
xdotool mousemove 1242 233 click 1   # blue
sleep 0.4
drag 300 660 900 660
shows 04_marker 600 660 "$BLUE"
xdotool mousemove 43 123 click 1     # the crayon
sleep 0.4
xdotool mousemove 1242 173 click 1   # green
sleep 0.4
drag 250 400 450 200
shows 05_crayon 350 300 "$GREEN"
xdotool mousemove 43 539 click 1     # the bucket
sleep 0.4
xdotool mousemove 1122 113 click 1   # red
sleep 0.4
xdotool mousemove 545 400 click 1    # the unicorn's body
shows 06_fill 545 400 "$RED"
xdotool mousemove 43 331 click 1     # the pattern brush: its palette slides in
sleep 0.8
shot 07_patterns
xdotool mousemove 1149 41 click 1    # undo
shows 08_undo 545 400 "$WHITE"
xdotool mousemove 1149 614 click 1   # capture
sleep 0.45
shot 09_flash
sleep 2
shot 10_after_flash
xdotool mousemove 43 43 click 1      # home
loaded MainMenu 2
sleep 1
shot 11_menu_again
kill "$pid" 2>/dev/null || true
wait "$pid" || true
DRIVE
# The desktop libraries SDL loads for a real window keep a few allocations until the process
# ends; the leak check of a sanitizer build would count those.
white="255 255 255 255" blue="33 97 217 255" green="26 158 69 255" red="240 96 93 255"
BIN="$bin" WORK="$work" XWD2PNG="$xwd2png" PROBE="$probe" WHITE="$white" BLUE="$blue" GREEN="$green" RED="$red" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh"

fail() { echo "coloring_window: $*"; cat "$work/geometry" 2>/dev/null; tail -20 "$work/log"; exit 1; }
for dump in "$work"/*.xwd; do "$xwd2png" "$dump" "${dump%.xwd}.png" || fail "could not read $(basename "$dump")"; done
if [ -n "${JOY_KEEP_SHOTS:-}" ]; then mkdir -p "$JOY_KEEP_SHOTS" && cp "$work"/*.png "$JOY_KEEP_SHOTS"/; fi
grep -q "Geometry: 1280x720" "$work/geometry" || fail "the window is not 1280 x 720"
px() { "$probe" "$work/$1.png" "$2" "$3" | tail -1; }
[ "$(px 03_page 600 660)" = "$white" ] || fail "the page does not open white: $(px 03_page 600 660)"
[ "$(px 04_marker 600 660)" = "$blue" ] || fail "the marker stroke is not on the page: $(px 04_marker 600 660)"
[ "$(px 05_crayon 350 300)" = "$green" ] || fail "the crayon stroke is not on the page: $(px 05_crayon 350 300)"
[ "$(px 06_fill 545 400)" = "$red" ] || fail "the fill is not on the page: $(px 06_fill 580 400)"
[ "$(px 08_undo 545 400)" = "$white" ] || fail "undo did not take the fill back: $(px 08_undo 580 400)"
[ "$(px 08_undo 600 660)" = "$blue" ] || fail "undo took more than the fill"

r="$work/r.json"
[ -f "$r" ] || fail "no report"
[ "$(jq '.errors | length' "$r")" = 0 ] || { jq .errors "$r"; fail "errors were logged"; }
[ "$(jq -r '.scene' "$r")" = MainMenu ] || fail "the run did not end in the menu but in $(jq -r .scene "$r")"
mapfile -t pictures < <(find "$work/pictures" -name '*.png')
[ "${#pictures[@]}" = 1 ] || fail "one picture expected in the album, not ${#pictures[@]}"
[ "$("$probe" "${pictures[0]}" 0 0 | head -1)" = "1024 768" ] || fail "the picture is not 1024 x 768"
# The page (1024 x 768) is shown 0.9375 to one between x 105 and 1065: screen (600, 660) is page (528, 704).
[ "$("$probe" "${pictures[0]}" 528 704 | tail -1)" = "$blue" ] || fail "the marker stroke is not in the picture"
[ "$("$probe" "${pictures[0]}" 470 427 | tail -1)" = "$white" ] || fail "the undone fill is in the picture"
echo "coloring_window: ok"
