#!/usr/bin/env bash
# The invasion game with the bot dodging the bats: a minute and a half passes at least two
# levels without logging an error. Seeded, so the run is the same every time.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${JOY_SHOT_DIR:-$work}

"$bin" --headless --scene 4 --seed 1 --autoplay --seconds 90 --save-dir "$work/save" --report "$work/r.json" \
  --screenshot 30:"$shots/invasion_midlevel.png" 2>"$work/log"

fail() { echo "arcade_invasion: $1"; jq '.figures, .errors' "$work/r.json"; exit 1; }
[ "$(jq '.errors | length' "$work/r.json")" = 0 ] || fail "errors were logged"
[ "$(jq '.figures.goalsReached' "$work/r.json")" -ge 2 ] || fail "fewer than two levels passed"
# Survival time is the invasion score: it only runs outside transitions, so it is well below 90.
jq -e '.figures.totalTime > 20 and .figures.totalTime < 90' "$work/r.json" >/dev/null || fail "odd survival time"
[ "$(jq '.figures.totalUnicornScore' "$work/r.json")" = 0 ] || fail "unicorns delivered in the invasion game"
echo "arcade_invasion: ok ($(jq -c '{levels: .figures.goalsReached, survived: .figures.totalTime}' "$work/r.json"))"
