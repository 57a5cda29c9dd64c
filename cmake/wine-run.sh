#!/bin/sh
# Runs a Windows program headless under Wine, in the build tree's own prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARG...]   (PROGRAM may be wineboot)
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEARCH=win32
# Wine makes Unix file names from Windows ones through the locale's character
# set: under the plain C locale a folder named "Łukasz" cannot be made. C.UTF-8
# is always there on Debian and keeps the ANSI code page at 1252.
export LC_ALL=C.UTF-8
# Wine's own errors stay on, but are held back from the program's output and
# shown only when it fails: a test that compares output never sees them.
export WINEDEBUG=-all,err+all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
unset DISPLAY WAYLAND_DISPLAY
# Written last when a prefix is made: a prefix without it was left half-made
# by an interrupted first start, and is made again.
made="$prefix/.kestrune-prefix-made"
if [ "$1" = wineboot ]; then
    shift
    [ -f "$made" ] && exit 0
    if [ -e "$prefix" ]; then
        echo "wine-run.sh: $prefix is half-made; making it again" >&2
        wineserver -k 2>/dev/null
        rm -rf "$prefix"
    fi
    wineboot "$@" >/dev/null 2>&1
    status=$?
    wineserver -w
    [ $status -eq 0 ] && [ -f "$prefix/system.reg" ] && touch "$made"
    exit $status
fi
errors=$(mktemp)
{ { wine "$@"; echo $? >"$errors.status"; } 2>&1 1>&3 3>&- |
    awk -v errors="$errors" '/^[0-9a-f]+:err:/ { print >errors; next } { print >"/dev/stderr"; fflush() }'
} 3>&1
status=$(cat "$errors.status" 2>/dev/null || echo 1)
if [ "$status" -ne 0 ] && [ -s "$errors" ]; then
    echo "Wine reported, in the run that failed with status $status:" >&2
    cat "$errors" >&2
fi
rm -f "$errors" "$errors.status"
exit "$status"
