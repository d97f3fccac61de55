#!/usr/bin/env bash
# Makes a packed sample GlobalB.lzc in a run folder under build/, starts
# Vexo-Carbench.exe under Wine, loads the file (unpacking it in place), shows
# the first car and prints what the main dialog shows, then closes it. Needs an
# X display (scripts/run.sh gives one) and a win64 build (BUILD=build/win64 by
# default). SCREENSHOT=file.png also saves a picture of the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-lib.sh

new_run_folder carbench
cp "$build/carconfig/Vexo-Carbench.exe" samples/carbench/sample.zxcfg "$run/"
"$wine" "$build/samples/make-carbench-samples.exe" packed "$(winpath "$run/GlobalB.lzc")"
echo "sample GlobalB.lzc (packed): $(stat -c %s "$run/GlobalB.lzc") bytes"

pid=$(launch "$run/Vexo-Carbench.exe")
window=(--class "#32770" --title "Vexo-Carbench v0.2.0 for Vexo: Zx by Brenmoor" --pid "$pid")
driver wait-window "${window[@]}" >/dev/null

driver click "${window[@]}" --id 1005
driver file-dialog --pid "$pid" --path "$run/GlobalB.lzc"
driver wait-text "${window[@]}" --id 1001 --contains " - " >/dev/null
echo "GlobalB.lzc after loading: $(stat -c %s "$run/GlobalB.lzc") bytes (unpacked in place)"
driver click "${window[@]}" --id 1002
driver wait-text "${window[@]}" --id 1006 --contains ") data" >/dev/null

echo "main dialog of Vexo-Carbench:"
echo "  car list:          $(driver text "${window[@]}" --id 1001)"
echo "  frame:             $(driver text "${window[@]}" --id 1006)"
echo "  manufacturer logo: $(driver text "${window[@]}" --id 1032)"
wheels=("front left:1000 1007 1031 1009 1013" "front right:1015 1014 1030 1010 1023"
        "rear left:1017 1018 1029 1011 1024" "rear right:1020 1021 1028 1012 1025")
printf '  %-12s %10s %10s %18s %11s %10s\n' wheel "X" "Y" "Wide body kits Y" "*Diameter" "**Width"
for wheel in "${wheels[@]}"; do
  values=()
  for id in ${wheel#*:}; do values+=("$(driver text "${window[@]}" --id "$id")"); done
  printf '  %-12s %10s %10s %18s %11s %10s\n' "${wheel%%:*}" "${values[@]}"
done
[ -z "${SCREENSHOT:-}" ] || screenshot "$SCREENSHOT"
driver close "${window[@]}"
driver wait-exit --pid "$pid" >/dev/null && echo "Vexo-Carbench closed"
