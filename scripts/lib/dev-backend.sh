# Starts the local development backend on loopback and writes settings that point
# the application at it. Sourced by the run command and the end-to-end test.
#
#   start_dev_backend BUILD_DIR RUN_DIR
#
# sets DEV_BACKEND_PORT, DEV_BACKEND_LOG (the backend's output, one-time codes
# included; also echoed to this script's output) and DEV_BACKEND_SETTINGS (the
# shipped settings file, pointed at the backend and trusting its CA). The caller
# stops the backend with stop_dev_backend, best from its EXIT trap.

# Starts the backend on the port (0: a free one) and waits for it to report its port.
_launch_dev_backend() {
  local build="$1" run_dir="$2" ca_file="$3" port="$4"
  : >"$DEV_BACKEND_LOG"
  "$build/tools/zendor-devserver" --port "$port" --ca-out "$ca_file" --state-dir "$run_dir/devserver-state" \
    > >(tee -a "$DEV_BACKEND_LOG") 2>&1 &
  DEV_BACKEND_PID=$!

  DEV_BACKEND_PORT=""
  local _
  for _ in $(seq 1 100); do
    DEV_BACKEND_PORT="$(sed -n 's|.*listening on https://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$DEV_BACKEND_LOG" | head -n1)"
    [ -n "$DEV_BACKEND_PORT" ] && return 0
    kill -0 "$DEV_BACKEND_PID" 2>/dev/null || { echo "The development backend did not start on port $port" >&2; return 1; }
    sleep 0.1
  done
  echo "The development backend did not report its port" >&2
  return 1
}

start_dev_backend() {
  local build="$1" run_dir="$2"
  mkdir -p "$run_dir"
  local ca_file="$run_dir/devserver-ca.pem"
  DEV_BACKEND_LOG="$run_dir/devserver.log"
  DEV_BACKEND_SETTINGS="$run_dir/settings.json"

  # The backend keeps its CA across runs (--state-dir), so the CA file stays valid, and its
  # port (devserver-port), so picture references stored at install still reach it. When that
  # port is taken, a free one is used.
  local port_file="$run_dir/devserver-port" wanted=0
  [ -s "$port_file" ] && wanted="$(cat "$port_file")"
  if ! _launch_dev_backend "$build" "$run_dir" "$ca_file" "$wanted"; then
    [ "$wanted" != 0 ] || return 1
    _launch_dev_backend "$build" "$run_dir" "$ca_file" 0 || return 1
  fi
  echo "$DEV_BACKEND_PORT" >"$port_file"

  node -e '
    const fs = require("fs");
    const [from, to, port, ca] = process.argv.slice(1);
    const s = JSON.parse(fs.readFileSync(from, "utf8"));
    const origin = "127.0.0.1:" + port;
    s.api.host = origin;
    s.api.extraCaCertificatesFile = ca;
    s.connectivity.probePort = Number(port);
    s.connectivity.reachabilitySite = "https://" + origin + "/";
    s.webSite = "https://" + origin;
    fs.writeFileSync(to, JSON.stringify(s, null, 2));
  ' "$build/data/settings.json" "$DEV_BACKEND_SETTINGS" "$DEV_BACKEND_PORT" "$ca_file"
  export DEV_BACKEND_PORT DEV_BACKEND_LOG DEV_BACKEND_SETTINGS
}

stop_dev_backend() {
  [ -n "${DEV_BACKEND_PID:-}" ] || return 0
  kill "$DEV_BACKEND_PID" 2>/dev/null || true
  wait "$DEV_BACKEND_PID" 2>/dev/null || true
  DEV_BACKEND_PID=""
}
