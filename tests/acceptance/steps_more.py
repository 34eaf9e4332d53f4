"""Steps of the further scenarios: what a failing step saw (the tree of a window, written beside
the screen's picture), the file chooser's type list and the pictures of written pages."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import re
import subprocess
import time

import tlaccept as t


def dump(s, root, label):
    """Writes what a screen reader would read of `root` (role, text, place) to the artifacts, so
    that a failing step shows what was there instead."""
    lines = []

    def walk(acc, depth):
        if depth > 30:
            return
        try:
            count = acc.childCount
        except Exception:
            return
        for i in range(count):
            try:
                c = acc.getChildAtIndex(i)
                if c is None or not t.showing(c):
                    continue
                lines.append("%s%s %r %s" % ("  " * depth, c.getRoleName(), t.label_of(c),
                                             t.extents(c)))
            except Exception:
                continue
            walk(c, depth + 1)
    walk(root, 0)
    path = os.path.join(s.artifacts, "%s.tree.txt" % label)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def pdf_page_ink(pdf, page=1, resolution=30):
    """The share of a PDF page's pixels that are not near white, as poppler draws the page, and
    the number of distinct colours on it."""
    out = subprocess.run(["pdftoppm", "-r", str(resolution), "-f", str(page), "-l", str(page), pdf],
                         capture_output=True)
    t.check(out.returncode == 0 and out.stdout.startswith(b"P6"),
            "poppler does not draw page %d of %s: %s" % (page, pdf, out.stderr.decode(errors="replace")))
    # "P6 <width> <height> <maximum>", one white space, then three bytes a pixel.
    head = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", out.stdout)
    t.check(head, "poppler's picture of %s has no header" % pdf)
    w, h = int(head.group(1)), int(head.group(2))
    pixels = out.stdout[head.end():head.end() + w * h * 3]
    ink, colours = 0, set()
    for i in range(0, len(pixels) - 2, 3):
        rgb = pixels[i:i + 3]
        colours.add(rgb)
        if min(rgb) < 230:
            ink += 1
    return (ink / (w * h) if w * h else 0.0), len(colours)


def quit_by_menu(s, proc, win, timeout=30, unsaved=False):
    """ファイル's last entry, the quit (its text names the program or the system, by how the
    program was started), its question answered yes; True once the program ended. Without
    `unsaved` changes a question to save them is a fault."""
    bar = s.wait_find(win, "menu bar")
    file_menu = t.wait_until(lambda: s._menu_entry(bar, "ファイル"), "the menu ファイル", timeout=10)
    s.click(file_menu)

    def quit_entry():
        entries = [e for e in s.find_all(file_menu, "menu item") if t.menu_text(e).endswith("終了")]
        return entries[-1] if entries else None
    s.click(t.wait_until(quit_entry, "the quit entry of ファイル", timeout=10))
    # The program ends, or asks first: whichever comes, however long the machine takes to it.
    def ended_or_asked():
        return proc.poll() is not None or [w for w in s.windows()
                                           if w.getRoleName() in ("alert", "dialog")]
    t.wait_until(ended_or_asked, "the program to end or ask at the quit", timeout)
    deadline = time.monotonic() + timeout
    while proc.poll() is None and time.monotonic() < deadline:
        asked = [w for w in s.windows() if w.getRoleName() in ("alert", "dialog")]
        if asked:
            text = " / ".join(x for x in (t.label_of(a) for a in s.find_all(asked[0], None, None)
                                          if a.getRoleName() in ("label", "push button")) if x)
            print("the quit asks:", text)
            t.check(unsaved or "保存" not in text,
                    "the quit of an unchanged model asks to save it: %s" % text)
            s.click(s.wait_find(asked[0], "push button", "はい", exact=False))
            break
        time.sleep(0.2)
    return t.wait_until(lambda: proc.poll() is not None, "the program to end", timeout)


def start_webservice(s, key, replies=None, tls=None):
    """Starts the stand-in web service (standins/webservice.py) in this session, over HTTPS with
    `tls` (its certificate and key); returns its port and a function that reads the requests it
    noted."""
    import json
    log = os.path.join(s.root, "%s.requests" % key)
    args = [os.path.join(os.path.dirname(os.path.abspath(__file__)), "standins", "webservice.py"), log]
    if replies:
        table = os.path.join(s.root, "%s.replies.json" % key)
        with open(table, "w") as f:
            json.dump(replies, f, ensure_ascii=False)
        args.append(table)
    if tls:
        args += ["--tls"] + list(tls)
    proc = subprocess.Popen(["/usr/bin/python3"] + args, stdout=subprocess.PIPE,
                            stderr=open(os.path.join(s.artifacts, "%s.log" % key), "wb"),
                            start_new_session=True, env=s.env)
    s.children.append(proc)
    port = int(proc.stdout.readline().decode().strip() or 0)
    t.check(port, "the stand-in web service %s did not start" % key)

    def requests():
        try:
            with open(log) as f:
                return [json.loads(line) for line in f if line.strip()]
        except OSError:
            return []
    return port, requests


def write_values(s, key_path, values, root="HKEY_CURRENT_USER"):
    """Writes registry values as an installer or a service's settings program would."""
    reg = os.path.join(s.root, "values.reg")
    with open(reg, "w") as f:
        f.write("REGEDIT4\n\n[%s\\%s]\n" % (root, key_path))
        for name, value in values.items():
            if isinstance(value, int):
                f.write('"%s"=dword:%08x\n' % (name, value))
            else:
                f.write('"%s"="%s"\n' % (name, value.replace("\\", "\\\\").replace('"', '\\"')))
    out = subprocess.run([os.path.join(s.bin_dir, "tlregedit"), "import", reg],
                         env=s.env, capture_output=True, text=True)
    t.check(out.returncode == 0, "the values were not written: " + out.stderr)


def bmp(width, height, pixel):
    """A 24-bit BMP whose pixel (x, y), from the top left, has the colour pixel(x, y) (red, green,
    blue)."""
    import struct
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    head = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return head + info + bytes(data)


def write_bmp(path, width=96, height=64):
    """A 24-bit bitmap of colour bands, a picture no program draws by chance."""
    picture = bmp(width, height, lambda x, y: (255 - x * 255 // width,
                                               (height - 1 - y) * 255 // height, x * 255 // width))
    with open(path, "wb") as f:
        f.write(picture)
    return path
