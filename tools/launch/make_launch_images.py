#!/usr/bin/env python3
"""Draws the two launch images of the splash into assets/Scene/Launch/Images.

Shapes are signed distance fields, so every edge is anti-aliased without supersampling. The
output is deterministic; rerun after changing a picture and commit the PNGs.
"""
import math
import os
import struct
import sys
import zlib

SIZE = 600


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


SKY_TOP, SKY_LOW = hex_rgb("#BFE6FF"), hex_rgb("#EAF7FF")
SUN, SUN_SHADE = hex_rgb("#FFD23F"), hex_rgb("#FF9F1C")
GRASS, GRASS_SHADE = hex_rgb("#8FD694"), hex_rgb("#6CC17A")
LANE, STRIPE, EDGE = hex_rgb("#F7F3EA"), hex_rgb("#E8E0CF"), hex_rgb("#FF8A5B")
RED, RED_SHADE = hex_rgb("#FF5A5F"), hex_rgb("#E0404A")
GREEN, WHITE, INK = hex_rgb("#3DDC84"), (1.0, 1.0, 1.0), hex_rgb("#2D3047")


def cover(d):
    """Coverage of a pixel at signed distance d (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def segment(x, y, ax, ay, bx, by, r):
    px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - vx * t, py - vy * t) - r


def polyline(x, y, points, r):
    return min(segment(x, y, *points[i], *points[i + 1], r) for i in range(len(points) - 1))


def heart(x, y, cx, cy, s):
    # Two circles and a wedge, in units of s.
    u, v = (x - cx) / s, (y - cy) / s
    lobes = min(math.hypot(u + 0.5, v + 0.25), math.hypot(u - 0.5, v + 0.25)) - 0.55
    # The point: the region under two lines from the lobes' outer edges to (0, 1.05).
    wedge = max(abs(u) * 0.83 + v * 0.56 - 0.59, -v - 0.2)
    return min(lobes, wedge) * s


def sunrise(x, y):
    c = mix(SKY_TOP, SKY_LOW, y / SIZE)
    ray_angle = math.atan2(y - 330, x - 300)
    rays = 0.5 + 0.5 * math.cos(ray_angle * 12)
    if y < 330:
        c = mix(c, mix(SKY_LOW, SUN, 0.35), 0.35 * rays * max(0.0, 1 - math.hypot(x - 300, y - 330) / 300))
    c = mix(c, SUN_SHADE, cover(circle(x, y, 300, 330, 118)))
    c = mix(c, SUN, cover(circle(x, y, 300, 330, 106)))
    hill_far = y - (360 + 22 * math.sin(x / 70.0))
    c = mix(c, GRASS_SHADE, cover(-hill_far))
    hill_near = y - (395 + 16 * math.sin(x / 55.0 + 2))
    c = mix(c, GRASS, cover(-hill_near))
    if y > 350:
        # The track narrows to a point on the horizon at (300, 350).
        depth = (y - 350) / 250.0
        half = 12 + 210 * depth
        edge = abs(x - 300) - half
        c = mix(c, EDGE, cover(edge))
        c = mix(c, LANE, cover(edge + 10 * depth + 2))
        stripe = (math.sqrt(depth) * 9) % 1.0
        if stripe < 0.45:
            c = mix(c, STRIPE, cover(abs(x - 300) - 4 - 6 * depth))
    return c


def heartbeat(x, y):
    c = mix(SKY_LOW, WHITE, y / SIZE)
    c = mix(c, RED_SHADE, cover(heart(x, y + 8, 300, 290, 190)))
    c = mix(c, RED, cover(heart(x, y, 300, 282, 180)))
    pulse = [(60, 300), (200, 300), (240, 230), (285, 390), (330, 190), (370, 330), (400, 300), (540, 300)]
    c = mix(c, INK, 0.25 * cover(polyline(x, y - 6, pulse, 15)))
    c = mix(c, WHITE, cover(polyline(x, y, pulse, 13)))
    c = mix(c, GREEN, cover(circle(x, y, 540, 300, 18)))
    return c


def badge(paint):
    """The picture inside a round badge with a white rim and a soft shadow."""
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            x, y = px + 0.5, py + 0.5
            d = circle(x, y, 300, 296, 280)
            shadow = 0.22 * max(0.0, min(1.0, (12 - circle(x, y, 300, 306, 280)) / 24))
            rim = cover(d - 16)
            inside = cover(d)
            if inside > 0:
                col = mix(WHITE, paint(x, y), inside)
            else:
                col = WHITE
            alpha = max(rim, shadow)
            if rim < 1 and shadow > rim:
                col = mix(INK, col, rim / max(alpha, 1e-6))
            row += bytes(int(round(v * 255)) for v in col) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + r for r in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    out = os.path.join(root, "assets", "Scene", "Launch", "Images")
    os.makedirs(out, exist_ok=True)
    for name, paint in (("launch_sunrise", sunrise), ("launch_heartbeat", heartbeat)):
        write_png(os.path.join(out, name + ".png"), badge(paint))
        print("wrote", name, file=sys.stderr)


if __name__ == "__main__":
    main()
