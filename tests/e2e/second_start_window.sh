#!/usr/bin/env bash
# A second start on a busy save folder, in real windows under a virtual X display: with the
# first run in a window (here covered by another run's page picker), the first comes to the
# front and the second ends at once; with the first run headless (no window to show), the
# second shows a notice in its own window, and a click on its tick closes it. Either way the
# second ends with exit code 3 and writes nothing. Skipped (with a note) where the virtual
# display, xdotool or xwd is missing; screen dumps are kept with JOY_KEEP_SHOTS=DIR. Every
# wait is for a condition (a window, a pixel, a file, the process), at most 10 s each.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
xwd2png=${JOY_XWD_TO_PNG:?}
for tool in xvfb-run xdotool xwd; do
  command -v "$tool" >/dev/null || { echo "second_start_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
fail() { echo "second_start_window: $*"; exit 1; }
shot() { xwd -root -silent >"$WORK/$1.xwd" && "$XWD2PNG" "$WORK/$1.xwd" "$WORK/$1.png" >/dev/null; }
pixel() { "$PROBE" "$WORK/$1.png" "$2" "$3" | tail -1; }
listing() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }
# name x y is|not colour: dumps the screen (at most 10 s) until the pixel is (or is no longer)
# the colour.
until_pixel() {
  for _ in $(seq 1 40); do
    if shot "$1"; then
      local p
      p=$(pixel "$1" "$2" "$3")
      if [ "$4" = is ] && [ "$p" = "$5" ]; then return 0; fi
      if [ "$4" = not ] && [ "$p" != "$5" ]; then return 0; fi
    fi
    sleep 0.25
  done
  return 1
}
white="255 255 255 255" lilac="232 224 247 255" cream="255 246 229 255"

# 1. The first run in a window, then another run's page picker over it.
"$BIN" --save-dir "$WORK/s1" --seconds 10 --report "$WORK/first.json" 2>"$WORK/first.log" &
first=$!
first_win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$first" | head -1)
until_pixel first 640 217 is "$white" || fail "the first run's menu did not show"  # the play button
"$BIN" --save-dir "$WORK/cover" --scene PagePicker --seconds 8 2>"$WORK/cover.log" &
cover=$!
cover_win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$cover" | head -1)
until_pixel covered 640 20 is "$lilac" || fail "the page picker did not cover the first run"
before=$(listing "$WORK/s1")
rc=0
timeout 20 "$BIN" --save-dir "$WORK/s1" --report "$WORK/second.json" 2>"$WORK/second.log" || rc=$?
[ "$rc" = 3 ] || { cat "$WORK/second.log"; fail "the second start exited $rc, expected 3"; }
grep -q "the Joyburrow already open was brought to the front" "$WORK/second.log" ||
  { cat "$WORK/second.log"; fail "the first was not asked to come to the front"; }
until_pixel raised 640 20 not "$lilac" || fail "the page picker still covers the first run's menu"
[ "$(listing "$WORK/s1")" = "$before" ] || fail "the second start changed the save folder"
# Both end when their windows close (a closed window is a quit; the report is written).
xdotool windowclose "$first_win"
xdotool windowclose "$cover_win"
wait "$first" "$cover"
[ "$(jq '.figures.secondStarts' "$WORK/first.json")" = 1 ] || fail "the first run did not answer once"

# 2. The first run headless: the second start shows its notice until the tick is clicked.
"$BIN" --headless --save-dir "$WORK/s2" --seconds 1000000 2>/dev/null &
headless=$!
for _ in $(seq 100); do [ -s "$WORK/s2/joyburrow.lock" ] && break; sleep 0.1; done
before=$(listing "$WORK/s2")
"$BIN" --save-dir "$WORK/s2" --report "$WORK/notice.json" 2>"$WORK/notice.log" &
notice=$!
timeout 10 xdotool search --sync --onlyvisible --pid "$notice" >/dev/null
until_pixel notice 640 450 is "$cream" || fail "no notice panel in the window"
until_pixel notice 668 540 is "124 207 110 255" || fail "no tick on the notice"  # its green
kill -0 "$notice" || fail "the notice closed by itself at once"
xdotool mousemove 640 520 click 1   # the tick
rc=0
wait "$notice" || rc=$?
{ kill -KILL "$headless" && wait "$headless"; } 2>/dev/null || true
[ "$rc" = 3 ] || { cat "$WORK/notice.log"; fail "the notice's start exited $rc, expected 3"; }
[ "$(jq '.errors | length' "$WORK/notice.json")" = 1 ] || fail "expected the one line about the busy folder"
[ "$(listing "$WORK/s2")" = "$before" ] || fail "the notice's start changed the save folder"
DRIVE
BIN="$bin" WORK="$work" PROBE="$probe" XWD2PNG="$xwd2png" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh"
if [ -n "${JOY_KEEP_SHOTS:-}" ]; then mkdir -p "$JOY_KEEP_SHOTS" && cp "$work"/*.png "$JOY_KEEP_SHOTS"/; fi
echo "second_start_window: ok"
