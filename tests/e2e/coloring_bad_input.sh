#!/usr/bin/env bash
# The coloring book with a damaged data folder or save folder: every run starts and paints,
# logs a line that names the trouble, never crashes, and leaves the work saved before as it
# was (a damaged saved file is set aside whole, never overwritten).
set -euo pipefail
bin=${JOYBURROW:?}
data=${JOY_DATA_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0 cases=0
fail() {
  echo "FAIL $case: $*"
  [ -f "$work/out" ] && tail -5 "$work/out"
  failures=$((failures + 1))
}

# Saved work made by real painting runs: the garden (1024 x 768, painted again by most cases)
# and the castle (768 x 1024, only ever shown on its picker button).
seed=$work/seed
for page in garden castle; do
  "$bin" --headless --page "$page" --autoplay --seconds 3 --seed 2 --save-dir "$seed" \
      >"$work/out" 2>&1 || { cat "$work/out"; echo "coloring_bad_input: the seed run failed"; exit 1; }
done
for f in garden/1/changes.raw garden/1/icon.png castle/1/changes.raw castle/1/icon.png; do
  [ -s "$seed/pages/$f" ] || { echo "coloring_bad_input: the seed run saved no $f"; exit 1; }
done
garden=pages/garden/1 castle=pages/castle/1

# A fresh copy of the data folder and of the saved work.
fresh() {
  rm -rf "$work/d" "$work/s" "$work/r.json" "$work/out"
  cp -r "$data" "$work/d"
  cp -r "$seed" "$work/s"
}

# Cuts file $1 to its first $2 bytes.
cut_to() { head -c "$2" "$1" >"$1.cut" && mv "$1.cut" "$1"; }

# Runs 3 s of the scene given ($1: "--page NAME" or "--scene NAME", with the painting bot on a
# page) and checks that it ended well and that the report holds the line $2, exactly or, ending
# in '*', as a prefix.
run() {
  local scene=$1 line=$2 rc=0 extra=()
  [[ "$scene" == --page* ]] && extra=(--autoplay --seed 3)
  # shellcheck disable=SC2086
  timeout 120 "$bin" --headless $scene "${extra[@]}" --seconds 3 --data-dir "$work/d" --save-dir "$work/s" \
      --report "$work/r.json" </dev/null >"$work/out" 2>&1 || rc=$?
  [ "$rc" = 0 ] || { fail "exit code $rc"; return; }
  [ -s "$work/r.json" ] || { fail "no report"; return; }
  reported "$line"
}

reported() {
  local line=$1
  if [[ "$line" == *'*' ]]; then
    jq -e --arg p "${line%\*}" '[.errors[], .warnings[]] | any(startswith($p))' "$work/r.json" >/dev/null ||
      fail "no line starting \"${line%\*}\"; report: $(jq -c '[.errors, .warnings]' "$work/r.json")"
  else
    jq -e --arg l "$line" '[.errors[], .warnings[]] | index($l) != null' "$work/r.json" >/dev/null ||
      fail "no line \"$line\"; report: $(jq -c '[.errors, .warnings]' "$work/r.json")"
  fi
}

# The files named (below pages/) are byte for byte those saved before ($1: the folder to look in).
same() {
  local folder=$1 f
  shift
  for f in "$@"; do cmp -s "$seed/$f" "$folder/$f" || fail "$f is not as it was saved"; done
}

# The garden's saved work is whole: the exact length of its page.
whole() {
  [ "$(stat -c %s "$work/s/$garden/changes.raw" 2>/dev/null)" = 3145728 ] ||
    fail "the garden's saved work is not 1024 x 768 x 4 bytes"
}

# The garden's saved work is left as it was; so is the castle's.
garden_kept() { same "$work/s" "$garden/changes.raw" "$garden/icon.png"; }
castle_kept() { same "$work/s" "$castle/changes.raw" "$castle/icon.png"; }

# The report's errors hold exactly one line starting with $1.
once() {
  [ "$(jq --arg p "$1" '[.errors[] | select(startswith($p))] | length' "$work/r.json")" = 1 ] ||
    fail "\"$1\" should be logged once"
}

# The folder $1 that stood in place of a file still holds what was put in it.
inside_kept() { [ "$(cat "$1/inside" 2>/dev/null)" = keep ] || fail "the content of ${1##*/}/ was lost"; }

# Damaged content is no reason to put the child's work away: nothing was set aside for $1.
not_set_aside() { [ -z "$(ls "$1".corrupt* 2>/dev/null)" ] || fail "${1##*/} was set aside"; }
# The run opened the page's saved work.
opened_saved_work() { [ "$(jq -r '.figures.pageStart' "$work/r.json")" = "saved work" ] || fail "the saved work was not opened"; }

# The file $1 was set aside whole as $1.corrupt, holding what the command $2 gives.
set_aside() { cmp -s <(eval "$2") "$1.corrupt" || fail "${1##*/} was not set aside whole"; }

# Puts a picture 1 pixel wide and 8192 tall (the largest a picture may be) in place of $1.
far_taller_than_wide() {
  printf '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="8192"><rect width="1" height="8192"/></svg>' |
    rsvg-convert >"$1"
}

# Trims the blanks around $1.
trim() { local v=$1; v=${v#"${v%%[![:space:]]*}"}; printf '%s' "${v%"${v##*[![:space:]]}"}"; }

# One case a row: name | damage done to a fresh copy ($d the data folder, $s the save folder)
# | what runs | the line the report holds (exactly, or as a prefix when it ends in '*') | the
# checks afterwards. The damage, the line and the checks are expanded when the row runs.
d=$work/d s=$work/s
while IFS='|' read -r case damage scene line checks; do
  [ -z "$case" ] || [[ "$case" == '#'* ]] && continue
  case=$(trim "$case") scene=$(trim "$scene") line=$(trim "$line")
  eval "line=\"$line\""
  fresh
  cases=$((cases + 1))
  eval "$damage"
  run "$scene" "$line"
  eval "$checks"
done <<'CASES'
# --- the data folder
missing region map     | rm $d/pages/garden.regions.png      | --page garden    | Page: pages/garden.regions.png is missing from the data folder | whole; castle_kept
truncated region map   | cut_to $d/pages/garden.regions.png 300 | --page garden | PNG: corrupt or truncated data (pages/garden.regions.png)     | whole; castle_kept
missing outline        | rm $d/pages/garden.outline.png      | --page garden    | Page: pages/garden.outline.png is missing from the data folder | whole; castle_kept
truncated outline      | cut_to $d/pages/garden.outline.png 200 | --page garden | PNG: corrupt or truncated data (pages/garden.outline.png)     | whole; castle_kept
truncated start picture | cut_to $d/pages/garden.start.png 100 | --page garden  | PNG: corrupt or truncated data (pages/garden.start.png)       | whole; castle_kept
every picture of the page missing | rm $d/pages/garden.*.png | --page garden  | Page: pages/garden has no images; its saved work is left as it is | once "all textures are null"; garden_kept; castle_kept
region map far taller than wide | far_taller_than_wide $d/pages/garden.regions.png | --page garden | Page: pages/garden.regions.png is 1 x 8192, not the page's 1024 x 768; the page is painted without its areas | opened_saved_work; not_set_aside $s/$garden/changes.raw; whole; castle_kept
missing page icon      | rm $d/pages/pets.icon.png           | --scene PagePicker | Page: pages/pets.icon.png is missing from the data folder    | garden_kept; castle_kept
truncated page icon    | cut_to $d/pages/space.icon.png 50   | --scene PagePicker | PNG: corrupt or truncated data (pages/space.icon.png)        | garden_kept; castle_kept
missing default brush  | rm $d/brushes/crayon.json           | --page garden    | Brushes: the brush crayon is missing; the set starts with eraser | whole; castle_kept
truncated brush        | cut_to $d/brushes/marker.json 40    | --page garden    | Brushes: marker.json: not valid JSON (*                        | whole; castle_kept
brush of a tiny spacing | sed -i 's/"value": 4}/"value": 1e-30}/' $d/brushes/crayon.json | --page garden | Brushes: crayon.json: the spacing 1e-30 of node \"spacing\" is below the least of 0.5 (pixels between stamps); the brush is left out | whole; castle_kept
brush texture outside the data folder | sed -i 's,art/coloring/Brush_PatternDab.png,../../../../etc/shadow,' $d/brushes/pattern.json | --page garden | Brushes: pattern.json: texture file \"../../../../etc/shadow\" of material \"tile\" is a path that leaves the data folder; the brush is left out | whole; castle_kept
brush texture by an absolute path | sed -i 's,art/coloring/Brush_SoftDab.png,/etc/passwd,' $d/brushes/paint.json | --page garden | Brushes: paint.json: texture file \"/etc/passwd\" of material \"soft\" is an absolute path, outside the data folder; the brush is left out | whole; castle_kept
no brush folder        | rm -r $d/brushes                    | --page garden    | Brushes: the folder brushes cannot be read                     | same $s $garden/changes.raw; castle_kept
truncated sound        | cut_to $d/sounds/PaletteClick.ogg 30 | --page garden   | Audio: cannot load clip sounds/PaletteClick.ogg (*             | whole; castle_kept
missing settings file  | rm $d/settings.json                 | --scene 0        | MenuSettings: cannot read $d/settings.json (no such file); the channel link stays closed | garden_kept; castle_kept
truncated settings file | cut_to $d/settings.json 30         | --scene 0        | MenuSettings: $d/settings.json is not a JSON object; the defaults hold | garden_kept; castle_kept
# --- the save folder
truncated saved work   | cut_to $s/$garden/changes.raw 1000000 | --page garden  | Saved work $s/$garden/changes.raw has 1000000 bytes, not 3145728 (1024 x 768 x 4); not loaded, set aside as * | set_aside $s/$garden/changes.raw "head -c 1000000 $seed/$garden/changes.raw"; whole; castle_kept
saved work of another size | cat $seed/$garden/changes.raw $seed/$garden/changes.raw >$s/$garden/changes.raw | --page garden | Saved work $s/$garden/changes.raw has 6291456 bytes, not 3145728 (1024 x 768 x 4); not loaded, set aside as * | set_aside $s/$garden/changes.raw "cat $seed/$garden/changes.raw $seed/$garden/changes.raw"; whole; castle_kept
folder in place of the saved work | rm $s/$garden/changes.raw; mkdir $s/$garden/changes.raw; echo keep >$s/$garden/changes.raw/inside | --page garden | Canvas: the painting of page garden could not be saved ($s/$garden/changes.raw: * | inside_kept $s/$garden/changes.raw; castle_kept; once "Canvas: the painting of page garden could not be saved"
folder in place of the saved icon | rm $s/$garden/icon.png; mkdir $s/$garden/icon.png; echo keep >$s/$garden/icon.png/inside | --page garden | Canvas: the painting of page garden could not be saved ($s/$garden/icon.png: * | inside_kept $s/$garden/icon.png; castle_kept; once "Canvas: the painting of page garden could not be saved"
truncated saved icon   | cut_to $s/$castle/icon.png 200      | --scene PagePicker | PNG: corrupt or truncated data (pages/castle/1/icon.png)     | garden_kept; same $s $castle/changes.raw
CASES

# A read-only and a full save folder need a file system of their own: a small tmpfs in a
# private mount namespace, where the machine allows one. The full one is filled up to the last
# few kilobytes, so every save of the page fails for want of space.
in_namespace() {
  if [ "$(id -u)" = 0 ]; then unshare --mount "$@"; else unshare --map-root-user --mount "$@"; fi
}
if command -v unshare >/dev/null && mkdir -p "$work/probe" &&
   in_namespace sh -c 'mount -t tmpfs -o size=64k tmpfs "$1"' _ "$work/probe" 2>/dev/null; then
  for case in "read-only save folder" "full save folder"; do
    fresh
    mode=ro reason="Read-only file system"
    [ "$case" = "full save folder" ] && mode=full reason="No space left on device"
    rm -rf "$work/after"
    # Mount over the save folder, put the saved work there, damage it, paint, then copy out
    # what is left (the mount ends with the namespace).
    in_namespace bash -c '
      set -e
      s=$1 mode=$2 seed=$3 after=$4; shift 4
      mount -t tmpfs -o size=16m tmpfs "$s"
      cp -r "$seed/." "$s/"
      if [ "$mode" = ro ]; then mount -o remount,ro "$s"; else cat /dev/zero >"$s/filler" 2>/dev/null || true; fi
      rc=0; "$@" || rc=$?
      rm -f "$s/filler" 2>/dev/null || true
      cp -r "$s" "$after"
      exit $rc' _ "$work/s" "$mode" "$seed" "$work/after" \
      "$bin" --headless --page garden --autoplay --seed 3 --seconds 3 --data-dir "$work/d" --save-dir "$work/s" \
      --report "$work/r.json" >"$work/out" 2>&1 || fail "exit code $?"
    # Said once for the whole run, with the reason, in the log and the report's figures (the
    # journal is the first file of a save, so it is the one named).
    reported "Canvas: the painting of page garden could not be saved ($work/s/$garden/changes.journal: $reason); it stays on the screen, and every change tries again"
    once "Canvas: the painting of page garden could not be saved"
    [ "$(jq -r '.figures.saveProblem' "$work/r.json")" = "$work/s/$garden/changes.journal: $reason" ] ||
      fail "the report's saveProblem is $(jq -c '.figures.saveProblem' "$work/r.json")"
    same "$work/after" "$garden/changes.raw" "$garden/icon.png" "$castle/changes.raw" "$castle/icon.png"
    leftovers=$(find "$work/after" -name '*.tmp-*' | wc -l)
    [ "$leftovers" = 0 ] || fail "$leftovers temporary files were left"
  done
else
  echo "coloring_bad_input: no tmpfs can be mounted here; the read-only and full save folders are not tried"
fi

[ "$failures" = 0 ] || { echo "coloring_bad_input: $failures failed"; exit 1; }
echo "coloring_bad_input: ok ($cases cases from the table)"
