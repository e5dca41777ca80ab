#!/usr/bin/env bash
# The window on a bare X server (no window manager), where only the window system knows what
# became of the window:
# - full screen asked for with F11 and, again, to leave it: no window manager carries the
#   switch out, the window stays 1280 x 720 on the 1920 x 1080 screen, and the coloring screen
#   stays laid out for the window's real size (its dump equals the one before the switch);
# - the window destroyed under the app (xdotool windowclose), and the app's connection to the
#   display killed (xkill): each ends the run as a quit, exit code 0 with the report written
#   and the stroke painted before it saved.
# Every wait is for a condition (the window, a dump, a file, the process), at most 10 s each
# (10 s for the dumps to agree). Skipped
# (with a note) where the virtual display or the X tools are missing.
set -euo pipefail
bin=${JOYBURROW:?}
xwd2png=${JOY_XWD_TO_PNG:?}
for tool in xvfb-run xdotool xwd xkill; do
  command -v "$tool" >/dev/null || { echo "bare_server_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
say() { echo "$*" >>"$WORK/steps"; }
start() {  # name: a coloring run at 1280 x 720; sets pid and win
  "$BIN" --scene Coloring2.0 --save-dir "$WORK/save_$1" --seconds 60 --report "$WORK/r_$1.json" \
    2>"$WORK/log_$1" &
  pid=$!
  win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
}
dump() {  # name: the window's own picture, as a PNG
  xwd -id "$win" -silent >"$WORK/$1.xwd" && "$XWD2PNG" "$WORK/$1.xwd" "$WORK/$1.png" >/dev/null 2>&1
}
settled() {  # name: dumps the window until two dumps in a row agree (the opening has ended)
  local last=""
  for _ in $(seq 1 40); do
    dump "$1" || return 1
    local now; now=$(cksum <"$WORK/$1.png")
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.25
  done
  return 1
}
ended() {  # file: waits (at most 10 s) for the run to end and writes its exit code there
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; echo $? >"$1"; return; }
    sleep 0.1
  done
  kill "$pid" 2>/dev/null; wait "$pid"; echo "still running" >"$1"
}

# Full screen that no window manager carries out.
start fullscreen
xdotool getwindowgeometry "$win" >"$WORK/geometry"
settled before || say "the screen did not settle"
switched() {  # line: waits for the app to log the switch, then for the screen to settle
  for _ in $(seq 1 100); do
    grep -q "$1" "$WORK/log_fullscreen" && break
    sleep 0.1
  done
  settled "$2"
}
xdotool key --window "$win" F11
switched "Screen: full screen" in_full_screen || say "F11 did not switch to full screen"
cmp -s "$WORK/in_full_screen.png" "$WORK/before.png" ||
  say "after F11 the screen is laid out for another size than the window's"
xdotool key --window "$win" F11
switched "Screen: windowed" left_full_screen || say "F11 again did not leave full screen"
cmp -s "$WORK/left_full_screen.png" "$WORK/before.png" ||
  say "after F11 again the screen is laid out for another size than the window's"
xdotool getwindowgeometry "$win" >>"$WORK/geometry"
kill "$pid"; wait "$pid"

# The window destroyed under the app, then the app's connection killed, each after a stroke.
for how in windowclose xkill; do
  start "$how"
  settled "${how}_open" || say "$how: the screen did not settle"
  xdotool mousemove 560 330 mousedown 1 mousemove 600 360 mousemove 640 390 mousemove 720 400 mouseup 1
  for _ in $(seq 1 100); do
    [ -s "$WORK/save_$how/pages/unicorn/1/changes.raw" ] && break
    sleep 0.1
  done
  # A still screen: the loop then waits on the window system between frames.
  settled "${how}_still" && settled "${how}_still"
  if [ "$how" = windowclose ]; then xdotool windowclose "$win"; else xkill -id "$win" >/dev/null; fi
  ended "$WORK/rc_$how"
done
DRIVE
BIN="$bin" WORK="$work" XWD2PNG="$xwd2png" ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  xvfb-run -a -s '-screen 0 1920x1080x24' bash "$work/drive.sh"

fail() { echo "bare_server_window: $*"; cat "$work/geometry" 2>/dev/null; exit 1; }
if [ -n "${JOY_KEEP_SHOTS:-}" ]; then mkdir -p "$JOY_KEEP_SHOTS" && cp "$work"/*.png "$JOY_KEEP_SHOTS"/; fi
[ -s "$work/steps" ] && fail "$(cat "$work/steps")"
[ "$(grep -c 'Geometry: 1280x720' "$work/geometry")" = 2 ] || fail "the window did not stay 1280 x 720"
for how in windowclose xkill; do
  rc=$(cat "$work/rc_$how")
  [ "$rc" = 0 ] || { tail -5 "$work/log_$how"; fail "$how: the run ended with $rc, not as a quit (0)"; }
  grep -q "Window: .*; quitting" "$work/log_$how" || fail "$how: no line says why the run ended"
  r="$work/r_$how.json"
  [ -f "$r" ] || fail "$how: no report was written"
  [ "$(jq -r .scene "$r")" = Coloring2.0 ] || fail "$how: the report is not the coloring screen's"
  [ "$(jq '.errors | length' "$r")" = 0 ] || { jq .errors "$r"; fail "$how: errors were logged"; }
  [ -s "$work/save_$how/pages/unicorn/1/changes.raw" ] || fail "$how: the stroke was not saved"
done
echo "bare_server_window: ok"
