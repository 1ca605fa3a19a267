#!/usr/bin/env bash
# Cross-builds the Windows toolkit from Debian's source packages: Qt (qtbase),
# rlottie and SQLite, with Debian's mingw-w64 compilers, into a prefix in the
# user's cache folder. Built once per machine: a later run finds it and stops.
#
# usage: scripts/windows-toolkit.sh [--jobs N] [--keep-work] [--print-prefix]
#   --jobs N        compile jobs at once (default 6, or fewer cores if fewer)
#   --keep-work     keep the unpacked sources and build trees after success
#   --print-prefix  print the toolkit's folder; exit 0 only if it is complete
#
# The prefix's name holds the source versions and a hash of the recipe (what changes the
# built toolkit: scripts/windows-toolkit/recipe.sh, its patches and cmake/mingw-w64-x86_64.cmake),
# so a changed recipe builds a new one. The sources come through this machine's own apt
# configuration (its Debian mirror or proxy), checked against Debian's signed indexes.
# Projects configure against it with <prefix>/lib/cmake/Qt6/qt.toolchain.cmake.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
self="$here/$(basename "${BASH_SOURCE[0]}")"
recipe="$here/windows-toolkit"

source "$recipe/recipe.sh"

# The check under Wine runs as a process of its own and gets the driver's hash, so an edit
# during a build does not move it elsewhere.
recipe_hash="${ZENDOR_TOOLKIT_RECIPE_HASH:-$(cd "$root" &&
  sha256sum scripts/windows-toolkit/recipe.sh $(find scripts/windows-toolkit -name '*.patch' | LC_ALL=C sort) \
    cmake/mingw-w64-x86_64.cmake | sha256sum | cut -c1-12)}"
versions="qt${qt_version}_rlottie${rlottie_version}_sqlite${sqlite_version}"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zendor-windows-toolkit"
# No "+" in the folder's name: CMake takes paths into regular expressions.
name="${versions//+/-}-${recipe_hash}"
prefix="$cache_root/$name"
work="$cache_root/work/$name"
downloads="$cache_root/downloads"
record="$prefix/share/zendor-windows-toolkit"
toolchain="$record/mingw-w64.cmake"
complete="$record/complete"

jobs=$(($(nproc) < 6 ? $(nproc) : 6))
keep_work=0

say() { echo "windows-toolkit: $*"; }
fail() { echo "windows-toolkit: error: $*" >&2; exit 1; }

# Runs a command with its output in a log; on failure shows the log's end.
logged() {
  local log="$1"; shift
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "$(basename "$1") failed; its whole log: $log"
  fi
}

# Runs a build with its output in a log, telling each tenth of the way.
built() {
  local log="$1"; shift
  if ! "$@" 2>&1 | tee "$log" | awk -F'[][/]' '/^\[[0-9]+\/[0-9]+\]/ && $3 > 0 {
      tenth = int($2 * 10 / $3)
      if (tenth > last) { printf "  %d%% (%d of %d steps)\n", tenth * 10, $2, $3; last = tenth; fflush() }
    }'; then
    tail -n 40 "$log" >&2
    fail "the build failed; its whole log: $log"
  fi
}

# --- steps (each runs as its own process, timed by the driver below) -------

# The machine's own source entries of Debian's release (deb-src, else deb), one line each:
# URI and suite.
debian_sources() {
  local kind entries
  for kind in deb-src deb; do
    entries="$(apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
      awk -v kind="$kind" -v release="$debian_release" '$1 == kind && $4 == "main" &&
        ($3 == release || index($3, release "-") == 1) { print $2, $3 }' | sort -u)"
    [ -z "$entries" ] || { echo "$entries"; return; }
  done
}

step_fetch() {
  # An apt state of our own, so the machine's sources and lists stay untouched; its source
  # entries are the machine's (a mirror or proxy it is set up for serves these too). apt checks
  # every file against the Sources index, which the archive key signs.
  local apt="$cache_root/apt" uri suite
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$downloads"
  local entries
  entries="$(debian_sources)"
  [ -n "$entries" ] || fail "this machine's apt configuration has no source of Debian $debian_release main (apt-get indextargets)"
  rm -f "$apt/sources.list.d/"*
  while read -r uri suite; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite main"
  done <<<"$entries" >"$apt/sources.list.d/debian-sources.list"
  local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Acquire::Languages=none)
  [ "$(id -u)" -ne 0 ] || options+=(-o APT::Sandbox::User=root)
  say "reading Debian's source index from $(cut -d' ' -f1 <<<"$entries" | sort -u | paste -sd' ')"
  logged "$work/logs/apt-update.log" apt-get "${options[@]}" update
  say "downloading qt6-base $qt_version, rlottie $rlottie_version, sqlite3 $sqlite_version"
  (cd "$downloads" && logged "$work/logs/apt-source.log" apt-get "${options[@]}" source --download-only \
    "qt6-base=$qt_version" "rlottie=$rlottie_version" "sqlite3=$sqlite_version")
}

step_check() {
  local build="$work/build/check"
  say "building the smoke check"
  logged "$work/logs/check-configure.log" cmake -G Ninja -S "$recipe/check" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" -DCMAKE_BUILD_TYPE=Release
  logged "$work/logs/check-build.log" cmake --build "$build" --parallel "$jobs"
  say "running it under Wine, with no network but loopback"
  # A network namespace of its own: nothing it starts reaches beyond loopback.
  local isolate=(unshare --net)
  [ "$(id -u)" -eq 0 ] || isolate+=(--map-current-user)
  "${isolate[@]}" -- env ZENDOR_TOOLKIT_RECIPE_HASH="$recipe_hash" bash "$self" --inside ||
    fail "the smoke check failed; logs in $work/logs"
  install -m 644 "$work/check/picture.png" "$work/check/output.txt" "$record/"
}

# Runs inside the network namespace.
check_under_wine() {
  local state="$work/check" exe="$work/build/check/toolkit_check.exe"
  rm -rf "$state" && mkdir -p "$state"
  ip link set lo up
  export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$state/display" </dev/null >/dev/null 2>&1 &
  local xvfb=$!
  trap 'wineserver -k 2>/dev/null || true; kill '"$xvfb"' 2>/dev/null || true' EXIT
  for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
  [ -s "$state/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$state/display")"
  logged "$work/logs/wineboot.log" wineboot -i
  wineserver -w
  export WINEPATH="$(winepath -w "$prefix/bin")"
  local started=$SECONDS code=0
  timeout 180 wine "$exe" "$(winepath -w "$root/third_party/fonts/vazirmatn/Vazirmatn-Regular.ttf")" \
    "$(winepath -w "$root/assets/json/anim_logo.json")" "$(winepath -w "$state/picture.png")" \
    </dev/null >"$state/output.txt" 2>"$state/errors.txt" || code=$?
  sed 's/^/  /' "$state/output.txt"
  say "the check ran $((SECONDS - started)) s under Wine and exited with $code"
  [ "$code" -eq 0 ] || { cat "$state/errors.txt" >&2; return 1; }
}

# --- driver -----------------------------------------------------------------

install_own_packages() {
  # Shared with the Linux build: compilers, Qt's host tools, Wine, Xvfb, the font.
  bash "$root/scripts/install-deps.sh"
  # The toolkit's own: source unpacking, SQLite's amalgamation, rlottie's headers.
  local own=(dpkg-dev patch tcl rapidjson-dev libstb-dev iproute2 util-linux debian-archive-keyring) missing=() p
  for p in "${own[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    say "installing ${missing[*]}"
    local sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq -o DPkg::Lock::Timeout=600 \
      --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# Runs each step not yet done, keeping its wall and CPU time for the figures (a step done by an
# earlier, interrupted run keeps that run's).
run_steps() {
  local step
  mkdir -p "$work/stamps" "$work/times" "$work/logs"
  # How busy the machine was, beside the figures: others' builds slow this one.
  [ -f "$work/load" ] || cp /proc/loadavg "$work/load"
  for step in fetch unpack rlottie sqlite runtime qt check; do
    if [ -f "$work/stamps/$step" ]; then
      say "$step: done before"
      continue
    fi
    stage "$step" "step_$step"
    echo "$last_stage_wall $last_stage_cpu" >"$work/times/$step"
    touch "$work/stamps/$step"
  done
}

report_figures() {
  local figures="$record/build-figures.txt" step
  {
    echo "Windows toolkit $name"
    echo "built $(date -u +%Y-%m-%dT%H:%MZ) with $jobs jobs on $(nproc) cores, load $(cut -d' ' -f1-3 "$work/load")"
    for step in fetch unpack rlottie sqlite runtime qt check; do
      echo "$step $(cat "$work/times/$step")"
    done | awk '{ wall += $2; cpu += $3; printf "%-8s %6.0f s wall %7.0f CPU-s\n", $1, $2, $3 }
      END { printf "%-8s %6.0f s wall %7.0f CPU-s\n", "total", wall, cpu }'
    echo "prefix $(du -sm "$prefix" | cut -f1) MB"
  } >"$figures"
  sed 's/^/  /' "$figures"
}

# The check under Wine, inside its network namespace.
if [ "${1:-}" = --inside ]; then
  check_under_wine
  exit
fi

while (($#)); do
  case "$1" in
  --jobs) [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || fail "--jobs takes a number"; jobs="$2"; shift 2 ;;
  --keep-work) keep_work=1; shift ;;
  --print-prefix) echo "$prefix"; [ -f "$complete" ]; exit ;;
  *) fail "unknown argument $1 (see the usage at the top of $self)" ;;
  esac
done

[ -f "$complete" ] && { say "ready in $prefix"; exit 0; }
mkdir -p "$cache_root"
# One build at a time per machine; a second caller waits for the first.
exec 9>"$cache_root/.lock"
flock -n 9 || { say "another build of the toolkit is running; waiting for it"; flock 9; }
[ -f "$complete" ] && { say "ready in $prefix"; exit 0; }

source "$root/scripts/lib/stages.sh"
trap 'rm -f "$stage_times_file"' EXIT
started=$SECONDS
say "building $name"
install_own_packages
write_toolchain
run_steps
report_figures
touch "$complete"
[ "$keep_work" -eq 1 ] || { rm -rf "$work" && rmdir --ignore-fail-on-non-empty "$cache_root/work"; }
say "ready in $prefix ($(du -sm "$prefix" | cut -f1) MB, this run took $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)"
