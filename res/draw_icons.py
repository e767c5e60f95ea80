#!/usr/bin/env python3
"""Draws LorvoCal's icons into res/icons/*.ico (16x16 and 32x32, 32-bit).

The tray shows today's day of the month, so it needs one icon per day; the
rest are small pictograms. Run it again after changing a picture:
    python3 res/draw_icons.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "icons")

DIGITS = {
    "0": ["111", "101", "101", "101", "111"],
    "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"],
    "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"],
    "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"],
    "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"],
    "9": ["111", "101", "111", "001", "111"],
}

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
PAPER = (250, 248, 240, 255)
INK = (30, 30, 60, 255)
RED = (200, 40, 40, 255)
BLUE = (40, 80, 170, 255)
GREEN = (40, 140, 60, 255)
GREY = (120, 120, 120, 255)
EDGE = (70, 70, 70, 255)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[CLEAR] * size for _ in range(size)]

    def rect(self, x0, y0, x1, y1, colour):
        """Fills [x0, x1) x [y0, y1)."""
        for y in range(max(0, y0), min(self.size, y1)):
            for x in range(max(0, x0), min(self.size, x1)):
                self.px[y][x] = colour

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0 + 1, colour)
        self.rect(x0, y1 - 1, x1, y1, colour)
        self.rect(x0, y0, x0 + 1, y1, colour)
        self.rect(x1 - 1, y0, x1, y1, colour)

    def glyph(self, rows, x, y, scale, colour):
        for r, line in enumerate(rows):
            for c, bit in enumerate(line):
                if bit == "1":
                    self.rect(x + c * scale, y + r * scale, x + (c + 1) * scale, y + (r + 1) * scale, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + width, y + width, colour)


def page(c, header=RED):
    """A calendar page: paper with a coloured band and an outline."""
    s = c.size
    c.rect(0, 0, s, s, PAPER)
    c.rect(0, 0, s, max(3, s // 5), header)
    c.frame(0, 0, s, s, EDGE)


def day_icon(day, size):
    c = Canvas(size)
    page(c)
    scale = size // 16 * 2
    text = str(day)
    width = len(text) * 3 * scale + (len(text) - 1) * (scale // 2)
    x = (size - width) // 2
    top = max(3, size // 5)
    y = top + (size - top - 5 * scale) // 2
    for ch in text:
        c.glyph(DIGITS[ch], x, y, scale, INK)
        x += 3 * scale + scale // 2
    return c


def program_icon(size):
    c = Canvas(size)
    page(c)
    s = size
    top = max(3, s // 5) + 2
    cell = max(2, (s - 4) // 7)
    for row in range(4 if s < 32 else 5):
        for col in range(7):
            x = 2 + col * cell
            y = top + row * cell
            colour = RED if (row, col) == (1, 3) else INK
            if cell >= 4:
                c.rect(x, y, x + cell - 2, y + cell - 2, colour)
            else:
                c.rect(x, y, x + 1, y + 1, colour)
    return c


def planner_icon(size):
    c = Canvas(size)
    page(c, BLUE)
    s = size
    step = max(2, s // 8)
    for y in range(max(3, s // 5) + step, s - 1, step):
        c.rect(2, y, s - 2, y + 1, GREY)
    c.rect(2, max(3, s // 5), 2 + max(1, s // 8), s - 1, BLUE)
    return c


def week_icon(size):
    c = Canvas(size)
    page(c, GREEN)
    s = size
    cols = 7
    w = (s - 2) / cols
    for i in range(1, cols):
        x = round(1 + i * w)
        c.rect(x, max(3, s // 5), x + 1, s - 1, GREY)
    return c


def todo_icon(size):
    c = Canvas(size)
    s = size
    c.rect(0, 0, s, s, PAPER)
    c.frame(0, 0, s, s, EDGE)
    k = s // 16
    for i, y in enumerate(range(3 * k, s - 2 * k, 4 * k)):
        c.frame(2 * k, y, 5 * k, y + 3 * k, INK)
        if i % 2 == 0:
            c.line(2 * k, y + k, 3 * k, y + 2 * k, GREEN, k)
            c.line(3 * k, y + 2 * k, 5 * k, y - k, GREEN, k)
        c.rect(7 * k, y + k, s - 2 * k, y + 2 * k, GREY)
    return c


def clock_icon(size):
    c = Canvas(size)
    s = size
    r = s / 2 - 0.5
    for y in range(s):
        for x in range(s):
            d = ((x + 0.5 - s / 2) ** 2 + (y + 0.5 - s / 2) ** 2) ** 0.5
            if d <= r:
                c.px[y][x] = EDGE if d > r - max(1, s / 16) else WHITE
    mid = s // 2
    c.line(mid, mid, mid, s // 5, INK, max(1, s // 16))
    c.line(mid, mid, s - s // 4, mid, RED, max(1, s // 16))
    return c


def snooze_icon(size):
    c = Canvas(size)
    s = size
    c.rect(0, 0, s, s, (230, 236, 250, 255))
    c.frame(0, 0, s, s, BLUE)
    k = max(1, s // 16)
    for (x0, y0, z) in ((3 * k, 3 * k, 6 * k), (9 * k, 8 * k, 5 * k)):
        c.rect(x0, y0, x0 + z, y0 + k, BLUE)
        c.line(x0 + z - k, y0 + k, x0, y0 + z - k, BLUE, k)
        c.rect(x0, y0 + z - k, x0 + z, y0 + z, BLUE)
    return c


def close_icon(size):
    c = Canvas(size)
    s = size
    c.rect(0, 0, s, s, (250, 232, 232, 255))
    c.frame(0, 0, s, s, RED)
    k = max(1, s // 16)
    c.line(4 * k, 4 * k, s - 5 * k, s - 5 * k, RED, 2 * k)
    c.line(s - 5 * k, 4 * k, 4 * k, s - 5 * k, RED, 2 * k)
    return c


def dib(canvas):
    """One icon image: BITMAPINFOHEADER, BGRA rows bottom-up, AND mask."""
    s = canvas.size
    header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for y in range(s - 1, -1, -1):
        for (r, g, b, a) in canvas.px[y]:
            pixels += bytes((b, g, r, a))
    mask_row = ((s + 31) // 32) * 4
    mask = bytearray()
    for y in range(s - 1, -1, -1):
        row = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(canvas.px[y]):
            if a == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return header + bytes(pixels) + bytes(mask)


def write_ico(path, canvases):
    images = [dib(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.size, c.size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open(path, "wb") as f:
        f.write(out)


def tray_resource_for_day(day):
    """The tray's resource number for a day of the month."""
    if day == 16:
        return 229
    return 198 + day if day <= 15 else 197 + day


def main():
    os.makedirs(OUT, exist_ok=True)
    for day in range(1, 32):
        write_ico(os.path.join(OUT, "tray%d.ico" % tray_resource_for_day(day)),
                  [day_icon(day, 16), day_icon(day, 32)])
    pictures = {
        "program115.ico": program_icon,
        "todo155.ico": todo_icon,
        "planner163.ico": planner_icon,
        "week164.ico": week_icon,
        "timer180.ico": clock_icon,
        "snooze242.ico": snooze_icon,
        "close250.ico": close_icon,
    }
    for name, draw in pictures.items():
        write_ico(os.path.join(OUT, name), [draw(16), draw(32)])


if __name__ == "__main__":
    main()
