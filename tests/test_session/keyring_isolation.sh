#!/usr/bin/env bash
# Two test sessions at once, for one user: a secret one stores is not the
# other's to read, and neither writes the user's own keyring.
set -euo pipefail

repo="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A home of our own, so a fault shows up here and not in the real login keyring.
export HOME="$work/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_RUNTIME_DIR

session() {
    dbus-run-session -- bash "$repo/scripts/with-test-session.sh" bash -c "$1"
}

wait_for() {
    local deadline=$((SECONDS + 60))
    until [ -e "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "timed out waiting for $1" >&2; return 1; }
        sleep 0.1
    done
}

# Session A stores a token and stays up until B has looked.
session "printf token-a | secret-tool store --label=a zendor-test isolation \
    && touch '$work/stored' \
    && until [ -e '$work/looked' ]; do sleep 0.1; done" &
first=$!

wait_for "$work/stored"
if session "secret-tool lookup zendor-test isolation" >"$work/seen" 2>/dev/null; then
    echo "second session read the first one's token: $(cat "$work/seen")" >&2
    touch "$work/looked"
    exit 1
fi
# The command sees the caller's data folder, not the keyring's.
seen_data_home="$(session 'printf %s "${XDG_DATA_HOME-unset}"')"
touch "$work/looked"
wait "$first"

[ "$seen_data_home" = unset ] || { echo "XDG_DATA_HOME leaked into the command: $seen_data_home" >&2; exit 1; }
if [ -e "$HOME/.local/share/keyrings" ]; then
    echo "a test session wrote the user's keyring folder:" >&2
    ls -la "$HOME/.local/share/keyrings" >&2
    exit 1
fi
echo "ok"
