#!/usr/bin/env python3
"""Draws the bullet of the day planner's quick hints. Run from any folder;
writes next to this script."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write_bullet(path, n=8):
    row_size = (n * 3 + 3) // 4 * 4
    data = b""
    c = (n - 1) / 2.0
    for y in reversed(range(n)):
        row = b""
        for x in range(n):
            inside = (x - c) ** 2 + (y - c) ** 2 <= (n / 2.0) ** 2 - 1
            row += bytes((220, 90, 20) if inside else (255, 255, 255))
        data += row + b"\0" * (row_size - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, n, n, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + data)


if __name__ == "__main__":
    write_bullet(os.path.join(HERE, "HintBullet.bmp"))
