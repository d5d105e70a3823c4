"""Whether an X window dump shows one of the demo's screens: screen-shown.py XWD X Y SCREEN, with
(X, Y) the game window's top-left corner on the screen; exit status 0 when it is there. Prints
what it saw.
  choice: the three answers' items, 664 x 48 from x 76 at y 168, 246 and 324, each with a light
          blue border row on top.
  save:   the save screen's buttons along its foot: the mode button to the load screen (blue,
          x 40-200) and the close button (red, x 600-760), rows 530-570."""
import struct
import sys

data = open(sys.argv[1], 'rb').read()
ox, oy = int(sys.argv[2]), int(sys.argv[3])
h = struct.unpack('>25I', data[:100])
header_size, width, height, byte_order, bpp, stride, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
if bpp not in (24, 32):
    sys.exit('screen-shown: %d bits a pixel is not handled' % bpp)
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


if sys.argv[4] == 'choice':
    border = (200, 210, 253)
    seen = [pixel(ox + x, oy + y) for y in (168, 246, 324) for x in (200, 400, 600)]
    print('choice item borders:', seen)
    sys.exit(0 if all(near(s, border) for s in seen) else 1)
if sys.argv[4] == 'save':
    blue = [pixel(ox + x, oy + 565) for x in (44, 196)]
    red = [pixel(ox + x, oy + 565) for x in (604, 756)]
    print('mode button:', blue, 'close button:', red)
    sys.exit(0 if all(b > r + 40 for r, g, b in blue) and all(r > g + 40 for r, g, b in red) else 1)
sys.exit('screen-shown: no screen ' + sys.argv[4])
