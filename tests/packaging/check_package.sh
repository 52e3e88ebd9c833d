#!/usr/bin/env bash
# Makes the Debian package from the build folder and checks what it holds:
# the program with everything it needs beside it, the command, the menu entry
# and its icons, and dependencies that are Debian package names.
#   check_package.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "check_package: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/pellavo_*_amd64.deb)

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6webenginewidgets6 libqt6widgets6 libxml2 fonts-noto-cjk; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
for package in $(echo "$depends" | tr ',' '\n' | sed 's/(.*)//; s/|.*//' | xargs); do
  apt-cache show "$package" >/dev/null 2>&1 || fail "dependency $package is no Debian package"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
app="$root/usr/lib/pellavo"
for file in pellavo writing.dll database/X/config.xml database/w/all.xml database/w/Word.swf \
            database/M/music.swf database/H/index.html ruffle/ruffle.js ruffle/movie_host.html \
            ruffle/movie_font.otf; do
  [ -f "$app/$file" ] || fail "missing /usr/lib/pellavo/$file"
done
[ -x "$app/pellavo" ] || fail "the program is not executable"
[ "$(readlink "$root/usr/bin/pellavo")" = ../lib/pellavo/pellavo ] || fail "/usr/bin/pellavo does not lead to the program"
[ ! -e "$app/database/w/writing" ] || fail "a written file was packaged"
cmp -s "$app/database/X/config.xml" "$source/data/database/X/config.xml" || fail "the settings file is not the sample one"
if ldd "$app/pellavo" | grep -q "not found"; then fail "unresolved libraries: $(ldd "$app/pellavo" | grep 'not found')"; fi

desktop-file-validate "$root/usr/share/applications/pellavo.desktop"
grep -qx "Exec=pellavo" "$root/usr/share/applications/pellavo.desktop" || fail "the menu entry does not start pellavo"
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/pellavo.png"
  [ -f "$icon" ] || fail "missing the ${size}px icon"
  # A PNG's width and height are the two big-endian words at byte 16.
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "the ${size}px icon is ${width}x${height}"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/pellavo.svg" ] || fail "missing the scalable icon"
echo "check_package: $(basename "$deb") is complete"
