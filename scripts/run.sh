#!/usr/bin/env bash
# Builds the program, starts the controller simulator on a pseudo-terminal
# and starts the program connected to it. Extra arguments go to the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build=${BUILD_DIR:-build}
rundir=${XDG_RUNTIME_DIR:-/tmp}/tkv500-$(id -u)
mkdir -p "$rundir"
link="$rundir/ttyTKV500"
"$build/bin/tkv500-sim" --link "$link" "$@" &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done
"$build/bin/tkv500-monitor" --port "$link"
