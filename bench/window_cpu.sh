#!/usr/bin/env bash
# What the coloring screen costs in a real window: the share of one core the app uses over
# SECONDS (20 by default) on a virtual X display of SIZE (2048x1536 by default), first at rest
# (the page open, nothing touched), then while a finger (the mouse) draws a continuous zigzag
# across the page with the crayon. Reads the process's own CPU time from /proc. With
# JOY_KEEP_SHOT=FILE the screen after the painting is kept (an xwd dump) for a look.
#   bench/window_cpu.sh BINARY [SIZE] [SECONDS]
set -euo pipefail
bin=${1:?usage: bench/window_cpu.sh BINARY [SIZE] [SECONDS]}
size=${2:-2048x1536}
seconds=${3:-20}
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "window_cpu: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
w=${SIZE%x*} h=${SIZE#*x}
"$BIN" --size "$SIZE" --page unicorn --brush crayon --save-dir "$WORK/save" 2>"$WORK/log" &
pid=$!
for _ in $(seq 1 100); do
  grep -q 'SceneManager: loaded "Coloring2.0"' "$WORK/log" && break
  sleep 0.1
done
sleep 3  # the opening tweens end
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
now() { date +%s.%N; }
# CPU ticks over wall seconds, in percent of one core.
share() { echo "$1 $2 $3 $4 $hz" | awk '{printf "%.1f", 100 * ($2 - $1) / $5 / ($4 - $3)}'; }
t0=$(ticks) s0=$(now)
sleep "$SECONDS_"
t1=$(ticks) s1=$(now)
echo "at rest: $(share "$t0" "$t1" "$s0" "$s1") % of a core over $SECONDS_ s at $SIZE"
# A zigzag over the page's middle (the frame's middle two fifths high, three fifths wide):
# one xdotool process moving the pointer every 16 ms, the button held all along.
left=$((w / 5)) right=$((w * 4 / 5)) top=$((h * 3 / 10)) bottom=$((h * 7 / 10))
steps=$((SECONDS_ * 60))
args=(mousemove "$left" "$top" mousedown 1)
for i in $(seq 1 "$steps"); do
  leg=$(((i / 40) % 12)) t=$((i % 40))
  y=$((top + (bottom - top) * (leg * 40 + t) / 480))
  if [ $((leg % 2)) = 0 ]; then x=$((left + (right - left) * t / 40)); else x=$((right - (right - left) * t / 40)); fi
  args+=(mousemove "$x" "$y" sleep 0.016)
done
args+=(mouseup 1)
t0=$(ticks) s0=$(now)
xdotool "${args[@]}"
t1=$(ticks) s1=$(now)
echo "painting: $(share "$t0" "$t1" "$s0" "$s1") % of a core at $SIZE (a zigzag with the crayon)"
if [ -n "${KEEP_SHOT:-}" ]; then sleep 0.5; xwd -root -silent >"$KEEP_SHOT"; fi
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
DRIVE
chmod +x "$work/drive.sh"
BIN=$bin WORK=$work SIZE=$size SECONDS_=$seconds KEEP_SHOT=${JOY_KEEP_SHOT:-} \
  xvfb-run -a -s "-screen 0 ${size}x24" "$work/drive.sh"
