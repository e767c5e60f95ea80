#!/usr/bin/env python3
"""Draws LorvoCal's icons into res/icons/*.ico (16x16 and 32x32, 32-bit)
and the main tool bar's strip of 16x16 menu images into
res/icons/toolbar115.bmp.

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


def year_icon(size):
    """Twelve small months, four across and three down."""
    c = Canvas(size)
    page(c, BLUE)
    s = size
    top = max(3, s // 5) + 1
    w = (s - 2) // 4
    h = (s - top - 1) // 3
    for row in range(3):
        for col in range(4):
            x = 1 + col * w
            y = top + row * h
            c.rect(x + 1, y + 1, x + w - 1, y + h - 1, GREY if (row, col) != (1, 2) else RED)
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


# --- the main tool bar's images: one 16x16 picture per button, in the
# order of the tool bar's command ids (shell/MainToolBar.cpp).

YELLOW = (235, 190, 60, 255)
DARK_YELLOW = (180, 130, 20, 255)
BROWN = (130, 80, 40, 255)
SKY = (150, 200, 240, 255)
ORANGE = (240, 140, 30, 255)
PURPLE = (130, 60, 170, 255)

LETTERS = {
    "?": ["0110", "1001", "0001", "0010", "0100", "0000", "0100"],
    "i": ["1", "0", "1", "1", "1", "1", "1"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
}


def small_page(header):
    c = Canvas(16)
    c.rect(1, 1, 15, 15, PAPER)
    c.rect(1, 1, 15, 4, header)
    c.frame(1, 1, 15, 15, EDGE)
    return c


def day_grid(c, cols, rows, x0, y0, step_x, cell):
    """Rows of day cells, three pixels apart down the page."""
    for row in range(rows):
        for col in range(cols):
            x = x0 + col * step_x
            y = y0 + row * 3
            c.rect(x, y, x + cell, y + cell, INK)


def tool_year():
    c = small_page(RED)
    day_grid(c, 4, 3, 3, 6, 3, 2)
    return c


def tool_open():
    c = Canvas(16)
    c.rect(1, 3, 7, 5, DARK_YELLOW)
    c.rect(1, 5, 14, 14, YELLOW)
    c.frame(1, 5, 14, 14, DARK_YELLOW)
    c.line(3, 8, 15, 8, DARK_YELLOW)
    return c


def tool_backup():
    c = Canvas(16)
    c.rect(1, 1, 15, 15, BLUE)
    c.rect(4, 1, 12, 6, (220, 220, 220, 255))
    c.rect(9, 2, 11, 5, BLUE)
    c.rect(3, 9, 13, 15, WHITE)
    c.rect(4, 11, 12, 12, GREY)
    c.rect(4, 13, 12, 14, GREY)
    return c


def tool_todo():
    return todo_icon(16)


def tool_cut():
    c = Canvas(16)
    c.line(4, 0, 8, 9, EDGE, 2)
    c.line(11, 0, 7, 9, EDGE, 2)
    for cx in (4, 11):
        c.frame(cx - 3, 9, cx + 3, 15, RED)
        c.frame(cx - 2, 10, cx + 2, 14, RED)
    return c


def tool_find():
    c = Canvas(16)
    for y in range(16):
        for x in range(16):
            d = ((x - 6) ** 2 + (y - 6) ** 2) ** 0.5
            if d <= 5:
                c.px[y][x] = INK if d > 3.6 else SKY
    c.line(9, 9, 14, 14, BROWN, 2)
    return c


def tool_print_setup():
    c = Canvas(16)
    c.rect(4, 1, 12, 6, WHITE)
    c.frame(4, 1, 12, 6, EDGE)
    c.rect(1, 6, 15, 12, (190, 190, 190, 255))
    c.frame(1, 6, 15, 12, EDGE)
    c.rect(4, 10, 12, 15, WHITE)
    c.frame(4, 10, 12, 15, EDGE)
    c.rect(12, 7, 14, 8, GREEN)
    return c


def tool_letter(ch, colour, back):
    c = Canvas(16)
    for y in range(16):
        for x in range(16):
            if ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5 <= 7.5:
                c.px[y][x] = back
    rows = LETTERS[ch]
    w = len(rows[0]) * 2
    c.glyph(rows, (16 - w) // 2, 1, 2, colour)
    return c


def tool_help_topics():
    return tool_letter("?", WHITE, BLUE)


def tool_today():
    c = small_page(RED)
    c.rect(5, 6, 11, 13, RED)
    c.rect(6, 7, 10, 12, WHITE)
    return c


def tool_this_month():
    c = small_page(RED)
    day_grid(c, 6, 3, 2, 6, 2, 1)
    return c


def tool_week():
    return week_icon(16)


def tool_about():
    return tool_letter("i", WHITE, GREEN)


def tool_colors():
    c = Canvas(16)
    for (x, y, colour) in ((1, 1, RED), (8, 1, GREEN), (1, 8, BLUE), (8, 8, YELLOW)):
        c.rect(x, y, x + 7, y + 7, colour)
        c.frame(x, y, x + 7, y + 7, EDGE)
    return c


def tool_sounds():
    c = Canvas(16)
    c.rect(1, 5, 4, 11, INK)
    c.line(4, 5, 8, 1, INK)
    c.line(4, 10, 8, 14, INK)
    c.rect(4, 5, 8, 11, INK)
    c.rect(7, 2, 8, 14, INK)
    for r in (3, 5):
        c.line(9 + r - 2, 8 - r, 9 + r, 8, BLUE)
        c.line(9 + r, 8, 9 + r - 2, 8 + r, BLUE)
    return c


def tool_background():
    c = Canvas(16)
    c.rect(0, 1, 16, 15, SKY)
    c.frame(0, 1, 16, 15, EDGE)
    c.rect(11, 3, 14, 6, YELLOW)
    for x in range(1, 15):
        top = 9 + abs(x - 6) // 2
        c.rect(x, top, x + 1, 14, GREEN)
    return c


def tool_advanced():
    c = Canvas(16)
    for i, knob in enumerate((4, 10, 7)):
        y = 3 + i * 5
        c.rect(1, y, 15, y + 1, GREY)
        c.rect(knob - 1, y - 2, knob + 2, y + 3, BLUE)
    return c


def tool_daily_website():
    c = Canvas(16)
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
            if d <= 7.5:
                c.px[y][x] = BLUE if d > 6.5 else SKY
    c.rect(1, 7, 15, 8, BLUE)
    c.rect(7, 1, 8, 15, BLUE)
    c.rect(3, 3, 6, 6, GREEN)
    c.rect(9, 9, 13, 12, GREEN)
    return c


def tool_exit():
    c = Canvas(16)
    c.rect(2, 1, 10, 15, BROWN)
    c.rect(3, 2, 9, 15, (200, 160, 110, 255))
    c.rect(7, 8, 8, 9, INK)
    c.line(9, 8, 15, 8, RED, 1)
    c.line(12, 5, 15, 8, RED)
    c.line(12, 11, 15, 8, RED)
    return c


def tool_timer():
    return clock_icon(16)


def tool_unused():
    return Canvas(16)


def tool_font():
    c = Canvas(16)
    c.glyph(LETTERS["A"], 1, 1, 2, INK)
    c.rect(11, 13, 15, 14, RED)
    return c


def tool_home_page():
    c = Canvas(16)
    for i in range(7):
        c.rect(7 - i, 1 + i, 9 + i, 2 + i, RED)
    c.rect(3, 8, 13, 15, PAPER)
    c.frame(3, 8, 13, 15, EDGE)
    c.rect(7, 10, 10, 15, BROWN)
    return c


def tool_quick_hints():
    c = Canvas(16)
    for y in range(11):
        for x in range(16):
            if ((x - 7.5) ** 2 + (y - 5.5) ** 2) ** 0.5 <= 5.2:
                c.px[y][x] = YELLOW
    c.rect(5, 10, 11, 12, DARK_YELLOW)
    c.rect(6, 12, 10, 15, GREY)
    c.rect(6, 3, 8, 6, WHITE)
    return c


TOOL_BAR_IMAGES = [
    tool_year,            # 32795 Year
    tool_open,            # 57601
    tool_backup,          # 32838 Backup
    tool_todo,            # 32816 To Do List
    tool_cut,             # 32828 Cut
    tool_open,            # 57601
    tool_open,            # 57601
    tool_find,            # 32840 Find
    tool_print_setup,     # 57606
    tool_help_topics,     # 32774 Help Topics
    tool_today,           # 32833 Today
    tool_this_month,      # 32775 This Month
    tool_week,            # 32797 Week
    tool_about,           # 57664 Version and Contact Info
    tool_colors,          # 32800 Colors
    tool_sounds,          # 32821 Sounds
    tool_background,      # 32839 Background
    tool_advanced,        # 30799 Advanced
    tool_daily_website,   # 32860 Daily Website
    tool_exit,            # 57665 Exit
    tool_timer,           # 32822 Timer
    tool_unused,          # the slot no menu item shows
    tool_font,            # 32801 Font
    tool_home_page,       # 32844 Home Page
    tool_quick_hints,     # 32811 Quick Hints
]

# Pixels of this colour are the images' transparent background.
TOOL_BAR_MASK = (255, 0, 255)


def write_tool_bar_bmp(path, canvases):
    """One 24-bit bitmap, the images side by side, rows bottom-up."""
    width = 16 * len(canvases)
    row_size = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(15, -1, -1):
        row = bytearray()
        for c in canvases:
            for (r, g, b, a) in c.px[y]:
                if a == 0:
                    r, g, b = TOOL_BAR_MASK
                row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        pixels += row
    info = struct.pack("<IiiHHIIiiII", 40, width, 16, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(head + info + bytes(pixels))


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
        "year161.ico": year_icon,
        "timer180.ico": clock_icon,
        "snooze242.ico": snooze_icon,
        "close250.ico": close_icon,
    }
    for name, draw in pictures.items():
        write_ico(os.path.join(OUT, name), [draw(16), draw(32)])
    write_tool_bar_bmp(os.path.join(OUT, "toolbar115.bmp"), [draw() for draw in TOOL_BAR_IMAGES])


if __name__ == "__main__":
    main()
