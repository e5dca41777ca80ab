#!/usr/bin/env bash
# The coloring book in a real window under a virtual X display, clicked and dragged where a
# child's finger goes: the menu's coloring-book button, the unicorn in the page picker, a
# marker stroke in blue and a crayon stroke in green, a bucket fill in red, the pattern brush
# with its palette, undo, the capture button, and home. The screen is dumped after each step
# and checked: the strokes and the fill are on the page, undo takes the fill back, the picture
# in the album holds the stroke at its page place, and the run ends in the menu without an
# error. Every wait is for a condition (the window, a log line, pixels, the album's file), at
# most 10 s each. JOY_KEEP_SHOTS=DIR keeps the dumps as PNGs for a look. Skipped (with a note)
# where the virtual display or xdotool is missing.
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
set -uo pipefail
say() { echo "$*" >>"$WORK/steps"; }
shot() { xwd -root -silent >"$WORK/$1.xwd" && "$XWD2PNG" "$WORK/$1.xwd" "$WORK/$1.png" >/dev/null 2>&1; }
# A busy machine can be a few frames late: every step waits (at most 10 s) for what the one
# before it should give, a scene's load line in the log or pixels of the screen.
loaded() {  # name [n]: until the scene's n-th load (the first by default)
  for _ in $(seq 1 100); do
    [ "$(grep -c "SceneManager: loaded \"$1\"" "$WORK/log")" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  say "$1 did not load"
  return 1
}
# name is|not x y colour [x y colour ...]: dumps the screen until every pixel is (or none is
# any longer) its colour.
until_pixels() {
  local name=$1 how=$2
  shift 2
  for _ in $(seq 1 40); do
    if shot "$name"; then
      local args=() want=() i ok=1
      for ((i = 1; i <= $#; i += 3)); do
        args+=("${@:i:1}" "${@:i+1:1}")
        want+=("${@:i+2:1}")
      done
      mapfile -t got < <("$PROBE" "$WORK/$name.png" "${args[@]}" | tail -n +2)
      for i in "${!want[@]}"; do
        if [ "$how" = is ] && [ "${got[i]:-}" != "${want[i]}" ]; then ok=0; fi
        if [ "$how" = not ] && [ "${got[i]:-}" = "${want[i]}" ]; then ok=0; fi
      done
      [ "$ok" = 1 ] && return 0
    fi
    sleep 0.25
  done
  say "$name: the screen did not change as expected"
  return 1
}
drag() {  # x0 y0 x1 y1: a finger drawn across in small steps
  xdotool mousemove "$1" "$2" mousedown 1
  for i in $(seq 1 24); do
    xdotool mousemove $(($1 + ($3 - $1) * i / 24)) $(($2 + ($4 - $2) * i / 24))
    sleep 0.01
  done
  xdotool mouseup 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
XDG_PICTURES_DIR="$WORK/pictures" "$BIN" --save-dir "$WORK/save" --seconds 60 --report "$WORK/r.json" 2>"$WORK/log" &
pid=$!
win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
xdotool getwindowgeometry "$win" >"$WORK/geometry"
# The menu: the play button's white triangle on its green.
until_pixels 01_menu is 640 217 "$WHITE" 580 260 "$MENU_GREEN"
click 1100 580                       # the coloring book
loaded PagePicker
# The picker: the unicorn's card, white inside its dark frame.
until_pixels 02_picker is 253 210 "$WHITE" 137 210 "$FRAME"
click 253 210                        # the unicorn
loaded Coloring2.0
# The page, white, and the tool bar with the crayon chosen (its glow).
until_pixels 03_page is 600 660 "$WHITE" 10 123 "$GLOW"
# A tool or a colour is taken when its glow or ring begins to show around it.
click 43 192                         # the marker
until_pixels 03_marker not 10 192 "$LILAC"
click 1242 233                       # blue
until_pixels 03_blue not 1242 207 "$LILAC"
drag 300 660 900 660
until_pixels 04_marker is 600 660 "$BLUE"
click 43 123                         # the crayon
until_pixels 04_crayon not 10 123 "$LILAC"
click 1242 173                       # green
until_pixels 04_green not 1242 147 "$LILAC"
drag 250 400 450 200
until_pixels 05_crayon is 350 300 "$GREEN"
click 43 539                         # the bucket
until_pixels 05_bucket not 10 539 "$LILAC"
click 1122 113                       # red
until_pixels 05_red not 1122 87 "$LILAC"
click 545 400                        # the unicorn's body
until_pixels 06_fill is 545 400 "$RED"
click 43 331                         # the pattern brush: its palette slides in, the colours out
until_pixels 07_patterns is 10 331 "$GLOW" 1147 223 "$ORANGE" 1122 113 "$LILAC"
click 1149 41                        # undo
until_pixels 08_undo is 545 400 "$WHITE"
click 1149 614                       # capture: the picture goes to the album under a flash
for _ in $(seq 1 100); do
  [ -n "$(find "$WORK/pictures" -name '*.png' 2>/dev/null)" ] && break
  sleep 0.1
done
until_pixels 09_flash not 10 331 "$GLOW"
until_pixels 10_after_flash is 10 331 "$GLOW" 1147 223 "$ORANGE" 600 660 "$BLUE"
click 43 43                          # home
loaded MainMenu 2
until_pixels 11_menu_again is 640 217 "$WHITE" 580 260 "$MENU_GREEN"
kill "$pid" 2>/dev/null || true
wait "$pid" || true
DRIVE
# The desktop libraries SDL loads for a real window keep a few allocations until the process
# ends; the leak check of a sanitizer build would count those.
white="255 255 255 255" blue="33 97 217 255" green="26 158 69 255" red="240 96 93 255"
BIN="$bin" WORK="$work" XWD2PNG="$xwd2png" PROBE="$probe" WHITE="$white" BLUE="$blue" GREEN="$green" RED="$red" \
  MENU_GREEN="124 207 110 255" FRAME="74 54 87 255" GLOW="252 212 90 255" LILAC="232 224 247 255" \
  ORANGE="247 154 75 255" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh"

fail() { echo "coloring_window: $*"; cat "$work/geometry" 2>/dev/null; tail -20 "$work/log"; exit 1; }
[ -s "$work/steps" ] && fail "$(cat "$work/steps")"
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
