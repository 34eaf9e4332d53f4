"""The polygon plug-in's dimension tool on the screen: after the two measured points the view
shows the dimension at the pointer while the user places its line, horizontal above the points
and vertical beside them, with its length in the status bar; the third click leaves it there."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import tlaccept as t
from companions_more import polygon_tool, status_texts


def dark(data, width, x, y):
    i = (y * width + x) * 4
    return data[i] + data[i + 1] + data[i + 2] < 200


def new_dark_runs(s, before, box, horizontal, lines, span):
    """The lines (rows when `horizontal`, else columns) of `box` near `lines` that are dark
    over nearly all of `span` now and were not in the picture `before`."""
    x0, y0, w, h = box
    _, _, now = s.grab(x0, y0, w, h)
    found = []
    for line in lines:
        cells = [(p, line) if horizontal else (line, p) for p in range(span[0], span[1])]
        cells = [(px - x0, py - y0) for px, py in cells]
        if not all(0 <= px < w and 0 <= py < h for px, py in cells):
            continue
        was = sum(dark(before, w, px, py) for px, py in cells)
        is_ = sum(dark(now, w, px, py) for px, py in cells)
        if is_ >= 0.9 * len(cells) and was < 0.5 * len(cells):
            found.append(line)
    return found


def working_dimension(s):
    proc, plug_win = polygon_tool(s, "寸法線入力")
    x, y, w, h = t.extents(plug_win)
    box = (x, y, w, h)
    p0 = (x + int(w * 0.30), y + int(h * 0.65))
    p1 = (x + int(w * 0.55), y + int(h * 0.45))

    def prompt(text):
        return lambda: any(text in p for p in status_texts(s, plug_win))

    s.click_at(*p0)
    t.wait_until(prompt("終点"), "the prompt for the second point")
    s.click_at(*p1)
    t.wait_until(prompt("寸法線の位置"), "the prompt for the dimension line's place")
    c.settle(s)
    before = s.grab(*box)[2]

    # Above the two points: a horizontal dimension line at the pointer, from the first point's
    # column to the second's (the grid may move it by a few pixels).
    above = (x + int(w * 0.42), y + int(h * 0.25))
    s.move_to(*above)
    c.settle(s)
    rows = new_dark_runs(s, before, box, True, range(above[1] - 20, above[1] + 21),
                         (p0[0] + 15, p1[0] - 15))
    texts = status_texts(s, plug_win)
    print("above the points: dimension line rows %s; the status bar reads %s" % (rows, texts))
    if not rows:
        s.screenshot("above")
    t.check(rows, "no dimension line shows at the pointer above the points")
    t.check(any(p.replace(",", "").isdigit() for p in texts),
            "the status bar shows no length while the line is placed: %s" % texts)

    # Beside them: a vertical one, from the second point's row to the first's.
    beside = (x + int(w * 0.75), y + int(h * 0.55))
    s.move_to(*beside)
    c.settle(s)
    columns = new_dark_runs(s, before, box, False, range(beside[0] - 20, beside[0] + 21),
                            (p1[1] + 15, p0[1] - 15))
    print("beside the points: dimension line columns %s" % columns)
    if not columns:
        s.screenshot("beside")
    t.check(columns, "no vertical dimension line shows at the pointer beside the points")

    # The third click places it: the line stays when the pointer leaves.
    s.click_at(*beside)
    t.wait_until(lambda: not prompt("寸法線の位置")(), "the dimension tool to finish")
    s.move_to(x + int(w * 0.42), y + int(h * 0.25))
    c.settle(s)
    kept = new_dark_runs(s, before, box, False, columns, (p1[1] + 15, p0[1] - 15))
    t.check(kept, "the placed dimension's line is gone from the view")
    t.check(proc.poll() is None, "the program ended")


if __name__ == "__main__":
    t.run({"working_dimension": working_dimension})
