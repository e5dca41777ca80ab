#!/usr/bin/env bash
# A scripted headless run presses the sample scene's button by name and by position; the
# clicks reach the run report. A bad script line stops the run with exit code 2.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1280 x 720: the button (480 x 160 units of a 1920 x 1080 layout, 120 below the centre) is
# 320 x 107 pixels around (640, 280).
cat >"$work/press.txt" <<'SCRIPT'
# press by name, tap its centre, then slide off it (lifting elsewhere is no click)
0.2 press PressMe
0.5 tap 640 280
0.8 drag 640 280 1100 280 0.2
1.2 screenshot SHOT
1.3 quit
SCRIPT
sed -i "s|SHOT|$work/shot.png|" "$work/press.txt"

"$bin" --headless --scene UISample --seconds 5 --script "$work/press.txt" --save-dir "$work/save" \
    --report "$work/r.json" 2>"$work/log" || { echo "run failed"; cat "$work/log"; exit 1; }
clicks=$(jq '.figures["ui.sample.clicks"]' "$work/r.json")
[ "$clicks" = 2 ] || { echo "expected 2 clicks, report says $clicks"; cat "$work/r.json"; exit 1; }
[ "$(jq '.errors | length' "$work/r.json")" = 0 ] || { echo "errors in the run"; cat "$work/r.json"; exit 1; }
# quit at 1.3 s ends the run early.
frames=$(jq .frames "$work/r.json")
[ "$frames" -lt 100 ] || { echo "quit did not end the run ($frames frames)"; exit 1; }
[ -s "$work/shot.png" ] || { echo "no screenshot"; exit 1; }

printf '0.1 tap 1 2\n0.2 tap 1 two\n' >"$work/bad.txt"
set +e
"$bin" --headless --scene UISample --seconds 1 --script "$work/bad.txt" --save-dir "$work/save" >"$work/out" 2>&1
rc=$?
set -e
[ "$rc" = 2 ] || { echo "a bad script exited $rc, expected 2"; cat "$work/out"; exit 1; }
grep -q "script line 2: bad y 'two'" "$work/out" || { echo "no line number in the message"; cat "$work/out"; exit 1; }
echo "ui_press: ok"
