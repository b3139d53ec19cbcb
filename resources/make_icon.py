#!/usr/bin/env python3
"""Draws the editor's 32x32 icon (a block, a chara and an item on a grid) as a .ico file."""
import struct
import sys


def pixel(x, y):
    # y counts from the top here; the .ico bitmap stores rows bottom-up.
    if x in (0, 31) or y in (0, 31):
        return (40, 40, 40)
    if 3 <= x <= 14 and 17 <= y <= 28:                 # a brown block
        edge = x in (3, 14) or y in (17, 28)
        return (60, 40, 20) if edge else (170, 110, 50)
    if (x - 23) ** 2 + (y - 22) ** 2 <= 30:             # a round chara
        return (30, 90, 200)
    if abs(x - 9) + abs(y - 8) <= 5:                     # a diamond item
        return (240, 200, 30)
    if x % 8 == 0 or y % 8 == 0:
        return (180, 200, 180)
    return (230, 240, 230)


def main(out):
    w = h = 32
    rows = []
    for y in range(h - 1, -1, -1):
        rows.append(b"".join(struct.pack("<BBBB", b, g, r, 255) for (r, g, b) in (pixel(x, y) for x in range(w))))
    xor = b"".join(rows)
    and_mask = b"\0" * (4 * h)  # 32 pixels = 4 bytes a row, already a multiple of 4
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    icondir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, 1, 32, len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    main(sys.argv[1])
