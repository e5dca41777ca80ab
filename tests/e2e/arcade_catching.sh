#!/usr/bin/env bash
# The catching game played by the autoplay bot through real touches: four minutes reach at
# least three goals and deliver at least ten unicorns, with nothing logged as an error.
# Screenshots of the opening, a transition, a delivery and mid-level are kept in
# $JOY_SHOT_DIR when it is set.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${JOY_SHOT_DIR:-$work}

"$bin" --headless --scene 1 --seed 1 --autoplay --seconds 240 --save-dir "$work/save" \
  --report "$work/r.json" \
  --screenshot 2:"$shots/catching_opening.png" \
  --screenshot 21.5:"$shots/catching_transition.png" \
  --screenshot 26.5:"$shots/catching_delivery.png" \
  --screenshot 40:"$shots/catching_midlevel.png" 2>"$work/log"

fail() { echo "arcade_catching: $1"; jq '.figures, .errors' "$work/r.json"; exit 1; }
[ "$(jq '.errors | length' "$work/r.json")" = 0 ] || fail "errors were logged"
[ "$(jq '.figures.goalsReached' "$work/r.json")" -ge 3 ] || fail "fewer than three goals"
[ "$(jq '.figures.totalUnicornScore' "$work/r.json")" -ge 10 ] || fail "fewer than ten unicorns delivered"
# A lost game is replayed by the bot: one scene load means it never lost.
[ "$(jq '.figures.gameOver' "$work/r.json")" = 0 ] && [ "$(jq '.figures.gameSceneLoads' "$work/r.json")" = 1 ] ||
  fail "the bot lost the game"
# Delivered unicorns are scored with "DropOff"; the character cheers after each delivery.
jq -e '[.sounds[].clip] | index("DropOff")' "$work/r.json" >/dev/null || fail "no delivery sound"
jq -e '[.sounds[].clip | select(startswith("Zimmi_Noice"))] | length > 0' "$work/r.json" >/dev/null || fail "no cheer"
for s in opening transition delivery midlevel; do
  [ -s "$shots/catching_$s.png" ] || fail "screenshot $s missing"
done
echo "arcade_catching: ok ($(jq -c '{goalsReached: .figures.goalsReached, delivered: .figures.totalUnicornScore}' "$work/r.json"))"
