#!/usr/bin/env bash
# Two minutes of the painting bot in the coloring book, from the page picker: it opens pages
# by touch, paints them, goes back for others and captures pictures. At the end several
# pages hold saved work, every capture is in the album at its page's size, and nothing went
# wrong in the log.
set -euo pipefail
bin=${JOYBURROW:?}
probe=${JOY_PNG_PROBE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "coloring_autoplay: $*"; exit 1; }
figure() { jq -r ".figures[\"$1\"]" "$work/r.json"; }

XDG_PICTURES_DIR="$work/pictures" "$bin" --headless --scene PagePicker --autoplay --seconds 120 --seed 3 \
    --save-dir "$work/s" --report "$work/r.json" 2>"$work/log" || { tail -20 "$work/log"; fail "run failed"; }
[ "$(jq '.errors | length' "$work/r.json")" = 0 ] || { jq .errors "$work/r.json"; fail "errors were reported"; }
! grep -q '^\[error\]' "$work/log" || { grep '^\[error\]' "$work/log" | head; fail "errors in the log"; }
[ "$(jq -r .seconds "$work/r.json")" = 120 ] || fail "the run stopped early"

# Pages painted: saved work of its own for each (the blank sheet's is beside the pages).
painted=$(find "$work/s/pages" -name changes.raw | wc -l)
[ -f "$work/s/blankPageConfig.png" ] && painted=$((painted + 1))
[ "$painted" -ge 3 ] || fail "only $painted pages painted"
[ "$(grep -c 'loaded "Coloring2.0"' "$work/log")" -ge 3 ] || fail "the bot did not go from page to page"
[ "$(figure strokes)" != null ] && [ "$(figure fills)" -gt 0 ] || fail "nothing was painted"

# Every capture the report counts is in the album, a picture of a whole page.
mapfile -t files < <(find "$work/pictures" -name '*.png')
captures=$(figure capturesSaved)
[ "$captures" -ge 2 ] || fail "only $captures captures"
[ "${#files[@]}" = "$captures" ] || fail "${#files[@]} pictures in the album for $captures captures"
for f in "${files[@]}"; do
    case "$("$probe" "$f" 0 0 | head -1)" in
        "1024 768" | "768 1024") ;;
        *) fail "a picture of $("$probe" "$f" 0 0 | head -1) pixels" ;;
    esac
    [ "$(od -An -tu1 -j25 -N1 "$f" | tr -d ' ')" = 2 ] || fail "a picture is not RGB"
done
echo "coloring_autoplay: ok ($painted pages, $captures pictures)"
