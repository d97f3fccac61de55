#!/usr/bin/env bash
# Copies texwright.exe and the sample textures into a run folder under build/
# (the textures in its textures\ subfolder), starts it under Wine, presses
# Compile, prints the log pane and a summary of the textures.bin it wrote, and
# closes it. Needs an X display (scripts/run.sh gives one) and a win64 build
# (BUILD=build/win64 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-lib.sh

new_run_folder texwright
mkdir -p "$run/textures"
cp "$build/texture/texwright.exe" "$run/"
cp samples/texwright/*.dds "$run/textures/"

pid=
# A step that fails leaves no texwright running behind it.
cleanup() {
  [ -z "$pid" ] || driver close --class TexComp --pid "$pid" >/dev/null 2>&1 || true
}
trap cleanup EXIT
pid=$(launch "$run/texwright.exe")
window=(--class TexComp --pid "$pid")
driver wait-text "${window[@]}" --child-class Edit --contains "ready." >/dev/null
driver click "${window[@]}" --button Compile
driver wait-text "${window[@]}" --child-class Edit --contains "Done." >/dev/null
echo "log pane of texwright:"
driver text "${window[@]}" --child-class Edit | sed 's/^/  /'
[ -z "${SCREENSHOT:-}" ] || screenshot "$SCREENSHOT"
driver close "${window[@]}"
driver wait-exit --pid "$pid" >/dev/null && echo "texwright closed"
pid=

python3 - "$run/textures.bin" <<'PY'
import struct, sys

def unpack(blob):
    u, c = struct.unpack_from("<II", blob, 8)
    out = bytearray()
    pos, mflags, nflags = 18, blob[16] | 0x100, blob[17] | 0x100
    while pos < c:
        if mflags & 1:
            b0, b1 = blob[pos], blob[pos + 1]
            pos += 2
            if nflags & 1:
                length, dist = ((b0 >> 4) << 8 | b1) + 3, (b0 & 15) + 1
            else:
                length, dist = (b0 & 31) + 3, ((b0 >> 5) << 8 | b1) + 17
            nflags >>= 1
            for _ in range(length):
                out.append(out[-dist])
        else:
            out.append(blob[pos])
            pos += 1
        mflags >>= 1
        if mflags == 1 and pos < c:
            mflags, pos = blob[pos] | 0x100, pos + 1
        if nflags == 1 and pos < c:
            nflags, pos = blob[pos] | 0x100, pos + 1
    return bytes(out), u

data = open(sys.argv[1], "rb").read()
n = (struct.unpack_from("<I", data, 68)[0] - 148) // 32
rows = 220 + 8 * n
print(f"textures.bin: {len(data)} bytes, {n} textures, blobs from {rows + 24 * n + 8 + struct.unpack_from('<I', data, rows + 24 * n + 4)[0]}")
for i in range(n):
    h, off, c, u, _, _ = struct.unpack_from("<6I", data, rows + 24 * i)
    plain, want = unpack(data[off:off + c])
    info = plain[-156:]
    name = info[12:36].split(b"\0")[0].decode()
    w, ht = struct.unpack_from("<HH", info, 68)
    fourcc = info[144:148].decode()
    ok = "ok" if len(plain) == want == u else "BAD"
    print(f"  {h:08X} {name:<24} {fourcc} {w:>4} x {ht:<4} at {off:>6}: {c:>6} -> {u:>6} bytes, unpacks {ok}")
PY
