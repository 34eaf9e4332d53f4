#!/usr/bin/env python3
"""Writes the program folder's small sample library (data/COLOR, data/TEXTURE, data/PARTS,
data/LightAndBack):
numbered tab folders with sub-folders, colour files with their sample picture and textures.
Run from the repository root; the output is committed, so the build needs no Python."""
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


def colour_file(path, name, rgb):
    picture = bmp(32, 32, lambda x, y: rgb)
    r, g, b = (c / 255.0 for c in rgb)
    record = struct.pack("<16f h 2x", r * 0.3, g * 0.3, b * 0.3, r, g, b, 0.2, 0.2, 0.2,
                         0, 0, 0, 1.0, 1.0, 0.0, 10.0, 0)
    text = name.encode("utf-8")
    write(path, picture + b"QWC1" + record + struct.pack("<I", len(text)) + text)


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
    for sub in ("COLOR", "TEXTURE", "PARTS"):
        shutil.rmtree(os.path.join(ROOT, sub), ignore_errors=True)
    colours = {
        "01基本色/01明るい色": [("白", (250, 250, 250)), ("クリーム", (250, 240, 200)),
                                 ("空色", (170, 210, 240))],
        "01基本色/02暗い色": [("黒", (20, 20, 20)), ("紺", (30, 40, 90))],
        "02木の色": [("オーク", (190, 150, 100)), ("ウォルナット", (110, 75, 50)),
                     ("チーク", (160, 110, 60))],
    }
    for folder, items in colours.items():
        for i, (name, rgb) in enumerate(items):
            colour_file(os.path.join(ROOT, "COLOR", folder, "col%02d.qwc" % (i + 1)), name, rgb)
    os.makedirs(os.path.join(ROOT, "COLOR", "99MYCOL"), exist_ok=True)

    def checker(a, b, size):
        return lambda x, y: a if ((x // size) + (y // size)) % 2 == 0 else b

    def stripes(a, b, size):
        return lambda x, y: a if (y // size) % 2 == 0 else b

    textures = {
        "01床/01フローリング": [("oak_floor", stripes((190, 150, 100), (170, 130, 85), 8)),
                                 ("dark_floor", stripes((110, 75, 50), (95, 65, 40), 8))],
        "01床/02タイル": [("white_tile", checker((240, 240, 240), (200, 200, 200), 16)),
                           ("blue_tile", checker((120, 160, 220), (90, 120, 190), 16))],
        "02壁": [("plaster", lambda x, y: (235, 230, 220 - (x * y) % 7)),
                 ("brick", checker((170, 70, 50), (140, 55, 40), 8))],
    }
    for folder, items in textures.items():
        for name, pixel in items:
            write(os.path.join(ROOT, "TEXTURE", folder, name + ".bmp"), bmp(64, 64, pixel))
    os.makedirs(os.path.join(ROOT, "TEXTURE", "99MYTX"), exist_ok=True)

    # Parts: two categories that both hold a furniture tab, so the palette merges them.
    sample = os.path.join(ROOT, "samples", "sample_room.k3d")
    for path in ("PARTS/Zore/01家具/01テーブル/dining_room.k3d",
                 "PARTS/Zore/01家具/02椅子/dining_room2.k3d",
                 "PARTS/Zore2/01家具/01テーブル/dining_room3.k3d",
                 "PARTS/Zore/02照明/room_light.k3d"):
        os.makedirs(os.path.dirname(os.path.join(ROOT, path)), exist_ok=True)
        shutil.copyfile(sample, os.path.join(ROOT, path))
    os.makedirs(os.path.join(ROOT, "PARTS", "Zore", "99MYPRTS"), exist_ok=True)
    # Empty folders are kept in git by a marker the palette patterns never list.
    for base, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(base, ROOT).split(os.sep)[0]
        if rel in ("COLOR", "TEXTURE", "PARTS") and not dirs and not files:
            write(os.path.join(base, ".keep"), b"")


if __name__ == "__main__":
    main()
