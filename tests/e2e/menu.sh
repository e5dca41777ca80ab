#!/usr/bin/env bash
# The menu through the real binary, driven where a child's (or a grown-up's) finger goes:
# choose Tavro, start the catching game at "Fast", come home and see the menu slide in; the
# one-time celebration of the earned baby sister; the parental gate held open from its corner
# button, a wrong answer (nothing opens) and the right one (the address of settings.json opens,
# once), three wrong answers (the gate rests a minute, held open again or not), a refused
# address; the coloring book's button opening the page picker. Screenshots of the menu at rest, the speed options, the character panel, the
# celebration and the gate are kept in $JOY_SHOT_DIR when it is set.
set -euo pipefail
bin=${JOYBURROW:?}
data=${JOY_DATA_DIR:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${JOY_SHOT_DIR:-$work}
fail() { echo "menu: $1"; jq '.figures, .errors' "$2"; exit 1; }
no_errors() { [ "$(jq '.errors | length' "$1")" = 0 ] || fail "errors were logged" "$1"; }

# 1. Tavro, the catching game at Fast, then home from the pause panel.
cat >"$work/play.txt" <<SCRIPT
1.0 screenshot $shots/menu_rest.png
1.2 press CharacterButton
3.4 screenshot $shots/menu_characters.png
3.5 press TavroChoice
5.5 press PlayButton
6.2 screenshot $shots/menu_speed.png
6.3 press CatchFastButton
15 press PauseButton
16 press PauseHomeButton
SCRIPT
"$bin" --headless --seed 2 --seconds 20 --save-dir "$work/save1" --script "$work/play.txt" \
  --report "$work/play.json" 2>"$work/log1"
r="$work/play.json"
no_errors "$r"
[ "$(jq -r '.figures.selectedCharacter' "$r")" = Tavro ] || fail "Tavro was not chosen" "$r"
[ "$(jq -r '.figures.characterInPlay' "$r")" = Tavro ] || fail "the game did not play Tavro" "$r"
[ "$(jq '.figures.gameSceneLoads' "$r")" = 1 ] || fail "no game was started" "$r"
[ "$(jq '.figures.menuSlideIns' "$r")" = 1 ] || fail "the menu did not slide in on the way home" "$r"
[ "$(jq -r '.scene' "$r")" = MainMenu ] || fail "the run did not end in the menu" "$r"
jq -e '.HighScore_Fast and .Difficulty.i == 0' "$work/save1/prefs.json" >/dev/null ||
  fail "the Fast preset's high score or the catching kind is not stored" "$r"
jq -e '[.sounds[].clip] | index("ButtonTap") and index("Music_MainMenu") and index("Tavro_Noice_1", "Tavro_Noice_2")' \
  "$r" >/dev/null || fail "a button, the menu music or Tavro's cheer was not heard" "$r"

# 2. The earned baby sister is celebrated at the first launch only.
mkdir -p "$work/save2"
echo '{"BabySisTrigger": {"i": 1}}' >"$work/save2/prefs.json"
for launch in 1 2; do
  "$bin" --headless --seconds 2.6 --save-dir "$work/save2" --report "$work/sis$launch.json" \
    --screenshot 2.5:"$shots/menu_celebration_$launch.png" 2>"$work/log_sis$launch"
  no_errors "$work/sis$launch.json"
done
[ "$(jq '.figures.celebrationsShown // 0' "$work/sis1.json")" = 1 ] || fail "no celebration at the first launch" "$work/sis1.json"
[ "$(jq '.figures.celebrationsShown // 0' "$work/sis2.json")" = 0 ] || fail "the celebration came again" "$work/sis2.json"
jq -e '[.sounds[].clip] | index("Voice_BabySister")' "$work/sis1.json" >/dev/null ||
  fail "the celebration was not spoken" "$work/sis1.json"

# 3. The parental gate: held open from the corner (window pixels of 1280 x 720, origin at the
# bottom left). A seeded run asks the same question every time: the first run reads it. The go
# button is there from the start; a wrong answer counts, the right one opens the address once.
hold='0.5 down 1 1220 660
2.8 up 1 1220 660'
printf '%s\n3.4 screenshot %s\n' "$hold" "$shots/menu_gate.png" >"$work/gate1.txt"
"$bin" --headless --seed 7 --seconds 3.5 --save-dir "$work/save3" --script "$work/gate1.txt" \
  --report "$work/gate1.json" 2>"$work/log_gate1"
g="$work/gate1.json"
no_errors "$g"
[ "$(jq '.figures.gateShown' "$g")" = 1 ] || fail "the held button did not open the gate" "$g"
read -r a op b eq <<<"$(jq -r '.figures.gateQuestion' "$g")"
[ "$eq" = "=" ] && [ "$op" = x ] || fail "odd question" "$g"
answer=$((a * b))
[ "${#answer}" = 3 ] || fail "the answer $answer is not three digits" "$g"
wrong=$((answer + 1))
{
  echo "$hold"
  echo "3.4 press GateGo"  # nothing typed: no answer
  for ((i = 0; i < ${#wrong}; i++)); do echo "3.$((5 + i)) press GateKey${wrong:i:1}"; done
  echo "3.9 press GateGo"
  echo "4.0 screenshot $shots/menu_gate_wrong.png"
  for ((i = 0; i < ${#answer}; i++)); do echo "4.$((3 + i)) press GateKey${answer:i:1}"; done
  echo "4.8 press GateGo"
  echo "5.0 screenshot $shots/menu_gate_open.png"
  # The right answer opens the parents' corner; the channel is one of its two choices.
  echo "6.4 screenshot $shots/menu_parents_corner.png"
  echo "6.5 press ChannelChoice"
} >"$work/gate2.txt"
"$bin" --headless --seed 7 --seconds 7 --save-dir "$work/save3" --script "$work/gate2.txt" \
  --report "$work/gate2.json" 2>"$work/log_gate2"
g="$work/gate2.json"
no_errors "$g"
url=$(jq -r '.channelUrl' "$data/settings.json")
[ "$(jq -r '.scene' "$g")" = ParentsCorner ] && [ "$(jq '.figures.parentsCornerShown' "$g")" = 1 ] ||
  fail "the right answer did not open the parents' corner" "$g"
[ "$(jq -c '.figures.urlsOpened' "$g")" = "[\"$url\"]" ] || fail "expected exactly $url to open" "$g"
[ "$(jq '.figures.gateWrongAnswers' "$g")" = 1 ] || fail "one wrong answer expected" "$g"

# Three wrong answers rest the gate for a minute: closing and holding it open again shows the
# rest, nothing opens, and after the minute the pad is back.
{
  echo "$hold"
  t=34  # tenths of a second
  for try in 1 2 3; do
    for ((i = 0; i < ${#wrong}; i++)); do echo "$((t / 10)).$((t % 10)) press GateKey${wrong:i:1}"; t=$((t + 1)); done
    echo "$((t / 10)).$((t % 10)) press GateGo"; t=$((t + 2))
  done
  echo "5.5 screenshot $shots/menu_gate_rest.png"
  echo "6.0 press GateClose"
  echo "7.0 down 1 1220 660"
  echo "9.3 up 1 1220 660"
  echo "35 screenshot $shots/menu_gate_resting.png"
  echo "66 screenshot $shots/menu_gate_back.png"
} >"$work/gate3.txt"
"$bin" --headless --seed 7 --seconds 66.5 --save-dir "$work/save3" --script "$work/gate3.txt" \
  --report "$work/gate3.json" 2>"$work/log_gate3"
g="$work/gate3.json"
no_errors "$g"
[ "$(jq '.figures.gateRests' "$g")" = 1 ] && [ "$(jq '.figures.gateShown' "$g")" = 2 ] ||
  fail "three wrong answers should rest the gate, shown twice" "$g"
[ "$(jq -c '.figures.urlsOpened' "$g")" = "[]" ] || fail "a resting gate opened something" "$g"
# In the rest the moon is where the keys were; after the minute the keys are back.
[ "$("$probe" "$shots/menu_gate_resting.png" 640 360 | tail -1)" = "$("$probe" "$shots/menu_gate_rest.png" 640 360 | tail -1)" ] ||
  fail "the held-open gate does not show the rest" "$g"
[ "$("$probe" "$shots/menu_gate_back.png" 400 352 | tail -1)" = "$("$probe" "$shots/menu_gate.png" 400 352 | tail -1)" ] ||
  fail "the keys are not back after the minute" "$g"

# A channel address with user info before the host is refused when the settings load: the
# line names the file, and the right answer opens nothing.
cp -r "$data" "$work/data_at"
jq '.channelUrl = "https://channel.example@elsewhere.example/"' "$data/settings.json" >"$work/data_at/settings.json"
"$bin" --headless --seed 7 --seconds 7 --data-dir "$work/data_at" --save-dir "$work/save5" \
  --script "$work/gate2.txt" --report "$work/gate4.json" 2>"$work/log_gate4"
g="$work/gate4.json"
jq -e --arg l "MenuSettings: channelUrl in $work/data_at/settings.json is refused (an address with user info before the host https://channel.example@elsewhere.example/); the channel link stays closed" \
  '.warnings | index($l) != null' "$g" >/dev/null || fail "no line for the refused address" "$g"
[ "$(jq -c '.figures.urlsOpened' "$g")" = "[]" ] || fail "the refused address was opened" "$g"
# 4. The coloring book's button: the menu slides away and the page picker opens.
cat >"$work/coloring.txt" <<SCRIPT
1.2 press ColoringBookButton
4.0 screenshot $shots/menu_picker.png
SCRIPT
"$bin" --headless --seconds 4.5 --save-dir "$work/save4" --script "$work/coloring.txt" \
  --report "$work/coloring.json" 2>"$work/log4"
c="$work/coloring.json"
no_errors "$c"
[ "$(jq -r '.scene' "$c")" = PagePicker ] || fail "the coloring book's button did not open the page picker" "$c"
[ "$(jq '.figures.pagePickerButtons' "$c")" = 9 ] || fail "the picker does not show nine pages" "$c"

for s in rest characters speed celebration_1 gate gate_wrong gate_open gate_rest gate_resting gate_back picker; do
  [ -s "$shots/menu_$s.png" ] || fail "screenshot $s missing" "$g"
done
echo "menu: ok (gate asked \"$a $op $b =\")"
