#!/usr/bin/env bash
# The coloring screen in a real portrait window (800 x 1280, a small tablet held upright) under
# a virtual X display, tapped where a child's finger goes: the tool bar stands above the page
# and the palette below it; a colour taken from the palette paints a stroke across the page;
# the pattern tool slides the pattern palette in below the page; taps that miss a button by a
# millimetre on the page's side (above the brush sizes and the palette's first row, below the
# tools) paint nothing. Where the controls are comes from a headless run at the same size (the
# report's coloringControls). Every wait is for a condition (the window, a pixel, the process),
# at most 10 s each. JOY_KEEP_SHOTS=DIR keeps the dumps as PNGs for a look. Skipped (with a
# note) where the virtual display or the X tools are missing.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
xwd2png=${JOY_XWD_TO_PNG:?}
for tool in xvfb-run xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "portrait_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "portrait_window: $*"; exit 1; }

# Where the controls are: "name x y w h", window pixels from the top left.
"$bin" --headless --scene Coloring2.0 --size 800x1280 --frames 3 --save-dir "$work/probe" \
  --report "$work/layout.json" 2>/dev/null || fail "the layout run failed"
[ "$(jq -r .figures.coloringLayout "$work/layout.json")" = portrait ] || fail "an 800 x 1280 window is not laid out upright"
jq -r '.figures.coloringControls[]' "$work/layout.json" | awk '{print $1, $2, 1280 - $3, $4, $5}' >"$work/controls"
jq -r .figures.coloringPageView "$work/layout.json" | awk '{print $1, 1280 - $2 - $4, $3, $4}' >"$work/page"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
say() { echo "$*" >>"$WORK/steps"; }
at() { awk -v n="$1" '$1 == n {print $2, $3}' "$WORK/controls"; }   # a control's middle
box() { awk -v n="$1" '$1 == n {print $2, $3, $4, $5}' "$WORK/controls"; }
shot() { xwd -root -silent >"$WORK/$1.xwd" && "$XWD2PNG" "$WORK/$1.xwd" "$WORK/$1.png" >/dev/null 2>&1; }
pixel() { "$PROBE" "$WORK/$1.png" $(($2 + ox)) $(($3 + oy)) | tail -1; }
until_pixel() {  # name x y is|not|near colour: dumps the screen until the pixel is so
  for _ in $(seq 1 40); do
    shot "$1" || continue
    local p; p=$(pixel "$1" "$2" "$3")
    if [ "$4" = is ] && [ "$p" = "$5" ]; then return 0; fi
    if [ "$4" = not ] && [ "$p" != "$5" ]; then return 0; fi
    # near: each channel within 8 (the crayon's grain varies its colour a little)
    if [ "$4" = near ] && awk -v a="$p" -v b="$5" 'BEGIN { split(a, x); split(b, y)
        for (i = 1; i <= 3; i++) { d = x[i] - y[i]; if (d < -8 || d > 8) exit 1 } }'; then
      return 0
    fi
    sleep 0.25
  done
  return 1
}
tap() { xdotool mousemove $(($1 + ox)) $(($2 + oy)) click 1; }

"$BIN" --scene Coloring2.0 --size 800x1280 --save-dir "$WORK/save" --seconds 60 \
  --report "$WORK/r.json" 2>"$WORK/log" &
pid=$!
win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
ox=$X oy=$Y
xdotool getwindowgeometry "$win" >"$WORK/geometry"
read -r px py pw ph <"$WORK/page"
cx=$((px + pw / 2)) cy=$((py + ph / 2))
until_pixel 01_open "$cx" "$cy" is "$WHITE" || say "the page did not show"

# Taps a millimetre (6 px at 150 dpi) beside buttons, on the page's side: nothing may paint.
read -r x y w h <<<"$(box Size0)"
tap "$x" $((y - h / 2 - 6))
for i in 0 1 2 3 4 5 6; do
  read -r x y w h <<<"$(box ColorButton$i)"
  tap "$x" $((y - h / 2 - 6))
done
for tool in crayon marker paint pattern sparkle rainbow fill eraser; do
  read -r x y w h <<<"$(box "$tool")"
  tap "$x" $((y + h / 2 + 6))
done
tap $(at Size0)  # the brush size itself
shot 02_beside_buttons

# Blue from the palette below the page, then a stroke across the page.
read -r x y w h <<<"$(box ColorButton8)"
tap "$x" "$y"
# The highlight ring fades in around the swatch.
until_pixel 03_blue "$x" $((y - h * 9 / 20)) not "$LILAC" || say "the blue swatch did not light up"
# Along the grass below the unicorn (one region, which the crayon keeps to): the page (4:3)
# spans the view's width, centred in it.
gy=$((cy + pw * 3 / 8 * 86 / 100))
xdotool mousemove $((px + pw / 4 + ox)) $((gy + oy)) mousedown 1
for i in $(seq 1 20); do
  xdotool mousemove $((px + pw / 4 + pw * i / 40 + ox)) $((gy + oy))
done
xdotool mouseup 1
until_pixel 04_stroke $((px + pw / 2)) "$gy" near "$BLUE" || say "the stroke did not paint blue"

# The pattern tool: the pattern palette slides in below the page, the colours out.
tap $(at pattern)
read -r x y <<<"$(at PatternButton0)"
until_pixel 05_patterns "$x" "$y" not "$LILAC" || say "the pattern palette did not come in"
read -r x y <<<"$(at ColorButton0)"
until_pixel 06_colours_gone "$x" "$y" is "$LILAC" || say "the colour palette did not leave"

xdotool windowclose "$win"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"
echo $? >"$WORK/rc"
DRIVE
white="255 255 255 255" blue="33 97 217 255" lilac="232 224 247 255"
BIN="$bin" WORK="$work" XWD2PNG="$xwd2png" PROBE="$probe" WHITE="$white" BLUE="$blue" LILAC="$lilac" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  xvfb-run -a -s '-screen 0 800x1280x24' bash "$work/drive.sh"

if [ -n "${JOY_KEEP_SHOTS:-}" ]; then mkdir -p "$JOY_KEEP_SHOTS" && cp "$work"/*.png "$JOY_KEEP_SHOTS"/; fi
[ -s "$work/steps" ] && fail "$(cat "$work/steps")"
grep -q "Geometry: 800x1280" "$work/geometry" || fail "the window is not 800 x 1280"
[ "$(cat "$work/rc")" = 0 ] || { tail -5 "$work/log"; fail "the run ended with $(cat "$work/rc")"; }
r="$work/r.json"
[ "$(jq '.errors | length' "$r")" = 0 ] || { jq .errors "$r"; fail "errors were logged"; }
[ "$(jq .figures.dots "$r")" = 0 ] || fail "a tap beside a button painted a dot"
[ "$(jq .figures.strokes "$r")" = 1 ] || fail "one stroke expected, not $(jq .figures.strokes "$r")"
echo "portrait_window: ok"
