"""The trim step of an output range for a user who draws the program's lines on the panes'
pictures (環境設定's line drawing by the 3D engine unticked, as an earlier session left it): the
trim rectangle is an outline laid over the perspective's picture, and it stands over the part of
the model the range trims, also when the user goes back to the view step, zooms and comes on to
the trim step again."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402
import subprocess  # noqa: E402

import common as c  # noqa: E402
import outputs_table as ot  # noqa: E402
import tlaccept as t  # noqa: E402

# How far above and below (left and right of) an outline pixel the picture under it is read.
AROUND = 6
# An outline run is this many pixels long at least.
RUN = 40


def lines_on_pictures(s):
    """The environment's line drawing by the engine unticked, as an earlier session of this user
    left it (the program keeps it in the user's registry)."""
    reg = os.path.join(s.root, "lines.reg")
    with open(reg, "w") as f:
        f.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vardello\\3D Tessalux\\Environment]\n")
        f.write('"DrawLinesMode"=dword:00000000\n')
    out = subprocess.run([os.path.join(s.bin_dir, "tlregedit"), "import", reg], env=s.env,
                         capture_output=True, text=True)
    t.check(out.returncode == 0, "the line drawing setting was not written: " + out.stderr)


def outline_box(s, pane):
    """The box of the outline laid over a pane's picture by inverting its green and blue (the
    trim rectangle's cyan XOR pen): the rows and the columns where a run of RUN pixels or more
    is the picture around it so inverted. (left, top, right, bottom) in the pane, with the
    number of bands of such rows and of such columns (two each for one rectangle), or None."""
    W, H, data = s.grab(*pane)

    def px(x, y):
        i = (y * W + x) * 4
        return data[i + 2], data[i + 1], data[i]

    def inverted(p, q):
        # p is q with green and blue inverted, and visibly so.
        return (abs(p[0] - q[0]) < 48 and abs(p[1] - (255 - q[1])) < 48 and
                abs(p[2] - (255 - q[2])) < 48 and abs(p[1] - q[1]) + abs(p[2] - q[2]) > 120)

    def runs(count, length, at):
        found = []
        for a in range(AROUND, count - AROUND):
            run = best = 0
            for b in range(0, length, 2):
                run = run + 2 if at(a, b) else 0
                best = max(best, run)
            if best >= RUN:
                found.append(a)
        return found

    rows = runs(H, W, lambda y, x: inverted(px(x, y), px(x, y - AROUND)) and
                inverted(px(x, y), px(x, y + AROUND)))
    cols = runs(W, H, lambda x, y: inverted(px(x, y), px(x - AROUND, y)) and
                inverted(px(x, y), px(x + AROUND, y)))
    if not rows or not cols:
        return None
    return min(cols), min(rows), max(cols), max(rows), bands(rows), bands(cols)


def bands(lines):
    """How many bands of neighbouring lines the sorted `lines` make."""
    return 1 + sum(1 for a, b in zip(lines, lines[1:]) if b - a > 2)


def perspective(s, win):
    """The perspective pane: the view area's pane on the right (the trim step shows it alone)."""
    return c.view_panes(s, win)[-1]


def trim_again(s):
    """A new range's section, which leads on to the view step, and 次へ to the trim step: the
    rectangle is
    outlined over the perspective, centred at half its size. <戻る to the view step, the
    perspective zoomed in with the wheel, 次へ to the trim step again: the outline stands over the
    same part of the model, so it has grown with the zoom, and it is the only one."""
    lines_on_pictures(s)
    proc, app, win = ot.start(s)
    listing = ot.range_list(s, win)
    s.click(s.wait_find(listing, "push button", "登録(R)"))
    guide = ot.range_section(s, win)
    # The section's third point leads on to the view step.
    ot.guide_button(s, guide, "次へ>", "the trim step")
    pane = perspective(s, win)
    first = outline_box(s, pane)
    print("the perspective pane %s; the trim rectangle outlined at %s" % (pane, first))
    t.check(first is not None, "the trim step outlines no rectangle over the perspective")
    t.check(first[4:] == (2, 2), "the trim step outlines more than one rectangle: %s" % (first,))
    width = first[2] - first[0]
    t.check(abs(width - pane[2] / 2) < pane[2] / 8 and
            abs((first[0] + first[2]) / 2 - pane[2] / 2) < pane[2] / 8,
            "the new range's trim rectangle %s is not centred at half the pane's width %d" %
            (first, pane[2]))
    ot.guide_button(s, guide, "<戻る", "the view step again")
    view = perspective(s, win)
    for _ in range(3):
        s.click_at(*c.at(view, 0.5, 0.5), button=4)
        c.settle(s, quiet=0.4)
    c.settle(s)
    ot.guide_button(s, guide, "次へ>", "the trim step again")
    again = outline_box(s, perspective(s, win))
    print("after the zoom the trim rectangle is outlined at %s" % (again,))
    t.check(again is not None, "the trim step entered again outlines no rectangle")
    t.check(again[4:] == (2, 2), "the trim step entered again outlines more than one "
            "rectangle: %s" % (again,))
    grown = (again[2] - again[0]) / width
    print("its width is %.2f times the width before the zoom" % grown)
    t.check(abs(grown - 1) > 0.1, "the trim step entered again outlines the rectangle %s where "
            "it stood before the zoom (%s): not over the part of the model the range trims" %
            (again, first))


SCENARIOS = {"trim_again": trim_again}

if __name__ == "__main__":
    t.run(SCENARIOS)
