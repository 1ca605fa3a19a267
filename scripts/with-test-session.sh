#!/usr/bin/env bash
# Runs a command inside a throw-away desktop session: an unlocked Secret Service
# (for the OS credential store) and an X server (for whole-window tests).
# Expects to run under dbus-run-session.
set -euo pipefail

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

# The keyring daemon keeps its files under XDG_DATA_HOME: give it a folder of
# this session's own, or two sessions at once overwrite each other's tokens in
# the user's login keyring. Only the daemon sees it; the command keeps the
# caller's environment.
keyring_home="$(mktemp -d)"
trap 'rm -rf "$keyring_home"' EXIT
eval "$(printf 'test-keyring' | XDG_DATA_HOME="$keyring_home" gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true

# The daemon takes its bus name a moment after it answers. A client asking before then would
# have the bus start a second daemon, with the user's own keyring folder: wait for the name.
secrets_owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
deadline=$((SECONDS + 60))
until secrets_owned; do
  [ "$SECONDS" -lt "$deadline" ] || { echo "the keyring daemon never took its bus name" >&2; exit 1; }
  sleep 0.1
done

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$@" || status=$?
exit "$status"
