# The stages of a script, each timed: its wall time and the CPU time its processes took.
#   stage NAME COMMAND...   runs COMMAND (a function too) in this shell; after it, last_stage_wall
#                           and last_stage_cpu hold its figures in seconds
#   report_stages [TITLE]   prints every stage's figures, "did not finish" for one that did not
# The CPU time is what `times` counts for this shell's finished children: the command runs in
# this shell, since a subshell's `times` would count its own children only.
stage_names=()
stage_wall=()
stage_cpu=()
stage_times_file="$(mktemp)"

# Sets children_cpu: user and system seconds of every finished child of this shell so far.
read_children_cpu() {
  times >"$stage_times_file"
  children_cpu="$(awk 'NR == 2 {
    total = 0
    for (i = 1; i <= 2; ++i) { split($i, t, "m"); total += t[1] * 60 + t[2] }
    printf "%d", total
  }' "$stage_times_file")"
}

stage() { # name command...
  local name="$1" start=$SECONDS cpu_start
  shift
  read_children_cpu
  cpu_start=$children_cpu
  stage_names+=("$name")
  stage_wall+=(-1)
  stage_cpu+=(-1)
  "$@"
  read_children_cpu
  last_stage_wall=$((SECONDS - start))
  last_stage_cpu=$((children_cpu - cpu_start))
  stage_wall[-1]=$last_stage_wall
  stage_cpu[-1]=$last_stage_cpu
}

report_stages() { # [title]
  local i
  echo "${1:-Wall time and CPU time}:"
  for i in "${!stage_names[@]}"; do
    if ((stage_wall[i] < 0)); then
      printf '  %-14s did not finish\n' "${stage_names[i]}"
    else
      printf '  %-14s %4d min %02d s   CPU %6d s\n' "${stage_names[i]}" $((stage_wall[i] / 60)) \
        $((stage_wall[i] % 60)) "${stage_cpu[i]}"
    fi
  done
  rm -f "$stage_times_file"
}
