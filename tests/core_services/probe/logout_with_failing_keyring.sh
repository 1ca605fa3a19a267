#!/usr/bin/env bash
# Signs in, then signs out after the keyring went away: the credential store refuses both
# token removals, which the probe must log by name and survive. Runs in a session of its own
# (the suites share theirs), whose bus starts no service on demand, so nothing stands in for
# the keyring once it is gone.
# Usage: logout_with_failing_keyring.sh <repository> <credential_quit_probe>
set -euo pipefail

repo="$1"
probe="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/session.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF

# The removal's message is written after the keyring answered, long after logout returned:
# a parameter that referred to logout's own stack would be read there.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_stack_use_after_return=1"

# Inside the session: sign in, open the stores for the sign-out, end the keyring, sign out.
read -r -d '' inside <<'INSIDE' || true
    set -euo pipefail
    probe="$1" work="$2" prefs="$2/preferences.json" service=zendor-failing-keyring
    "$probe" sign-in "$prefs" "$service"
    mkfifo "$work/go"
    "$probe" sign-out-when-told "$prefs" "$service" <"$work/go" >"$work/opened" 2>"$work/sign-out.log" &
    signing_out=$!
    exec 3>"$work/go"
    deadline=$((SECONDS + 60))
    until grep -q opened "$work/opened"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "the probe never opened its stores" >&2; exit 1; }
        sleep 0.1
    done
    keyring="$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets | awk '/uint32/ {print $2}')"
    kill "$keyring"
    while kill -0 "$keyring" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "the keyring daemon did not end" >&2; exit 1; }
        sleep 0.1
    done
    echo go >&3
    exec 3>&-
    wait "$signing_out"
INSIDE

status=0
dbus-run-session --config-file="$work/session.conf" -- bash "$repo/scripts/with-test-session.sh" \
    bash -c "$inside" bash "$probe" "$work" >"$work/session.log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
    cat "$work/session.log" "$work/sign-out.log" >&2 2>/dev/null || true
    echo "signing out after the keyring went away ended with status $status" >&2
    exit 1
fi
for key in accessToken refreshToken; do
    grep -q "removing \"$key\" failed" "$work/sign-out.log" || {
        cat "$work/sign-out.log" >&2
        echo "the refused removal of $key was not logged by its name" >&2
        exit 1
    }
done
echo "ok"
