#!/usr/bin/env bash
# Makes sure a Debian 12 machine has what one task needs: installs what is
# missing when run as root, otherwise prints the exact command and stops.
# Usage: install-dependencies.sh [GROUP...]   (no group: all of them)
#   build  every build: native, Windows (MinGW-w64) and fuzz
#   test   the builds and their tests: Wine, and a virtual display for window tests
#   demo   the Windows build and Wine, to fly the demo and pack the release
#   bench  the benchmark builds, Wine and the virtual display
#   fuzz   the fuzz build, for the long fuzz runs
set -euo pipefail

common=(cmake make)
native=(g++ libgtest-dev)
fuzzing=(g++ clang libclang-rt-14-dev)
windows=(g++-mingw-w64-i686 libstb-dev zip)
wine=(wine wine32:i386)
# Window tests: xvfb-run needs xauth; Wine's X driver and dialog text want
# what wine32 only recommends.
window_tests=(xvfb xauth fonts-wine libxrender1:i386 libxrandr2:i386 libxi6:i386 libxcursor1:i386
    libxcomposite1:i386 libxinerama1:i386 libxfixes3:i386)

packages_of() {
    case $1 in
        build) echo "${common[*]} ${native[*]} ${fuzzing[*]} ${windows[*]}" ;;
        test) echo "$(packages_of build) ${wine[*]} ${window_tests[*]}" ;;
        demo) echo "${common[*]} ${windows[*]} ${wine[*]}" ;;
        bench) echo "${common[*]} g++ libbenchmark-dev ${windows[*]} ${wine[*]} ${window_tests[*]}" ;;
        fuzz) echo "${common[*]} ${fuzzing[*]}" ;;
        *) echo "install-dependencies.sh: unknown group '$1' (build, test, demo, bench, fuzz)" >&2
           return 1 ;;
    esac
}

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(build test demo bench fuzz)
wanted=()
for group in "${groups[@]}"; do
    listed=$(packages_of "$group") || exit 2
    read -r -a listed <<<"$listed"
    wanted+=("${listed[@]}")
done

installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

missing=()
for package in "${wanted[@]}"; do
    installed "$package" || [[ " ${missing[*]} " == *" $package "* ]] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

add_i386=no
for package in "${missing[@]}"; do
    if [[ $package == *:i386 ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
        add_i386=yes
    fi
done
install=(apt-get install -y --no-install-recommends "${missing[@]}")

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    printf 'Run as root:  ' >&2
    [ "$add_i386" = yes ] && printf 'dpkg --add-architecture i386 && ' >&2
    printf 'apt-get update && DEBIAN_FRONTEND=noninteractive' >&2
    printf ' %q' "${install[@]}" >&2
    printf '\n' >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
[ "$add_i386" = yes ] && dpkg --add-architecture i386
apt-get update
DEBIAN_FRONTEND=noninteractive "${install[@]}"
