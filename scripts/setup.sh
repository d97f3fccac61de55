#!/usr/bin/env bash
# Installs what the build, the tests and the tools under Wine need (Debian).
set -euo pipefail

packages=(
  cmake ninja-build
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine64 xvfb xauth x11-utils imagemagick
  clang libclang-rt-14-dev googletest libbenchmark-dev
  g++-multilib qemu-user-static wine32:i386
  liblz4-dev zlib1g-dev libtinyobjloader-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  dpkg --print-foreign-architectures | grep -qx i386 || $sudo dpkg --add-architecture i386
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A Wine prefix made once, before tests start programs side by side.
if [ ! -f "${WINEPREFIX:-$HOME/.wine}/system.reg" ]; then
  WINEDEBUG=-all /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1 || true
  /usr/lib/wine/wineserver -w || true
fi

# The 32-bit programs' own prefix, where the kernel can run them.
wine32="$(dirname "$0")/../cmake/wine32-run.sh"
if sh "$(dirname "$0")/kernel-runs-i686.sh" && [ ! -f "${WINEPREFIX:-$HOME/.wine}-win32/system.reg" ]; then
  sh "$wine32" wineboot -i >/dev/null 2>&1 || true
  sh "$wine32" wineserver -w || true
fi
