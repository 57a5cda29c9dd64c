#!/bin/sh
# The release archive as a pilot gets it: cpack makes it, it is unpacked into
# a fresh folder of a fresh Wine prefix, and every program runs from there.
# Usage: release-test.sh BUILD_DIR VERSION WORK_DIR MODULE MODULE_FILE_TEST SETUP_WINDOW_TEST SOURCE_DIR
set -u
build=$1 version=$2 work=$3 module=$4 module_test=$5 window_test=$6 source=$7
passed=0 failed=0
check() {  # check DESCRIPTION COMMAND...
    description=$1
    shift
    if "$@"; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "Test failed: $description"
    fi
}

rm -rf "$work"
mkdir -p "$work/package"
archive="$work/package/Kestrune-$version.zip"
check "cpack makes $archive" sh -c "cpack --config '$build/CPackConfig.cmake' -B '$work/package' >'$work/cpack.log' 2>&1"
[ -f "$archive" ] || { cat "$work/cpack.log"; echo "$passed passed, $((failed + 1)) failed"; exit 1; }
cmake -E tar tvf "$archive"

expected="CHANGES.txt FILE_ID.DIZ Kestrune.gau KestruneSetup.exe README.txt SHA256SUMS.txt kestrune-channels.exe kestrune-install.exe kestrune-lamp.exe"
expected=$(printf '%s\n' $expected | sort | tr '\n' ' ')
listed=$(cmake -E tar tf "$archive" | sort | tr '\n' ' ')
check "the archive holds [$expected], not [$listed]" [ "$listed" = "$expected" ]

prefix="$work/prefix"
folder="$prefix/drive_c/Kestrune"
check "a fresh prefix is made" "$source/cmake/wine-run.sh" "$prefix" wineboot -i
mkdir -p "$folder"
(cd "$folder" && cmake -E tar xf "$archive")
check "the archive's module is the built one, byte for byte" cmp "$folder/Kestrune.gau" "$module"

# SHA256SUMS.txt: one line for every other file of the archive, each sum right.
sums="$folder/SHA256SUMS.txt"
summed=$(tr -d '\r' <"$sums" | awk '{ print $2 }' | sort | tr '\n' ' ')
others=$(printf '%s\n' $expected | grep -vx SHA256SUMS.txt | tr '\n' ' ')
check "SHA256SUMS.txt lists [$others], not [$summed]" [ "$summed" = "$others" ]
check "every sum of SHA256SUMS.txt is right" sh -c "cd '$folder' && tr -d '\r' <SHA256SUMS.txt | sha256sum --check --strict --quiet"

# Each program is started by its path inside the prefix, as a pilot would.
for program in kestrune-channels kestrune-lamp kestrune-install KestruneSetup; do
    shown=$("$source/cmake/wine-run.sh" "$prefix" "C:\\Kestrune\\$program.exe" --version 2>&1 | tr -d '\r')
    check "$program --version says \"$shown\"" [ "$shown" = "$program $version" ]
done
check "the archive's module passes the module file checks" \
    "$source/cmake/wine-run.sh" "$prefix" "$module_test" "$folder/Kestrune.gau"

# FILE_ID.DIZ: plain ASCII, at most 10 lines of at most 45 characters.
diz="$folder/FILE_ID.DIZ"
check "FILE_ID.DIZ is plain ASCII" sh -c "! tr -d '\r' <'$diz' | LC_ALL=C grep -q '[^ -~]'"
check "FILE_ID.DIZ has at most 10 lines" [ "$(wc -l <"$diz")" -le 10 ]
check "FILE_ID.DIZ lines are at most 45 characters" \
    sh -c "tr -d '\r' <'$diz' | awk 'length(\$0) > 45 { exit 1 }'"
check "FILE_ID.DIZ names Kestrune $version first" sh -c "head -n 1 '$diz' | grep -q '^Kestrune $version: '"

# The release's texts, with CRLF line ends for Notepad.
guide="$folder/README.txt" changes="$folder/CHANGES.txt"
for text in "$guide" "$changes" "$diz" "$sums"; do
    check "$(basename "$text") has CRLF line ends only" \
        sh -c "[ \"\$(grep -c \"\$(printf '\r')\$\" '$text')\" -eq \"\$(wc -l <'$text')\" ]"
done

# README.txt: the pilots' part, from its first line, naming every file of the archive, with
# nothing of the build (build-tree paths, CMake targets, test fixtures, Wine).
check "README.txt starts the pilots' part" sh -c "tr -d '\r' <'$guide' | grep -q '^Download, unzip, run Kestrune Setup'"
check "README.txt leaves out the building part" sh -c "! grep -q 'Building from source' '$guide'"
for name in $expected; do
    check "README.txt names $name" grep -qF "$name" "$guide"
done
for word in build/ CMake fixture Wine tools/ tests/ .cpp; do
    check "README.txt says nothing of the build: no \"$word\"" sh -c "! grep -nF '$word' '$guide'"
done
for words in "Windows protected your PC" "More info" "Run anyway" "certutil -hashfile" "false positive"; do
    check "README.txt tells of unsigned programs: \"$words\"" grep -qF "$words" "$guide"
done

# CHANGES.txt: from the first version on, the newest first.
check "CHANGES.txt has the next version, then 1.0.0" \
    sh -c "tr -d '\r' <'$changes' | grep -E '^(Next version|[0-9]+\.[0-9]+\.[0-9]+)' | tail -n 2 | tr '\n' ' ' | grep -q '^Next version 1.0.0 '"

# No text of the release, and not the README, holds a path of the build machine: the
# source or build folder, a home or temporary folder, or Wine's drive for the root.
machine_paths='(^|[^A-Za-z0-9_.~-])/(home|root|tmp|work|usr|build|mnt|srv|opt)/|[A-Za-z]:\\(work|home|tmp|users|root)\\|Z:\\'
for text in "$guide" "$changes" "$diz" "$sums" "$source/README.md" "$source/CHANGELOG.md"; do
    check "$(basename "$text") holds no path of the build machine" \
        sh -c "! grep -nF -e '$source' -e '$build' '$text' && ! grep -nE '$machine_paths' '$text'"
done

# The window program opens and closes from the unpacked folder (on a virtual display).
"$source/cmake/wine-window-run.sh" "$prefix" "$window_test" 'C:\Kestrune\KestruneSetup.exe' open_close
status=$?
if [ $status -eq 77 ]; then
    echo "xvfb-run is not installed: the window program's opening is not checked"
else
    check "KestruneSetup opens and closes from the unpacked folder" [ $status -eq 0 ]
fi

echo "$passed passed, $failed failed"
[ $failed -eq 0 ] && [ $passed -gt 0 ]
