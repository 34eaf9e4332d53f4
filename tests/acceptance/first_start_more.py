"""A new user's first start, judged by the window's place and size on the screen and by what a
second start of the same user finds."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True


import common as c
import steps_more as m
import tlaccept as t

# The smallest window in which the toolbars, the palettes and two panes still fit.
MIN_W, MIN_H = 800, 600


def frame_of(s):
    """The main window's top-level X window: its place and size as the window list has them."""
    best = None
    for w, x, y, width, height in s.toplevels():
        try:
            name = w.get_full_text_property(s.x.intern_atom("_NET_WM_NAME")) or w.get_wm_name()
        except Exception:
            name = None
        if name and c.PRODUCT in name and (best is None or width * height > best[2] * best[3]):
            best = (x, y, width, height)
    t.check(best is not None, "the window list %r holds no main window" % s.x_titles())
    return best


def judge_size(s, where):
    x, y, w, h = frame_of(s)
    print("%s: the main window stands at %d,%d and is %d x %d" % (where, x, y, w, h))
    t.check(w >= MIN_W and h >= MIN_H,
            "%s the window is %d x %d, smaller than %d x %d" % (where, w, h, MIN_W, MIN_H))
    t.check(x >= 0 and y >= 0 and x + w <= t.SCREEN_W and y + h <= t.SCREEN_H,
            "%s the window at %d,%d, %d x %d, reaches beyond the %d x %d screen" %
            (where, x, y, w, h, t.SCREEN_W, t.SCREEN_H))
    return x, y, w, h


def no_box(s, app, proc, where):
    # The start has ended once the program is at rest: what it asks or reports has shown.
    c.idle(s, app)
    shown = c.boxes(s, app)
    t.check(not shown, "%s shows a box: %s" % (where, [c.box_text(s, b) for b in shown]))
    t.check(proc.poll() is None, "the program ended at %s" % where)


def window_size(s):
    """The first start shows no box and a window of a sensible size on the screen, with its
    panes drawn."""
    proc, app, win = c.main_window(s)
    no_box(s, app, proc, "the first start")
    judge_size(s, "at the first start")
    panes = c.view_panes(s, win)
    t.check(panes, "the first start's window shows no view pane")
    for (x, y, w, h) in panes[:2]:
        t.check(w >= 150 and h >= 150, "a pane is only %d x %d" % (w, h))


def first_size(s):
    """On a screen of at least 800 x 600 pixels the first start's window is 800 x 600 at the top
    left, whatever the screen's size (the toolbars' last buttons wait for a wider window)."""
    proc, app, win = c.main_window(s)
    no_box(s, app, proc, "the first start")
    x, y, w, h = judge_size(s, "at the first start")
    t.check((x, y, w, h) == (0, 0, 800, 600),
            "on the %d x %d screen the first window stands at %d,%d and is %d x %d, not 800 x 600 "
            "at the top left" % (t.SCREEN_W, t.SCREEN_H, x, y, w, h))


def second_start(s):
    """The same user's second start, after a quit by the menu: no box, and the window where the
    first start left it."""
    proc, app, win = c.main_window(s)
    no_box(s, app, proc, "the first start")
    first = judge_size(s, "at the first start")
    # A question to save an untouched new model would be wrong: the quit fails on its time-out
    # when one stays.
    m.quit_by_menu(s, proc, win)
    proc, app, win = c.main_window(s)
    no_box(s, app, proc, "the second start")
    second = judge_size(s, "at the second start")
    t.check(abs(first[2] - second[2]) <= 4 and abs(first[3] - second[3]) <= 4,
            "the window was %d x %d and comes back %d x %d" % (first[2], first[3], second[2], second[3]))
    t.check(abs(first[0] - second[0]) <= 4 and abs(first[1] - second[1]) <= 4,
            "the window stood at %d,%d and comes back at %d,%d" % (first[0], first[1], second[0], second[1]))


# The window's smallest size: on a screen smaller than that it stands out past the screen's edges.
LEAST_W, LEAST_H = 800, 576


def least_size_hint(s):
    """The smallest size the main window lets a window manager give it (its size hints)."""
    from Xlib import Xutil
    for w, *_ in s.toplevels():
        name = w.get_full_text_property(s.x.intern_atom("_NET_WM_NAME")) or w.get_wm_name()
        if name and c.PRODUCT in name:
            hints = w.get_wm_normal_hints()
            if hints and hints.flags & Xutil.PMinSize:
                return hints.min_width, hints.min_height
    return None


def judge_least(s, where):
    x, y, w, h = frame_of(s)
    print("%s: the main window stands at %d,%d and is %d x %d on the %d x %d screen" %
          (where, x, y, w, h, s.screen_w, s.screen_h))
    t.check((w, h) == (LEAST_W, LEAST_H),
            "%s the window is %d x %d, not the smallest it takes, %d x %d" %
            (where, w, h, LEAST_W, LEAST_H))
    t.check((x, y) == (0, 0), "%s the window stands at %d,%d, not the top left" % (where, x, y))
    least = least_size_hint(s)
    t.check(least == (LEAST_W, LEAST_H),
            "%s the window can be made as small as %r, not only down to %d x %d" %
            (where, least, LEAST_W, LEAST_H))


@t.on_screen(640, 480)
def small_screen(s):
    """On a 640 x 480 screen the first start's window is raised to its smallest size, 800 x 576,
    at the top left, and cannot be made smaller; the second start after a quit brings it back at
    that size."""
    proc, app, win = c.main_window(s)
    no_box(s, app, proc, "the first start")
    judge_least(s, "at the first start")
    m.quit_by_menu(s, proc, win)
    proc, app, win = c.main_window(s)
    no_box(s, app, proc, "the second start")
    judge_least(s, "at the second start")


if __name__ == "__main__":
    t.run({"window_size": window_size, "first_size": first_size,
           "second_start": second_start, "small_screen": small_screen})
