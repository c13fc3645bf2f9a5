#!/usr/bin/env bash
# Runs every command that README.md shows in its indented blocks, as written, from the
# top of the checkout, and fails when one fails. The commands CI runs anyway (the tests,
# the benchmarks) are only checked to be here. The programs are built into the Release
# build that scripts/bench.sh made (OVIX_RUN_BUILD_DIR), so that a CI run compiles
# nothing again; the saves go to a folder of the check's own. A command that starts the
# window runs under Xvfb and is ended with SIGINT, as a user would close it.
set -euo pipefail
cd "$(dirname "$0")/.."
export OVIX_RUN_BUILD_DIR=${OVIX_RUN_BUILD_DIR:-build/release-bench}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data

failed=0
checked=0
while IFS= read -r line; do
  command=${line#    }
  case $command in
    scripts/test.sh* | scripts/bench.sh* | scripts/test-threads.sh*)
      # CI's own steps.
      [[ -x ${command%% *} ]] || { echo "check-readme: ${command%% *} is missing"; failed=1; }
      continue ;;
    scripts/* | xvfb-run*) ;;
    *) continue ;;
  esac
  command=${command%%#*}
  command=${command%"${command##*[![:space:]]}"}
  checked=$((checked + 1))
  echo "== $command"
  status=0
  if [[ $command == "scripts/run.sh" ]]; then
    # The window runs until it is closed: once it has loaded the game, SIGINT to the
    # game alone (run.sh becomes the game), which saves and exits 0.
    xvfb-run -a bash -c "$command & echo \$! >'$work/pid'; wait \$!" >"$work/out" 2>&1 &
    runner=$!
    for _ in $(seq 120); do
      grep -q "loading steps" "$work/out" 2>/dev/null && break
      kill -0 "$runner" 2>/dev/null || break
      sleep 1
    done
    sleep 3
    [[ -s $work/pid ]] && kill -INT "$(cat "$work/pid")" 2>/dev/null || true
    wait "$runner" || status=$?
    grep -q "loading steps" "$work/out" || { echo "check-readme: the window never loaded"; status=1; }
  else
    bash -c "$command" >"$work/out" 2>&1 || status=$?
  fi
  # What a user must never see: the sound library's own lines.
  if grep -q "ALSA" "$work/out"; then
    echo "check-readme: '$command' printed the sound library's lines"
    status=1
  fi
  if ((status != 0)); then
    echo "check-readme: '$command' failed (status $status):"
    tail -n 20 "$work/out"
    failed=1
  fi
done < <(grep -E '^    [^ -]' README.md)
rm -f first-screen.png
echo "check-readme: $checked commands run"
((checked > 0)) || { echo "check-readme: README.md shows no command"; exit 1; }
exit "$failed"
