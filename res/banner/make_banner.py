#!/usr/bin/env python3
"""Draws the banner of the Contents and About windows: a vertical strip,
54 x 285 pixels, shaded from pale beige at the top to gold at the bottom,
with the pointing figure of the program icon near its top.

Writes banner.jpg next to this script (ImageMagick's convert turns the drawn
pixels into JPEG). Run it after changing the drawing or the icon grid, and
commit banner.jpg.
"""
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / 'icon'))
import make_icons  # noqa: E402  the icon's pixel grid and palette

WIDTH, HEIGHT = 54, 285
TOP = (0xF7, 0xF1, 0xDE)      # pale beige
BOTTOM = (0xD4, 0xA0, 0x17)   # gold
FIGURE_COLUMNS = range(2, 18)  # the figure and its stick in the icon grid
FIGURE_ROWS = range(5, 29)
FIGURE_KEYS = 'nmw'            # navy figure, maroon stick, white eye
STICK_ROWS = range(5, 12)      # maroon below these is the easel
SCALE = 2
FIGURE_TOP = 14


def shade(y):
    t = y / (HEIGHT - 1)
    return tuple(round(a + (b - a) * t) for a, b in zip(TOP, BOTTOM))


def main():
    pixels = [[shade(y) for _ in range(WIDTH)] for y in range(HEIGHT)]
    grid = make_icons.read_grid()
    left = (WIDTH - SCALE * len(FIGURE_COLUMNS)) // 2
    for gy in FIGURE_ROWS:
        for gx in FIGURE_COLUMNS:
            key = grid[gy][gx]
            if key not in FIGURE_KEYS or (key == 'm' and gy not in STICK_ROWS):
                continue
            for dy in range(SCALE):
                for dx in range(SCALE):
                    x = left + SCALE * (gx - FIGURE_COLUMNS.start) + dx
                    y = FIGURE_TOP + SCALE * (gy - FIGURE_ROWS.start) + dy
                    pixels[y][x] = make_icons.PALETTE[key]
    ppm = f'P6 {WIDTH} {HEIGHT} 255\n'.encode() + bytes(c for row in pixels for p in row for c in p)
    subprocess.run(['convert', 'ppm:-', '-strip', '-quality', '95', '-sampling-factor', '1x1',
                    str(HERE / 'banner.jpg')], input=ppm, check=True)


if __name__ == '__main__':
    main()
