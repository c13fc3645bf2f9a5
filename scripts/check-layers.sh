#!/usr/bin/env bash
# Checks the layers of the tree in its sources: no file under runtime/, engine/ or game/
# includes a header of platform/, and nothing under game/core/ includes game/frontend/.
# (The build checks that no runtime, engine or game target links a platform target when
# it is configured: cmake/Layers.cmake.)
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
report() {
  echo "check-layers: $1" >&2
  echo "$2" >&2
  status=1
}
dirs=()
for d in runtime engine game; do [[ -d $d ]] && dirs+=("$d"); done
if found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/' "${dirs[@]}"); then
  report "the runtime, the engine and the game include no platform header" "$found"
fi
if [[ -d game/core ]] &&
  found=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"game/frontend/' game/core); then
  report "the game core includes no front-end header" "$found"
fi
exit "$status"
