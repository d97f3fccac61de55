#!/usr/bin/env bash
# Sets up the machine, builds the programs and starts them under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh win64
echo "No program to start yet."
