#!/usr/bin/env bash
# Fingers on the coloring page, through scripted touches on the garden page:
# - a finger resting on the page while another paints holds no save back: every stroke the
#   other finger ends is on the disk before the resting finger lifts;
# - a finger still on the page when the run ends (a scripted quit, SIGTERM, SIGINT) ends its
#   stroke as if lifted, and the stroke is saved before the run exits (exit code 0);
# - a finger that lands and holds still shows paint under it in the frame it lands;
# - a second finger's tap while another finger draws makes its dot, inside the running
#   stroke's one history entry.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap '[ -n "${JOY_KEEP_SHOTS:-}" ] && cp "$work"/*.png "$JOY_KEEP_SHOTS"/ 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "coloring_fingers: $*"; exit 1; }
figure() { jq -r ".figures[\"$2\"]" "$1"; }
white="255 255 255 255"

# The page (1024 x 768) spans 960 pixels of the 1280 x 720 frame's width, centred in its view
# between the tool bar and the paint strip (a headless run's report says where): the points
# below are written for the page at x 140..1100 and moved by dx. Script points count from the
# bottom left, the probe's from the top left: (x, y) in a script is (x, 719 - y) in a picture.
# Whether the picture $1 shows paint (not the white page) at each script point that follows.
painted_at() {
  local shot=$1 args=() x y
  shift
  while [ $# -ge 2 ]; do args+=($(($1 + dx)) $((719 - $2))); shift 2; done
  "$probe" "$shot" "${args[@]}" | tail -n +2 | while read -r px; do [ "$px" != "$white" ] || exit 1; done
}
# Whether the picture $1 shows paint anywhere within 8 pixels of the script point ($2, $3): a
# scattered brush (the sparkle) lands its stamp a little beside the finger.
painted_near() {
  local args=() ex dy
  for dy in -8 -4 0 4 8; do for ex in -8 -4 0 4 8; do args+=($(($2 + dx + ex)) $((719 - $3 - dy))); done; done
  "$probe" "$1" "${args[@]}" | tail -n +2 | grep -qv "^$white\$"
}
# The page as a later start opens it from its saved work, in a picture.
reopened() {
  "$bin" --headless --page garden --frames 3 --save-dir "$1" --screenshot 0.02:"$2" \
      --report "$work/reopen.json" 2>"$work/reopen.log" || { cat "$work/reopen.log"; fail "the next start failed"; }
  [ "$(figure "$work/reopen.json" pageStart)" = "saved work" ] || fail "the next start found no saved work in $1"
}

# Where the page is: its view from a headless run's report, the page centred in it.
"$bin" --headless --page garden --frames 3 --save-dir "$work/layout" --report "$work/layout.json" \
    2>/dev/null || fail "the layout run failed"
read -r vx _ vw _ <<<"$(figure "$work/layout.json" coloringPageView)"
dx=$((vx + (vw - 960) / 2 - 140))

# --- a resting finger and a painting one; the run ends with the resting finger still down
{
  echo "0.20 down 0 $((300 + dx)) 300"
  echo "0.25 move 0 $((320 + dx)) 300"  # a small move that starts its stroke, then it rests
  for i in 0 1 2 3 4; do
    y=$((150 + 90 * i))
    echo "$(printf '%.2f' "$(echo "0.5 + 0.5 * $i" | bc)") drag $((600 + dx)) $y $((900 + dx)) $y 0.3"
  done
  echo "3.5 quit"
} >"$work/resting"
"$bin" --headless --page garden --script "$work/resting" --save-dir "$work/s1" \
    --report "$work/r1.json" 2>"$work/log1" || { cat "$work/log1"; fail "the resting-finger run failed"; }
[ "$(jq '.errors | length' "$work/r1.json")" = 0 ] || { jq .errors "$work/r1.json"; fail "errors"; }
[ "$(figure "$work/r1.json" strokes)" = 6 ] || fail "6 strokes expected, got $(figure "$work/r1.json" strokes)"
# Each of the five strokes was saved while the first finger rested, and the quit saved once
# more (the saves handed to the writer; it may fold waiting ones into the newest).
[ "$(figure "$work/r1.json" savesAsked)" -ge 6 ] ||
    fail "$(figure "$work/r1.json" savesAsked) saves: the strokes waited for the resting finger"
reopened "$work/s1" "$work/r1.png"
painted_at "$work/r1.png" 604 150 604 240 604 330 604 420 604 510 || fail "a stroke of the painting finger was not saved"
painted_at "$work/r1.png" 302 300 || fail "the resting finger's stroke was not saved at the quit"

# --- signals: the run ends between two frames, the stroke under the finger saved. The signal
# is sent once the frame after the finger's last move is drawn (its screenshot is logged), so a
# slow build or a busy machine cannot send it before the finger got there.
cat >"$work/held" <<SCRIPT
0.20 down 0 $((400 + dx)) 400
0.30 move 0 $((440 + dx)) 420
0.40 move 0 $((480 + dx)) 440
0.45 screenshot $work/held-frame.png
SCRIPT
for signal in TERM INT; do
  s="$work/s-$signal"
  "$bin" --headless --page garden --script "$work/held" --seconds 100000 --save-dir "$s" \
      --report "$work/r-$signal.json" >/dev/null 2>"$work/log-$signal" &
  pid=$!
  held=""
  for _ in $(seq 3000); do
    grep -q "Screenshot: wrote $work/held-frame.png" "$work/log-$signal" && { held=yes; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.02
  done
  [ -n "$held" ] || { kill -KILL "$pid" 2>/dev/null; tail -5 "$work/log-$signal"; fail "SIG$signal: the frame after the finger's moves was not drawn (the run ended, or took over a minute)"; }
  kill -"$signal" "$pid"
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" = 0 ] || { tail -5 "$work/log-$signal"; fail "SIG$signal: exit code $rc"; }
  grep -q "Application: SIG$signal; the run ends" "$work/log-$signal" || fail "SIG$signal: not said in the log"
  [ "$(figure "$work/r-$signal.json" strokes)" = 1 ] || fail "SIG$signal: the held stroke did not end"
  reopened "$s" "$work/$signal.png"
  painted_at "$work/$signal.png" 400 400 440 420 480 440 || fail "SIG$signal: the held stroke was not saved"
done

# --- a finger that lands and holds still: paint under it in the frame it lands, and still
# there while it holds (every brush that paints a colour; the fill fills when it lifts)
cat >"$work/still" <<SCRIPT
0.30 down 0 $((500 + dx)) 300
0.30 screenshot $work/landed.png
1.00 screenshot $work/held.png
1.20 up 0 $((500 + dx)) 300
1.30 screenshot $work/lifted.png
1.40 quit
SCRIPT
for brush in crayon marker paint pattern rainbow sparkle; do
  "$bin" --headless --page garden --brush "$brush" --script "$work/still" --save-dir "$work/s-$brush" \
      --report "$work/r-$brush.json" 2>"$work/log-$brush" || { cat "$work/log-$brush"; fail "$brush: run failed"; }
  for shot in landed held lifted; do
    painted_near "$work/$shot.png" 500 300 || fail "$brush: nothing under the finger when $shot"
  done
  [ "$(figure "$work/r-$brush.json" dots)" = 1 ] && [ "$(figure "$work/r-$brush.json" strokes)" = 0 ] ||
      fail "$brush: a press lifted where it landed is one dot"
  [ "$(figure "$work/r-$brush.json" historyEntries)" = 2 ] || fail "$brush: the dot's history entry"
done

# --- a second finger taps while the first draws: its dot is made, in the stroke's entry
cat >"$work/two" <<SCRIPT
0.30 drag $((300 + dx)) 200 $((900 + dx)) 200 1.2
0.80 down 1 $((600 + dx)) 520
0.85 up 1 $((600 + dx)) 520
1.70 screenshot $work/two.png
1.80 quit
SCRIPT
"$bin" --headless --page garden --script "$work/two" --save-dir "$work/s-two" --report "$work/r-two.json" \
    2>"$work/log-two" || { cat "$work/log-two"; fail "two fingers: run failed"; }
[ "$(figure "$work/r-two.json" dots)" = 1 ] || fail "the second finger's tap made $(figure "$work/r-two.json" dots) dots"
[ "$(figure "$work/r-two.json" strokes)" = 1 ] || fail "two fingers: one stroke expected"
[ "$(figure "$work/r-two.json" historyEntries)" = 2 ] || fail "two fingers: the dot has an entry of its own"
painted_at "$work/two.png" 600 520 302 200 || fail "two fingers: the dot or the stroke is missing"

# --- the rainbow's colour follows the distance drawn: one path drawn slowly and quickly comes
# out alike, starting in the chosen colour (no blob of another), and a diagonal has no gap
for pace in 3.0 0.4; do
  cat >"$work/rainbow" <<SCRIPT
0.30 drag $((200 + dx)) 450 $((1050 + dx)) 450 $pace
$(echo "0.5 + $pace" | bc) drag $((300 + dx)) 80 $((700 + dx)) 380 $pace
$(echo "0.7 + 2 * $pace" | bc) screenshot $work/rainbow-$pace.png
$(echo "0.8 + 2 * $pace" | bc) quit
SCRIPT
  "$bin" --headless --page garden --brush rainbow --script "$work/rainbow" --save-dir "$work/s-rainbow-$pace" \
      2>"$work/log-rainbow" || { cat "$work/log-rainbow"; fail "rainbow: run failed"; }
done
args=(); for x in 205 300 400 650 700 800 870 1045; do args+=($((x + dx)) $((719 - 450))); done
for t in 0.01 0.07 0.14 0.2; do args+=("$(echo "300 + $dx + 400 * $t" | bc | cut -d. -f1)" "$(echo "719 - (80 + 300 * $t)" | bc | cut -d. -f1)"); done
mapfile -t slow < <("$probe" "$work/rainbow-3.0.png" "${args[@]}" | tail -n +2)
mapfile -t quick < <("$probe" "$work/rainbow-0.4.png" "${args[@]}" | tail -n +2)
for i in "${!slow[@]}"; do
  read -r r1 g1 b1 _ <<<"${slow[$i]}"
  read -r r2 g2 b2 _ <<<"${quick[$i]}"
  [ "${slow[$i]}" != "$white" ] || fail "rainbow: a gap in the slow stroke at point $i"
  [ "${quick[$i]}" != "$white" ] || fail "rainbow: a gap in the quick stroke at point $i"
  for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
    [ "${d#-}" -le 48 ] || fail "rainbow: point $i is ${slow[$i]} drawn slowly but ${quick[$i]} drawn quickly"
  done
done
# Along the path the hue turns: the start, a third and two thirds in differ.
[ "${slow[0]}" != "${slow[3]}" ] && [ "${slow[3]}" != "${slow[6]}" ] || fail "rainbow: the colour does not run along the stroke"

echo "coloring_fingers: ok"
