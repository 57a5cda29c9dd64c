#!/usr/bin/env bash
# Refreshes the README's pictures of Kestrune Setup: the window tests that add
# an entry through the dialog, open the window at 150 % and try an entry take
# them from the screen (under xvfb-run), and this copies them into docs/pictures/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh test

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target kestrune-setup-window-test
rm -f build/windows/pictures/setup-*.png
ctest --test-dir build/windows -R '^setup_window_(add_entry|scaled|try|live|install_aircraft|install_administrator)$' --output-on-failure
mkdir -p docs/pictures
for picture in setup-main.png setup-entry.png setup-main-150.png setup-try.png setup-live.png \
    setup-install-aircraft.png setup-install-administrator.png; do
    cp "build/windows/pictures/$picture" "docs/pictures/$picture"
    echo "docs/pictures/$picture"
done
