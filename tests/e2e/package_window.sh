#!/usr/bin/env bash
# The installed app in a real window under a virtual X display, started as a desktop starts it:
# the desktop entry's Exec line, found on PATH from the installed prefix, in a fresh HOME. The
# window's class is the desktop entry's id (so a dock matches window and entry) and the window
# carries the app icon. Skipped (with a note) where the virtual display or xprop is missing.
set -euo pipefail
build=${JOY_BUILD_DIR:?}
for tool in xvfb-run xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "package_window: skipped, $tool is not installed"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_window: $*"; cat "$work/props" "$work/log" 2>/dev/null | head -40; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
entry=$(find "$prefix/share/applications" -name '*.desktop' | head -1)
id=$(basename "$entry" .desktop)
exec_line=$(sed -n 's/^Exec=//p' "$entry")
# A launcher drops the field codes (%f, %U, ...) and runs the words without a shell.
read -ra command <<<"${exec_line//%[fFuUdDnNickvm]/}"
mkdir -p "$work/home"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
set -euo pipefail
cd "$HOME"
"$@" 2>"$WORK/log" &
pid=$!
win=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
# The icon is set on the window once it is up: wait for it (at most 10 s).
for _ in $(seq 1 100); do
  xprop -id "$win" WM_CLASS _NET_WM_ICON >"$WORK/props" 2>/dev/null || true
  grep -q "Icon (128 x 128)" "$WORK/props" && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid" || true
DRIVE
env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR -u SDL_VIDEO_X11_WMCLASS \
  PATH="$prefix/bin:$PATH" HOME="$work/home" WORK="$work" \
  ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' bash "$work/drive.sh" "${command[@]}" ||
  fail "the window did not open"
grep -qx "WM_CLASS(STRING) = \"$id\", \"$id\"" "$work/props" || fail "the window's class is not $id"
grep -q "^_NET_WM_ICON(CARDINAL) = .*Icon (128 x 128)" "$work/props" || fail "the window has no 128 x 128 icon"
echo "package_window: ok ($id)"
