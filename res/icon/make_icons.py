#!/usr/bin/env python3
"""Builds the Quelvar icon files from the pixel grid in quelvar-icon.txt.

Writes, next to this script: quelvar-NN.png for the desktop sizes (16-colour
indexed PNGs; 32 is the grid itself), quelvar.ico for Windows and
quelvar.svg, a scalable copy drawn as crisp squares. Standard library only.
Run it after editing the grid and commit what it writes.
"""
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
PALETTE = {
    '.': (0xC0, 0xC0, 0xC0), 'g': (0x80, 0x80, 0x80), 'k': (0x00, 0x00, 0x00),
    'y': (0xFF, 0xFF, 0x00), 'o': (0x80, 0x80, 0x00), 'm': (0x80, 0x00, 0x00),
    'n': (0x00, 0x00, 0x80), 'r': (0xFF, 0x00, 0x00), 'b': (0x00, 0x00, 0xFF),
    'w': (0xFF, 0xFF, 0xFF),
}
# Which colour a 2 x 2 block keeps when the icon is halved: the figure and
# the stick first, the ground last.
KEEP_ORDER = 'nmrbkwoygx.'
SIZES = (16, 32, 48, 64, 128, 256)


def read_grid():
    rows = [line.rstrip('\n') for line in (HERE / 'quelvar-icon.txt').read_text().splitlines()
            if line and not line.startswith('#')]
    assert len(rows) == 32 and all(len(r) == 32 for r in rows), 'the grid must be 32 x 32'
    assert all(c in PALETTE for r in rows for c in r), 'unknown colour character'
    return rows


def scaled(rows, size):
    if size == 16:
        return [''.join(min((rows[2 * y + dy][2 * x + dx] for dy in (0, 1) for dx in (0, 1)),
                            key=KEEP_ORDER.index) for x in range(16)) for y in range(16)]
    return [''.join(rows[y * 32 // size][x * 32 // size] for x in range(size))
            for y in range(size)]


def png(rows):
    keys = sorted(PALETTE)
    index = {k: i for i, k in enumerate(keys)}
    size = len(rows)
    raw = b''
    for row in rows:
        line = bytearray()
        for x in range(0, size, 2):
            hi = index[row[x]]
            lo = index[row[x + 1]] if x + 1 < size else 0
            line.append(hi << 4 | lo)
        raw += b'\x00' + bytes(line)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    header = struct.pack('>IIBBBBB', size, size, 4, 3, 0, 0, 0)  # 4-bit indexed
    palette = b''.join(bytes(PALETTE[k]) for k in keys)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'PLTE', palette) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def ico(images):
    """An icon file whose entries are PNG images (sizes up to 256)."""
    header = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b'', b''
    for size, data in images:
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, 16, 0, 1, 4, len(data), offset)
        blobs += data
        offset += len(data)
    return header + entries + blobs


def svg(rows):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
             'viewBox="0 0 32 32" shape-rendering="crispEdges">',
             '<title>Quelvar</title>']
    for y, row in enumerate(rows):
        x = 0
        while x < 32:
            end = x
            while end < 32 and row[end] == row[x]:
                end += 1
            r, g, b = PALETTE[row[x]]
            parts.append(f'<rect x="{x}" y="{y}" width="{end - x}" height="1" '
                         f'fill="#{r:02X}{g:02X}{b:02X}"/>')
            x = end
    parts.append('</svg>')
    return '\n'.join(parts) + '\n'


def main():
    rows = read_grid()
    pngs = {}
    for size in SIZES:
        pngs[size] = png(scaled(rows, size))
        (HERE / f'quelvar-{size}.png').write_bytes(pngs[size])
    (HERE / 'quelvar.ico').write_bytes(ico([(s, pngs[s]) for s in (16, 32, 48, 256)]))
    (HERE / 'quelvar.svg').write_text(svg(rows))


if __name__ == '__main__':
    main()
