#!/usr/bin/env bash
# The checks that read the sources and need no build: the house format, the layer rules and the
# coroutine rules. CTest runs each over the whole tree (tests/CMakeLists.txt); the pre-commit hook
# (scripts/hooks/pre-commit) runs them all over the files a commit changes.
#
#   check-sources.sh [--root DIR] CHECK [FILE...]
#
# CHECK: format, layers, coroutine-shapes, owned-coroutines, coroutine-parameters, or all.
# --root: the tree to read (default: this repository). With files (relative to the root), a
# check reads those of them in its folders; the layer rules always read the whole tree, as they
# follow includes from file to file.
# ZENDOR_QT_WIDGETS_HEADERS names Qt's QtWidgets include folder (default: qmake6's).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname "$here")"
root="$repo"
if [ "${1:-}" = --root ]; then
  root="$(cd "$2" && pwd)"
  shift 2
fi
check="${1:?check-sources.sh [--root DIR] CHECK [FILE...]}"
shift
files=("$@")
coroutine_checks="$repo/tests/coroutines"

# Each check's folders, and a folder under them it leaves out (its own fixtures).
declare -A folders=(
  [format]="bench core engine features plugins runner tests tools"
  [coroutine-shapes]="core features tests tools"
  [owned-coroutines]="features"
  [coroutine-parameters]="core features plugins engine runner tests tools"
)
declare -A skipped=(
  [coroutine-shapes]="tests/coroutines"
  [coroutine-parameters]="tests/coroutines"
)

# Sets paths: the check's folders, or with files given, those C++ files in its folders.
paths_of() {
  local name="$1" file folder
  read -ra paths <<<"${folders[$name]}"
  ((${#files[@]})) || return 0
  local wanted=("${paths[@]}")
  paths=()
  for file in "${files[@]}"; do
    [[ "$file" == *.h || "$file" == *.cpp ]] || continue
    for folder in "${wanted[@]}"; do
      if [[ "$file" == "$folder"/* ]]; then
        paths+=("$file")
        break
      fi
    done
  done
}

skip_arguments() {
  local name="$1"
  skip=()
  if [ -n "${skipped[$name]:-}" ]; then
    read -ra skip <<<"${skipped[$name]}"
    skip=(--skip "${skip[@]}")
  fi
}

run_format() {
  paths_of format
  ((${#paths[@]})) || return 0
  local clang_format
  clang_format="$(command -v clang-format-14 || command -v clang-format || true)"
  local IFS=';'
  cmake -DSOURCE_DIR="$root" -DCLANG_FORMAT="$clang_format" -DPATHS="${paths[*]}" \
    -P "$repo/cmake/check_format.cmake"
}

widgets_headers() {
  if [ -n "${ZENDOR_QT_WIDGETS_HEADERS:-}" ]; then
    echo "$ZENDOR_QT_WIDGETS_HEADERS"
  elif command -v qmake6 >/dev/null; then
    echo "$(qmake6 -query QT_INSTALL_HEADERS)/QtWidgets"
  else
    echo "check-sources.sh: no qmake6 to find Qt's headers; set ZENDOR_QT_WIDGETS_HEADERS" >&2
    return 1
  fi
}

run_layers() {
  local widgets
  widgets="$(widgets_headers)"
  cmake -DSOURCE_DIR="$root" -DWIDGETS_HEADERS="$widgets" -P "$repo/cmake/check_layers.cmake"
}

run_python() { # name script
  paths_of "$1"
  ((${#paths[@]})) || return 0
  skip_arguments "$1"
  python3 "$coroutine_checks/$2" "$root" "${paths[@]}" "${skip[@]}"
}

run() {
  case "$1" in
    format) run_format ;;
    layers) run_layers ;;
    coroutine-shapes) run_python coroutine-shapes coroutine_shape_check.py ;;
    owned-coroutines) run_python owned-coroutines owned_coroutine_check.py ;;
    coroutine-parameters) run_python coroutine-parameters coroutine_parameter_check.py ;;
    *)
      echo "check-sources.sh: no check named $1" >&2
      return 2
      ;;
  esac
}

if [ "$check" != all ]; then
  run "$check"
  exit
fi
failed=()
for name in format layers coroutine-shapes owned-coroutines coroutine-parameters; do
  run "$name" || failed+=("$name")
done
if ((${#failed[@]})); then
  echo "Source checks failed: ${failed[*]}" >&2
  exit 1
fi
