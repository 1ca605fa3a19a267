#!/usr/bin/env bash
# Installs what is missing, builds the application, starts the local development
# backend on loopback and runs the application against it. Sign in with any
# 09… number and the one-time code the backend prints. Closing the window stops
# the backend.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

build="$root/build/dev"
run_dir="$build/local-run"
mkdir -p "$run_dir"
ca_file="$run_dir/devserver-ca.pem"
log_file="$run_dir/devserver.log"
settings_file="$run_dir/settings.json"

# The backend keeps its CA across runs (--state-dir), so the CA file stays valid.
: >"$log_file"
"$build/tools/zendor-devserver" --port 0 --ca-out "$ca_file" --state-dir "$run_dir/devserver-state" \
  > >(tee -a "$log_file") 2>&1 &
server_pid=$!
stop_server() { kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; }
trap stop_server EXIT

port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's|.*listening on https://127\.0\.0\.1:\([0-9]*\).*|\1|p' "$log_file" | head -n1)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "The development backend did not start" >&2; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "The development backend did not report its port" >&2; exit 1; }

# The shipped settings, pointed at this backend and trusting its CA.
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
' "$build/data/settings.json" "$settings_file" "$port" "$ca_file"

echo "Development backend on https://127.0.0.1:$port (log: $log_file)"
ZENDOR_SETTINGS="$settings_file" "$build/zendor" "$@"
