#!/usr/bin/env bash
# F11 switches full screen on and, pressed again, off in every scene: the menu, both games,
# the coloring book and its page picker. Headless with a script; the report says the state.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for scene in 0 1 2 3 4; do
    for presses in 1 2; do
        script="1.0 key F11\n"
        [ $presses = 2 ] && script+="1.5 key F11\n"
        printf '%b' "${script}2.5 quit\n" >"$work/keys.txt"
        "$bin" --headless --scene $scene --seed 3 --seconds 4 --script "$work/keys.txt" --save-dir "$work/save$scene" \
            --report "$work/r.json" 2>"$work/log" || { echo "full_screen_key: scene $scene failed"; cat "$work/log"; exit 1; }
        [ "$(jq '.errors | length' "$work/r.json")" = 0 ] || { echo "full_screen_key: errors"; jq .errors "$work/r.json"; exit 1; }
        want=$((presses % 2))
        got=$(jq '.figures.fullScreen' "$work/r.json")
        [ "$got" = $want ] || { echo "full_screen_key: scene $scene after $presses F11: fullScreen $got, expected $want"; exit 1; }
    done
done
echo "full_screen_key: ok"
