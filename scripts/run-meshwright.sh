#!/usr/bin/env bash
# Copies meshwright.exe with the sample car into a run folder under build/,
# starts it under Wine, compiles sample.obj through the e2e driver as a person
# would (Compile, the open dialog), prints the log pane and a summary of the
# geometry.bin it wrote, then closes it. Needs an X display (scripts/run.sh
# gives one) and a win64 build (BUILD=build/win64 by default). Builds nothing.
# A picture of the screen after the compile goes to SCREENSHOT (default: the
# run folder's meshwright.png) when ImageMagick's import is at hand.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-lib.sh

new_run_folder meshwright
mkdir -p "$run/program" "$run/model"
cp "$build/geometry/meshwright.exe" samples/meshwright/mp.txt "$run/program/"
cp samples/meshwright/{sample.obj,sample.z3d,matlist.txt,mpoints.txt,link.txt} "$run/model/"

pid=$(launch "$run/program/meshwright.exe" 2>/dev/null)
window=(--class VexoGeometryCompiler --pid "$pid")
driver wait-window "${window[@]}" >/dev/null
driver wait-text "${window[@]}" --child-class Edit --contains "mp.txt" >/dev/null
echo "log pane after start:"
driver text "${window[@]}" --child-class Edit | sed 's/^/  /'

driver click "${window[@]}" --id 100
driver file-dialog --pid "$pid" --path "$run/model/sample.obj"
driver wait-text "${window[@]}" --child-class Edit --contains $'geometry.bin\r\nDone.' >/dev/null
echo "log pane after compiling $(winpath "$run/model/sample.obj"):"
driver text "${window[@]}" --child-class Edit | sed 's/^/  /'

screenshot "${SCREENSHOT:-$run/meshwright.png}"
driver close "${window[@]}"
driver wait-exit --pid "$pid" >/dev/null && echo "meshwright closed"

python3 - "$run/program/geometry.bin" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
u32 = lambda at: struct.unpack_from("<I", data, at)[0]
n = u32(44)
print(f"geometry.bin: {len(data)} bytes, {n} parts")
print(f"  {'part':<14} {'hash':>10} {'offset':>7} {'length':>7} {'vertices':>8} {'triangles':>9} {'materials':>9} {'mount points':>12}")
for i in range(n):
    row = 192 + 8 * n + 24 * i
    name_hash, offset, length = u32(row), u32(row + 4), u32(row + 8)
    at, end = offset + 8, offset + length
    header = at + 8
    name = data[header + 164:header + 192].split(b"\0")[0].decode()
    mounts = vertices = triangles = materials = 0
    while at < end:
        chunk_id, size = u32(at), u32(at + 4)
        body = at + 8
        if chunk_id == 0x0013401A:
            mounts = size // 80
        elif chunk_id == 0x00134900:
            mesh = body + (-body % 16)
            materials, triangles, vertices = u32(mesh + 16), u32(mesh + 36), u32(mesh + 52)
        at = body if chunk_id & 0x80000000 else body + size
    print(f"  {name:<14} 0x{name_hash:08X} {offset:>7} {length:>7} {vertices:>8} {triangles:>9} {materials:>9} {mounts:>12}")
PY
