#!/usr/bin/env bash
# The optimised application's resident memory walking every section (bench/memory_walk.cpp),
# against the development backend, in a window session of its own:
#   dbus-run-session -- bash scripts/with-test-session.sh bash bench/memory_walk.sh [BUILD_DIR]
# BUILD_DIR defaults to build/bench (cmake --preset bench && cmake --build --preset bench).
# MEMORY_WALK_PROFILER runs the walk under a profiler: "heaptrack -o /tmp/walk" for instance.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${1:-$root/build/bench}" && pwd)"
[ -n "${DISPLAY:-}" ] || { echo "No X server: run this inside scripts/with-test-session.sh" >&2; exit 1; }

source "$root/scripts/lib/dev-backend.sh"
work="$(mktemp -d)"
trap 'stop_dev_backend; rm -rf "$work"' EXIT
start_dev_backend "$build" "$work/backend" >/dev/null
node -e '
  const fs = require("fs");
  const [file, service] = process.argv.slice(1);
  const s = JSON.parse(fs.readFileSync(file, "utf8"));
  s.storage.credentialService = service;
  fs.writeFileSync(file, JSON.stringify(s, null, 2));
' "$DEV_BACKEND_SETTINGS" "ZendorBench-memory-$$"

home="$work/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
  QT_QPA_PLATFORM=xcb ZENDOR_SETTINGS="$DEV_BACKEND_SETTINGS" ${MEMORY_WALK_PROFILER:-} "$build/bench/memory_walk" \
  2> >(grep -v '^zendor\.' >&2) | grep -E '^(resident|worst|idle)|FAILED|Failure' || true
