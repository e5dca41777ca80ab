#!/usr/bin/env bash
# The coloring book with a damaged data folder or save folder: every run starts and paints,
# logs a line that names the trouble, never crashes, and leaves the work saved before as it
# was (a damaged saved file is set aside whole, never overwritten).
set -euo pipefail
bin=${JOYBURROW:?}
data=${JOY_DATA_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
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
      --report "$work/r.json" >"$work/out" 2>&1 || rc=$?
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

# --- the data folder
case="missing region map"; fresh; rm "$work/d/pages/garden.regions.png"
run "--page garden" "Page: pages/garden.regions.png is missing from the data folder"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="truncated region map"; fresh; cut_to "$work/d/pages/garden.regions.png" 300
run "--page garden" "PNG: corrupt or truncated data (pages/garden.regions.png)"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="missing outline"; fresh; rm "$work/d/pages/garden.outline.png"
run "--page garden" "Page: pages/garden.outline.png is missing from the data folder"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="truncated start picture"; fresh; cut_to "$work/d/pages/garden.start.png" 100
run "--page garden" "PNG: corrupt or truncated data (pages/garden.start.png)"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="every picture of the page missing"; fresh; rm "$work/d/pages/garden."*.png
run "--page garden" "Page: pages/garden has no images; its saved work is left as it is"
[ "$(jq '[.errors[] | select(startswith("all textures are null"))] | length' "$work/r.json")" = 1 ] ||
  fail "the page's error should be logged once"
same "$work/s" "$garden/changes.raw" "$garden/icon.png" "$castle/changes.raw" "$castle/icon.png"

case="missing and truncated page icons"; fresh; rm "$work/d/pages/pets.icon.png"; cut_to "$work/d/pages/space.icon.png" 50
run "--scene PagePicker" "Page: pages/pets.icon.png is missing from the data folder"
reported "PNG: corrupt or truncated data (pages/space.icon.png)"
same "$work/s" "$garden/changes.raw" "$garden/icon.png" "$castle/changes.raw" "$castle/icon.png"

case="missing default brush"; fresh; rm "$work/d/brushes/crayon.json"
run "--page garden" "Brushes: the brush crayon is missing; the set starts with eraser"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="truncated brush"; fresh; cut_to "$work/d/brushes/marker.json" 40
run "--page garden" "Brushes: marker.json: not valid JSON (*"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="no brush folder"; fresh; rm -r "$work/d/brushes"
run "--page garden" "Brushes: the folder brushes cannot be read"
same "$work/s" "$garden/changes.raw" "$castle/changes.raw" "$castle/icon.png"

case="missing settings file"; fresh; rm "$work/d/settings.json"
run "--scene 0" "MenuSettings: cannot read $work/d/settings.json (no such file); the channel link stays closed"

case="truncated settings file"; fresh; cut_to "$work/d/settings.json" 30
run "--scene 0" "MenuSettings: $work/d/settings.json is not a JSON object; the defaults hold"

# --- the save folder
case="truncated saved work"; fresh; cut_to "$work/s/$garden/changes.raw" 1000000
run "--page garden" "Saved work $work/s/$garden/changes.raw has 1000000 bytes, not 3145728 (1024 x 768 x 4); not loaded, set aside as *"
head -c 1000000 "$seed/$garden/changes.raw" | cmp -s - "$work/s/$garden/changes.raw.corrupt" ||
  fail "the truncated file was not set aside whole"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

case="saved work of another size"; fresh
cat "$seed/$garden/changes.raw" "$seed/$garden/changes.raw" >"$work/s/$garden/changes.raw"
run "--page garden" "Saved work $work/s/$garden/changes.raw has 6291456 bytes, not 3145728 (1024 x 768 x 4); not loaded, set aside as *"
cmp -s <(cat "$seed/$garden/changes.raw" "$seed/$garden/changes.raw") "$work/s/$garden/changes.raw.corrupt" ||
  fail "the long file was not set aside whole"
whole; same "$work/s" "$castle/changes.raw" "$castle/icon.png"

for name in changes.raw icon.png; do
  case="folder in place of $name"; fresh; rm "$work/s/$garden/$name"; mkdir "$work/s/$garden/$name"
  echo "keep me" >"$work/s/$garden/$name/inside"
  run "--page garden" "WriteFileAtomic: could not write $work/s/$garden/$name: *"
  [ "$(cat "$work/s/$garden/$name/inside" 2>/dev/null)" = "keep me" ] || fail "the folder's content was lost"
  same "$work/s" "$castle/changes.raw" "$castle/icon.png"
done

case="truncated saved icon"; fresh; cut_to "$work/s/$castle/icon.png" 200
run "--scene PagePicker" "PNG: corrupt or truncated data (pages/castle/1/icon.png)"
same "$work/s" "$garden/changes.raw" "$garden/icon.png" "$castle/changes.raw"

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
    reported "WriteFileAtomic: could not write $work/s/$garden/changes.raw: $reason"
    same "$work/after" "$garden/changes.raw" "$garden/icon.png" "$castle/changes.raw" "$castle/icon.png"
    leftovers=$(find "$work/after" -name '*.tmp-*' | wc -l)
    [ "$leftovers" = 0 ] || fail "$leftovers temporary files were left"
  done
else
  echo "coloring_bad_input: no tmpfs can be mounted here; the read-only and full save folders are not tried"
fi

[ "$failures" = 0 ] || { echo "coloring_bad_input: $failures failed"; exit 1; }
echo "coloring_bad_input: ok"
