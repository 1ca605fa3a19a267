#!/usr/bin/env bash
# Installs what building, running and testing Zendor needs on Debian 12.
# Safe to run again: only missing packages are fetched.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"

packages=(
  build-essential g++ cmake ninja-build pkg-config git ca-certificates openssl clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-l10n-tools libqt6svg6 qt6-qpa-plugins qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  qcoro-qt6-dev libboost1.81-dev nlohmann-json3-dev libcpp-httplib-dev libssl-dev
  qtkeychain-qt6-dev librlottie-dev libsqlite3-dev sqlite3 zlib1g-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64 xvfb xauth x11-utils
  gnome-keyring dbus dbus-x11 libsecret-tools
  fonts-farsiweb fonts-noto-core fontconfig
  nodejs python3 xdg-utils
)

source "$here/lib/apt-packages.sh"
install_missing_packages --update "${packages[@]}"
# Some Node.js builds bring npm with them; Debian's own does not.
command -v npm >/dev/null || install_missing_packages npm

# Vazirmatn comes from the npm registry; it renders Persian best of the free faces.
fonts_dir="$root/third_party/fonts/vazirmatn"
if [ ! -f "$fonts_dir/Vazirmatn-Regular.ttf" ]; then
  echo "Fetching the Vazirmatn font"
  tmp="$(mktemp -d)"
  (cd "$tmp" && npm pack --silent vazirmatn@33 >/dev/null && tar -xzf vazirmatn-*.tgz)
  mkdir -p "$fonts_dir"
  cp "$tmp"/package/fonts/ttf/Vazirmatn-{Regular,Bold,Medium,Light}.ttf "$fonts_dir"/
  cp "$tmp"/package/OFL.txt "$fonts_dir"/ 2>/dev/null || true
  rm -rf "$tmp"
fi
