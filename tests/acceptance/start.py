"""Starting the program: the sample model's window with its panes drawn, and a new user's first
start in a fresh home folder."""

import time

import common as c
import tlaccept as t


def sample_window(s):
    proc, app, win = c.main_window(s, sample=True)
    t.check("sample_room" in win.name, "the window's title %r names no sample model" % win.name)
    panes = c.view_panes(s, win)
    t.check(len(panes) >= 2, "the view shows %d panes, not two or more" % len(panes))
    for i, (x, y, w, h) in enumerate(panes[:2]):
        hist = s.colours(x, y, w, h)
        t.check(c.dark_fraction(hist) < 0.9,
                "pane %d at %s is almost all black" % (i, (x, y, w, h)))
        t.check(c.lit_colours(hist) >= 8,
                "pane %d at %s shows only %d colours: the model is not drawn" %
                (i, (x, y, w, h), c.lit_colours(hist)))
    t.check(not c.boxes(s, app), "a box shows at start: %s" %
            [c.box_text(s, b) for b in c.boxes(s, app)])
    t.check(proc.poll() is None, "the program ended")


def first_start(s):
    # A new user: nothing in HOME, the installer's values only; run.sh starts "/direct".
    proc, app, win = c.main_window(s)
    # Whatever the first start asks or reports comes within a few seconds.
    time.sleep(3)
    c.settle(s)
    shown = c.boxes(s, app)
    t.check(not shown, "the first start shows a box: %s" % [c.box_text(s, b) for b in shown])
    t.check(proc.poll() is None, "the program ended at its first start")
    titles = s.x_titles()
    t.check(any(c.PRODUCT in title for title in titles),
            "the window list %r holds no main window" % titles)


if __name__ == "__main__":
    t.run({"sample_window": sample_window, "first_start": first_start})
