#!/usr/bin/env bash
# Builds both targets from scratch if needed and runs every test: the native
# tests under ASan/UBSan, the Windows tests under Wine, then short fuzz runs.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh test || exit 1

jobs=$(nproc)
status=0
for preset in native windows fuzz; do
    cmake --preset "$preset" >/dev/null &&
        cmake --build --preset "$preset" -j "$jobs" || exit 1
done
for preset in native windows fuzz; do
    echo "== $preset tests"
    ctest --preset "$preset" || status=1
done
exit $status
