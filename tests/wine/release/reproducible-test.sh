#!/bin/sh
# Two builds of the same sources, in two folders of different names and one
# after the other, must give the same programs, module and archive, byte for
# byte. Only what the archive holds is built (the Windows preset's release).
# It runs alone, so its builds take every processor.
# Usage: reproducible-test.sh SOURCE_DIR WORK_DIR
set -u
source=$1 work=$2
jobs=$(nproc)
rm -rf "$work"
mkdir -p "$work"
# Both builds take the time of the sources' commit, as a build from a clone would.
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct) || exit 1
export SOURCE_DATE_EPOCH

build() {  # build FOLDER: copies the sources there, builds the release, packs it
    mkdir -p "$1/src"
    (cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar cf -) |
        (cd "$1/src" && tar xf -) || return 1
    cmake -S "$1/src" -B "$1/src/build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$1/src/cmake/mingw-i686.cmake" \
        -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$1/configure.log" 2>&1 &&
        cmake --build "$1/src/build" -j $jobs --target kestrune_release >"$1/build.log" 2>&1 &&
        cpack --config "$1/src/build/CPackConfig.cmake" -B "$1/package" >"$1/cpack.log" 2>&1 ||
        { tail -n 30 "$1"/*.log; return 1; }
}
build "$work/first" || { echo "the first build failed"; exit 1; }
build "$work/second-build" || { echo "the second build failed"; exit 1; }

failed=0
for file in package/Kestrune-*.zip src/build/module/Kestrune.gau src/build/release/KestruneSetup.exe \
        src/build/release/kestrune-channels.exe src/build/release/kestrune-install.exe \
        src/build/release/kestrune-lamp.exe; do
    first=$(echo "$work"/first/$file) second=$(echo "$work"/second-build/$file)
    if [ -f "$first" ] && cmp "$first" "$second"; then
        echo "same bytes: $file"
    else
        echo "Test failed: $file differs between the two builds"
        failed=$((failed + 1))
    fi
done
# Two builds take room; what passed is not needed again.
[ $failed -eq 0 ] && rm -rf "$work"
[ $failed -eq 0 ]
