#!/usr/bin/env bash
# A damaged data folder or save folder at start: the game still starts and plays, logs a line
# that names the trouble, keeps what was saved before, and never crashes. A data folder that
# cannot be used at all ends the run with exit code 1 and the reason.
set -euo pipefail
bin=${JOYBURROW:?}
data=${JOY_DATA_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

saved='{"HighScore_Regular": {"f": 4200.0}, "BabyUnlocked": {"i": 1}}'
failures=0 cases=0
fail() {
  echo "FAIL $case: $*"
  [ -f "$work/out" ] && tail -5 "$work/out"
  failures=$((failures + 1))
}

# A fresh copy of the data folder and a save folder holding an earlier run's preferences.
fresh() {
  rm -rf "$work/d" "$work/s" "$work/r.json" "$work/out"
  cp -r "$data" "$work/d"
  mkdir -p "$work/s"
  printf '%s\n' "$saved" >"$work/s/prefs.json"
}

# Runs the catching game for 3 s with the bot: $1 the exit code expected, $2 a line the report
# must hold (as errors or warnings), exactly or, ending in '*', as a prefix (none when empty).
play() {
  local expect=$1 line=$2 rc=0
  timeout 120 "$bin" --headless --scene 1 --seed 1 --autoplay --seconds 3 --data-dir "$work/d" \
    --save-dir "$work/s" --report "$work/r.json" </dev/null >"$work/out" 2>&1 || rc=$?
  [ "$rc" = "$expect" ] || { fail "exit code $rc, expected $expect"; return; }
  [ -s "$work/r.json" ] || { fail "no report"; return; }
  if [ -z "$line" ]; then
    return
  elif [[ "$line" == *'*' ]]; then
    jq -e --arg p "${line%\*}" '[.errors[], .warnings[]] | any(startswith($p))' "$work/r.json" >/dev/null ||
      fail "no line starting \"${line%\*}\"; report: $(jq -c '[.errors, .warnings]' "$work/r.json")"
  else
    jq -e --arg l "$line" '[.errors[], .warnings[]] | index($l) != null' "$work/r.json" >/dev/null ||
      fail "no line \"$line\"; report: $(jq -c '[.errors, .warnings]' "$work/r.json")"
  fi
}

# The preferences saved before are still there ($1: the file to read them from).
kept() {
  local file=${1:-$work/s/prefs.json}
  [ "$(jq '.HighScore_Regular.f' "$file" 2>/dev/null)" = 4200 ] &&
    [ "$(jq '.BabyUnlocked.i' "$file" 2>/dev/null)" = 1 ] || fail "the saved preferences were lost: $(cat "$file" 2>&1)"
}

# Cuts every picture of the data folder to its first 100 bytes.
cut_every_picture() {
  local png
  while IFS= read -r -d '' png; do head -c 100 "$png" >"$png.cut" && mv "$png.cut" "$png"; done \
    < <(find "$work/d/art" -name '*.png' -print0)
}

# A damaged prefs.json was set aside under a name of its own and a new one written; a folder
# set aside keeps what it held.
# The Ogg Vorbis headers of sound $1 without a sound after them (into $2): the pages before
# the third, which is the first with sound on it.
headers_only() {
  head -c "$(grep -obUa OggS "$1" | sed -n 3p | cut -d: -f1)" "$1" >"$2"
}
set_aside() {
  local aside
  aside=$(find "$work/s" -maxdepth 1 -name 'prefs.json.corrupt-*' | head -1)
  [ -n "$aside" ] || fail "nothing was set aside"
  [ -f "$work/s/prefs.json" ] || fail "no new prefs.json"
  [ ! -d "$aside" ] || kept "$aside/inside"
}

# Stands in for the temporary file of a run killed while saving: its process is gone.
stale_temporary() {
  sh -c 'exit 0' & dead=$!
  wait "$dead" || true
  head -c 5000 /dev/zero >"$work/s/prefs.json.tmp-$dead-0"
}

# Trims the blanks around $1.
trim() { local v=$1; v=${v#"${v%%[![:space:]]*}"}; printf '%s' "${v%"${v##*[![:space:]]}"}"; }

# One case a row: name | damage done to a fresh copy ($d the data folder, $s the save folder,
# $data the undamaged data folder) | exit code | the line the report holds (exactly, or as a
# prefix when it ends in '*'; none when empty) | the checks afterwards. The damage, the line and
# the checks are expanded when the row runs.
d=$work/d s=$work/s
while IFS='|' read -r case damage expect line checks; do
  [ -z "$case" ] || [[ "$case" == '#'* ]] && continue
  case=$(trim "$case") expect=$(trim "$expect") line=$(trim "$line")
  eval "line=\"$line\""
  fresh
  cases=$((cases + 1))
  eval "$damage"
  play "$expect" "$line"
  eval "$checks"
done <<'CASES'
# --- the data folder
missing sound          | rm $d/sounds/Catch.ogg                                 | 0 | Audio: cannot load clip sounds/Catch.ogg (no such file) | kept
truncated sound        | head -c 30 $data/sounds/Catch.ogg >$d/sounds/Catch.ogg | 0 | Audio: cannot load clip sounds/Catch.ogg (* | kept
sound without data     | headers_only $data/sounds/Music_GamePlay.ogg $d/sounds/Music_GamePlay.ogg | 0 | Audio: empty sound data (sounds/Music_GamePlay.ogg) | kept
sound file is a folder | rm $d/sounds/Boing.ogg; mkdir $d/sounds/Boing.ogg       | 0 | Audio: cannot load clip sounds/Boing.ogg (not a regular file) | kept
no fonts               | rm $d/fonts/*.ttf                                      | 0 | Font: cannot load $d/fonts/Comfortaa-Regular.ttf (no such file) | kept
truncated bold font    | head -c 1000 $data/fonts/Comfortaa-Bold.ttf >$d/fonts/Comfortaa-Bold.ttf | 0 | Font: cannot load $d/fonts/Comfortaa-Bold.ttf | kept
missing picture        | rm $d/art/backgrounds/ForegroundClouds.png             | 0 | Resources: missing art/backgrounds/ForegroundClouds.png | kept
every picture truncated | cut_every_picture                                     | 0 | PNG: corrupt or truncated data (ForegroundClouds.png) | kept
no data folder         | rm -rf $d                                              | 1 | joyburrow: the data folder $d cannot be used (no such folder) | kept
# --- the save folder
folder in place of prefs.json | rm $s/prefs.json; mkdir $s/prefs.json; printf '%s\n' "$saved" >$s/prefs.json/inside | 0 | PlayerPrefs: prefs.json is unreadable (not a regular file); kept as prefs.json.corrupt-* | set_aside
FIFO in place of prefs.json | rm $s/prefs.json; mkfifo $s/prefs.json           | 0 | PlayerPrefs: prefs.json is unreadable (not a regular file); kept as prefs.json.corrupt-* | set_aside
temporary file of a killed run | stale_temporary                               | 0 | | [ ! -e $s/prefs.json.tmp-$dead-0 ] || fail "the stale temporary file is still there"; kept
CASES

# A data folder whose name holds a byte that is not UTF-8 (0xFF), with its fonts gone: the
# line naming the font carries the byte; the run still ends well and its report holds the line
# with the byte escaped.
case="data folder name not UTF-8"
cases=$((cases + 1))
fresh
odd=$work/$'d-\xff'
mv "$work/d" "$odd"
rm "$odd"/fonts/*.ttf
rc=0
timeout 120 "$bin" --headless --scene 1 --seed 1 --autoplay --seconds 3 --data-dir "$odd" \
  --save-dir "$work/s" --report "$work/r.json" </dev/null >"$work/out" 2>&1 || rc=$?
if [ "$rc" != 0 ] || [ ! -s "$work/r.json" ]; then
  fail "exit code $rc, report $(wc -c <"$work/r.json" 2>/dev/null || echo missing)"
else
  jq -e --arg l "Font: cannot load $work/d-\\xFF/fonts/Comfortaa-Regular.ttf (no such file)" \
    '.warnings + .errors | index($l) != null' "$work/r.json" >/dev/null ||
    fail "no escaped line; report: $(jq -c '[.errors, .warnings]' "$work/r.json")"
  kept
fi
rm -rf "$odd"

# A read-only and a full save folder need a file system of their own: a small tmpfs in a
# private mount namespace, where the machine allows one.
in_namespace() {
  if [ "$(id -u)" = 0 ]; then unshare --mount "$@"; else unshare --map-root-user --mount "$@"; fi
}
if command -v unshare >/dev/null && mkdir -p "$work/probe" &&
   in_namespace sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' _ "$work/probe" 2>/dev/null; then
  for case in "read-only save folder" "full save folder"; do
    fresh
    mode=ro
    [ "$case" = "full save folder" ] && mode=full
    # Mount over the save folder, put the earlier preferences there, damage it, play, then copy
    # out what is left (the mount ends with the namespace).
    in_namespace bash -c '
      set -e
      s=$1 mode=$2 saved=$3 after=$4; shift 4
      mount -t tmpfs -o size=64k tmpfs "$s"
      printf "%s\n" "$saved" >"$s/prefs.json"
      if [ "$mode" = ro ]; then mount -o remount,ro "$s"; else cat /dev/zero >"$s/filler" 2>/dev/null || true; fi
      rc=0; "$@" || rc=$?
      cp "$s/prefs.json" "$after/prefs.json"; ls -A "$s" >"$after/listing"
      exit $rc' _ "$work/s" "$mode" "$saved" "$work" \
      "$bin" --headless --scene 1 --seed 1 --autoplay --seconds 3 --data-dir "$work/d" --save-dir "$work/s" \
      --report "$work/r.json" >"$work/out" 2>&1 || fail "exit code $?"
    reason="Read-only file system"
    [ $mode = full ] && reason="No space left on device"
    jq -e --arg l "WriteFileAtomic: could not write $work/s/prefs.json: $reason" '.errors | index($l) != null' \
      "$work/r.json" >/dev/null || fail "no line for the failed save; errors: $(jq -c .errors "$work/r.json")"
    kept "$work/prefs.json"
    grep -q 'tmp-' "$work/listing" && fail "a temporary file was left: $(cat "$work/listing")"
  done
else
  echo "bad_input_at_the_door: no tmpfs can be mounted here; the read-only and full save folders are not tried"
fi

[ "$failures" = 0 ] || { echo "bad_input_at_the_door: $failures failed"; exit 1; }
echo "bad_input_at_the_door: ok ($cases cases from the table)"
