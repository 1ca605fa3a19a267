#!/usr/bin/env bash
# Starts the development backend on loopback, then the end-to-end test binary in a
# real window, each group of runs with a home folder of its own, so its first start is
# a first start. The X server and the credential store come from the test session
# (scripts/with-test-session.sh).
#   sign_in_flow.sh BUILD_DIR TEST_BINARY [test arguments]
set -euo pipefail
build="$1"
binary="$2"
shift 2
[ -n "${DISPLAY:-}" ] || { echo "No X server: run this inside scripts/with-test-session.sh" >&2; exit 1; }

source "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib" && pwd)/dev-backend.sh"
work="$(mktemp -d)"
trap 'stop_dev_backend; rm -rf "$work"' EXIT
start_dev_backend "$build" "$work/backend"
# Tokens under a credential service of this run's own: other tests of the session that
# start the application with its default service must not swap this installation's tokens.
node -e '
  const fs = require("fs");
  const [file, service] = process.argv.slice(1);
  const s = JSON.parse(fs.readFileSync(file, "utf8"));
  s.storage.credentialService = service;
  fs.writeFileSync(file, JSON.stringify(s, null, 2));
' "$DEV_BACKEND_SETTINGS" "ZendorTest-e2e-$$"

# One run of the binary in the home folder named, made when missing.
run() {
  local home="$work/$1"
  shift
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
    QT_QPA_PLATFORM=xcb ZENDOR_SETTINGS="$DEV_BACKEND_SETTINGS" "$binary" "$@"
}

# Every group runs, whatever an earlier one gave; the script fails when any did.
failed=0
# The first start signs in; the second is a restart of the same installation.
run one-account --gtest_filter='SignInFlow.*' "$@" || failed=1
run one-account --gtest_filter='RestartedApplication.*' "$@" || failed=1
# Two accounts on one installation: the second run starts the first's installation again.
run two-accounts --gtest_filter='TwoAccounts.TheFirst*' "$@" || failed=1
run two-accounts --gtest_filter='TwoAccounts.TheSecond*' "$@" || failed=1
exit "$failed"
