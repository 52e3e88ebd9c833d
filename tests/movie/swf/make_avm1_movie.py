#!/usr/bin/env python3
"""Writes a small ActionScript 1/2 generation movie (SWF version 6): a blue
box that moves across a red stage for FRAMES frames at 30 fps. Its timeline
has no stop() at the end, so what happens there is the player's "loop"
setting: Flash loops it, or stops on the last frame when looping is off.

No Haxe here: Haxe writes only ActionScript 3 movies.

Usage: make_avm1_movie.py OUTPUT.swf [FRAMES]
"""

import struct
import sys

TWIPS = 20


class Bits:
    def __init__(self):
        self.bits = []

    def put(self, value, count):
        for shift in range(count - 1, -1, -1):
            self.bits.append((value >> shift) & 1)

    def put_signed(self, value, count):
        self.put(value & ((1 << count) - 1), count)

    def bytes(self):
        padded = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(
            int("".join(map(str, padded[i:i + 8])), 2) for i in range(0, len(padded), 8)
        )


def signed_bits(*values):
    return max(max(abs(v).bit_length() for v in values) + 1, 1)


def rect(x_min, x_max, y_min, y_max):
    bits = Bits()
    count = signed_bits(x_min, x_max, y_min, y_max)
    bits.put(count, 5)
    for value in (x_min, x_max, y_min, y_max):
        bits.put_signed(value, count)
    return bits.bytes()


def translate(x, y):
    bits = Bits()
    bits.put(0, 1)  # no scale
    bits.put(0, 1)  # no rotation
    count = signed_bits(x, y)
    bits.put(count, 5)
    bits.put_signed(x, count)
    bits.put_signed(y, count)
    return bits.bytes()


def tag(code, body=b""):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def box_shape(shape_id, size):
    body = struct.pack("<H", shape_id) + rect(0, size, 0, size)
    body += bytes([1, 0x00, 0x00, 0x00, 0xFF])  # one solid fill: blue
    body += bytes([0])  # no line styles
    bits = Bits()
    bits.put(1, 4)  # fill index bits
    bits.put(0, 4)  # line index bits
    # Style change: fill style 1, move to (0, 0).
    bits.put(0, 1)
    bits.put(0b00101, 5)  # new styles 0, line style 0, fill1 1, fill0 0, move 1
    bits.put(1, 5)
    bits.put_signed(0, 1)
    bits.put_signed(0, 1)
    bits.put(1, 1)  # fill style 1
    for dx, dy in ((size, 0), (0, size), (-size, 0), (0, -size)):
        count = signed_bits(dx, dy)
        bits.put(1, 1)  # edge
        bits.put(1, 1)  # straight
        bits.put(count - 2, 4)
        if dx != 0 and dy != 0:
            bits.put(1, 1)
            bits.put_signed(dx, count)
            bits.put_signed(dy, count)
        else:
            bits.put(0, 1)
            bits.put(1 if dx == 0 else 0, 1)  # vertical line?
            bits.put_signed(dy if dx == 0 else dx, count)
    bits.put(0, 6)  # end of shape
    return tag(2, body + bits.bytes())


def place(depth, x, character=None):
    flags = 0x04  # has matrix
    body = b""
    if character is not None:
        flags |= 0x02  # has character
    else:
        flags |= 0x01  # move
    body = bytes([flags]) + struct.pack("<H", depth)
    if character is not None:
        body += struct.pack("<H", character)
    body += translate(x * TWIPS, 100 * TWIPS)
    return tag(26, body)


def movie(frames):
    tags = tag(9, bytes([0xFF, 0x00, 0x00]))  # red background
    tags += box_shape(1, 40 * TWIPS)
    tags += place(1, 0, character=1) + tag(1)
    for frame in range(1, frames):
        tags += place(1, frame * 3) + tag(1)
    tags += tag(0)
    body = rect(0, 400 * TWIPS, 0, 300 * TWIPS) + struct.pack("<HH", 30 << 8, frames) + tags
    return b"FWS" + bytes([6]) + struct.pack("<I", 8 + len(body)) + body


def main():
    if len(sys.argv) not in (2, 3):
        raise SystemExit(__doc__)
    frames = int(sys.argv[2]) if len(sys.argv) == 3 else 60
    with open(sys.argv[1], "wb") as output:
        output.write(movie(frames))


if __name__ == "__main__":
    main()
