#!/usr/bin/env bash
# Starts the log demo under Wine, prints what its log pane shows, takes a
# screenshot into build/ and closes the demo. Needs an X display (scripts/run.sh
# gives one) and a win64 build (BUILD=build/win64 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build/win64}
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine64
driver() { "$wine" "$build/tests/e2e/e2e-driver.exe" "$@"; }

# The started program (and the wineserver) keep the launcher's output open, so
# its answer goes through a file rather than a pipe.
answer=$(mktemp)
trap 'rm -f "$answer"' EXIT
driver launch "$PWD/$build/tests/e2e/log_demo.exe" >"$answer" 2>/dev/null
pid=$(tr -d '\r' <"$answer")
driver wait-text --class VexoLogDemo --pid "$pid" --child-class Edit --contains "Program folder: " >/dev/null
demo=(--class VexoLogDemo --pid "$pid")
driver click "${demo[@]}" --button "Open file"
driver file-dialog --pid "$pid" --path "$PWD/$build/tests/e2e/log_demo.exe"
driver click "${demo[@]}" --button "Folder"
driver folder-dialog --pid "$pid" --path "$PWD/scripts"
driver wait-text "${demo[@]}" --child-class Edit --contains "Folder: " >/dev/null
echo "log pane of the demo:"
driver text "${demo[@]}" --child-class Edit | tr -d '\r' | sed 's/^/  /'
sleep 0.5
if command -v import >/dev/null; then
  import -window root "$build/log-demo.png" && echo "screenshot: $build/log-demo.png"
fi
driver close "${demo[@]}"
driver wait-exit --pid "$pid" >/dev/null && echo "demo closed"
