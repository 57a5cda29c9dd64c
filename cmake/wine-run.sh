#!/bin/sh
# Runs a Windows program headless under Wine, in the build tree's own prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARG...]   (PROGRAM may be wineboot)
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
unset DISPLAY WAYLAND_DISPLAY
if [ "$1" = wineboot ]; then
    shift
    # A prefix made by an earlier run is kept; making one takes seconds.
    [ -f "$prefix/system.reg" ] && exit 0
    wineboot "$@" >/dev/null 2>&1
    status=$?
    wineserver -w
    exit $status
fi
exec wine "$@"
