#!/usr/bin/env python3
"""Draws the Kadenzor icon, a stopwatch with the elapsed time shaded, as an SVG
and as PNGs for the hicolor theme.

The PNGs are committed, so building never needs this script; run it again only
after changing the drawing here:  python3 data/icons/make_icons.py

Only the standard library: the shapes are few and simple enough to rasterise
here, which keeps the output the same on every machine.
"""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
SIZES = (16, 32, 48, 64, 128, 256)
# The 32 px file is a 4-bit palette image; the larger ones are full RGBA.
PALETTE_SIZE = 16

DARK = (0x1F, 0x2A, 0x3C)
FACE = (0xFF, 0xFF, 0xFF)
ELAPSED = (0xFF, 0x7A, 0x00)

# The drawing, in a unit square with y downwards, painted in this order.
# The face's centre sits low so that the crown fits above it.
CX, CY = 0.5, 0.56
BODY_R = 0.42
FACE_R = 0.33
HAND_DEG = 120  # clockwise from 12 o'clock: the hand points at 4


def _polar(r, deg):
    a = math.radians(deg - 90)
    return CX + r * math.cos(a), CY + r * math.sin(a)


SHAPES = [
    ("rect", DARK, dict(x=0.44, y=0.06, w=0.12, h=0.12, rx=0.0)),
    ("rect", DARK, dict(x=0.34, y=0.02, w=0.32, h=0.08, rx=0.03)),
    ("line", DARK, dict(p=_polar(BODY_R - 0.05, 45), q=_polar(BODY_R + 0.07, 45), w=0.1)),
    ("circle", DARK, dict(cx=CX, cy=CY, r=BODY_R)),
    ("circle", FACE, dict(cx=CX, cy=CY, r=FACE_R)),
    ("sector", ELAPSED, dict(cx=CX, cy=CY, r=FACE_R, start=0, end=HAND_DEG)),
    ("line", DARK, dict(p=(CX, CY), q=_polar(FACE_R - 0.02, HAND_DEG), w=0.075)),
    ("circle", DARK, dict(cx=CX, cy=CY, r=0.065)),
]


def _inside(kind, g, x, y):
    if kind == "circle":
        return (x - g["cx"]) ** 2 + (y - g["cy"]) ** 2 <= g["r"] ** 2
    if kind == "sector":
        dx, dy = x - g["cx"], y - g["cy"]
        if dx * dx + dy * dy > g["r"] ** 2:
            return False
        deg = math.degrees(math.atan2(dy, dx)) + 90
        deg %= 360
        return g["start"] <= deg <= g["end"]
    if kind == "line":
        (px, py), (qx, qy) = g["p"], g["q"]
        vx, vy = qx - px, qy - py
        t = max(0.0, min(1.0, ((x - px) * vx + (y - py) * vy) / (vx * vx + vy * vy)))
        return (x - px - t * vx) ** 2 + (y - py - t * vy) ** 2 <= (g["w"] / 2) ** 2
    if kind == "rect":
        hw, hh = g["w"] / 2, g["h"] / 2
        mx, my = x - (g["x"] + hw), y - (g["y"] + hh)
        # Rounded corners: distance to the rectangle shrunk by the radius.
        rx = g["rx"]
        ox, oy = max(abs(mx) - (hw - rx), 0.0), max(abs(my) - (hh - rx), 0.0)
        return abs(mx) <= hw and abs(my) <= hh and ox * ox + oy * oy <= rx * rx
    raise ValueError(kind)


def render(size):
    """RGBA rows, each pixel the average of an n x n grid of point samples."""
    n = max(4, 256 // size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                y = (py + (sy + 0.5) / n) / size
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) / size
                    colour = None
                    for kind, fill, g in SHAPES:
                        if _inside(kind, g, x, y):
                            colour = fill
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            k = acc[3]
            if k == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / k), round(acc[1] / k), round(acc[2] / k),
                            round(255 * k / (n * n))))
        rows.append(row)
    return rows


def _premultiplied(p):
    a = p[3] / 255
    return (p[0] * a, p[1] * a, p[2] * a, p[3])


def quantise(rows, count):
    """k-means in premultiplied RGBA, so that edge pixels of different colours
    but the same see-through amount do not blur into one entry."""
    pixels = [p for row in rows for p in row]
    points = [_premultiplied(p) for p in pixels]
    # Start from the flat colours of the drawing plus transparency, then add
    # the pixels farthest from what is there so the edges get their own entries.
    centres = [_premultiplied(c + (255,)) for c in (DARK, FACE, ELAPSED)] + [(0, 0, 0, 0)]

    def dist(a, b):
        return sum((u - v) ** 2 for u, v in zip(a, b))

    while len(centres) < count:
        centres.append(max(points, key=lambda p: min(dist(p, c) for c in centres)))
    for _ in range(50):
        groups = [[] for _ in centres]
        for p in points:
            groups[min(range(len(centres)), key=lambda i: dist(p, centres[i]))].append(p)
        moved = [tuple(sum(v) / len(g) for v in zip(*g)) if g else c
                 for g, c in zip(groups, centres)]
        if moved == centres:
            break
        centres = moved
    palette = []
    for c in centres:
        a = round(c[3])
        if a == 0:
            palette.append((0, 0, 0, 0))
        else:
            palette.append(tuple(min(255, round(v * 255 / a)) for v in c[:3]) + (a,))
    index = [[min(range(len(centres)), key=lambda i: dist(_premultiplied(p), centres[i]))
              for p in row] for row in rows]
    used = sorted({i for row in index for i in row})
    if len(used) != count:
        raise SystemExit(f"only {len(used)} of {count} palette entries are used")
    return palette, index


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def _png(width, height, depth, colour_type, raw, extra=b""):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + extra
            + _chunk(b"IDAT", zlib.compress(raw, 9)) + _chunk(b"IEND", b""))


def write_rgba(path, rows):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    path.write_bytes(_png(len(rows[0]), len(rows), 8, 6, raw))


def write_palette4(path, palette, index):
    raw = b""
    for row in index:
        packed = bytes((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0)
                       for i in range(0, len(row), 2))
        raw += b"\0" + packed
    plte = _chunk(b"PLTE", bytes(v for p in palette for v in p[:3]))
    trns = _chunk(b"tRNS", bytes(p[3] for p in palette))
    path.write_bytes(_png(len(index[0]), len(index), 4, 3, raw, plte + trns))


def _hex(c):
    return "#%02x%02x%02x" % c


def write_svg(path):
    s = 256
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" '
           f'viewBox="0 0 {s} {s}">']
    for kind, fill, g in SHAPES:
        f = _hex(fill)
        if kind == "circle":
            out.append(f'  <circle cx="{g["cx"] * s:g}" cy="{g["cy"] * s:g}" '
                       f'r="{g["r"] * s:g}" fill="{f}"/>')
        elif kind == "rect":
            out.append(f'  <rect x="{g["x"] * s:g}" y="{g["y"] * s:g}" width="{g["w"] * s:g}" '
                       f'height="{g["h"] * s:g}" rx="{g["rx"] * s:g}" fill="{f}"/>')
        elif kind == "sector":
            x0, y0 = g["cx"] * s, g["cy"] * s
            r = g["r"] * s
            (ax, ay), (bx, by) = _polar(g["r"], g["start"]), _polar(g["r"], g["end"])
            large = 1 if g["end"] - g["start"] > 180 else 0
            out.append(f'  <path d="M{x0:g} {y0:g}L{ax * s:.2f} {ay * s:.2f}'
                       f'A{r:g} {r:g} 0 {large} 1 {bx * s:.2f} {by * s:.2f}Z" fill="{f}"/>')
        elif kind == "line":
            (px, py), (qx, qy) = g["p"], g["q"]
            out.append(f'  <line x1="{px * s:.2f}" y1="{py * s:.2f}" x2="{qx * s:.2f}" '
                       f'y2="{qy * s:.2f}" stroke="{f}" stroke-width="{g["w"] * s:g}" '
                       f'stroke-linecap="round"/>')
    out.append("</svg>\n")
    path.write_text("\n".join(out))


def main():
    for size in SIZES:
        folder = HERE / "hicolor" / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        rows = render(size)
        if size == 32:
            write_palette4(folder / "kadenzor.png", *quantise(rows, PALETTE_SIZE))
        else:
            write_rgba(folder / "kadenzor.png", rows)
    scalable = HERE / "hicolor" / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    write_svg(scalable / "kadenzor.svg")


if __name__ == "__main__":
    main()
