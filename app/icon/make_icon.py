#!/usr/bin/env python3
"""Draws the program's icon, a stopwatch with the time still to run marked in
red, and writes it as a Windows .ico with a 16x16 and a 32x32 image at 8 bits
per pixel.

    app/icon/make_icon.py [output.ico]    (default: clockmonger.ico beside it)

The shapes below are in a unit square, drawn at 4x4 samples a pixel; each
pixel takes the colour that covers most of it, from a 216-colour palette,
and pixels less than half covered are transparent.
"""
import math
import os
import struct
import sys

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


def render(size, samples=4):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            counts = {}
            for sy in range(samples):
                for sx in range(samples):
                    colour = sample((px + (sx + 0.5) / samples) / size,
                                    (py + (sy + 0.5) / samples) / size)
                    counts[colour] = counts.get(colour, 0) + 1
            covered = samples * samples - counts.pop(None, 0)
            if covered * 2 < samples * samples:
                row.append(None)
            else:
                # The colour covering most of the pixel keeps the edges crisp.
                row.append(max(counts, key=counts.get))
        pixels.append(row)
    return pixels


def palette_index(colour):
    """Index into the 6x6x6 colour cube."""
    levels = [round(c / 51) for c in colour]
    return levels[0] * 36 + levels[1] * 6 + levels[2]


def palette():
    entries = []
    for i in range(256):
        if i < 216:
            r, g, b = i // 36, (i // 6) % 6, i % 6
            entries.append(bytes((b * 51, g * 51, r * 51, 0)))
        else:
            entries.append(bytes(4))
    return b"".join(entries)


def image_data(size):
    pixels = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, 0, 0, 0, 256, 0)
    xor_rows = []
    and_rows = []
    and_stride = ((size + 31) // 32) * 4
    for row in reversed(pixels):  # bottom-up
        xor_rows.append(bytes(0 if p is None else palette_index(p) for p in row))
        bits = bytearray(and_stride)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        and_rows.append(bytes(bits))
    return header + palette() + b"".join(xor_rows) + b"".join(and_rows)


def write_icon(path):
    images = [image_data(16), image_data(32)]
    sizes = [16, 32]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write_icon(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "clockmonger.ico"))
