#!/usr/bin/env bash
# Runs one check of the cross-built Windows runner under Wine.
# usage: wine_test.sh <state-dir> <windows-build-dir> <check>
# The "setup" check makes the Wine prefix and the X server that every other
# check reuses; "cleanup" ends both.
set -euo pipefail

state="$1"
build="$2"
check="$3"
export WINEPREFIX="$state/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

fail() { echo "FAIL: $*" >&2; exit 1; }

use_display() {
  [ -f "$state/display" ] || fail "no X server: the setup check did not run"
  export DISPLAY=":$(cat "$state/display")"
}

# Runs zendor.exe (or the launcher) with a fresh record file; sets $code and $record.
run_recorded() {
  use_display
  record="$state/record-$check.txt"
  rm -f "$record"
  set +e
  ZENDOR_RECORD_FILE="$(winepath -w "$record")" timeout 60 wine "$@" >"$state/out-$check.txt" 2>&1
  code=$?
  set -e
  [ -f "$record" ] || record=/dev/null
}

expect_line() { grep -qxF "$1" "$record" || { cat "$record" >&2; fail "expected the line '$1'"; }; }
expect_exit() { [ "$code" -eq "$1" ] || { cat "$state/out-$check.txt" >&2; fail "exit code $code, expected $1"; }; }

case "$check" in
setup)
  [ -f "$build/zendor.exe" ] ||
    fail "no $build/zendor.exe: build the windows preset (cmake --preset windows && cmake --build --preset windows)"
  rm -rf "$state" && mkdir -p "$state/prefix"
  # Xvfb tells its display number once it is ready; fd 3 carries it.
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$state/display" </dev/null >/dev/null 2>&1 &
  echo $! >"$state/xvfb.pid"
  for _ in $(seq 100); do [ -s "$state/display" ] && break; sleep 0.1; done
  [ -s "$state/display" ] || fail "Xvfb did not start"
  # Wine's desktop process picks its display driver when it starts.
  use_display
  # Every Wine process here gets files, not CTest's pipes, so the server that
  # lingers after it holds no pipe CTest would wait on.
  wineboot -i </dev/null >/dev/null 2>&1 || fail "wineboot failed"
  wineserver -w
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
  # Debian's Wine reports Windows 7 unless told otherwise; the runner needs Windows 10.
  wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
  [ -f "$WINEPREFIX/system.reg" ] || fail "the Wine prefix was not made"
  ;;
cleanup)
  wineserver -k 2>/dev/null || true
  [ -f "$state/xvfb.pid" ] && kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
  rm -rf "$state/prefix"
  ;;
arguments)
  run_recorded "$build/zendor.exe" a "b c"
  expect_exit 0
  expect_line "argc=2"
  # Hex of the UTF-8 bytes: "a", "b c".
  [ "$(grep '^arg=' "$record" | tr '\n' ' ')" = "arg=61 arg=622063 " ] || fail "arguments: $(grep '^arg=' "$record")"
  ;;
unpaired_surrogate)
  run_recorded "$build/tests/zendor_launch.exe" "$(winepath -w "$build/zendor.exe")" x "<lone-surrogate>" y
  expect_exit 0
  [ "$(grep '^arg' "$record" | tr '\n' ' ')" = "argc=3 arg=78 arg= arg=79 " ] || fail "arguments: $(grep '^arg' "$record")"
  ;;
window_96dpi)
  run_recorded "$build/zendor.exe"
  expect_exit 0
  expect_line "maximizebox=0"
  expect_line "thickframe=0"
  expect_line "minimizebox=1"
  expect_line "client=540x700"
  expect_line "viewsize=540x700"
  expect_line "view=540x700"
  expect_line "title=Zendor"
  expect_line "icon=1"
  # The view is made as the window's child, filling it: no frame, no top-level moment.
  expect_line "parent=window"
  expect_line "viewchild=1"
  expect_line "viewcaption=0"
  ;;
dpi_change)
  # Moved to a 150 % monitor: the window takes the frame Windows suggests, and the view fills
  # the new client area even after scaling itself by the change.
  export ZENDOR_RECORD_DPI_CHANGE=144
  run_recorded "$build/zendor.exe"
  expect_exit 0
  expect_line "client=540x700"
  expect_line "dpi.window=$(sed -n 's/^dpi.suggested=//p' "$record")"
  expect_line "dpi.client=810x1050"
  expect_line "dpi.viewsize=810x1050"
  ;;
second_instance)
  # A later start of the same user hands over to the running one and ends at once; the
  # running one has nothing of the later start's to record.
  use_display
  record="$state/record-$check.txt"
  rm -f "$record"
  ZENDOR_RECORD_FILE="$(winepath -w "$record")" ZENDOR_RECORD_STAY=1 timeout 60 wine "$build/zendor.exe" first \
    >"$state/out-$check.txt" 2>&1 &
  first=$!
  for _ in $(seq 200); do grep -qxF "viewchild=1" "$record" 2>/dev/null && break; sleep 0.1; done
  set +e
  ZENDOR_RECORD_FILE="$(winepath -w "$record")" timeout 30 wine "$build/zendor.exe" later \
    >"$state/out-$check-later.txt" 2>&1
  code=$?
  set -e
  expect_exit 0
  ZENDOR_RECORD_FILE="$(winepath -w "$record")" timeout 30 wine "$build/zendor.exe" 'zendor://app/x' \
    >>"$state/out-$check-later.txt" 2>&1 || fail "the start with a link did not end by itself"
  set +e
  wait "$first"
  code=$?
  set -e
  expect_exit 0
  expect_line 'deep_links={"event":"zendor://app/x"}'
  [ "$(grep -c '^argc=' "$record")" -eq 1 ] || fail "more than one instance started: $(tr '\n' ' ' <"$record")"
  expect_line "arg=$(printf first | od -An -tx1 | tr -d ' \n')"
  ;;
window_144dpi)
  use_display
  trap 'wine reg add "HKCU\Control Panel\Desktop" /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1' EXIT
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  run_recorded "$build/zendor.exe"
  expect_exit 0
  expect_line "client=810x1050"
  expect_line "view=810x1050"
  expect_line "maximizebox=0"
  ;;
close)
  run_recorded "$build/zendor.exe"
  expect_exit 0
  expect_line "quit_counter=1"
  [ "$(grep -c '^quit=' "$record")" -eq 1 ] || fail "quit messages: $(grep '^quit=' "$record" | tr '\n' ' ')"
  expect_line "quit=0"
  # The view goes with the window, before the engine and the quit message.
  [ "$(grep -E '^(destroy_view|shutdown|quit)=' "$record" | tr '\n' ' ')" = "destroy_view=1 shutdown=1 quit=0 " ] \
    || fail "order: $(tr '\n' ' ' <"$record")"
  ;;
missing_data)
  lonely="$state/no-data"
  rm -rf "$lonely" && mkdir -p "$lonely"
  cp "$build/zendor.exe" "$lonely/"
  run_recorded "$lonely/zendor.exe"
  expect_exit 1
  grep -qF "Failed to create view controller." "$state/out-$check.txt" || fail "no failure message"
  ;;
incomplete_data)
  lonely="$state/incomplete-data"
  rm -rf "$lonely" && mkdir -p "$lonely/data"
  cp "$build/zendor.exe" "$lonely/"
  cp -r "$build/data/assets" "$build/data/app.so" "$lonely/data/"
  run_recorded "$lonely/zendor.exe"
  expect_exit 1
  grep -qF "icudtl.dat" "$state/out-$check.txt" || fail "the missing file is not named"
  ;;
old_windows)
  # As Windows 7 reports itself; the runner says it needs Windows 10 and loads nothing.
  # Wine writes the version it reports into the system's keys too, so only naming
  # Windows 10 again, as the setup does, undoes it.
  use_display
  trap 'wine reg add "HKCU\Software\Wine" /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1' EXIT
  wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win7 /f >/dev/null 2>&1
  record="$state/record-$check.txt"
  rm -f "$record"
  ZENDOR_RECORD_FILE="$(winepath -w "$record")" timeout 60 wine "$build/zendor.exe" >"$state/out-$check.txt" 2>&1 &
  runner=$!
  timeout 70 wine "$build/tests/zendor_dialog.exe" Zendor >"$state/dialog-$check.txt" 2>&1 || true
  set +e
  wait "$runner"
  code=$?
  set -e
  expect_exit 1
  grep -qF "Zendor needs Windows 10 or later." "$state/out-$check.txt" || fail "no message on the error stream"
  hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
  grep -qF "$(hex "زندور به ویندوز ۱۰")" "$state/dialog-$check.txt" || fail "no message box: $(cat "$state/dialog-$check.txt")"
  [ ! -f "$record" ] || fail "the library was loaded: $(tr '\n' ' ' <"$record")"
  ;;
version_resource)
  run_recorded "$build/zendor.exe"
  expect_exit 0
  hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
  expect_line "version.Translation=0409/04e4"
  for entry in FileDescription=Zendor ProductName=Zendor InternalName=Zendor OriginalFilename=zendor.exe \
               FileVersion=1.0.30+30 ProductVersion=1.0.30+30; do
    expect_line "version.${entry%%=*}=$(hex "${entry#*=}")"
  done
  # Persian survives windres only with the UTF-8 code page.
  expect_line "version.CompanyName=$(hex "$ZENDOR_EXPECTED_COMPANY")"
  expect_line "version.LegalCopyright=$(hex "$ZENDOR_EXPECTED_NOTICE")"
  ;;
credentials)
  run_recorded "$build/tests/credential_check.exe"
  expect_exit 0
  ;;
*)
  fail "unknown check $check"
  ;;
esac
