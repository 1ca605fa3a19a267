#!/usr/bin/env bash
# Installs what is missing, builds everything once and runs every test:
#   install         Debian's packages and the font (scripts/install-deps.sh)
#   build           the ci preset: the application, its test suites and the tools, sanitized
#   alone           the C++ files the tip commit brings, each compiled on its own
#                   (scripts/compile-alone.py: what a unity batch of the build could hide)
#   windows-runner  the windows preset: zendor.exe and its Wine test parts, cross-built
#   tests           every suite and check (CTest), the Wine checks aside
#   wine            the Wine checks of zendor.exe
#   windows         when the Windows toolkit is built on this machine: the Windows application
#                   around that same zendor.exe, and a sign-in under Wine (scripts/windows.sh)
# At the end, pass or fail, each stage's wall time and the CPU time its processes took (the
# build's grows with the code long before its wall time passes a limit on two cores).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/lib/stages.sh
trap 'report_stages' EXIT

build_linux() {
  cmake --preset ci >/dev/null
  cmake --build --preset ci -j "$(nproc)"
}

# What a submission brings: the tip commit's changes against its first parent (for a merge,
# the whole merged branch).
compile_tip_alone() {
  local files=()
  git rev-parse -q --verify HEAD^1 >/dev/null || return 0
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR HEAD^1 HEAD -- '*.cpp' '*.h')
  ((${#files[@]})) || return 0
  python3 scripts/compile-alone.py --jobs "$(nproc)" build/ci "${files[@]}"
}

build_windows_runner() {
  cmake --preset windows >/dev/null
  cmake --build --preset windows -j "$(nproc)"
}

stage install bash scripts/install-deps.sh
stage build build_linux
stage alone compile_tip_alone
stage windows-runner build_windows_runner

# The credential store, a window server and a session bus exist only for this run.
# Wine's first start of a window on a busy machine can fail to come up in time, so
# the Wine checks (one prefix, run one at a time) may each run a second time; every
# other test runs once.
stage tests dbus-run-session -- bash scripts/with-test-session.sh \
  ctest --preset ci -j "$(nproc)" -E '^wine\.' "$@"
stage wine dbus-run-session -- bash scripts/with-test-session.sh \
  ctest --preset ci -R '^wine\.' --repeat until-pass:2 "$@"

# The Windows application, only when the toolkit is already built on this machine (it takes
# about an hour of CPU, once: scripts/windows.sh builds it).
if bash scripts/windows-toolkit.sh --print-prefix >/dev/null; then
  echo "Windows smoke test: the toolkit is built, so the Windows application is built and signed in to under Wine"
  stage windows bash scripts/windows.sh --smoke --jobs "$(nproc)"
else
  echo "Windows smoke test skipped: the Windows toolkit is not built on this machine" \
    "(bash scripts/windows.sh builds it once; the test command runs this test from then on)"
fi
