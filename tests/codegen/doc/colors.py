"""Counts the pixels of given colours in a PNG: colors.py FILE RRGGBB...

Prints one count a line, in the order given. Reads 8-bit RGB and RGBA
images, not interlaced, as Chromium writes its screenshots."""
import struct
import sys
import zlib

data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
at, idat = 8, b''
while at < len(data):
    length, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + length]
    if kind == b'IHDR':
        width, height, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
        assert depth == 8 and ctype in (2, 6) and interlace == 0, 'unsupported PNG'
    elif kind == b'IDAT':
        idat += body
    at += 12 + length
bpp = 3 if ctype == 2 else 4
raw = zlib.decompress(idat)
stride = width * bpp
wanted = {bytes.fromhex(c): 0 for c in sys.argv[2:]}
previous = bytearray(stride)
for y in range(height):
    row = raw[y * (stride + 1):(y + 1) * (stride + 1)]
    kind, line = row[0], bytearray(row[1:])
    for i in range(stride):
        a = line[i - bpp] if i >= bpp else 0
        b = previous[i]
        c = previous[i - bpp] if i >= bpp else 0
        if kind == 1:
            line[i] = (line[i] + a) & 0xFF
        elif kind == 2:
            line[i] = (line[i] + b) & 0xFF
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 0xFF
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
    for x in range(0, stride, bpp):
        pixel = bytes(line[x:x + 3])
        if pixel in wanted:
            wanted[pixel] += 1
    previous = line
for c in sys.argv[2:]:
    print(wanted[bytes.fromhex(c)])
