#!/usr/bin/env bash
# A run that keeps colouring and saving a page is killed (SIGKILL) at 50 random moments.
# After every kill the page's files are whole (saved work of exactly 1024 x 768 x 4 bytes, an
# icon that decodes at 400 x 300) and the next start opens the saved work without a warning,
# leaving it as it was and its icon in step with it.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "coloring_crash: kill $kill: $*"; exit 1; }

page="$work/save/pages/garden/1"
RANDOM=11
kills=50
for kill in $(seq "$kills"); do
  "$bin" --headless --page garden --autoplay --seconds 600 --seed "$kill" --save-dir "$work/save" \
      >/dev/null 2>&1 &
  pid=$!
  # 0.1 to 0.5 s: past the start, and on average a few saves into the run.
  sleep "0.$((RANDOM % 5 + 1))$((RANDOM % 10))"
  kill -KILL "$pid" 2>/dev/null || fail "the run ended by itself"
  wait "$pid" 2>/dev/null || true

  [ -f "$page/changes.raw" ] || continue  # killed before the first save finished
  [ "$(stat -c %s "$page/changes.raw")" = 3145728 ] || fail "saved work of $(stat -c %s "$page/changes.raw") bytes"
  if [ -f "$page/icon.png" ]; then
    size=$("$probe" "$page/icon.png" | head -1) || fail "the icon is no readable PNG"
    [ "$size" = "400 300" ] || fail "icon of $size"
  fi
  cp "$page/changes.raw" "$work/last.raw"
  "$bin" --headless --page garden --frames 3 --save-dir "$work/save" --report "$work/r.json" >/dev/null 2>&1 ||
      fail "the next start failed"
  [ "$(jq -r '.figures.pageStart' "$work/r.json")" = "saved work" ] || fail "the next start did not open the saved work"
  [ "$(jq '.warnings | length' "$work/r.json")" = 0 ] || { cat "$work/r.json"; fail "warnings at the next start"; }
  cmp -s "$page/changes.raw" "$work/last.raw" || fail "opening the page changed its saved work"
  [ "$page/icon.png" -nt "$page/changes.raw" ] || [ ! "$page/changes.raw" -nt "$page/icon.png" ] ||
      fail "the icon is older than the work after the next start"
  leftovers=$(find "$page" -name '*.tmp-*' | wc -l)
  [ "$leftovers" = 0 ] || fail "$leftovers temporary files left beside the page's files"
done
echo "coloring_crash: ok ($kills kills)"
