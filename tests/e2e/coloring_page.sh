#!/usr/bin/env bash
# The coloring scene opens the page asked for: a portrait page fitted and centred with its
# outline; a page with saved work shows the painting; unreadable saved work is set aside with
# a warning and the page starts clean; an unknown page is refused with the list of pages.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "coloring_page: $*"; exit 1; }
figure() { jq -r ".figures[\"$2\"]" "$1"; }

# --- the castle (768 x 1024) in a 1280 x 720 frame: 540 pixels wide, centred in its view
# between the tool bar and the paint strip (the report says where that view is)
"$bin" --headless --scene Coloring2.0 --page castle --frames 70 --save-dir "$work/s1" \
    --screenshot 1:"$work/castle.png" --report "$work/r1.json" 2>"$work/log1" || { cat "$work/log1"; fail "run failed"; }
[ "$(figure "$work/r1.json" page)" = castle ] || fail "page figure"
[ "$(figure "$work/r1.json" pageWidth)" = 768 ] && [ "$(figure "$work/r1.json" pageHeight)" = 1024 ] || fail "page size figures"
[ "$(figure "$work/r1.json" pageStart)" = cleared ] || fail "a fresh page should start cleared"
[ "$(jq '.errors | length' "$work/r1.json")" = 0 ] || { cat "$work/r1.json"; fail "errors"; }
read -r vx _ vw _ <<<"$(figure "$work/r1.json" coloringPageView)"
cx=$((vx + vw / 2))
mapfile -t px < <("$probe" "$work/castle.png" $((cx - 280)) 100 $((cx - 260)) 100 $((cx + 260)) 100 \
    $((cx + 280)) 100 "$cx" 2 "$cx" 717)
[ "${px[0]}" = "1280 720" ] || fail "screenshot size ${px[0]}"
lilac="232 224 247 255" white="255 255 255 255"
[ "${px[1]}" = "$lilac" ] && [ "${px[4]}" = "$lilac" ] || fail "the sides beside the page should be the background (${px[1]} / ${px[4]})"
[ "${px[2]}" = "$white" ] && [ "${px[3]}" = "$white" ] || fail "the page should span x $((cx - 270))..$((cx + 270)) (${px[2]} / ${px[3]})"
[ "${px[5]}" = "$white" ] && [ "${px[6]}" = "$white" ] || fail "the page should fill the height (${px[5]} / ${px[6]})"
# The outline: dark line pixels down the middle of the page.
args=(); for y in $(seq 0 2 719); do args+=("$cx" "$y"); done
dark=$("$probe" "$work/castle.png" "${args[@]}" | tail -n +2 | awk '$1 < 80 && $2 < 80 && $3 < 80' | wc -l)
[ "$dark" -ge 5 ] || fail "no outline in the middle of the page ($dark dark pixels)"

# --- saved work of the garden (1024 x 768): every pixel alpha 255, red 30, green 144, blue 255
mkdir -p "$work/s2/pages/garden/1"
printf '\xff\x1e\x90\xff\xff\x1e\x90\xff\xff\x1e\x90\xff' >"$work/px"
for _ in $(seq 18); do cat "$work/px" "$work/px" >"$work/px2"; mv "$work/px2" "$work/px"; done
mv "$work/px" "$work/s2/pages/garden/1/changes.raw"
[ "$(stat -c %s "$work/s2/pages/garden/1/changes.raw")" = 3145728 ] || fail "seed file size"
"$bin" --headless --page garden --frames 70 --save-dir "$work/s2" --screenshot 1:"$work/garden.png" \
    --report "$work/r2.json" 2>"$work/log2" || { cat "$work/log2"; fail "run failed"; }
[ "$(figure "$work/r2.json" pageStart)" = "saved work" ] || fail "the saved work was not opened"
[ "$(figure "$work/r2.json" undoAvailable)" = 0 ] || fail "nothing to undo right after opening"
args=(); for x in 200 400 600 800 1000; do for y in 100 300 500 700; do args+=("$x" "$y"); done; done
blue=$("$probe" "$work/garden.png" "${args[@]}" | tail -n +2 | grep -c '^30 144 255 255$' || true)
[ "$blue" -ge 14 ] || fail "the painting does not show ($blue of 20 points blue)"

# --- unreadable saved work: set aside, warned about, the page starts clean
mkdir -p "$work/s3/pages/pets/1"
head -c 1000 /dev/zero >"$work/s3/pages/pets/1/changes.raw"
"$bin" --headless --page pets --frames 70 --save-dir "$work/s3" --screenshot 1:"$work/pets.png" \
    --report "$work/r3.json" 2>"$work/log3" || { cat "$work/log3"; fail "run failed"; }
jq -e '.warnings | map(select(test("changes.raw has 1000 bytes"))) | length == 1' "$work/r3.json" >/dev/null ||
    { cat "$work/r3.json"; fail "no warning naming the file and its length"; }
[ "$(stat -c %s "$work/s3/pages/pets/1/changes.raw.corrupt")" = 1000 ] || fail "the bad file was not set aside"
[ "$(stat -c %s "$work/s3/pages/pets/1/changes.raw")" = 3145728 ] || fail "the clean page was not saved anew"
[ "$(figure "$work/r3.json" pageStart)" = cleared ] || fail "the page should start cleared"
[ "$("$probe" "$work/pets.png" 640 20 | tail -1)" = "$white" ] || fail "the cleared page is not white"

# --- an unknown page
set +e
"$bin" --headless --page moon --frames 2 >"$work/out" 2>&1
rc=$?
set -e
[ "$rc" = 2 ] || fail "an unknown page exited $rc, expected 2"
grep -q 'unknown page "moon"' "$work/out" && grep -q "castle" "$work/out" || { cat "$work/out"; fail "no list of pages"; }
echo "coloring_page: ok"
