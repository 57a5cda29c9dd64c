#!/bin/sh
# A folder that refuses writes for want of rights, with a real access error:
# the Unix immutable flag, which even root cannot write past, set on the panel
# folder and then on Gauges between the cases' steps (Wine cannot wait for a
# Unix program itself).
# Usage: protected.sh WINE_RUN PREFIX TEST INSTALLER CHANNELS MODULE
wine_run=$1
prefix=$2
shift 2
sim="$prefix/drive_c/kestrune-cases/simulator/protected/Sim"
unlock() { [ -d "$sim" ] && chattr -R -i "$sim" 2>/dev/null; }
trap unlock EXIT
unlock
status=0
"$wine_run" "$prefix" "$@" protected_prepare || exit 1
chattr +i "$sim/Aircraft/Club/panel" || { echo "chattr +i failed: no immutable flag on this file system"; exit 1; }
"$wine_run" "$prefix" "$@" protected_panel || status=1
chattr -i "$sim/Aircraft/Club/panel"
chattr +i "$sim/Gauges" || exit 1
"$wine_run" "$prefix" "$@" protected_gauges || status=1
chattr -i "$sim/Gauges"
"$wine_run" "$prefix" "$@" protected_unlocked || status=1
exit $status
