#!/bin/sh
# Runs a Windows program under Wine on a virtual X display, so that its windows
# are real: xvfb-run starts the display, and the prefix (its own, not the
# headless tests' one) is made under that display. A Wine server started
# without a display keeps every later window from appearing, so the server
# of each run ends with it; the prefix is made in the same run as its first test. Exits 77, which CTest counts as skipped, when
# xvfb-run is not installed.
# Usage: wine-window-run.sh PREFIX PROGRAM [ARG...]
prefix=$1
shift
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed (Debian package xvfb): window test skipped"
    exit 77
fi
export WINEPREFIX="$prefix"
export WINEARCH=win32
# Wine makes Unix file names from Windows ones through the locale's character
# set: under the plain C locale a folder named "Łukasz" cannot be made. C.UTF-8
# is always there on Debian and keeps the ANSI code page at 1252.
export LC_ALL=C.UTF-8
export WINEDEBUG=-all
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
unset WAYLAND_DISPLAY
exec xvfb-run -a -s '-screen 0 1920x1200x24' sh -c '
    wineserver -w
    # As in wine-run.sh: the mark is written last, so a prefix an interrupted
    # first run left half-made (perhaps without the setting below) is made again.
    made="$WINEPREFIX/.kestrune-prefix-made"
    if [ ! -f "$made" ]; then
        if [ -e "$WINEPREFIX" ]; then
            echo "wine-window-run.sh: $WINEPREFIX is half-made; making it again" >&2
            wineserver -k 2>/dev/null
            rm -rf "$WINEPREFIX"
        fi
        wineboot -i >/dev/null 2>&1 &&
            # Xvfb has no window manager: Wine draws the frames and captions itself.
            wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
        made_status=$?
        wineserver -w
        [ $made_status -eq 0 ] && [ -f "$WINEPREFIX/system.reg" ] && touch "$made"
    fi
    # Wine looks for its own fonts (Marlett draws the caption buttons, Tahoma the
    # dialogs) where Debian does not put them: without them a caption shows
    # the letters "0 1 r". The prefix'"'"'s Fonts folder is always searched.
    for font in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma*.ttf; do
        [ -f "$font" ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/${font##*/}" ] &&
            cp "$font" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    wine "$@"
    status=$?
    wineserver -w
    exit $status' window-run "$@"
