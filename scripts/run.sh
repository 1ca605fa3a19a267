#!/usr/bin/env bash
# Installs what is missing, builds the application, starts the local development
# backend on loopback and runs the application against it. Sign in with any
# 09… number and the one-time code the backend prints. Closing the window stops
# the backend.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
# One build at a time: a second user's run waits for the first one's.
mkdir -p build
(
  flock 9
  cmake --preset dev >/dev/null
  # Only what the run needs: the runner (with app.so and its data folder) and the backend.
  cmake --build --preset dev -j "$(nproc)" --target zendor zendor-devserver
) 9>build/.run-build.lock

build="$root/build/dev"
# Each home has its backend's folder (log, port, settings) of its own, so two users at once
# each run their own backend and application side by side.
run_dir="$build/local-run/home-$(printf '%s' "$HOME" | sha256sum | cut -c1-16)"
source scripts/lib/dev-backend.sh
source scripts/lib/link-scheme.sh
trap 'unregister_link_scheme; stop_dev_backend' EXIT
start_dev_backend "$build" "$run_dir"
register_link_scheme "$build/zendor" "$DEV_BACKEND_SETTINGS"

echo "Development backend on https://127.0.0.1:$DEV_BACKEND_PORT (log: $DEV_BACKEND_LOG)"
ZENDOR_SETTINGS="$DEV_BACKEND_SETTINGS" "$build/zendor" "$@"
