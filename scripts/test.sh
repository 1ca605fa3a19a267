#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
# The Windows runner, cross-built with mingw-w64; its tests run under Wine.
# (The ci build drives this build as well; here it runs on its own so a
# failure names the Windows build.)
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"

# The credential store, a window server and a session bus exist only for this run.
# Wine's first start of a window on a busy machine can fail to come up in time, so
# the Wine checks (one prefix, run one at a time) may each run a second time; every
# other test runs once.
dbus-run-session -- bash scripts/with-test-session.sh \
  ctest --preset ci -j "$(nproc)" -E '^wine\.' "$@"
exec dbus-run-session -- bash scripts/with-test-session.sh \
  ctest --preset ci -R '^wine\.' --repeat until-pass:2 "$@"
