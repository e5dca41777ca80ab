#!/usr/bin/env bash
# The binary's own contract: a headless run of N seconds is 60 N frames, the report holds
# the documented keys, and a bad command line exits 2 with a message.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" --headless --seconds 5 --save-dir "$work/save" --report "$work/r.json" 2>"$work/log"
[ "$(jq .frames "$work/r.json")" = 300 ] || { echo "expected 300 frames"; cat "$work/r.json"; exit 1; }
for key in scene frames seconds errors warnings figures; do
  jq -e "has(\"$key\")" "$work/r.json" >/dev/null || { echo "report lacks $key"; exit 1; }
done
[ "$(jq '.errors | length' "$work/r.json")" = 0 ] || { echo "errors in a plain run"; cat "$work/r.json"; exit 1; }

"$bin" --headless --frames 7 --report "$work/f.json" --save-dir "$work/save" 2>/dev/null
[ "$(jq .frames "$work/f.json")" = 7 ] || { echo "--frames 7 did not give 7 frames"; exit 1; }

for bad in "--bogus" "--seconds abc" "--frames -1" "--screenshot nocolon" "--seed" \
           "--size 1280" "--size 0x720" "--size 1280x720x2" "--size 9000x100" "--size -5x100"; do
  set +e
  # shellcheck disable=SC2086
  "$bin" --headless $bad >"$work/out" 2>&1
  rc=$?
  set -e
  [ "$rc" = 2 ] || { echo "'$bad' exited $rc, expected 2"; exit 1; }
  grep -q "joyburrow:" "$work/out" || { echo "'$bad' gave no clear message"; exit 1; }
done

"$bin" --headless --frames 2 --size 500x700 --save-dir "$work/save" --screenshot 0:"$work/small.png" 2>/dev/null
file "$work/small.png" | grep -q "500 x 700" || { echo "--size 500x700 gave another frame"; file "$work/small.png"; exit 1; }

# The script example in --help runs as it stands.
"$bin" --help | sed -n '/^For example/,$p' | tail -n +2 | sed 's/^  //' >"$work/example.txt"
(cd "$work" && "$bin" --headless --scene 1 --seconds 12 --save-dir save --script example.txt --report ex.json 2>ex.log)
[ -s "$work/paused.png" ] || { echo "the --help script example wrote no screenshot"; cat "$work/ex.log"; exit 1; }
[ "$(jq '.errors | length' "$work/ex.json")" = 0 ] || { echo "the --help example logged errors"; cat "$work/ex.json"; exit 1; }

"$bin" --help | grep -q -- "--headless"
"$bin" --version | grep -q "joyburrow"
echo "cli_basics: ok"
