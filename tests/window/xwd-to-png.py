"""An X window dump (xwd, 24 or 32 bits a pixel, TrueColor) as a PNG: xwd-to-png.py IN OUT."""
import struct
import sys
import zlib

data = open(sys.argv[1], 'rb').read()
h = struct.unpack('>25I', data[:100])
header_size, width, height, byte_order, bpp, stride, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
if bpp not in (24, 32):
    sys.exit('xwd-to-png: %d bits a pixel is not handled' % bpp)
masks = h[14:17]
pixels = header_size + ncolors * 12
step = bpp // 8
order = '<' if byte_order == 0 else '>'
rows = []
for y in range(height):
    line = data[pixels + y * stride: pixels + y * stride + width * step]
    out = bytearray(b'\0')
    for x in range(width):
        b = line[x * step: x * step + step]
        v = int.from_bytes(b, 'little' if order == '<' else 'big')
        for m in masks:
            shift = (m & -m).bit_length() - 1
            out.append((v & m) >> shift)
    rows.append(bytes(out))


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))


png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(b''.join(rows))) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
