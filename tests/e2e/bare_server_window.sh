#!/usr/bin/env bash
# The window on a bare X server (no window manager), where only the window system knows what
# became of the window:
# - full screen asked for with F11 and, again, to leave it, then with the tool bar's button:
#   no window manager carries the switch out, the window stays 1280 x 720 on the 1920 x 1080
#   screen, and the coloring screen stays laid out for the window's real size (its dump equals
#   the one before the switches); so does a window opened full screen;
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

# Where the full-screen button is (window pixels from the top left), from a headless run at the
# window's size.
"$bin" --headless --scene Coloring2.0 --frames 3 --save-dir "$work/probe" --report "$work/layout.json" \
  2>/dev/null || { echo "bare_server_window: the layout run failed"; exit 1; }
jq -r '.figures.coloringControls[]' "$work/layout.json" | awk '$1 == "FullScreen" {print $2, 720 - $3}' >"$work/button"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -uo pipefail
say() { echo "$*" >>"$WORK/steps"; }
start() {  # name [flag]: a coloring run at 1280 x 720; sets pid and win
  "$BIN" --scene Coloring2.0 --save-dir "$WORK/save_$1" --seconds 60 --report "$WORK/r_$1.json" \
    ${2:-} 2>"$WORK/log_$1" &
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
switched() {  # line n name: waits for the app to log the n-th switch, then for the screen to settle
  for _ in $(seq 1 100); do
    [ "$(grep -c "$1" "$WORK/log_fullscreen")" -ge "$2" ] && break
    sleep 0.1
  done
  [ "$(grep -c "$1" "$WORK/log_fullscreen")" -ge "$2" ] && settled "$3"
}
same() {  # name what: the dump equals the one before the switches
  cmp -s "$WORK/$1.png" "$WORK/before.png" ||
    say "after $2 the screen is laid out for another size than the window's"
}
xdotool key --window "$win" F11
switched "Screen: full screen" 1 in_full_screen || say "F11 did not switch to full screen"
same in_full_screen F11
xdotool key --window "$win" F11
switched "Screen: windowed" 1 left_full_screen || say "F11 again did not leave full screen"
same left_full_screen "F11 again"
# The tool bar's full-screen button, where the layout run at the same size put it.
eval "$(xdotool getwindowgeometry --shell "$win")"
read -r bx by <"$WORK/button"
xdotool mousemove $((X + bx)) $((Y + by)) click 1
switched "Screen: full screen" 2 button_full_screen || say "the button did not switch to full screen"
same button_full_screen "the full-screen button"
xdotool mousemove $((X + bx)) $((Y + by)) click 1
switched "Screen: windowed" 2 button_windowed || say "the button again did not leave full screen"
same button_windowed "the full-screen button again"
xdotool getwindowgeometry "$win" >>"$WORK/geometry"
kill "$pid"; wait "$pid"

# Full screen from the start, which no window manager carries out either.
start opened_full_screen --fullscreen
settled opened_full_screen || say "the screen opened full screen did not settle"
same opened_full_screen "opening full screen"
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
[ "$(grep -c 'Geometry: 1280x720' "$work/geometry")" = 3 ] || fail "the window did not stay 1280 x 720"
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
