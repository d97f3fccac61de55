#!/bin/sh
# Runs a 32-bit Windows program under Wine's 32-bit loader, in a 32-bit prefix
# of its own beside the 64-bit one (a 64-bit prefix made before the 32-bit
# Wine was installed cannot start 32-bit programs). "wine32-run.sh wineserver
# ARGS" runs that prefix's server. Gives the program an X display when none is set.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEARCH=win32
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine}-win32"
if [ "$1" = wineserver ]; then
  shift
  exec /usr/lib/wine/wineserver "$@"
fi
if [ -z "$DISPLAY" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" /usr/lib/wine/wine "$@"
fi
exec /usr/lib/wine/wine "$@"
