#!/usr/bin/env bash
# Nobody touches the screen in the catching game at "Fast": within a minute the ice creams
# have taken every life, the game ends and the game-over screen comes up. Pressing its replay button (which
# only works while the screen is shown) reloads the scene, which then opens with the short
# replay flight.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${JOY_SHOT_DIR:-$work}

# First the game alone, to see it end.
"$bin" --headless --scene 1 --seed 2 --preset Fast --seconds 60 --save-dir "$work/save1" \
  --report "$work/over.json" --screenshot 59:"$shots/gameover.png" 2>"$work/log1"
fail() { echo "arcade_gameover_replay: $1"; jq '.figures, .errors' "$2"; exit 1; }
[ "$(jq '.figures.gameOver' "$work/over.json")" = 1 ] || fail "no game over" "$work/over.json"
[ "$(jq '.figures.playerLives' "$work/over.json")" = 0 ] || fail "lives left at game over" "$work/over.json"
[ "$(jq '.figures.gameOverHearts' "$work/over.json")" = 0 ] || fail "the game-over panel shows lives kept" "$work/over.json"
[ "$(jq '.errors | length' "$work/over.json")" = 0 ] || fail "errors were logged" "$work/over.json"
jq -e '[.sounds[].clip] | index("GameOver")' "$work/over.json" >/dev/null || fail "no game-over sound" "$work/over.json"
jq -e '[.sounds[].clip] | index("Voice_WellPlayed")' "$work/over.json" >/dev/null || fail "no \"Well played!\"" "$work/over.json"
[ -s "$shots/gameover.png" ] || fail "no screenshot" "$work/over.json"

# Then the same game with a press of replay once the screen is up.
cat >"$work/replay.txt" <<'SCRIPT'
60 press ReplayButton
62.5 screenshot REPLAYSHOT
SCRIPT
sed -i "s|REPLAYSHOT|$shots/replay_opening.png|" "$work/replay.txt"
"$bin" --headless --scene 1 --seed 2 --preset Fast --seconds 63 --save-dir "$work/save2" \
  --script "$work/replay.txt" --report "$work/replay.json" 2>"$work/log2"
r="$work/replay.json"
[ "$(jq '.errors | length' "$r")" = 0 ] || fail "errors were logged" "$r"
[ "$(jq '.figures.gameSceneLoads' "$r")" = 2 ] || fail "replay did not reload the scene" "$r"
[ "$(jq '.figures.replayOpening' "$r")" = 1 ] || fail "the reload did not open as a replay" "$r"
[ "$(jq '.figures.gameOver' "$r")" = 0 ] || fail "the new game is not fresh" "$r"
[ "$(jq '.figures.playerLives' "$r")" = 3 ] || fail "the new game is not fresh" "$r"
# The replay flight plays the trampoline lift-off 1.25 s after the load (the first opening
# waits 3 s longer): within the 3 s after the press there are two of them in all.
[ "$(jq '[.sounds[].clip | select(. == "Liftoff_Tramp")] | length' "$r")" = 2 ] || fail "no replay lift-off" "$r"
echo "arcade_gameover_replay: ok"
