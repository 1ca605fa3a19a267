#!/usr/bin/env bash
# Runs a command inside a throw-away desktop session: an unlocked Secret Service
# (for the OS credential store) and an X server (for whole-window tests).
# Expects to run under dbus-run-session.
set -euo pipefail

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'test-keyring' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true

exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
