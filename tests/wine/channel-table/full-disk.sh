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
ln -s /dev/full "$prefix/drive_c/$folder/table.txt.kestrune-new" || exit 1
"$wine_run" "$prefix" "$test_program" "$tool" full_disk "C:\\$folder\\table.txt"
status=$?
rm -rf "$prefix/drive_c/$folder"
exit $status
