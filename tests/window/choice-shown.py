"""Whether an X window dump shows the demo's choice: choice-shown.py XWD X Y, with (X, Y) the
game window's top-left corner on the screen. The three answers' items are 664 x 48 from x 76 at
y 168, 246 and 324, each with a light blue border row on top; exit status 0 when all three are
there. Prints what it saw."""
import struct
import sys

data = open(sys.argv[1], 'rb').read()
ox, oy = int(sys.argv[2]), int(sys.argv[3])
h = struct.unpack('>25I', data[:100])
header_size, width, height, byte_order, bpp, stride, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
if bpp not in (24, 32):
    sys.exit('choice-shown: %d bits a pixel is not handled' % bpp)
masks = h[14:17]
pixels = header_size + ncolors * 12
step = bpp // 8


def pixel(x, y):
    if not (0 <= x < width and 0 <= y < height):
        return (0, 0, 0)
    at = pixels + y * stride + x * step
    v = int.from_bytes(data[at:at + step], 'little' if byte_order == 0 else 'big')
    return tuple((v & m) >> ((m & -m).bit_length() - 1) for m in masks)


def near(seen, want, tolerance=16):
    return all(abs(a - b) <= tolerance for a, b in zip(seen, want))


border = (200, 210, 253)
seen = [pixel(ox + x, oy + y) for y in (168, 246, 324) for x in (200, 400, 600)]
print('choice item borders:', seen)
sys.exit(0 if all(near(s, border) for s in seen) else 1)
