#!/usr/bin/env bash
# Where a run's saves and captured pictures land, over the environment's cases: XDG_DATA_HOME
# and XDG_PICTURES_DIR unset, relative (ignored, with a warning) or absolute, a user-dirs.dirs
# in ~/.config or $XDG_CONFIG_HOME or none, and saves left by an earlier version in
# Joyburrow/joyburrow (moved, with everything in them). Each case is one headless run that fills
# an area of a page and captures it; nothing may land anywhere else below the case's folder.
set -euo pipefail
bin=${JOYBURROW:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
album="Zimmi's Joyburrow Coloringbook"

cat >"$work/script" <<'SCRIPT'
0.5 press fill
0.7 tap 580 400
1.2 press Capture
2.0 quit
SCRIPT

# name | XDG_DATA_HOME | XDG_PICTURES_DIR | XDG_CONFIG_HOME | user-dirs.dirs line | saves | pictures | warnings
# ("-" unset or none, "@" the case's folder; the folders are below it)
cases=(
  "unset|-|-|-|-|home/.local/share/joyburrow|home/Pictures|0"
  "absolute|@/data|@/pics|-|-|data/joyburrow|pics|0"
  "relative|rel/data|rel/pics|-|-|home/.local/share/joyburrow|home/Pictures|2"
  "userdirs|-|-|-|\"\$HOME/Bilder\"|home/.local/share/joyburrow|home/Bilder|0"
  "userdirs-config-home|-|-|@/cfg|\"\$HOME/Images\"|home/.local/share/joyburrow|home/Images|0"
  "env-over-userdirs|-|@/pics|-|\"\$HOME/Bilder\"|home/.local/share/joyburrow|pics|0"
  "relative-then-userdirs|-|rel/pics|-|\"@/Fotos\"|home/.local/share/joyburrow|Fotos|1"
  "userdirs-relative|-|-|-|\"Fotos\"|home/.local/share/joyburrow|home/Pictures|1"
  "old-saves|-|-|-|-|home/.local/share/joyburrow|home/Pictures|0"
)

run_case() {
  local name data pics config line saves pictures warnings dir
  IFS='|' read -r name data pics config line saves pictures warnings <<<"$1"
  dir=$work/$name
  mkdir -p "$dir/home" "$dir/run"
  at() { [ "$1" = - ] && echo "" || echo "${1//@/$dir}"; }
  if [ "$line" != - ]; then
    local cfg=$dir/home/.config
    [ "$config" != - ] && cfg=$(at "$config")
    mkdir -p "$cfg"
    printf 'XDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR=%s\n' "$(at "$line")" >"$cfg/user-dirs.dirs"
  fi
  if [ "$name" = old-saves ]; then
    mkdir -p "$dir/home/.local/share/Joyburrow/joyburrow/Saves"
    echo kept >"$dir/home/.local/share/Joyburrow/joyburrow/Saves/old-work.txt"
  fi
  local -a env=(env -u XDG_DATA_HOME -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME HOME="$dir/home")
  [ "$data" != - ] && env+=(XDG_DATA_HOME="$(at "$data")")
  [ "$pics" != - ] && env+=(XDG_PICTURES_DIR="$(at "$pics")")
  [ "$config" != - ] && env+=(XDG_CONFIG_HOME="$(at "$config")")
  (cd "$dir/run" && "${env[@]}" "$bin" --headless --page unicorn --script "$work/script" \
     --report "$dir/r.json" 2>"$dir/log") || { echo "$name: the run failed"; tail -5 "$dir/log"; return 1; }
  local why=""
  [ "$(jq '.errors | length' "$dir/r.json")" = 0 ] || why+="errors $(jq -c .errors "$dir/r.json"); "
  [ "$(jq '.warnings | length' "$dir/r.json")" = "$warnings" ] ||
    why+="warnings $(jq -c .warnings "$dir/r.json"), expected $warnings; "
  [ -s "$dir/$saves/prefs.json" ] || why+="no prefs.json in $saves; "
  [ -n "$(find "$dir/$saves" -name changes.raw 2>/dev/null)" ] || why+="no saved painting in $saves; "
  [ "$(find "$dir/$pictures/$album" -name '*.png' 2>/dev/null | wc -l)" = 1 ] || why+="no picture in $pictures; "
  if [ "$name" = old-saves ]; then
    [ "$(cat "$dir/$saves/Saves/old-work.txt" 2>/dev/null)" = kept ] || why+="the old saves were not moved; "
    [ ! -e "$dir/home/.local/share/Joyburrow" ] || why+="the old folder is still there; "
  fi
  # Nothing anywhere else: every file below the case's folder is one of those.
  local stray
  stray=$(find "$dir" -type f -not -path "$dir/$saves/*" -not -path "$dir/$pictures/$album/*" \
            -not -name r.json -not -name log -not -name user-dirs.dirs)
  [ -z "$stray" ] || why+="files elsewhere: $stray; "
  [ -z "$why" ] || { echo "$name: ${why%; }"; return 1; }
}

pids=()
for c in "${cases[@]}"; do
  run_case "$c" >"$work/${c%%|*}.out" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { failed=1; cat "$work/${cases[$i]%%|*}.out"; }
done
[ "$failed" = 0 ] || { echo "xdg_folders: failed"; exit 1; }
echo "xdg_folders: ok (${#cases[@]} cases)"
