#!/usr/bin/env python3
"""Writes the program folder's lights-and-backgrounds palette (data/LightAndBack): a picture
and a scene preset per entry; and the interior styles palette (data/Changer/内装): a picture, a
style file and its fittings' texture per style. Run from the repository root; the output is
committed, so the build needs no Python. The parts, textures and colours are made at build time
(libmaker/)."""
import os
import struct
import shutil
import zlib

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


def png(width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(pixel(x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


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


def interior_styles():
    """The interior styles palette: a picture per style, its style file (the texture laid on the
    fittings of the floor plan's kind 7, the doors) and the table that names each picture's
    style file. The textures are pictures the palette does not list (it lists .bmp)."""
    root = os.path.join(ROOT, "Changer", "内装")
    shutil.rmtree(root, ignore_errors=True)
    folder = os.path.join(root, "標準")
    styles = [("01ナチュラル", (214, 172, 112), (186, 140, 84)),
              ("02モダン", (58, 58, 64), (40, 40, 46))]
    table = "/ picture, style\r\n"
    for name, face, grain in styles:
        def wood(x, y, face=face, grain=grain):
            return grain if y % 8 == 0 else face
        write(os.path.join(folder, name + ".bmp"),
              bmp(102, 64, lambda x, y, wood=wood: wood(x, y) if 31 <= x < 71 and y >= 8
                  else (236, 232, 224)))
        write(os.path.join(folder, name + ".png"), png(64, 64, wood))
        write(os.path.join(folder, name + ".ini"),
              ("[Material]\r\n7=%s.png\r\n" % name).encode("cp932"))
        table += "%s.bmp %s.ini\r\n" % (name, name)
    write(os.path.join(folder, "stylewith.zrm"), table.encode("cp932"))


def main():
    light_and_back()
    interior_styles()


if __name__ == "__main__":
    main()
