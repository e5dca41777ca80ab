#!/usr/bin/env bash
# Keys in the game: Escape (Back on a device) pauses and, pressed again, resumes; F11
# switches full screen on and off. Both game kinds, headless with a script.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # scene, script text -> report in $work/r.json
    printf '%b' "$2" >"$work/keys.txt"
    "$bin" --headless --scene "$1" --seed 3 --seconds 10 --script "$work/keys.txt" --save-dir "$work/save" \
        --report "$work/r.json" 2>"$work/log" || { echo "arcade_keys: run failed"; cat "$work/log"; exit 1; }
    [ "$(jq '.errors | length' "$work/r.json")" = 0 ] || { echo "arcade_keys: errors"; jq .errors "$work/r.json"; exit 1; }
}
expect() {  # figure, value, what
    local got
    got=$(jq ".figures.$1" "$work/r.json")
    [ "$got" = "$2" ] || { echo "arcade_keys: $3 ($1 is $got, expected $2)"; jq .figures "$work/r.json"; exit 1; }
}

for scene in 1 4; do
    run $scene "5.0 key Escape\n5.2 key F11\n6.0 quit\n"
    expect paused 1 "Escape did not pause scene $scene"
    expect fullScreen 1 "F11 did not switch to full screen"
    survived=$(jq .figures.totalTime "$work/r.json")

    run $scene "5.0 key Escape\n5.2 key F11\n5.4 key F11\n5.8 key Back\n7.0 quit\n"
    expect paused 0 "a second Escape (Back) did not resume scene $scene"
    expect fullScreen 0 "a second F11 did not leave full screen"
    # Paused time does not count: the survival clock of the invasion game ran on after resuming.
    if [ $scene = 4 ]; then
        jq -e ".figures.totalTime > $survived" "$work/r.json" >/dev/null || { echo "arcade_keys: clock did not resume"; exit 1; }
    fi
done
echo "arcade_keys: ok"
