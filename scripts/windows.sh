#!/usr/bin/env bash
# Builds the Windows application on this machine and checks it under Wine:
#   1. the toolkit, when it is not built yet (scripts/windows-toolkit.sh; once per machine, kept
#      in ~/.cache/zendor-windows-toolkit/),
#   2. the runner zendor.exe: the windows preset's build (a no-op when the test command has
#      built it),
#   3. the windows-app build: data/app.so against the toolkit, laid out with that zendor.exe as
#      the folder users get (build/windows-app/Zendor/),
#   4. from that folder a zip and an installer (build/windows-app/Zendor-<version>-*),
#   5. the application end to end under Wine against the development backend on loopback
#      (tests/e2e/windows/wine_e2e.sh; logs and screenshots in build/windows-app/e2e-run/).
# At the end: the sizes, the toolkit's build figures and each stage's wall and CPU time.
#
# usage: bash scripts/windows.sh [--smoke] [--jobs N] [--release-settings FILE]
#   --smoke   the folder and the sign-in to the home dashboard under Wine only (no zip,
#             no installer): what the test command runs when the toolkit is built
#   --jobs N  compile jobs at once (default: the number of cores)
#   --release-settings FILE   the settings the folder, zip and installer ship (the service's
#             addresses, contact and messaging values), refused when any is a loopback address
#             or a placeholder (cmake/check_release_settings.cmake). Without it they ship the
#             development values: a folder for tests, signing in only against the development
#             backend on this machine. The Wine run uses the development backend either way.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

smoke=0
jobs="$(nproc)"
release_settings=""
while (($#)); do
  case "$1" in
  --release-settings)
    [ -f "${2:-}" ] || { echo "--release-settings takes a settings file" >&2; exit 2; }
    release_settings="$(realpath "$2")"; shift 2 ;;
  --smoke) smoke=1; shift ;;
  --jobs) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "--jobs takes a number" >&2; exit 2; }; jobs="$2"; shift 2 ;;
  *) echo "unknown argument $1 (see the usage at the top of $0)" >&2; exit 2 ;;
  esac
done

source scripts/lib/stages.sh
trap 'report_stages "Wall time and CPU time of the Windows build"' EXIT

install_own_packages() {
  bash scripts/install-deps.sh
  # The installer's compiler, the Wine run's network namespace, and the earlier version's
  # database it plants.
  source scripts/lib/apt-packages.sh
  install_missing_packages nsis iproute2 util-linux sqlite3
  # The Wine run's captures of the X screen (xwd, as PNG) and the zip it unpacks.
  install_missing_packages --update x11-apps netpbm unzip
}

# Configures a preset's build unless it is configured already (the test command's is).
configured() { # preset build-folder
  [ -f "$2/build.ninja" ] || cmake --preset "$1" >/dev/null
}

# zendor.exe and the Wine test parts: the windows preset's build, which the folder takes its
# runner from (the test command has built it by now).
build_runner() {
  configured windows build/windows
  cmake --build --preset windows -j "$jobs"
}

build_application() {
  # Always given, so a release build's settings never linger in the cache of a test build.
  ZENDOR_WINDOWS_TOOLKIT="$toolkit" cmake --preset windows-app -DZENDOR_RELEASE_SETTINGS="$release_settings" >/dev/null
  cmake --build --preset windows-app -j "$jobs"
}

# The development backend is a Linux program: the Linux test build's, which shares its objects.
build_backend() {
  configured ci build/ci
  cmake --build --preset ci -j "$jobs" --target zendor-devserver
}

install_own_packages
# One run at a time per checkout: the builds and the Wine run use fixed folders.
mkdir -p build
exec 9>build/.windows.lock
flock -n 9 || { echo "another scripts/windows.sh runs in this checkout; waiting for it"; flock 9; }

stage toolkit bash scripts/windows-toolkit.sh --jobs "$jobs"
toolkit="$(bash scripts/windows-toolkit.sh --print-prefix)"
stage runner build_runner
stage build build_application
((smoke)) || stage packages cmake --build --preset windows-app --target windows_packages
stage backend build_backend
if ((smoke)); then
  stage wine bash tests/e2e/windows/wine_e2e.sh build/windows-app build/ci --smoke
else
  stage wine bash tests/e2e/windows/wine_e2e.sh build/windows-app build/ci
fi

echo "The Windows folder: build/windows-app/Zendor ($(du -sm build/windows-app/Zendor | cut -f1) MB)"
if [ -n "$release_settings" ]; then
  echo "  a release: its settings are $release_settings"
else
  echo "  for tests only: its settings point at the development backend on loopback (--release-settings for a release)"
fi
((smoke)) || ls -s --block-size=M build/windows-app/Zendor-*-windows-x64.zip build/windows-app/Zendor-*-installer.exe |
  sed 's/^/  /'
echo "Start-up under Wine:"
sed 's/^/  /' build/windows-app/e2e-run/startup.txt
((smoke)) || { echo "At rest on home under Wine, beside a trivial Qt program:"; sed 's/^/  /' build/windows-app/e2e-run/figures.txt; }
echo "The toolkit's own build ($toolkit):"
sed 's/^/  /' "$toolkit/share/zendor-windows-toolkit/build-figures.txt"
