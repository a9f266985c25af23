#!/usr/bin/env bash
# Builds the program, starts the controller simulator on a pseudo-terminal
# and starts the program connected to it. Extra arguments go to the simulator.
#
# The simulator paces its line at 19200 bit/s, as an installation's line
# runs; give --baud 0 for an unpaced line (as fast as the program can ask).
#
# The program has no command line: it reads its port from the settings
# store. This run gets a settings store of its own under the build folder
# (XDG_CONFIG_HOME), whose "Port" is set to the simulator's link before the
# program starts; the operator's own settings are not touched.
#
# Ending the script ends the program (as a system shutdown does: what Quit
# stores is stored) and then the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build=${BUILD_DIR:-build}
rundir=${XDG_RUNTIME_DIR:-/tmp}/tkv500-$(id -u)
mkdir -p "$rundir"
link="$rundir/ttyTKV500"
rm -f "$link"
baud=19200
args=()
while [ $# -gt 0 ]; do
    case $1 in
        --baud) baud=${2:?--baud needs a speed}; shift 2 ;;
        --baud=*) baud=${1#--baud=}; shift ;;
        *) args+=("$1"); shift ;;
    esac
done
pace=()
[ "$baud" != 0 ] && pace=(--baud "$baud")
"$build/bin/tkv500-sim" --link "$link" "${pace[@]}" "${args[@]}" &
sim=$!
trap 'kill $sim 2>/dev/null && wait $sim || true' EXIT
for _ in $(seq 50); do [ -e "$link" ] && break; sleep 0.1; done

export XDG_CONFIG_HOME="$PWD/$build/run-config"
mkdir -p "$XDG_CONFIG_HOME"
ini="$XDG_CONFIG_HOME/DORVIK KELTRAN.ini"
touch "$ini"
# Port = the link, in section "TKV-500 Monitor" (keys without regard to case).
awk -v port="$link" '
    BEGIN { section = "[TKV-500%20Monitor]"; inside = 0; done = 0 }
    /^\[/ {
        if (inside && !done) { print "Port=\"" port "\""; done = 1 }
        inside = ($0 == section)
    }
    inside && tolower($0) ~ /^port[ \t]*=/ { if (!done) { print "Port=\"" port "\""; done = 1 } next }
    { print }
    END {
        if (!done) {
            if (!inside) print section
            print "Port=\"" port "\""
        }
    }' "$ini" > "$ini.new"
mv "$ini.new" "$ini"

# In the background, so that a signal to this script is passed on to it.
"$build/bin/tkv500-monitor" &
monitor=$!
trap 'kill -TERM $monitor 2>/dev/null || true' TERM HUP INT
status=0
while :; do
    wait "$monitor" && status=0 || status=$?
    kill -0 "$monitor" 2>/dev/null || break
done
exit "$status"
