#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# At the end, pass or fail, the wall time of each stage and the CPU time its processes took
# (the build's grows with the code long before its wall time passes a limit on two cores).
stage_names=()
stage_seconds=()
stage_cpu=()
# Sets cpu_now: user and system seconds of every finished child of this shell so far ("times"
# runs in this shell itself: in a subshell it would count the subshell's children only).
times_file="$(mktemp)"
children_cpu() {
  times >"$times_file"
  cpu_now="$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; ++i) { split($i, t, "m"); total += t[1] * 60 + t[2] }
    printf "%d", total
  }' "$times_file")"
}
stage() { # name command...
  local name="$1" start=$SECONDS cpu_start
  children_cpu
  cpu_start=$cpu_now
  shift
  stage_names+=("$name")
  stage_seconds+=(-1)
  stage_cpu+=(-1)
  "$@"
  stage_seconds[-1]=$((SECONDS - start))
  children_cpu
  stage_cpu[-1]=$((cpu_now - cpu_start))
}
report_times() {
  local i
  echo "Wall time and CPU time:"
  for i in "${!stage_names[@]}"; do
    if ((stage_seconds[i] < 0)); then
      printf '  %-10s did not finish\n' "${stage_names[i]}"
    else
      printf '  %-10s %4d min %02d s   CPU %6d s\n' "${stage_names[i]}" $((stage_seconds[i] / 60)) \
        $((stage_seconds[i] % 60)) "${stage_cpu[i]}"
    fi
  done
}
trap 'report_times; rm -f "$times_file"' EXIT

stage install bash scripts/install-deps.sh
cmake --preset ci >/dev/null
stage build cmake --build --preset ci -j "$(nproc)"
# The Windows runner, cross-built with mingw-w64; its tests run under Wine.
# (The ci build drives this build as well; here it runs on its own so a
# failure names the Windows build.)
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"

# The credential store, a window server and a session bus exist only for this run.
# Wine's first start of a window on a busy machine can fail to come up in time, so
# the Wine checks (one prefix, run one at a time) may each run a second time; every
# other test runs once.
stage tests dbus-run-session -- bash scripts/with-test-session.sh \
  ctest --preset ci -j "$(nproc)" -E '^wine\.' "$@"
stage wine dbus-run-session -- bash scripts/with-test-session.sh \
  ctest --preset ci -R '^wine\.' --repeat until-pass:2 "$@"

# The Windows application, only when the toolkit is already built on this machine (it takes
# about an hour of CPU, once: scripts/windows.sh builds it): its second full build, the folder
# and a sign-in to the home dashboard under Wine.
if bash scripts/windows-toolkit.sh --print-prefix >/dev/null; then
  echo "Windows smoke test: the toolkit is built, so the Windows application is built and signed in to under Wine"
  stage windows bash scripts/windows.sh --smoke --jobs "$(nproc)"
else
  echo "Windows smoke test skipped: the Windows toolkit is not built on this machine" \
    "(bash scripts/windows.sh builds it once; the test command runs this test from then on)"
fi
