#!/usr/bin/env bash
# The game speaks its own words: the run report's "sounds" holds the goal question's voice
# within a second of the question coming on screen, in the catching game (after a goal, with
# its praise before) and in the invasion game.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "arcade_voices: $1"; jq '.figures, [.sounds[] | select(.clip | startswith("Voice_"))]' "$2"; exit 1; }
heard_in_time() {
  jq -e '.figures.goalVoice as $v | .figures.goalShownSeconds as $t |
    [.sounds[] | select(.clip == $v and .time >= $t - 1 and .time <= $t + 1)] | length == 1' "$1" >/dev/null
}

# Catching, the bot playing: the first goal is reached and the next question asked.
"$bin" --headless --scene 1 --seed 1 --autoplay --seconds 36 --save-dir "$work/s1" \
  --report "$work/catch.json" 2>"$work/log1"
r="$work/catch.json"
[ "$(jq '.errors | length' "$r")" = 0 ] || fail "errors were logged" "$r"
[ "$(jq '.figures.goalsReached' "$r")" -ge 1 ] || fail "no goal reached" "$r"
jq -e '.figures.goalVoice | startswith("Voice_Catch_")' "$r" >/dev/null || fail "no catching question" "$r"
heard_in_time "$r" || fail "the question was not heard within a second" "$r"
jq -e '[.sounds[].clip] | index("Voice_Praise_1")' "$r" >/dev/null || fail "no praise at the goal" "$r"
[ "$(jq '[.sounds[] | select(.clip | startswith("Voice_Catch_"))] | length' "$r")" = 2 ] ||
  fail "not one question a level" "$r"

# The invasion: the first level's 10 s.
"$bin" --headless --scene 4 --seed 1 --seconds 6 --save-dir "$work/s2" --report "$work/inv.json" 2>"$work/log2"
r="$work/inv.json"
[ "$(jq -r '.figures.goalVoice' "$r")" = Voice_Avoid_10 ] || fail "no invasion question" "$r"
heard_in_time "$r" || fail "the invasion question was not heard within a second" "$r"
echo "arcade_voices: ok"
