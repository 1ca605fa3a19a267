# The Wine figures, sourced by wine_e2e.sh inside its prefix and X server: the application
# signed in and resting on home against the anchor, a trivial Qt Widgets program run from the
# same folder's Qt under the same Wine, so what Wine and Qt cost is told from what is ours.
#   take_figures FOLDER DRIVER_FOLDER   one line per program: start to shown, resident and
#                                       anonymous memory, idle CPU of the program and of
#                                       wineserver over the same half minute
# Start to home with the application's own moments is in startup.txt (the driver's).

# The Linux process of a Windows program of this prefix: the largest one naming it (the wine
# and timeout processes that started it name it too).
_figures_pid() { # pattern
  local pid best="" most=0 rss
  for pid in $(pgrep -f "$1"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
    rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null)"
    if [ -n "$rss" ] && [ "$rss" -gt "$most" ]; then
      most="$rss"
      best="$pid"
    fi
  done
  echo "$best"
}

# The prefix's wineserver works in a folder named after the prefix's device and inode.
_figures_server_pid() {
  local pid folder
  folder="$(printf 'server-%x-%x' "0x$(stat -c %D "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")"
  for pid in $(pgrep wineserver); do
    [ "$(basename "$(readlink "/proc/$pid/cwd")")" = "$folder" ] && { echo "$pid"; return; }
  done
  echo "no wineserver works for $WINEPREFIX" >&2
  return 1
}

_figures_ticks() { # pid: user and system clock ticks so far
  awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

_figures_kb() { # pid field
  awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status"
}

# Waits for the program to rest, then measures it and wineserver for 30 s.
_figures_measure() { # name pid shown_ms launched_ms
  local name="$1" pid="$2" server ticks server_ticks hz rss anon
  [ -n "$pid" ] || { echo "no process for $name" >&2; return 1; }
  server="$(_figures_server_pid)" || return 1
  sleep 15
  hz="$(getconf CLK_TCK)"
  ticks="$(_figures_ticks "$pid")"
  server_ticks="$(_figures_ticks "$server")"
  sleep 30
  ticks=$(($(_figures_ticks "$pid") - ticks))
  server_ticks=$(($(_figures_ticks "$server") - server_ticks))
  rss="$(_figures_kb "$pid" VmRSS)"
  anon="$(_figures_kb "$pid" RssAnon)"
  awk -v n="$name" -v s="$3" -v l="$4" -v r="$rss" -v a="$anon" -v t="$ticks" -v w="$server_ticks" -v hz="$hz" 'BEGIN {
    printf "%-8s shown %.1f s after start, %d MB resident (%d MB anonymous), idle CPU %.1f %% + %.1f %% in wineserver\n",
      n, (s - l) / 1000, r / 1024, a / 1024, 100 * t / hz / 30, 100 * w / hz / 30 }'
}

take_figures() { # folder driver_folder
  local folder="$1" driver="$2" launched shown pid runner
  # The application as the student starts it, signed in: no driver in the process.
  launched=$(date +%s%3N)
  env ZENDOR_SETTINGS="$(winepath -w "$DEV_BACKEND_SETTINGS")" timeout 300 wine "$folder/zendor.exe" \
    >"$run/figures-zendor.log" 2>&1 &
  runner=$!
  shown=""
  for _ in $(seq 300); do
    if wine "$driver/zendor_window_probe.exe" 2>/dev/null | tr -d '\r' | grep -qxF "children=1"; then
      shown=$(date +%s%3N)
      break
    fi
    sleep 0.1
  done
  [ -n "$shown" ] || { echo "the application showed no window" >&2; return 1; }
  pid="$(_figures_pid 'zendor\.exe')"
  _figures_measure zendor "$pid" "$shown" "$launched" || return 1
  wine "$driver/zendor_window_probe.exe" close >/dev/null 2>&1
  wait "$runner" || true

  rm -f "$run/anchor-shown"
  launched=$(date +%s%3N)
  env WINEPATH="$(winepath -w "$folder")" WINEQT_QPA_PLATFORM_PLUGIN_PATH="$(winepath -w "$folder/platforms")" \
    ZENDOR_ANCHOR_SHOWN="$(winepath -w "$run/anchor-shown")" timeout 300 wine "$driver/zendor_anchor.exe" \
    >"$run/figures-anchor.log" 2>&1 &
  runner=$!
  for _ in $(seq 300); do
    [ -s "$run/anchor-shown" ] && break
    sleep 0.1
  done
  [ -s "$run/anchor-shown" ] || { echo "the anchor showed no window" >&2; return 1; }
  pid="$(_figures_pid 'zendor_anchor\.exe')"
  _figures_measure anchor "$pid" "$(cat "$run/anchor-shown")" "$launched" || return 1
  kill "$pid" 2>/dev/null || true
  wait "$runner" || true
}
