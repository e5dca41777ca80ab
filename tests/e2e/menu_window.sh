#!/usr/bin/env bash
# The menu in a real window under a virtual X display, clicked where a child's finger goes:
# the window opens at 1280 x 720, a click on the play button brings out the speed options
# and a click on the catching game's regular option starts that game. Every wait is for a
# condition (the window, a pixel, a log line, the process), at most 10 s each.
# JOY_KEEP_SHOTS=DIR keeps the dumps as PNGs. Skipped (with a note) where the virtual display
# or the X tools are missing.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
xwd2png=${JOY_XWD_TO_PNG:?}
for tool in xvfb-run xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "menu_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
say() { echo "$*" >>"$WORK/steps"; }
shot() { xwd -root -silent >"$WORK/$1.xwd" && "$XWD2PNG" "$WORK/$1.xwd" "$WORK/$1.png" >/dev/null 2>&1; }
# name x y colour [x y colour]: dumps the screen (at most 10 s) until the pixels show the
# colours (window pixels from the top left).
shows() {
  local name=$1
  shift
  for _ in $(seq 1 40); do
    if shot "$name"; then
      local args=() want=() i
      for ((i = 1; i <= $#; i += 3)); do
        args+=($((${!i} + ox)) $((${@:i+1:1} + oy)))
        want+=("${@:i+2:1}")
      done
      mapfile -t got < <("$PROBE" "$WORK/$name.png" "${args[@]}" | tail -n +2)
      [ "${got[*]}" = "${want[*]}" ] && return 0
    fi
    sleep 0.25
  done
  return 1
}
loaded() {  # scene: until the log says it loaded (at most 10 s)
  for _ in $(seq 1 100); do
    grep -q "SceneManager: loaded \"$1\"" "$WORK/log" && return 0
    sleep 0.1
  done
  return 1
}
"$BIN" --save-dir "$WORK/save" --seconds 60 --report "$WORK/r.json" 2>"$WORK/log" &
pid=$!
win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
ox=$X oy=$Y
xdotool getwindowgeometry "$win" >"$WORK/geometry"
# The play button drawn (its triangle white on its green).
shows 01_menu 640 217 "$WHITE" 580 260 "$GREEN" || say "the menu did not show"
xdotool mousemove $((640 + ox)) $((217 + oy)) click 1   # the play button
# The speed options have slid out and settled: the regular catching option's arrow is green
# and its unicorn's ring is back in place after the bounce.
shows 02_options 395 185 "$GREEN" 275 185 "$CREAM" || say "the speed options did not come out"
xdotool mousemove $((340 + ox)) $((160 + oy)) click 1   # the catching game, regular speed
loaded CatchingGame || say "the game did not start"
xdotool windowclose "$win"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"
echo $? >"$WORK/rc"
DRIVE
# The desktop libraries SDL loads for a real window (D-Bus, the X11 video driver) keep a few
# allocations until the process ends; the leak check of a sanitizer build would count those.
white="255 255 255 255" green="124 207 110 255" cream="255 246 229 255"
BIN="$bin" WORK="$work" XWD2PNG="$xwd2png" PROBE="$probe" WHITE="$white" GREEN="$green" CREAM="$cream" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh"
r="$work/r.json"
fail() { echo "menu_window: $1"; cat "$work/geometry" 2>/dev/null; jq '.figures, .errors' "$r"; exit 1; }
if [ -n "${JOY_KEEP_SHOTS:-}" ]; then mkdir -p "$JOY_KEEP_SHOTS" && cp "$work"/*.png "$JOY_KEEP_SHOTS"/; fi
[ -s "$work/steps" ] && fail "$(cat "$work/steps")"
[ "$(cat "$work/rc")" = 0 ] || { tail -5 "$work/log"; fail "the run ended with $(cat "$work/rc")"; }
grep -q "Geometry: 1280x720" "$work/geometry" || fail "the window is not 1280 x 720"
[ "$(jq '.errors | length' "$r")" = 0 ] || fail "errors were logged"
[ "$(jq '.figures.gameSceneLoads' "$r")" = 1 ] || fail "the clicks did not start a game"
[ "$(jq -r '.scene' "$r")" = CatchingGame ] || fail "not the catching game"
echo "menu_window: ok"
