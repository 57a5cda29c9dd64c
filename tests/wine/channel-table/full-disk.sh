#!/bin/sh
# Export onto a full disk, without root: the new file that export writes beside
# its target is made a link to /dev/full, so every write to it fails with "no
# space left on the device", as on a full disk. The old file must stay whole.
# Usage: full-disk.sh WINE_RUN PREFIX TEST TOOL
wine_run=$1
prefix=$2
test_program=$3
tool=$4
folder=kestrune-full-disk-$$
mkdir -p "$prefix/drive_c/$folder" || exit 1
# The new file's name holds the export's process id: the test asks for the link
# by that name once the export holds just before making it, and waits for it.
"$wine_run" "$prefix" "$test_program" "$tool" full_disk "C:\\$folder\\table.txt" &
test_pid=$!
polls=0
while [ ! -f "$prefix/drive_c/$folder/link-wanted" ] && [ $polls -lt 3000 ] && kill -0 $test_pid 2>/dev/null; do
    sleep 0.01
    polls=$((polls + 1))
done
if [ -f "$prefix/drive_c/$folder/link-wanted" ]; then
    ln -s /dev/full "$prefix/drive_c/$folder/$(cat "$prefix/drive_c/$folder/link-wanted")"
    touch "$prefix/drive_c/$folder/link-made"
fi
wait $test_pid
status=$?
rm -rf "$prefix/drive_c/$folder"
exit $status
