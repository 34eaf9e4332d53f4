"""Shapes drawn by mouse: a base begun on a pane and given up there (drawn back to its start)
leaves every pane free for the next shape."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import time

import common as c
import tlaccept as t

REFUSED = "視線方向が水平に近いため"


def out_and_back(s, start, by):
    """A press at `start`, a move out by `by` in small steps, back to `start` the same way, and
    the release where the press was."""
    s.move_to(*start)
    s.xdo("mousedown", 1)
    path = [(start[0] + by[0] * i // 10, start[1] + by[1] * i // 10) for i in range(1, 11)]
    for point in path + path[::-1][1:] + [start]:
        s.move_to(*point)
        time.sleep(0.03)
    s.xdo("mouseup", 1)
    c.settle(s)


def status_texts(s, win):
    bar = s.find(win, "status bar")
    return [t.label_of(a) for a in s.find_all(bar, None, None) if t.label_of(a)] if bar else []


def perspective_given_up(s):
    """A box made on the plan stays selected and the box command is ready again. A base begun on
    the perspective's floor and drawn back to where it began makes nothing; the plan still takes
    the next box: of two drags there, the second draws it (the first ends the round the
    perspective left)."""
    proc, app, win = c.main_window(s, sample=True)
    plan, pers = c.view_panes(s, win)[:2]
    s.click(c.on_top_named(s, win, "push button", "直方体"))
    c.settle(s)
    c.drag_out(s, c.at(plan, 0.15, 0.15), c.at(plan, 0.3, 0.3))
    c.idle(s, app)
    out_and_back(s, c.at(pers, 0.5, 0.85), (60, -30))
    c.idle(s, app)
    texts = status_texts(s, win)
    print("the status bar after the base drawn back on the perspective:", texts)
    t.check(not any(REFUSED in x for x in texts),
            "the perspective refused the base begun on its floor: %s" % texts)
    start, end = c.at(plan, 0.55, 0.55), c.at(plan, 0.75, 0.75)
    c.drag_out(s, start, end)
    c.idle(s, app)
    before = s.grab()[2]
    c.drag_out(s, start, end)
    c.idle(s, app)
    region = (start[0] - 4, start[1] - 4, end[0] - start[0] + 8, end[1] - start[1] + 8)
    drawn = len(c.changed_points(before, s.grab()[2], region))
    print("the second drag on the plan changed %d points where it went" % drawn)
    t.check(drawn > 20, "after a base drawn back on the perspective, two drags on the plan draw "
            "no box there (%d points changed)" % drawn)
    c.leave_mode(s, win)


def plan_given_up(s):
    """A box made on the plan stays selected and the box command is ready again. A base begun on
    the plan and drawn back to where it began makes nothing; the next drag on the plan draws its
    box from where that drag began, and nothing at the given-up base's start."""
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    s.click(c.on_top_named(s, win, "push button", "直方体"))
    c.settle(s)
    c.drag_out(s, c.at(plan, 0.15, 0.15), c.at(plan, 0.3, 0.3))
    c.idle(s, app)
    given_up = c.at(plan, 0.85, 0.2)
    out_and_back(s, given_up, (-60, 40))
    c.idle(s, app)
    before = s.grab()[2]
    start, end = c.at(plan, 0.5, 0.6), c.at(plan, 0.7, 0.8)
    c.drag_out(s, start, end)
    c.idle(s, app)
    after = s.grab()[2]
    region = (start[0] - 4, start[1] - 4, end[0] - start[0] + 8, end[1] - start[1] + 8)
    drawn = len(c.changed_points(before, after, region))
    old = len(c.changed_points(before, after, (given_up[0] - 8, given_up[1] - 8, 17, 17)))
    print("the drag changed %d points where it went and %d at the given-up base's start" %
          (drawn, old))
    t.check(drawn > 20 and old == 0,
            "after a base drawn back on the plan, the next drag there changes %d points where it "
            "went and %d at the given-up base's start (a box from there)" % (drawn, old))
    c.leave_mode(s, win)


SCENARIOS = {"perspective_given_up": perspective_given_up, "plan_given_up": plan_given_up}

if __name__ == "__main__":
    t.run(SCENARIOS)
