#!/usr/bin/env bash
# Makes a sample game folder under build/ (a packed GlobalB.lzc, the gate file
# and the three cache files), starts Vexo-Carfitter.exe under Wine, picks the
# folder and the sample car configuration in its dialogs and prints the
# message boxes it shows. Needs an X display (scripts/run.sh gives one) and a
# win64 build (BUILD=build/win64 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-lib.sh

new_run_folder carfitter
game="$run/game"
mkdir -p "$game/GLOBAL" "$game/TRACKS"
# Windows file names ignore letter case: the game's "Global" and "GLOBAL" are one folder.
ln -s GLOBAL "$game/Global"
cp "$build/installer/Vexo-Carfitter.exe" samples/carbench/sample.zxcfg "$run/"
"$wine" "$build/samples/make-carbench-samples.exe" packed "$(winpath "$game/GLOBAL/GlobalB.lzc")"
printf 'BUN\0' >"$game/TRACKS/STREAML4RD.BUN"
for cache in CarHeadersMemoryFile GlobalMemoryFile InGameMemoryFile; do
  echo "old $cache" >"$game/GLOBAL/$cache.bin"
done
echo "sample game folder: $game"
echo "  GlobalB.lzc (packed): $(stat -c %s "$game/GLOBAL/GlobalB.lzc") bytes"

pid=$(launch "$run/Vexo-Carfitter.exe")

driver folder-dialog --pid "$pid" --path "$game"
echo "folder dialog: chose $game"
driver file-dialog --pid "$pid" --path "$run/sample.zxcfg"
echo "file dialog: chose $run/sample.zxcfg"
while box=$(driver message-box --pid "$pid" --timeout 5000 --ok 2>/dev/null); do
  caption=${box%%$'\n'*}
  echo "message box [$caption]:"
  printf '%s\n' "${box#*$'\n'}" | sed 's/^/  /'
done
# It may have gone already, with the last box.
driver wait-exit --pid "$pid" >/dev/null 2>&1 || true
echo "Vexo-Carfitter closed"
echo "GlobalB.lzc after the install: $(stat -c %s "$game/GLOBAL/GlobalB.lzc") bytes (unpacked in place)"
for cache in "$game"/GLOBAL/*.bin; do
  echo "  $(basename "$cache"): $(stat -c %s "$cache") bytes"
done
