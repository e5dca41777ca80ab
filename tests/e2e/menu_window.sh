#!/usr/bin/env bash
# The menu in a real window under a virtual X display, clicked where a child's finger goes:
# the window opens at 1280 x 720, a click on the play button brings out the speed options
# and a click on the catching game's regular option starts that game. Skipped (with a note)
# where the virtual display or xdotool is missing.
set -euo pipefail
bin=${JOYBURROW:?}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "menu_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
"$BIN" --save-dir "$WORK/save" --seconds 9 --report "$WORK/r.json" 2>"$WORK/log" &
pid=$!
win=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
xdotool getwindowgeometry "$win" >"$WORK/geometry"
sleep 2
xdotool mousemove 640 217 click 1   # the play button (window pixels from the top left)
sleep 1.2
xdotool mousemove 340 160 click 1   # the catching game, regular speed
wait "$pid"
DRIVE
# The desktop libraries SDL loads for a real window (D-Bus, the X11 video driver) keep a few
# allocations until the process ends; the leak check of a sanitizer build would count those.
BIN="$bin" WORK="$work" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh"
r="$work/r.json"
fail() { echo "menu_window: $1"; cat "$work/geometry" 2>/dev/null; jq '.figures, .errors' "$r"; exit 1; }
grep -q "Geometry: 1280x720" "$work/geometry" || fail "the window is not 1280 x 720"
[ "$(jq '.errors | length' "$r")" = 0 ] || fail "errors were logged"
[ "$(jq '.figures.gameSceneLoads' "$r")" = 1 ] || fail "the clicks did not start a game"
[ "$(jq -r '.scene' "$r")" = CatchingGame ] || fail "not the catching game"
echo "menu_window: ok"
