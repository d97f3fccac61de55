# Sourced by the scripts/run-*.sh: the build to run (BUILD, build/win64 by
# default), Wine without its own messages, the e2e driver, Windows paths, and
# each tool's run folder under the build.
build=${BUILD:-build/win64}
export WINEDEBUG=${WINEDEBUG:--all}
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine64
driver() { "$wine" "$build/tests/e2e/e2e-driver.exe" "$@" | tr -d '\r'; }
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

# An empty, absolute run folder $build/<name>-run in $run.
new_run_folder() {
  run="$build/$1-run"
  case "$run" in /*) ;; *) run="$PWD/$run" ;; esac
  rm -rf "$run"
  mkdir -p "$run"
}

# Starts a program through the driver and prints its process id. The program
# inherits the launcher's output and keeps it open, so a pipe would never end:
# the answer goes through a file.
launch() {
  local answer
  answer=$(mktemp)
  "$wine" "$build/tests/e2e/e2e-driver.exe" launch "$1" >"$answer" || { rm -f "$answer"; return 1; }
  tr -d '\r' <"$answer"
  rm -f "$answer"
}

# Saves a picture of the whole screen to $1 when ImageMagick's import is at hand.
screenshot() {
  command -v import >/dev/null || return 0
  sleep 0.5
  if import -window root "$1"; then echo "screenshot: $1"; fi
}
