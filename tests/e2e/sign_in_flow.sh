#!/usr/bin/env bash
# Starts the development backend on loopback, then the end-to-end test binary in a
# real window, with a home folder of its own so the start is a first start. The X
# server and the credential store come from the test session
# (scripts/with-test-session.sh).
#   sign_in_flow.sh BUILD_DIR TEST_BINARY [test arguments]
set -euo pipefail
build="$1"
binary="$2"
shift 2
[ -n "${DISPLAY:-}" ] || { echo "No X server: run this inside scripts/with-test-session.sh" >&2; exit 1; }

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib" && pwd)/dev-backend.sh"
home="$(mktemp -d)"
trap 'stop_dev_backend; rm -rf "$home"' EXIT
start_dev_backend "$build" "$home/backend"

# The first start signs in; the second is a restart of the same installation.
run() {
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    QT_QPA_PLATFORM=xcb ZENDOR_SETTINGS="$DEV_BACKEND_SETTINGS" "$binary" "$@"
}
run --gtest_filter='SignInFlow.*' "$@"
run --gtest_filter='RestartedApplication.*' "$@"
