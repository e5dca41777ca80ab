#!/usr/bin/env bash
# A run that keeps colouring and saving a page is killed (SIGKILL) at random moments
# (JOY_CRASH_KILLS of them: 20 by default, which keeps CI short in the sanitizer build too;
# `JOY_CRASH_KILLS=200 ctest -R coloring_crash -V` gives the figures of a longer run).
# The painting run says before each file write which content it writes (its CRC-32, asked for
# with --log-save-checksums). After every kill:
# - the saved work is exactly 1024 x 768 x 4 bytes and the icon a PNG of 400 x 300;
# - each file holds the content of the last write announced for it, or of the one before when
#   the kill cut the last one short: never half of a write, never anything else;
# - the next start opens the saved work without a warning, its canvas holds exactly the file's
#   content, it leaves the work as it was and the icon in step with it, and no temporary file
#   is left in the save folder;
# - the page's journal agrees with the work: it continues (cut back only by the steps of the
#   save whose work the kill kept from the disk), and played from the blank page it gives the saved
#   work bit for bit (the undo history is rebuilt from it).
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
kills=${JOY_CRASH_KILLS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "coloring_crash: kill $kill: $*"; exit 1; }

save="$work/save"
page="$save/pages/garden/1"
# The CRC-32 sums that the log $1 announces for the file $2, in order.
announced() { { grep -F "TextureUtil: writing $2 (CRC-32 " "$1" || true; } | sed 's/.*(CRC-32 \([0-9a-f]\{8\}\))$/\1/'; }
# Whether $3 is the last or the one before the last of the sums $1 (earlier content) and $2.
one_of_last_two() {
  local -a all
  mapfile -t all < <(printf '%s\n' $1 $2)
  local n=${#all[@]}
  [ "$n" -ge 1 ] && [ "${all[n - 1]}" = "$3" ] && return 0
  [ "$n" -ge 2 ] && [ "${all[n - 2]}" = "$3" ] && return 0
  return 1
}

RANDOM=11
work_before="" icon_before=""
cut_short=0 after_write=0 writes=0 icons_made_again=0 no_file_yet=0 journal_cut=0 replays_checked=0 ahead=0
for kill in $(seq "$kills"); do
  "$bin" --headless --page garden --autoplay --seconds 600 --seed "$kill" --save-dir "$save" --log-save-checksums \
      >/dev/null 2>"$work/run.log" &
  pid=$!
  # Once the page is open (however long the start takes on this machine), 0 to 2.5 s: from
  # before the first stroke to a handful of saves into the run.
  for _ in $(seq 1500); do
    grep -q 'SceneManager: loaded "Coloring2.0"' "$work/run.log" && break
    kill -0 "$pid" 2>/dev/null || fail "the run ended by itself"
    sleep 0.02
  done
  ms=$((RANDOM % 2500))
  sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || fail "the run ended by itself"
  wait "$pid" 2>/dev/null || true

  raw_sums=$(announced "$work/run.log" "$page/changes.raw")
  icon_sums=$(announced "$work/run.log" "$page/icon.png")
  writes=$((writes + $(printf '%s' "$raw_sums" | grep -c . || true)))
  if [ ! -f "$page/changes.raw" ]; then
    [ -z "$work_before" ] || fail "the saved work is gone"
    no_file_yet=$((no_file_yet + 1))
    continue  # killed before the first save finished
  fi
  [ "$(stat -c %s "$page/changes.raw")" = 3145728 ] || fail "saved work of $(stat -c %s "$page/changes.raw") bytes"
  sum=$("$probe" --crc32 "$page/changes.raw")
  one_of_last_two "$work_before" "$raw_sums" "$sum" ||
      fail "the saved work ($sum) is none of the last two writes (${work_before:-none} then $(echo $raw_sums))"
  if [ "$sum" = "$(printf '%s\n' $work_before $raw_sums | tail -1)" ]; then
    after_write=$((after_write + 1))
  else
    cut_short=$((cut_short + 1))
  fi
  if [ -f "$page/icon.png" ]; then
    size=$("$probe" "$page/icon.png" | head -1) || fail "the icon is no readable PNG"
    [ "$size" = "400 300" ] || fail "icon of $size"
    icon=$("$probe" --crc32 "$page/icon.png")
    one_of_last_two "$icon_before" "$icon_sums" "$icon" || fail "the icon ($icon) is none of the last two writes"
  fi

  cp "$page/changes.raw" "$work/last.raw"
  "$bin" --headless --page garden --frames 3 --save-dir "$save" --report "$work/r.json" --log-save-checksums \
      >/dev/null 2>"$work/next.log" || fail "the next start failed"
  [ "$(jq -r '.figures.pageStart' "$work/r.json")" = "saved work" ] || fail "the next start did not open the saved work"
  [ "$(jq '.warnings + .errors | length' "$work/r.json")" = 0 ] || { cat "$work/r.json"; fail "problems at the next start"; }
  [ "$(jq -r '.figures.pageStartChecksum' "$work/r.json")" = "$sum" ] ||
      fail "the reopened page is not the saved work ($(jq -r '.figures.pageStartChecksum' "$work/r.json"), not $sum)"
  cmp -s "$page/changes.raw" "$work/last.raw" || fail "opening the page changed its saved work"
  [ "$(jq -r '.figures.journalStart' "$work/r.json")" = continued ] ||
      fail "the journal did not continue: $(jq -r '.figures.journalStart' "$work/r.json")"
  # Ahead only when a kill fell inside a save: after its journal, before its work was whole (a
  # save carries every step since the writer's last one, so a slow writer's may hold more than
  # one). The opening cuts the journal back as it reads it and leaves the file to the next
  # save, so a run killed before its first save finds it ahead as the kill before left it.
  cut=$(jq -r '.figures.journalStepsCut' "$work/r.json")
  if [ "$cut" -gt 0 ]; then
    last=$({ grep -F -e "TextureUtil: writing $page/changes.journal" \
        -e "TextureUtil: writing $page/changes.raw" "$work/run.log" || true; } | tail -1)
    case "$last" in
      "") [ "$ahead" = 1 ] || fail "the journal was $cut steps ahead, and no save since it agreed" ;;
      *changes.journal*) ;;
      *) [ "$sum" != "$(printf '%s\n' $raw_sums | tail -1)" ] ||
          fail "the journal was $cut steps ahead of a work whose save had ended" ;;
    esac
    journal_cut=$((journal_cut + 1))
    ahead=1
  else
    ahead=0
  fi
  if [ "$(jq -r '.figures.journalSteps' "$work/r.json")" != 0 ]; then
    [ "$(jq -r '.figures.journalReplayMatchesWork' "$work/r.json")" = 1 ] ||
        fail "the journal does not play to the saved work"
    replays_checked=$((replays_checked + 1))
  fi
  [ -n "$(announced "$work/next.log" "$page/icon.png")" ] && icons_made_again=$((icons_made_again + 1))
  [ "$page/icon.png" -nt "$page/changes.raw" ] || [ ! "$page/changes.raw" -nt "$page/icon.png" ] ||
      fail "the icon is older than the work after the next start"
  leftovers=$(find "$save" -name '*.tmp-*' | wc -l)
  [ "$leftovers" = 0 ] || fail "$leftovers temporary files left in the save folder"
  work_before=$sum
  icon_before=$("$probe" --crc32 "$page/icon.png")
done
echo "coloring_crash: ok ($kills kills, $writes saves announced: the work held the last write $after_write times," \
  "the one before $cut_short times (a write cut short), no work yet $no_file_yet times; the next start made the icon" \
  "again $icons_made_again times; the journal played to the work $replays_checked times and was ahead" \
  "$journal_cut times)"
