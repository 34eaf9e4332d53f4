#!/usr/bin/env python3
"""Writes the program folder's lights-and-backgrounds palette (data/LightAndBack): a picture
and a scene preset per entry. Run from the repository root; the output is committed, so the
build needs no Python. The parts, textures and colours are made at build time (libmaker/)."""
import os
import struct
import shutil

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")


def bmp(width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def light_and_back():
    """The lights-and-backgrounds palette: a picture per scene preset and the table that names
    each picture's preset file."""
    folder = os.path.join(ROOT, "LightAndBack", "標準")
    shutil.rmtree(os.path.join(ROOT, "LightAndBack"), ignore_errors=True)
    scenes = [
        ("01昼", (250, 230, 150), (120, 180, 240), "1,1,0.95", "0.55,0.55,0.55", "0.3,-0.4,-0.85",
         "0.75,0.85,1"),
        ("02夕", (240, 140, 60), (200, 120, 90), "1,0.6,0.35", "0.35,0.3,0.3", "0.9,0.1,-0.3",
         "0.9,0.55,0.4"),
        ("03夜", (240, 240, 200), (20, 30, 70), "0.35,0.4,0.6", "0.15,0.15,0.2", "0,0,-1",
         "0.05,0.07,0.15"),
    ]
    table = "/ picture, preset\r\n"
    for name, sun, sky, diffuse, ambient, direction, back in scenes:
        def pixel(x, y, sun=sun, sky=sky):
            return sun if (x - 70) ** 2 + (y - 30) ** 2 < 144 else sky
        write(os.path.join(folder, name + ".bmp"), bmp(102, 64, pixel))
        preset = ("[KLT]\r\nName=%s\r\nnumber=1\r\nPartslight=1\r\nBackground=1\r\n"
                  "[Light0]\r\nName=太陽\r\nSwitch=1\r\nDiffuse=%s\r\nAmbient=%s\r\n"
                  "Direction=%s\r\n[Background]\r\nColor=%s\r\nDisplayMode=0\r\n"
                  % (name[2:], diffuse, ambient, direction, back))
        write(os.path.join(folder, name + ".ini"), preset.encode("cp932"))
        table += "%s.bmp %s.ini\r\n" % (name, name)
    write(os.path.join(folder, "stylewith.zrm"), table.encode("cp932"))


def main():
    light_and_back()


if __name__ == "__main__":
    main()
