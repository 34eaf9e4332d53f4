"""Steps of the further scenarios: what a failing step saw (the tree of a window, written beside
the screen's picture), the file chooser's type list and the pictures of written pages."""

import os
import re
import subprocess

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
