#!/usr/bin/env bash
# Sets up the machine, builds every preset and runs every test:
# native (ASan + UBSan, fuzz targets for a bounded time), native32 (the i686
# code under qemu-i386, its outputs compared with native's), win64 under wine64,
# and win32 under 32-bit Wine where the kernel executes i686 programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh native native32 win64 win32 bench

jobs=$(nproc)
echo "== test native"
ctest --preset native -j "$jobs"
echo "== test native32 (i686 code under qemu-i386)"
ctest --preset native32 -j "$jobs"
cat build/native32/tests/tool_outputs/compared/comparison.txt
echo "== test win64 (wine64 + Xvfb)"
# Wine's server and services start with the first program and keep its output
# open; started here first, with no output, they cannot hold a test's pipes.
/usr/lib/wine/wineserver -p >/dev/null 2>&1 </dev/null || true
status=0
bash scripts/with-display.sh bash -c '
  WINEDEBUG=-all /usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 </dev/null || true
  exec ctest --preset win64 -j "$0"' "$jobs" || status=$?
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true

if sh scripts/kernel-runs-i686.sh; then
  echo "== test win32 (the release programs under 32-bit Wine + Xvfb)"
  sh cmake/wine32-run.sh wineserver -p >/dev/null 2>&1 </dev/null || true
  bash scripts/with-display.sh bash -c '
    sh cmake/wine32-run.sh cmd /c exit >/dev/null 2>&1 </dev/null || true
    exec ctest --preset win32 -j "$0"' "$jobs" || status=$?
  sh cmake/wine32-run.sh wineserver -k >/dev/null 2>&1 || true
else
  echo "== test win32: skipped, this kernel does not execute i686 programs (32-bit Wine cannot start)"
fi
exit $status
