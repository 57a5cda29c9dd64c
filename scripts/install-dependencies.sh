#!/usr/bin/env bash
# Makes sure a Debian 12 machine has what the build and the tests need:
# installs what is missing when run as root, otherwise prints the command.
set -euo pipefail

packages=(
    cmake make g++                  # native build
    libgtest-dev libbenchmark-dev   # native tests and benchmarks
    clang libclang-rt-14-dev        # fuzzing
    g++-mingw-w64-i686              # the module and its Windows tools
    libstb-dev                      # PNG pictures of the panel
    wine wine32:i386                # running them
    xvfb xauth                      # the window tests' virtual display (skipped without it)
)

installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

needs_i386=no
for package in "${missing[@]}"; do
    [[ $package == *:i386 ]] && needs_i386=yes
done
if [ "$needs_i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    add_arch="dpkg --add-architecture i386 && "
else
    add_arch=""
fi
command="${add_arch}apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root:  $command" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
sh -c "$command"
