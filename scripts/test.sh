#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs every test:
# native (ASan + UBSan, fuzz targets for a bounded time) and win64 under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh native win64 win32 bench

jobs=$(nproc)
echo "== test native"
ctest --preset native -j "$jobs"
echo "== test win64 (wine64 + Xvfb)"
bash scripts/with-display.sh ctest --preset win64 -j "$jobs"
