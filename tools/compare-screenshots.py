#!/usr/bin/env python3
"""Compares two folders of screenshots picture by picture, pixel for pixel, and the dumps
beside them (NAME.png.json, written by make-screenshots.py --dumps) line by line. Prints each
picture that differs, with how many pixels and where, and a total; exits 1 when anything
differs or is only in one folder.

usage: tools/compare-screenshots.py BEFORE_DIR AFTER_DIR

For a change that must not move a pixel, e.g.:
    tools/make-screenshots.py --dumps --out /tmp/before build-before/bin/sudoku
    tools/make-screenshots.py --dumps --out /tmp/after build/release/bin/sudoku
    tools/compare-screenshots.py /tmp/before /tmp/after"""
import difflib
import os
import struct
import sys
import zlib


def chunks(path):
    """The PNG's header fields and its image data, still compressed."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("%s: not a PNG" % path)
    pos, header, idat = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    return header, idat


def rows(header, idat):
    """The picture's rows of RGB(A) bytes, unfiltered."""
    width, height, depth, colour = header
    if depth != 8 or colour not in (2, 6):
        raise SystemExit("only 8-bit RGB and RGBA pictures are compared")
    bpp = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    out, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.append(bytes(line))
        prev = line
    return bpp, out


def compare_pictures(before, after):
    """None when the pictures are the same, else what differs."""
    (h1, d1), (h2, d2) = chunks(before), chunks(after)
    if h1 == h2 and d1 == d2:
        return None  # the same encoder wrote the same bytes
    if h1[:2] != h2[:2]:
        return "size %dx%d, now %dx%d" % (h1[0], h1[1], h2[0], h2[1])
    (b1, r1), (b2, r2) = rows(h1, d1), rows(h2, d2)
    count, box = 0, None
    for y, (line1, line2) in enumerate(zip(r1, r2)):
        if line1 == line2:
            continue
        for x in range(h1[0]):
            if line1[x * b1:x * b1 + 3] != line2[x * b2:x * b2 + 3]:
                count += 1
                box = (x, y, x, y) if box is None else (
                    min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    return None if count == 0 else "%d pixels differ within (%d,%d)-(%d,%d)" % (count, *box)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    before, after = sys.argv[1], sys.argv[2]
    names = sorted(n for n in set(os.listdir(before)) | set(os.listdir(after))
                   if n.endswith((".png", ".png.json")))
    differ = 0
    for name in names:
        a, b = os.path.join(before, name), os.path.join(after, name)
        if not (os.path.exists(a) and os.path.exists(b)):
            print("%s: only in %s" % (name, before if os.path.exists(a) else after))
            differ += 1
        elif name.endswith(".png"):
            result = compare_pictures(a, b)
            if result:
                print("%s: %s" % (name, result))
                differ += 1
        else:
            lines1, lines2 = open(a).read().splitlines(), open(b).read().splitlines()
            if lines1 != lines2:
                print("%s: the dump differs" % name)
                for line in list(difflib.unified_diff(lines1, lines2, lineterm="", n=0))[2:12]:
                    print("    " + line)
                differ += 1
    pictures = sum(n.endswith(".png") for n in names)
    print("%d pictures and %d dumps; %d differ or are in one folder only"
          % (pictures, len(names) - pictures, differ))
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
