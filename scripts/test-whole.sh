#!/usr/bin/env bash
# Runs every test program of a build folder whole, all its tests in one process and in
# a shuffled order, as ctest (one process per test) does not: a test that leans on
# another's leftovers, or state that outlives a test, fails here. One fresh seed serves
# every program and is printed, so that a failure can be replayed with
# `PROGRAM --gtest_shuffle --gtest_random_seed=SEED`.
#
# A program of many tests is run as several processes (Google Test's shards, each whole
# and shuffled over its share), so that on few cores one long program does not hold the
# run up alone; OVIX_SHARD_TESTS sets how many tests a shard holds at most (default 60).
# A program of few long tests names its shards itself (SHARDS in its ovix_add_test).
# The longest shards start first: a program's COST (the seconds of a whole run) shared
# by its shards, else a tenth of a second a test.
#
# Programs that start whole games take the cores their games keep busy (CORES in their
# ovix_add_test) while they run, and wait for them when others hold them: together they
# never keep more cores busy than there are, so that a busy run holds no game up for long
# (a program of more than all of them runs alone among them). The other programs fill the
# rest.
#
# usage: scripts/test-whole.sh [-jN] [--seed N] [build folder [program...]]
# The build folder defaults to the one scripts/test.sh builds (build/sanitize unless
# OVIX_TEST_BUILD_DIR names another); the programs to every test program of the folder.
# -j defaults to twice the processor count: many programs spend much of their time
# waiting on other processes and on the clock (two-process battles run at a wall-clock
# pace), so twice as many as there are cores keeps them busy.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=$(nproc)
jobs=$((2 * cores))
seed=""
build=${OVIX_TEST_BUILD_DIR:-build/sanitize}
build_given=""
programs=()
while (($#)); do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    -j*) jobs=${1#-j}; shift ;;
    --seed) seed=$2; shift 2 ;;
    -*) echo "test-whole: $1: not an option" >&2; exit 2 ;;
    *)
      if [[ -z $build_given ]]; then build=$1; build_given=1; else programs+=("$1"); fi
      shift
      ;;
  esac
done
# Google Test takes seeds 1 to 99999.
if [[ -z $seed ]]; then seed=$(((RANDOM << 15 | RANDOM) % 99999 + 1)); fi
if ! [[ $seed =~ ^[0-9]+$ ]] || ((seed < 1 || seed > 99999)); then
  echo "test-whole: --seed $seed: outside 1 to 99999" >&2
  exit 2
fi
if ! [[ $jobs =~ ^[0-9]+$ ]] || ((jobs < 1)); then
  echo "test-whole: -j $jobs: not a positive number" >&2
  exit 2
fi
if ((${#programs[@]})); then
  lists=("${programs[@]/#/$build/test-programs/}")
else
  lists=("$build"/test-programs/*)
fi
for list in "${lists[@]}"; do
  if [[ ! -e $list ]]; then
    echo "test-whole: $build holds no test program ${list##*/} (configure and build it first)" >&2
    exit 2
  fi
done
logs="$build/test-whole"
rm -rf "$logs"
mkdir -p "$logs/cores"
echo "test-whole: seed $seed"

# Takes `weight` of the cores (a lock file each under $logs/cores), waiting until that
# many are free; their descriptors go to `held`. One taker at a time, so that two never
# each hold part of what both wait for.
take_cores() {
  local weight=$1 slot fd gate
  held=()
  exec {gate}>"$logs/cores/gate"
  flock "$gate"
  while ((${#held[@]} < weight)); do
    for ((slot = 0; slot < cores && ${#held[@]} < weight; slot++)); do
      exec {fd}>"$logs/cores/$slot"
      if flock -n "$fd"; then held+=("$fd"); else exec {fd}>&-; fi
    done
    if ((${#held[@]} < weight)); then sleep 0.5; fi
  done
  exec {gate}>&-
}

# One shard of a program: its list file names the program, the folder its tests run in,
# then the environment they are given. A shard that takes longer than this is stopped. A
# program whose tests lock a resource (OVIX_RESOURCE_LOCK=name) holds a lock file of that
# name while it runs, as ctest keeps such tests apart; one that runs whole games
# (OVIX_CORES=n) takes n cores (at most all of them) first.
run_program() {
  local list=$1 index=$2 count=$3 name program folder
  name=$(basename "$list")
  ((count > 1)) && name+=" (part $((index + 1)) of $count)"
  local -a lines locks=()
  mapfile -t lines <"$list"
  program=${lines[0]}
  folder=${lines[1]}
  local line busy=0
  for line in "${lines[@]:2}"; do
    if [[ $line == OVIX_RESOURCE_LOCK=* ]]; then locks+=("$PWD/$logs/${line#*=}.lock"); fi
    if [[ $line == OVIX_CORES=* ]]; then busy=${line#*=}; fi
  done
  local -a held=()
  if ((busy > 0)); then take_cores $((busy < cores ? busy : cores)); fi
  local log="$PWD/$logs/$(basename "$list").$index.log"
  local -a run=(timeout 1800 "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1)
  for line in "${locks[@]}"; do run=(flock "$line" "${run[@]}"); done
  local -a shard=(GTEST_TOTAL_SHARDS="$count" GTEST_SHARD_INDEX="$index")
  # The program and what it starts do not keep the cores' locks.
  local status=0
  (
    for fd in "${held[@]}"; do exec {fd}>&-; done
    cd "$folder" && env "${lines[@]:2}" "${shard[@]}" "${run[@]}"
  ) >"$log" 2>&1 || status=1
  for fd in "${held[@]}"; do exec {fd}>&-; done
  if ((status == 0)); then
    echo "passed  $name"
  else
    local replay="$program --gtest_shuffle --gtest_random_seed=$seed"
    ((count > 1)) && replay="GTEST_TOTAL_SHARDS=$count GTEST_SHARD_INDEX=$index $replay"
    echo "FAILED  $name (replay in $folder: $replay)"
    tail -n 60 "$log"
    return 1
  fi
}
export -f run_program take_cores
export seed logs cores

# The shards, the longest first (in tenths of a second), so that they start early.
per_shard=${OVIX_SHARD_TESTS:-60}
jobs_list=()
for list in "${lists[@]}"; do
  mapfile -t lines <"$list"
  tests=$(cd "${lines[1]}" && env "${lines[@]:2}" "${lines[0]}" --gtest_list_tests | grep -c '^  ' || true)
  shards=$(((tests + per_shard - 1) / per_shard))
  cost=$tests
  for line in "${lines[@]:2}"; do
    case $line in
      OVIX_SHARDS=*) shards=${line#*=} ;;
      OVIX_COST=*) cost=$((${line#*=} * 10)) ;;
    esac
  done
  ((shards >= 1)) || shards=1
  ((shards <= tests)) || shards=$((tests > 0 ? tests : 1))
  for ((i = 0; i < shards; i++)); do jobs_list+=("$((cost / shards)) $list $i $shards"); done
done

status=0
printf '%s\n' "${jobs_list[@]}" | sort -k1,1nr -s | cut -d' ' -f2- |
  xargs -P "$jobs" -L1 bash -c 'run_program "$1" "$2" "$3"' _ || status=1
if ((status)); then
  echo "test-whole: failures with seed $seed; whole logs in $logs"
else
  echo "test-whole: every program passed with seed $seed"
fi
exit $status
