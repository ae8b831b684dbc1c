#!/usr/bin/env python3
"""Assembles the program's Windows icon (resource MAINICON) from the
project's own pictures in data/icons/hicolor, at build time:

    make_ico.py OUT.ico HICOLOR-FOLDER

It holds 16, 32 and 48 px as 32-bit images with alpha, the 32 px 16-colour
picture as a 4-bit image for what shows no more colours, and 256 px as the
PNG itself, as Windows stores its large icons. Only the standard library,
so the bytes are the same on every machine.
"""

import struct
import sys
import zlib
from pathlib import Path


def read_png(path):
    """Width, height and rows of (r, g, b, a) pixels, plus the palette and
    index rows of a palette image (else None)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG")
    at, chunks = 8, {}
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        chunks.setdefault(kind, []).append(data[at + 8:at + 8 + length])
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    if interlace or (depth, colour) not in ((8, 6), (4, 3), (8, 3)):
        raise SystemExit(f"{path}: only 8-bit RGBA and 4/8-bit palette images")
    bits_per_pixel = depth * (4 if colour == 6 else 1)
    stride = (width * bits_per_pixel + 7) // 8
    step = max(1, bits_per_pixel // 8)
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + a) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + b) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(row))
        previous = row
    if colour == 6:
        pixels = [[tuple(r[4 * x:4 * x + 4]) for x in range(width)] for r in rows]
        return width, height, pixels, None, None
    plte = chunks[b"PLTE"][0]
    trns = chunks.get(b"tRNS", [b""])[0]
    palette = [tuple(plte[3 * i:3 * i + 3]) + (trns[i] if i < len(trns) else 255,)
               for i in range(len(plte) // 3)]
    if depth == 4:
        index = [[(r[x // 2] >> (4 if x % 2 == 0 else 0)) & 0xF for x in range(width)]
                 for r in rows]
    else:
        index = [list(r[:width]) for r in rows]
    pixels = [[palette[i] for i in row] for row in index]
    return width, height, pixels, palette, index


def _padded(row):
    return row + b"\0" * (-len(row) % 4)


def _mask(pixels):
    """The AND mask, bottom-up: 1 where the pixel is see-through."""
    out = b""
    for row in reversed(pixels):
        bits = bytearray((len(row) + 7) // 8)
        for x, p in enumerate(row):
            if p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += _padded(bytes(bits))
    return out


def _header(width, height, bit_count, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, bit_count, 0, 0, 0, 0,
                       colours, 0)


def dib32(width, height, pixels):
    colour = b"".join(bytes(v for p in row for v in (p[2], p[1], p[0], p[3]))
                      for row in reversed(pixels))
    return _header(width, height, 32, 0) + colour + _mask(pixels)


def dib4(width, height, pixels, palette, index):
    # A see-through pixel must be black in the colour image, or it tints
    # what is behind it: all take the most see-through entry, made black.
    black = min(range(len(palette)), key=lambda i: palette[i][3])
    table = b"".join(b"\0\0\0\0" if i == black else bytes((p[2], p[1], p[0], 0))
                     for i, p in enumerate(palette))
    table += b"\0" * (64 - len(table))
    colour = b""
    for y in reversed(range(height)):
        row = [black if pixels[y][x][3] < 128 else index[y][x] for x in range(width)]
        colour += _padded(bytes((row[x] << 4) | (row[x + 1] if x + 1 < width else 0)
                                for x in range(0, width, 2)))
    return _header(width, height, 4, 16) + table + colour + _mask(pixels)


def main():
    out, hicolor = Path(sys.argv[1]), Path(sys.argv[2])

    def picture(size):
        return read_png(hicolor / f"{size}x{size}" / "apps" / "kadenzor.png")

    images = []  # (size, colour count, bit count, bytes)
    large = hicolor / "256x256" / "apps" / "kadenzor.png"
    images.append((256, 0, 32, large.read_bytes()))
    for size in (48, 32, 16):
        width, height, pixels, _, _ = picture(size)
        images.append((size, 0, 32, dib32(width, height, pixels)))
    width, height, pixels, palette, index = picture(32)
    if palette is None or len(palette) > 16:
        raise SystemExit("the 32 px picture is not a 16-colour image")
    images.append((32, 16, 4, dib4(width, height, pixels, palette, index)))

    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    body = b""
    for size, colours, bit_count, data in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bit_count,
                                 len(data), offset + len(body))
        body += data
    out.write_bytes(directory + body)


if __name__ == "__main__":
    main()
