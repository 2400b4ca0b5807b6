#!/usr/bin/env bash
# check_install.sh BUILD_DIR APP_ID
# Installs the build into a temporary prefix, moves the prefix elsewhere and runs the moved copy
# from a folder with no build tree in reach; then validates the desktop entry and the metainfo.
set -euo pipefail
build="$1"
app_id="$2"
screens="$(cd "$(dirname "$0")/../../docs/screenshots" && pwd)"

work="$(mktemp -d "${TMPDIR:-/tmp}/pellora_install.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/moved"
prefix="$work/moved"
game="$prefix/bin/pellora3"

for file in share/pellora3/Levels/1.json share/pellora3/locale share/pellora3/art/manifest.json \
    share/pellora3/sounds/manifest.json "share/applications/$app_id.desktop" \
    "share/metainfo/$app_id.metainfo.xml" share/icons/hicolor/48x48/apps/pellora3.png \
    share/icons/hicolor/256x256/apps/pellora3.png share/man/man6/pellora3.6; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done
# Real files, not links back into the source tree.
[ -z "$(find "$prefix" -type l)" ] || fail "links in the installed tree: $(find "$prefix" -type l | head -3)"

mkdir "$work/elsewhere"
cd "$work/elsewhere"
run() { env -u PELLORA_ASSETS_DIR PELLORA_DATA_DIR="$work/progress" SDL_VIDEODRIVER=offscreen "$game" "$@"; }

version="$(run --version)"
[ "$version" = "pellora3 $(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$prefix/share/metainfo/$app_id.metainfo.xml" | head -1)" ] ||
    fail "--version says '$version', the metainfo's newest release differs"
run check-levels >/dev/null || fail "check-levels failed in the moved copy"
result="$(run bot 1 --seed 1)" || fail "bot 1 failed in the moved copy"
case "$result" in '{"level":1,"won":'*) ;; *) fail "bot 1 printed: $result" ;; esac

# The store pictures the metainfo points at are the ones kept in docs/screenshots.
for url in $(sed -n 's|.*<image[^>]*>\(.*\)</image>.*|\1|p' "$prefix/share/metainfo/$app_id.metainfo.xml"); do
    [ -f "$screens/${url##*/}" ] || fail "the metainfo shows ${url##*/}, which docs/screenshots lacks"
done

desktop-file-validate "$prefix/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
    fail "appstreamcli validate: $(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml")"
warnings="$(man --warnings -l "$prefix/share/man/man6/pellora3.6" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "the manual page: $warnings"
echo "installed copy runs after moving: $version"
