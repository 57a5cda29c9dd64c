#!/usr/bin/env bash
# Builds Kestrune.gau and the tools, then flies the demo under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-dependencies.sh demo

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)"
echo "Built: build/windows/module/Kestrune.gau"
if [ -x demo/run-demo.sh ]; then
    demo/run-demo.sh
fi
archive=$(cpack --config build/windows/CPackConfig.cmake -B build/windows |
    sed -n 's/^CPack: - package: \(.*\.zip\) generated\.$/\1/p')
echo "Release archive: $archive"
echo "Its SHA256: $(cmake -E sha256sum "$archive" | cut -d' ' -f1)"
