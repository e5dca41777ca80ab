#!/usr/bin/env bash
# Two starts on one save folder: while a run holds the folder, a second start says so, writes
# nothing there (not its preferences, not a sweep of temporary files) and ends with exit code
# 3; once the first is gone, even killed outright, the next start runs as usual.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
first=
trap '[ -n "$first" ] && kill -KILL "$first" 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "second_start: $*"; exit 1; }
s=$work/s

# The first run: a menu that stays up far longer than the test (headless time runs fast).
"$bin" --headless --seconds 1000000 --save-dir "$s" >"$work/first.log" 2>&1 &
first=$!
for _ in $(seq 100); do [ -s "$s/joyburrow.lock" ] && break; sleep 0.1; done
[ -s "$s/joyburrow.lock" ] || fail "the first run took no lock"
# What a second writer could spoil: saved preferences and a killed write's temporary file.
echo '{"HighScore_Regular": {"f": 4200.0}}' >"$s/prefs.json"
sh -c 'exit 0' & dead=$!
wait "$dead" || true
head -c 100 /dev/zero >"$s/prefs.json.tmp-$dead-0"
snapshot() { (cd "$s" && find . -printf '%p %s %T@\n' | sort && cat prefs.json); }
before=$(snapshot)

rc=0
"$bin" --headless --seconds 3 --scene 1 --autoplay --save-dir "$s" --report "$work/r.json" \
  >"$work/second.log" 2>&1 || rc=$?
[ "$rc" = 3 ] || { cat "$work/second.log"; fail "the second start exited $rc, expected 3"; }
line="joyburrow: the save folder $s is in use by another Joyburrow (process $first); this start ends without writing anything"
[ "$(jq -c .errors "$work/r.json")" = "$(jq -nc --arg l "$line" '[$l]')" ] ||
  fail "expected the one line \"$line\"; report: $(jq -c .errors "$work/r.json")"
[ "$(snapshot)" = "$before" ] || { diff <(echo "$before") <(snapshot); fail "the second start changed the save folder"; }
kill -0 "$first" 2>/dev/null || fail "the first run did not survive the second start"

# The first run is killed outright: nothing is left locked.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
first=
"$bin" --headless --seconds 1 --save-dir "$s" --report "$work/r2.json" >"$work/third.log" 2>&1 ||
  { cat "$work/third.log"; fail "a start after the first was killed did not run"; }
[ "$(jq '.errors | length' "$work/r2.json")" = 0 ] || fail "errors after the first was killed: $(jq -c .errors "$work/r2.json")"
[ ! -e "$s/prefs.json.tmp-$dead-0" ] || fail "the run that holds the folder did not sweep it"
echo "second_start: ok"
