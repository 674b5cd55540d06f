#!/bin/sh
# orca-trial.sh <program> <log>: what the screen reader Orca (Debian's orca package, not part of
# the test suite) says while the focus goes through the events window: on a virtual X server with
# openbox and a private session bus of its own, Tab three times, then Down to each radio button
# in turn and Orca's "where am I" (KP_Enter) on it, which tells its place in the group ("2 of 3"),
# then Tab. Orca's spoken output goes to <log>; this prints its lines. Run by hand:
#     tests/accessibility/orca-trial.sh build/bin/Quorvel /tmp/orca.log
set -eu
# On a session bus of its own, which starts the accessibility bus and registry for this run alone.
[ -n "${ORCA_TRIAL_ON_PRIVATE_BUS:-}" ] || exec env ORCA_TRIAL_ON_PRIVATE_BUS=1 dbus-run-session -- "$0" "$@"
program=$(realpath "$1")
log=$2
scratch=$(mktemp -d)
pids=""
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids="$! $pids"
while [ ! -s "$scratch/display" ]; do sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
openbox >/dev/null 2>&1 &
pids="$! $pids"
rm -f "$log"
orca --replace -u "$scratch/prefs" --debug-file="$log" >/dev/null 2>&1 &
pids="$! $pids"
sleep 6
"$program" >/dev/null 2>&1 &
pids="$! $pids"
sleep 6
for key in Tab Tab Tab Down KP_Enter Down KP_Enter Down KP_Enter Tab; do
    xdotool key "$key"
    sleep 2
done
sed -n "s/^[0-9:.]* - SPEECH OUTPUT: \(.*\){'established': False}.*/\1/p" "$log"
