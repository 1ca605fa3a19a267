#!/usr/bin/env bash
# What the Windows folder ships, read on this machine (wine_e2e.sh runs it first):
#   - data\settings.json the development values in a folder for tests, or the release's own
#     settings when the build was given them (and then they pass the release check).
# It prints the folder's size and its largest files.
#
#   folder_check.sh WINDOWS_APP_BUILD
set -euo pipefail

fail() { echo "folder_check: FAIL: $*" >&2; exit 1; }
build="$(cd "$1" && pwd)"
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)"
folder="$build/Zendor"
[ -f "$folder/zendor.exe" ] || fail "no folder in $folder"

release="$(sed -n 's/^ZENDOR_RELEASE_SETTINGS:FILEPATH=//p' "$build/CMakeCache.txt")"
if [ -n "$release" ]; then
  cmp -s "$release" "$folder/data/settings.json" || fail "data/settings.json is not the release's $release"
  cmake -DSETTINGS="$folder/data/settings.json" -DSHIPPED="$source_dir/assets/settings/settings.json" \
    -P "$source_dir/cmake/check_release_settings.cmake" >/dev/null || fail "the shipped settings cannot ship"
  echo "folder_check: a release, with the settings of $release"
else
  cmp -s "$source_dir/assets/settings/settings.json" "$folder/data/settings.json" ||
    fail "a folder for tests ships other settings than the development values"
  echo "folder_check: a folder for tests: its settings point at the development backend on loopback"
fi

echo "folder_check: the folder is $(du -sm "$folder" | cut -f1) MB; its largest files:"
find "$folder" -type f -printf '%s %P\n' | sort -rn | head -5 | awk '{ printf "  %5.1f MB  %s\n", $1 / 1048576, $2 }'
