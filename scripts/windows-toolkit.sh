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
# The prefix's name holds the source versions and a hash of this recipe (this
# script and scripts/windows-toolkit/), so a changed recipe builds a new one.
# Projects configure against it with <prefix>/lib/cmake/Qt6/qt.toolchain.cmake.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
self="$here/$(basename "${BASH_SOURCE[0]}")"
recipe="$here/windows-toolkit"

qt_version=6.4.2+dfsg-10
rlottie_version=0.1+dfsg-4+deb12u2
sqlite_version=3.40.1-2+deb12u2
# Of qt6-base's Debian patches, the security fixes; the rest is Linux packaging.
qt_debian_patches=(cve-2023-32762.diff cve-2023-32763.diff cve-2023-33285.diff cve-2023-24607.patch)
# Of sqlite3's, the fixes of Debian 12's updates (CVE-2025-6965, CVE-2023-7104,
# two more memory-safety fixes and a wrong-result fix); the rest is packaging.
sqlite_debian_patches=(
  41-fix_a_bug_in_the_NOT_NULL-IS_NULL_optimization.patch
  42-CVE-2025-6965.patch
  0001-Fix-a-buffer-overread-in-the-sessions-extension-that.patch
  0002-Avoid-a-stack-overflow-that-could-be-caused-by-a-rec.patch
  0003-Fix-a-technically-undefined-signed-integer-overflow-.patch
)
# rlottie's whole series is fixes for malformed animations and goes in as is.

# The steps run as processes of their own and get the driver's hash, so an edit
# during a build does not move them elsewhere.
recipe_hash="${ZENDOR_TOOLKIT_RECIPE_HASH:-$(cd "$here" &&
  sha256sum windows-toolkit.sh $(find windows-toolkit -type f | LC_ALL=C sort) | sha256sum | cut -c1-12)}"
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

step_fetch() {
  # An apt state of our own, so the machine's sources and lists stay untouched.
  # apt checks every file against the Sources index, which the archive key signs.
  local apt="$cache_root/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$downloads"
  cat >"$apt/sources.list.d/debian-sources.sources" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Acquire::Languages=none)
  [ "$(id -u)" -ne 0 ] || options+=(-o APT::Sandbox::User=root)
  say "reading Debian's source index"
  logged "$work/logs/apt-update.log" apt-get "${options[@]}" update
  say "downloading qt6-base $qt_version, rlottie $rlottie_version, sqlite3 $sqlite_version"
  (cd "$downloads" && logged "$work/logs/apt-source.log" apt-get "${options[@]}" source --download-only \
    "qt6-base=$qt_version" "rlottie=$rlottie_version" "sqlite3=$sqlite_version")
}

# Unpacks a source package; dpkg-source checks each file against the .dsc's
# sizes and checksums and refuses a mismatch.
unpack() {
  local dsc="$downloads/$1" target="$2"; shift 2
  rm -rf "$target"
  logged "$work/logs/unpack-$(basename "$target").log" dpkg-source --no-copy "$@" -x "$dsc" "$target"
  say "  $(basename "$dsc"): checksums match the .dsc"
}

patched() {
  local tree="$1" patch="$2"
  logged "$work/logs/patch-$(basename "$patch").log" patch -d "$tree" -p1 --forward --batch -i "$patch"
  say "  $(basename "$tree"): $(basename "$patch")"
}

step_unpack() {
  local src="$work/src" patch
  mkdir -p "$src"
  say "unpacking and checking the sources"
  unpack "qt6-base_${qt_version}.dsc" "$src/qtbase" --skip-patches
  unpack "rlottie_${rlottie_version}.dsc" "$src/rlottie"
  unpack "sqlite3_${sqlite_version}.dsc" "$src/sqlite3" --skip-patches
  say "applying patches"
  for patch in "${qt_debian_patches[@]}"; do patched "$src/qtbase" "$src/qtbase/debian/patches/$patch"; done
  patched "$src/qtbase" "$recipe/qt-qwindows-directwrite-needs-direct2d.patch"
  patched "$src/rlottie" "$recipe/rlottie-unsigned-long.patch"
  patched "$src/rlottie" "$recipe/rlottie-no-werror.patch"
  for patch in "${sqlite_debian_patches[@]}"; do patched "$src/sqlite3" "$src/sqlite3/debian/patches/$patch"; done
}

write_toolchain() {
  mkdir -p "$record"
  cat >"$toolchain" <<'EOF'
# Debian's mingw-w64 cross compilers (posix threads, for std::thread) against
# this toolkit; Qt's lib/cmake/Qt6/qt.toolchain.cmake loads this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_AR /usr/bin/x86_64-w64-mingw32-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/x86_64-w64-mingw32-gcc-ranlib-posix CACHE FILEPATH "")
get_filename_component(zendor_toolkit_prefix "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH ${zendor_toolkit_prefix} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
}

step_qt() {
  local build="$work/build/qtbase"
  say "configuring qtbase"
  # Qt's bundled third-party code throughout: Debian has none of it for Windows.
  logged "$work/logs/qt-configure.log" cmake -G Ninja -S "$work/src/qtbase" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
    -DFEATURE_pkg_config=OFF -DFEATURE_sql=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
    -DINPUT_openssl=no -DFEATURE_openssl=OFF -DFEATURE_schannel=ON -DFEATURE_ssl=ON \
    -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
  say "building qtbase with $jobs jobs"
  built "$work/logs/qt-build.log" cmake --build "$build" --parallel "$jobs"
  logged "$work/logs/qt-install.log" cmake --install "$build"
}

step_rlottie() {
  local build="$work/build/rlottie" headers="$work/build/rlottie-headers"
  # The dfsg source leaves out RapidJSON and stb; Debian's headers stand in,
  # given alone (the rest of /usr/include is not for Windows).
  mkdir -p "$headers"
  ln -sfn /usr/include/rapidjson "$headers/rapidjson"
  ln -sfn /usr/include/stb "$headers/stb"
  say "configuring rlottie"
  # Single-threaded: its render threads hang at process exit under mingw.
  # The image loader inside the library, not a module loaded at run time.
  logged "$work/logs/rlottie-configure.log" cmake -G Ninja -S "$work/src/rlottie" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DLIB_INSTALL_DIR="$prefix/lib" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DLOTTIE_THREAD=OFF -DLOTTIE_MODULE=OFF \
    -DCMAKE_CXX_FLAGS="-isystem $headers '-DRAPIDJSON_ASSERT=(void)'"
  say "building rlottie"
  built "$work/logs/rlottie-build.log" cmake --build "$build" --target rlottie --parallel "$jobs"
  logged "$work/logs/rlottie-install.log" cmake --install "$build"
  # Its install rules name no place for the DLL itself.
  install -D -m 644 "$build/librlottie.dll" "$prefix/bin/librlottie.dll"
}

step_sqlite() {
  local build="$work/build/sqlite3"
  mkdir -p "$build"
  say "making the SQLite amalgamation"
  (cd "$build" && logged "$work/logs/sqlite-configure.log" "$work/src/sqlite3/configure" &&
    logged "$work/logs/sqlite-amalgamation.log" make sqlite3.c)
  say "building sqlite3.dll"
  mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include"
  logged "$work/logs/sqlite-build.log" x86_64-w64-mingw32-gcc-posix -O2 -shared \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 "$build/sqlite3.c" -o "$prefix/bin/sqlite3.dll" \
    -Wl,--out-implib,"$prefix/lib/libsqlite3.dll.a"
  install -m 644 "$build/sqlite3.h" "$build/sqlite3ext.h" "$prefix/include/"
}

step_runtime() {
  # The compiler's own runtime that every DLL here imports.
  say "adding the mingw-w64 runtime DLLs"
  install -m 644 /usr/lib/gcc/x86_64-w64-mingw32/12-posix/{libstdc++-6.dll,libgcc_s_seh-1.dll} \
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$prefix/bin/"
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
  "${isolate[@]}" -- env ZENDOR_TOOLKIT_RECIPE_HASH="$recipe_hash" bash "$self" --inside check_under_wine ||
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
  local own=(dpkg-dev patch tcl rapidjson-dev libstb-dev time iproute2 util-linux debian-archive-keyring) missing=() p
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

# Runs each step not yet done as its own process, recording its wall and CPU time.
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
    /usr/bin/time -f '%e %U %S' -o "$work/times/$step" \
      env ZENDOR_TOOLKIT_JOBS="$jobs" ZENDOR_TOOLKIT_RECIPE_HASH="$recipe_hash" bash "$self" --inside "step_$step"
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
    done | awk '{ wall += $2; cpu += $3 + $4; printf "%-8s %6.0f s wall %7.0f CPU-s\n", $1, $2, $3 + $4 }
      END { printf "%-8s %6.0f s wall %7.0f CPU-s\n", "total", wall, cpu }'
    echo "prefix $(du -sm "$prefix" | cut -f1) MB"
  } >"$figures"
  sed 's/^/  /' "$figures"
}

case "${1:-}" in
--inside)
  jobs="${ZENDOR_TOOLKIT_JOBS:-$jobs}"
  "$2"
  exit
  ;;
esac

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

started=$SECONDS
say "building $name"
install_own_packages
write_toolchain
run_steps
report_figures
touch "$complete"
[ "$keep_work" -eq 1 ] || { rm -rf "$work" && rmdir --ignore-fail-on-non-empty "$cache_root/work"; }
say "ready in $prefix ($(du -sm "$prefix" | cut -f1) MB, this run took $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)"
