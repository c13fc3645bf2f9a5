#!/usr/bin/env bash
# Checks the layers of the tree in its sources: no file under runtime/, engine/ or game/
# includes a header of platform/, nothing under game/core/ includes game/frontend/, and
# the runtime names nothing of the libraries above it (no header, and no class, text or
# initialiser of their lists: the build joins those into the runtime's registry).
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
above='^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|game|platform|tools)/'
if found=$(grep -rnE "$above" runtime); then
  report "the runtime includes no header of the libraries above it" "$found"
fi
names=$(find engine game platform \
  \( -name Classes.def -o -name Inits.def -o -name StringConstants.def \) \
  -exec sed -nE 's/^[[:space:]]*OVIX_(CLASS_ENTRY|INIT|STRING)\(([A-Za-z0-9_]+).*/\2/p' {} + |
  sort -u)
if [[ -n $names ]] && found=$(grep -rnwF -f <(printf '%s\n' "$names") runtime); then
  report "the runtime names no class, text or initialiser of another library" "$found"
fi
exit "$status"
