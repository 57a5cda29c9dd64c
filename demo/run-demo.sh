#!/usr/bin/env bash
# Flies the demo under Wine: writes a channel table with the channel tool,
# puts the module, the panel simulator and the stand-in voice client into one
# folder (the standard library search finds TSRemote.dll beside the program),
# and leaves a picture of the panel after every step.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/windows
demo=build/demo
wine_run() { cmake/wine-run.sh "$PWD/$build/wineprefix" "$@"; }

rm -rf "$demo"
mkdir -p "$demo/pictures"
cp "$build/module/Kestrune.gau" "$build/tools/panel-simulator/kestrune-panel.exe" \
   "$build/tools/channel-table/kestrune-channels.exe" \
   "$build/tools/voice-client-standin/TSRemote.dll" tools/voice-client-standin/TSRemote.ini "$demo/"
wine_run wineboot -i

echo "== Channel table"
for key in 122.80 123.45 119.10; do
    wine_run "$demo/kestrune-channels.exe" remove "$key" >/dev/null 2>&1 || true
done
wine_run "$demo/kestrune-channels.exe" add 122.80 --server 127.0.0.1 --port 8767 \
    --callsign KST001 --channel Lobby
wine_run "$demo/kestrune-channels.exe" add 123.45 --server 127.0.0.1 --port 8768 \
    --login pilot --password secret --callsign KST001 --channel Tower
wine_run "$demo/kestrune-channels.exe" list

echo
echo "== Flight (demo/flight.txt)"
export KESTRUNE_VOICE_CONFIG="$demo/TSRemote.ini"
export KESTRUNE_VOICE_LOG="$demo/TSRemote.log"
wine_run "$demo/kestrune-panel.exe" --module "$demo/Kestrune.gau" --pictures "$demo/pictures" demo/flight.txt

echo
echo "== What the voice client was asked ($demo/TSRemote.log)"
cat "$demo/TSRemote.log"
echo
echo "Panel pictures, one per step: $(realpath "$demo/pictures")/"
