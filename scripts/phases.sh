# Sourced by the build and test scripts: `phase NAME COMMAND...` runs the command and
# prints how long it took (on standard error, so that a phase whose output is silenced
# still reports). With OVIX_PHASE_LOG naming a file, each phase is also added to it as a
# line "seconds<TAB>name<TAB>status", for the table that CI prints at the end.

# Microseconds since the epoch (the locale may write the fraction with a comma).
phase_now() { echo "${EPOCHREALTIME/[^0-9]/}"; }

phase() {
  local name=$1 start status=0
  shift
  start=$(phase_now)
  "$@" || status=$?
  local tenths=$((($(phase_now) - start) / 100000))
  local seconds="$((tenths / 10)).$((tenths % 10))"
  echo "== $name: $seconds s$( ((status)) && echo ", failed (status $status)")" >&2
  if [[ -n ${OVIX_PHASE_LOG:-} ]]; then
    printf '%s\t%s\t%s\n' "$seconds" "$name" "$status" >>"$OVIX_PHASE_LOG"
  fi
  return "$status"
}

# For the test scripts: `split_test_arguments ARGS...` puts a -jN into the array `whole`
# (for scripts/test-whole.sh) and every other argument into `ctest_arguments`.
split_test_arguments() {
  whole=()
  ctest_arguments=()
  local argument
  for argument in "$@"; do
    case $argument in
      -j[0-9]*) whole=("$argument") ;;
      *) ctest_arguments+=("$argument") ;;
    esac
  done
}
