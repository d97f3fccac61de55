#!/usr/bin/env bash
# Sets up the machine, builds the programs and runs each tool under Wine on the
# project's sample assets (scripts/run-<tool>.sh), showing what it did.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh win64
for tool in scripts/run-*.sh; do
  [ -e "$tool" ] || continue
  echo "== $(basename "$tool" .sh | sed 's/^run-//')"
  bash scripts/with-display.sh bash "$tool"
done
