#!/usr/bin/env bash
# The shipped Windows folder's zendor.exe under Wine, end to end, against the development
# backend on loopback, in a network namespace of its own (nothing it starts reaches beyond
# loopback), with an X server, a Wine prefix and a home folder of its own.
#
#   wine_e2e.sh WINDOWS_APP_BUILD LINUX_BUILD [--smoke]
#
# WINDOWS_APP_BUILD holds the folder (Zendor/), the installer and the driver (e2e/);
# LINUX_BUILD the backend (tools/zendor-devserver) and the shipped settings (data/settings.json).
# The first start (the zip's copy, unpacked) signs in, practises, switches the theme, checks the
# tokens and registers itself for zendor: links; a second start without a link leaves one
# window and brings it to the front, and a link started through the shell reaches it; a
# restart finds the theme and the sign-in kept; at 96, 120, 144 and 192 DPI the X screen
# (captured with xwd, as the student sees it) shows the whole page in the window; the figures
# of memory, idle CPU and start-up are taken beside a trivial Qt program's; the installer then
# installs for the user and for every user, the installed program starts, and the uninstaller
# removes it. --smoke: the first start up to the home dashboard only.
# Logs, screenshots, screen captures and figures land in WINDOWS_APP_BUILD/e2e-run/.
set -euo pipefail

fail() { echo "wine_e2e: FAIL: $*" >&2; exit 1; }
say() { echo "wine_e2e: $*"; }

if [ "${1:-}" != --inside ]; then
  [ $# -ge 2 ] || { echo "usage: $0 WINDOWS_APP_BUILD LINUX_BUILD [--smoke]" >&2; exit 2; }
  isolate=(unshare --net)
  [ "$(id -u)" -eq 0 ] || isolate+=(--map-current-user)
  exec "${isolate[@]}" -- bash "$0" --inside "$@"
fi
shift
windows_build="$(cd "$1" && pwd)"
linux_build="$(cd "$2" && pwd)"
smoke=0
[ "${3:-}" = --smoke ] && smoke=1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
folder="$windows_build/Zendor"
driver="$windows_build/e2e"
[ -f "$folder/zendor.exe" ] && [ -f "$folder/data/app.so" ] || fail "no folder in $folder: build the windows-app preset"
[ -f "$driver/generic/zendor_e2e_driver.dll" ] || fail "no driver in $driver: build the windows-app preset"
[ -x "$linux_build/tools/zendor-devserver" ] || fail "no development backend in $linux_build/tools"

run="$windows_build/e2e-run"
rm -rf "$run" && mkdir -p "$run/screenshots" "$run/screen"
bash "$here/folder_check.sh" "$windows_build" | tee "$run/folder.txt"
work="$(mktemp -d)"
ip link set lo up

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
# Wine passes no QT_ variable of the host to Windows programs (they would be Linux Qt's);
# WINEQT_<name> reaches them as QT_<name>. Qt's messages go to the error stream, which Wine
# hands to the logs here (there is no console).
export WINEQT_FORCE_STDERR_LOGGING=1
export XDG_CACHE_HOME="$work/home/.cache" WINEPREFIX="$work/prefix" WINEDEBUG=-all
# No Mono or Gecko, no menu entries on the host for the installer's shortcut, and a crash ends
# the program at once instead of waiting in Wine's debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
mkdir -p "$HOME"

source "$here/../../../scripts/lib/dev-backend.sh"
xvfb=""
captures=""
cleanup() {
  [ -z "$captures" ] || kill "$captures" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  stop_dev_backend
  rm -rf "$work"
}
trap cleanup EXIT

say "starting Xvfb and a Wine prefix"
# Tall enough for the window at 200 %.
Xvfb -displayfd 3 -screen 0 1920x1600x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
wineboot -i </dev/null >"$run/wineboot.log" 2>&1 || fail "wineboot failed (see $run/wineboot.log)"
wineserver -w
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
# Debian's Wine reports Windows 7 unless told otherwise; the toolkit needs Windows 10.
wine reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1

winpath() { winepath -w "$1" 2>/dev/null; }

# The X screen as the student sees it, from outside every Windows process.
capture() { # name
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$run/screen/.$1.png" && mv "$run/screen/.$1.png" "$run/screen/$1.png"
}
# The driver asks for a capture by writing its name into this file.
serve_captures() {
  while :; do
    if [ -s "$run/capture-request" ]; then
      capture "$(cat "$run/capture-request")"
      rm -f "$run/capture-request"
    fi
    sleep 0.2
  done
}
serve_captures &
captures=$!
probe() { wine "$driver/zendor_window_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }
probed() { # key: its value in the last probe
  sed -n "s/^$1=//p" "$run/probe.txt"
}
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wineserver -w
}

# What an earlier version left in Documents: an account's folder whose question names a picture
# in it. The first start moves it into the local application data (windows_app_test.cpp).
user_name="$(id -un)"
earlier="$WINEPREFIX/drive_c/users/$user_name/Documents/Zendor/accounts"
mkdir -p "$earlier/earlier-version-account/question_images"
printf picture >"$earlier/earlier-version-account/question_images/a.png"
: >"$earlier/legacy-owner"
sqlite3 "$earlier/earlier-version-account/db.sqlite" "CREATE TABLE test_item (question_image TEXT);
  INSERT INTO test_item VALUES ('C:/users/$user_name/Documents/Zendor/accounts/earlier-version-account/question_images/a.png');"

say "starting the development backend"
start_dev_backend "$linux_build" "$work/backend" >"$run/backend-start.log"
cp "$DEV_BACKEND_SETTINGS" "$work/settings-linux.json"
# The settings as on Linux, the CA file named as Windows names it. Under Wine Schannel takes
# only the ROOT store's CAs, so the set-up puts the CA there too.
node -e '
  const fs = require("fs");
  const [file, ca] = process.argv.slice(1);
  const s = JSON.parse(fs.readFileSync(file, "utf8"));
  s.api.extraCaCertificatesFile = ca;
  fs.writeFileSync(file, JSON.stringify(s, null, 2));
' "$DEV_BACKEND_SETTINGS" "$(winpath "$work/backend/devserver-ca.pem")"
wine "$driver/zendor_add_root_ca.exe" "$(winpath "$work/backend/devserver-ca.pem")" >"$run/add-root-ca.log" 2>&1 ||
  fail "the CA did not reach the ROOT store: $(cat "$run/add-root-ca.log")"

# Runs a zendor.exe under the driver with the GoogleTest filter; waits for it unless told to
# leave it running (then $running is its process).
launched_ms=0
drive() {
  local name="$1" exe="$2" filter="$3" background="${4:-}"
  rm -f "$run/$name.result" "$run/$name.startup"
  launched_ms=$(date +%s%3N)
  local command=(env WINEQT_PLUGIN_PATH="$(winpath "$driver")" WINEQT_QPA_GENERIC_PLUGINS=zendor-e2e
    WINEPATH="$(winpath "$driver/dlls")" ZENDOR_SETTINGS="$(winpath "$DEV_BACKEND_SETTINGS")"
    DEV_BACKEND_LOG="$(winpath "$DEV_BACKEND_LOG")" ZENDOR_SCREENSHOT_DIR="$(winpath "$run/screenshots")"
    ZENDOR_E2E_ARGUMENTS="--gtest_filter=$filter --gtest_fail_fast --gtest_color=no"
    ZENDOR_E2E_RESULT="$(winpath "$run/$name.result")" ZENDOR_E2E_STARTUP="$(winpath "$run/$name.startup")"
    ZENDOR_E2E_LINK_MARKER="$(winpath "$run/awaiting-link")"
    ZENDOR_E2E_CAPTURE_REQUEST="$(winpath "$run/capture-request")" ZENDOR_E2E_SCREEN_DIR="$(winpath "$run/screen")"
    timeout 900 wine "$exe")
  if [ -n "$background" ]; then
    "${command[@]}" >"$run/$name.log" 2>&1 &
    running=$!
  else
    "${command[@]}" >"$run/$name.log" 2>&1 || true
    passed "$name"
  fi
}

passed() {
  local name="$1"
  grep -E '^\[ +(RUN|OK|FAILED|PASSED|SKIPPED) +\]' "$run/$name.log" | sed 's/^/  /' || true
  [ "$(cat "$run/$name.result" 2>/dev/null)" = passed ] || {
    tail -n 60 "$run/$name.log" >&2
    fail "$name did not pass (its log: $run/$name.log)"
  }
  [ ! -s "$run/$name.startup" ] || awk -v name="$name" -v launched="$launched_ms" '
    { at[$1] = $2; order[NR] = $1 }
    END {
      line = sprintf("%s, in s after \"wine zendor.exe\" (after the process began):", name)
      for (i = 2; i <= NR; ++i)
        line = line sprintf(" %s %.1f (%.1f)", order[i], (at[order[i]] - launched) / 1000,
                            (at[order[i]] - at["created"]) / 1000)
      print line
    }' "$run/$name.startup" | tee -a "$run/startup.txt"
}

if [ "$smoke" -eq 1 ]; then
  say "first start: sign-in to the home dashboard"
  drive smoke "$folder/zendor.exe" 'WindowsFirstStart.SignsInToTheHomeDashboard'
  say "passed; screenshots in $run/screenshots"
  exit 0
fi

registry_value() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
registry_named() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
link_key='HKCU\Software\Classes\zendor\shell\open\command'

# As a student who took the zip: unpacked into Downloads, started from there.
users="$WINEPREFIX/drive_c/users/$(id -un)"
unpacked="$users/Downloads/Zendor"
mkdir -p "$users/Downloads"
(cd "$users/Downloads" && unzip -q "$(ls "$windows_build"/Zendor-*-windows-x64.zip)") || fail "the zip does not unpack"
[ -f "$unpacked/zendor.exe" ] || fail "no Zendor\\zendor.exe in the zip"

say "first start, from the zip"
drive first-start "$unpacked/zendor.exe" 'WindowsFirstStart.*' background
first=$running
for _ in $(seq 1200); do
  [ -f "$run/awaiting-link" ] && break
  kill -0 "$first" 2>/dev/null || break
  sleep 0.5
done
if [ -f "$run/awaiting-link" ]; then
  case "$(registry_value "$link_key")" in
  *'Downloads\Zendor\zendor.exe" "%1"') ;;
  *) fail "the zip's copy did not register for zendor: links: $(registry_value "$link_key")" ;;
  esac
  say "a second zendor.exe without a link, the first one minimised: one window, in front"
  probe minimize >/dev/null || fail "the window could not be minimised"
  code=0
  env ZENDOR_SETTINGS="$(winpath "$DEV_BACKEND_SETTINGS")" timeout 120 wine "$unpacked/zendor.exe" \
    >"$run/second-instance.log" 2>&1 || code=$?
  [ "$code" -eq 0 ] || fail "the second zendor.exe ended with $code (its log: $run/second-instance.log)"
  for _ in $(seq 50); do
    probe >"$run/probe.txt"
    [ "$(probed iconic)" = 0 ] && [ "$(probed foreground)" = 1 ] && break
    sleep 0.2
  done
  cp "$run/probe.txt" "$run/probe-second-start.txt"
  [ "$(probed windows)" = 1 ] || fail "$(probed windows) Zendor windows after a second start"
  [ "$(probed iconic)" = 0 ] && [ "$(probed foreground)" = 1 ] || fail "the window did not come to the front: $(tr '\n' ' ' <"$run/probe.txt")"
  capture one-window-after-second-start
  say "a payment's return link, started through the shell, reaches the running window"
  # Windows' shell reads the user's classes merged over the machine's; Wine's reads the
  # machine's only, so the user's registration is shown to it there for this start.
  shell_key='HKLM\Software\Classes\zendor'
  wine reg add "$shell_key" /v "URL Protocol" /t REG_SZ /d "" /f >/dev/null 2>&1
  wine reg add "$shell_key\shell\open\command" /ve /t REG_SZ /d "$(registry_value "$link_key")" /f >/dev/null 2>&1
  link='zendor://app/purchaseResultPage?result=pass&purchase_type=exam'
  env ZENDOR_SETTINGS="$(winpath "$DEV_BACKEND_SETTINGS")" timeout 120 wine start "$link" \
    >"$run/shell-link.log" 2>&1 || fail "the shell did not start the link (its log: $run/shell-link.log)"
  wine reg delete "$shell_key" /f >/dev/null 2>&1
fi
wait "$first" || true
passed first-start

say "restart, the whole page on the screen at 96 DPI"
drive restart "$folder/zendor.exe" 'WindowsRestart.*:WindowsScreen.*'
for dpi in 120 144 192; do
  say "the whole page on the screen at $dpi DPI"
  set_dpi "$dpi"
  drive "screen-${dpi}dpi" "$folder/zendor.exe" 'WindowsScreen.*'
done
set_dpi 96

source "$here/wine_figures.sh"
take_figures "$folder" "$driver" >"$run/figures.txt" || fail "the figures could not be taken"
sed 's/^/  /' "$run/figures.txt"

installer="$(ls "$windows_build"/Zendor-*-installer.exe)"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendor'

say "installing for this user"
wine "$installer" /S /CurrentUser >"$run/install-user.log" 2>&1 || fail "the installer failed"
wineserver -w
installed="$users/AppData/Local/Programs/Zendor"
[ -f "$installed/zendor.exe" ] && [ -f "$installed/data/app.so" ] && [ -f "$installed/platforms/qwindows.dll" ] ||
  fail "not installed in $installed"
diff -r "$folder" "$installed" --exclude uninstall.exe >/dev/null || fail "the installed files differ from the folder"
[ -f "$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zendor.lnk" ] || fail "no Start menu shortcut"
[ -n "$(registry_named "$uninstall_key" UninstallString)" ] || fail "not in the installed programs"
case "$(registry_value "$link_key")" in
*'Programs\Zendor\zendor.exe" "%1"') ;;
*) fail "zendor: links do not reach the installed program: $(registry_value "$link_key")" ;;
esac
say "the installed zendor.exe starts where the folder's left off"
drive installed "$installed/zendor.exe" 'WindowsRestart.*'
say "uninstalling"
wine "$installed/uninstall.exe" /S /CurrentUser >"$run/uninstall-user.log" 2>&1 || fail "the uninstaller failed"
wineserver -w
[ ! -e "$installed" ] || fail "left after uninstalling: $(find "$installed" | head)"
[ ! -e "$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zendor.lnk" ] || fail "the shortcut stays"
[ -z "$(registry_named "$uninstall_key" UninstallString)" ] || fail "still in the installed programs"
[ -z "$(registry_value "$link_key")" ] || fail "zendor: links still name the uninstalled program"
[ -f "$users/AppData/Local/Zendor/preferences.json" ] || fail "the uninstaller took the user's own data"

say "installing for every user"
wine "$installer" /S /AllUsers >"$run/install-all.log" 2>&1 || fail "the installer failed"
wineserver -w
machine="$WINEPREFIX/drive_c/Program Files/Zendor"
[ -f "$machine/zendor.exe" ] || fail "not installed in $machine"
[ -n "$(registry_named 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zendor' UninstallString)" ] ||
  fail "not in the machine's installed programs"
# What the installed program writes for this user when another copy held the links.
wine reg add 'HKCU\Software\Classes\zendor\shell\open\command' /ve /t REG_SZ \
  /d "\"$(winpath "$machine/zendor.exe")\" \"%1\"" /f >/dev/null 2>&1
wine "$machine/uninstall.exe" /S /AllUsers >"$run/uninstall-all.log" 2>&1 || fail "the uninstaller failed"
wineserver -w
[ ! -e "$machine" ] || fail "left after uninstalling: $(find "$machine" | head)"
[ -z "$(registry_value "$link_key")" ] || fail "zendor: links still name the uninstalled program"

say "passed; screenshots in $run/screenshots, start-up figures in $run/startup.txt"
