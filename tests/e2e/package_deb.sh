#!/usr/bin/env bash
# The Debian package, made by CPack from this build folder (nothing is built again): lintian
# finds no error; its desktop entry and AppStream metadata validate; its tree, unpacked into a
# temporary root, runs headless from there with HOME a fresh folder: no errors, the saves in that
# HOME's .local/share, no file of the build or source tree opened, nothing written into the tree.
# The binary holds neither tree's absolute path. Skipped (with a note) where dpkg-deb is missing.
set -euo pipefail
build=${JOY_BUILD_DIR:?}
source=${JOY_SOURCE_DIR:?}
command -v dpkg-deb >/dev/null || { echo "package_deb: skipped, dpkg-deb is not installed"; exit 0; }
for tool in cpack lintian desktop-file-validate appstreamcli strace; do
  command -v "$tool" >/dev/null || { echo "package_deb: $tool is missing (scripts/setup --test installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package_deb: $*"; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(find "$work/out" -maxdepth 1 -name 'joyburrow_*.deb' | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"
# Dependencies come from the binary's shared libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libvorbisfile3 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian reports errors"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
id=$(basename "$root"/usr/share/applications/*.desktop .desktop)
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; fail "the AppStream metadata does not validate"; }
for size in 48x48 64x64 128x128 256x256 512x512; do
  [ -s "$root/usr/share/icons/hicolor/$size/apps/$id.png" ] || fail "no $size icon"
done
[ -s "$root/usr/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for shot in $(grep -o 'screenshots/[a-z]*\.png' "$root/usr/share/metainfo/$id.metainfo.xml"); do
  [ -s "$root/usr/share/joyburrow/$shot" ] || fail "the metadata's $shot is not installed"
done
[ -s "$root/usr/share/man/man6/joyburrow.6.gz" ] || fail "no manual page"
# The manual names every flag of --help.
zcat "$root/usr/share/man/man6/joyburrow.6.gz" | sed 's/\\-/-/g' >"$work/man.txt"
for flag in $("$root/usr/bin/joyburrow" --help | grep -o -- '^  --[a-z-]*'); do
  grep -q -- "$flag" "$work/man.txt" || fail "the manual lacks $flag"
done

for tree in "$build" "$source"; do
  if strings "$root/usr/bin/joyburrow" | grep -qF "$(realpath "$tree")"; then
    fail "the binary holds the absolute path $(realpath "$tree")"
  fi
done

home=$work/home
mkdir -p "$home"
touch "$work/before"
sleep 0.01
(cd "$work" && env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_PICTURES_DIR HOME="$home" \
  strace -f -qq -e trace=open,openat,creat -o "$work/trace" \
  "$root/usr/bin/joyburrow" --headless --scene 1 --seconds 2 --report r.json 2>"$work/log") ||
  { cat "$work/log"; fail "the unpacked binary failed"; }
r=$work/r.json
[ "$(jq '.errors | length' "$r")" = 0 ] || { jq .errors "$r"; fail "errors in the unpacked run"; }
[ "$(jq .frames "$r")" = 120 ] || fail "the run did not last 2 s"
[ -s "$home/.local/share/joyburrow/prefs.json" ] || { find "$home"; fail "no saves in HOME/.local/share/joyburrow"; }
grep -q "$root/usr/share/joyburrow/" "$work/trace" || fail "the data was not read from the unpacked tree"
for tree in "$build" "$source"; do
  if grep -F "\"$(realpath "$tree")/" "$work/trace" | grep -v ENOENT >"$work/opened"; [ -s "$work/opened" ]; then
    head -5 "$work/opened"
    fail "the unpacked run opened files of $tree"
  fi
done
written=$(find "$root" -newer "$work/before" -not -type d)
[ -z "$written" ] || fail "the run wrote into the installed tree: $written"
echo "package_deb: ok ($(basename "$deb"), $(du -k "$deb" | cut -f1) KiB)"
