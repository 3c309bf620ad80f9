#!/usr/bin/env python3
"""Draws the program's icon, a stopwatch with the time still to run marked in
red, and writes it as a Windows .ico with images of 16, 20, 24, 32, 48 and 256
pixels in 32-bit colour with an alpha channel.

    app/icon/make_icon.py [output.ico]    (default: clockmonger.ico beside it)

The shapes below are in a unit square. Every image is drawn from them alone,
with several samples a pixel: a pixel's alpha is the share of its samples the
drawing covers and its colour the mean of the covered ones, so edges are
smooth at every size instead of being scaled from another image. The images
from 24 pixels up are stored PNG-compressed, which the system reads at any
size since Windows Vista and which keeps them at a fraction of a bitmap's
bytes in the program; the two smallest stay bitmaps, barely larger.
"""
import math
import os
import struct
import sys
import zlib

SIZES = [16, 20, 24, 32, 48, 256]

OUTLINE = (32, 48, 72)
FACE = (250, 250, 245)
REMAINING = (224, 64, 40)
HAND = (24, 24, 32)
CENTRE = (0.5, 0.57)
RADIUS = 0.42
RIM = 0.085
# The red wedge runs clockwise from twelve o'clock to this angle (degrees).
REMAINING_DEGREES = 130


def sample(x, y):
    """Colour at a point of the unit square, or None where it is empty."""
    cx, cy = CENTRE
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    # Angle clockwise from twelve o'clock.
    angle = math.degrees(math.atan2(dx, -dy)) % 360
    # The hand points at the end of the red wedge.
    hand_angle = math.radians(REMAINING_DEGREES)
    hx, hy = math.sin(hand_angle), -math.cos(hand_angle)
    along = dx * hx + dy * hy
    across = abs(dx * hy - dy * hx)
    if r <= 0.075:
        return HAND
    if 0 <= along <= RADIUS - RIM - 0.02 and across <= 0.045:
        return HAND
    if r <= RADIUS - RIM:
        if angle <= REMAINING_DEGREES and r <= RADIUS - RIM - 0.03:
            return REMAINING
        return FACE
    if r <= RADIUS:
        return OUTLINE
    # The crown on top and its stem.
    if abs(x - 0.5) <= 0.13 and 0.0 <= y <= 0.09:
        return OUTLINE
    if abs(x - 0.5) <= 0.055 and 0.09 <= y <= 0.16:
        return OUTLINE
    # A side button at two o'clock.
    bx, by = cx + math.sin(math.radians(45)) * (RADIUS + 0.05), cy - math.cos(math.radians(45)) * (RADIUS + 0.05)
    if abs((x - bx) + (y - by)) <= 0.09 and abs((x - bx) - (y - by)) <= 0.07:
        return OUTLINE
    return None


def render(size):
    """Rows of (r, g, b, a) pixels, top row first."""
    # More samples for the small images, where each edge pixel counts.
    samples = 8 if size <= 48 else 4
    total = samples * samples
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = covered = 0
            for sy in range(samples):
                for sx in range(samples):
                    colour = sample((px + (sx + 0.5) / samples) / size,
                                    (py + (sy + 0.5) / samples) / size)
                    if colour is not None:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        covered += 1
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / covered), round(g / covered), round(b / covered),
                            round(255 * covered / total)))
        pixels.append(row)
    return pixels


def bitmap_image(size, pixels):
    """A 32-bit BGRA device-independent bitmap with its (unused) AND mask."""
    # The height counts the colour rows and the mask rows together.
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour_rows = []
    mask_rows = []
    mask_stride = ((size + 31) // 32) * 4
    for row in reversed(pixels):  # bottom-up
        colour_rows.append(b"".join(bytes((b, g, r, a)) for r, g, b, a in row))
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask_rows.append(bytes(bits))
    return header + b"".join(colour_rows) + b"".join(mask_rows)


def png_image(size, pixels):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def image_data(size):
    pixels = render(size)
    return png_image(size, pixels) if size >= 24 else bitmap_image(size, pixels)


def write_icon(path):
    images = [image_data(size) for size in SIZES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(SIZES, images):
        # A width or height of 256 is written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_icon(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "clockmonger.ico"))
