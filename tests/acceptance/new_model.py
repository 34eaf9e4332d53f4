"""A new model's surfaces before any colour or texture is put on them: shaded by the lights,
face by face, as the program's default colour draws them."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import tlaccept as t


def oblique(s, win):
    s.menu(win, "視点", "視点呼び出し", "斜め右から45°")
    c.settle(s)


def shades(before, now, pane):
    """How many points of a pane changed, and how many of them show each grey level (in steps
    of 8)."""
    points = c.changed_points(before, now, pane)
    counts = {}
    for p in points:
        level = (now[p] + now[p + 1] + now[p + 2]) // 3 // 8
        counts[level] = counts.get(level, 0) + 1
    return len(points), counts


def walls_shaded(s):
    """ファイル > 新規作成, two walls meeting in a corner from the shape bar, seen 斜め右から45°:
    the perspective pane draws the two wall faces in two shades, neither of them white."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s)
    s.menu(win, "ファイル", "新規作成")
    c.settle(s)
    panes = c.view_panes(s, win)
    t.check(len(panes) >= 2, "the new model shows %d panes" % len(panes))
    plan, pers = panes[0], panes[1]
    oblique(s, win)
    before = s.grab()[2]
    c.shape(s, win, "壁", c.at(plan, 0.2, 0.2), c.at(plan, 0.8, 0.2))
    c.shape(s, win, "壁", c.at(plan, 0.2, 0.2), c.at(plan, 0.2, 0.8))
    oblique(s, win)
    s.screenshot("walls")
    changed, counts = shades(before, s.grab()[2], pers)
    t.check(changed > 400, "the perspective pane shows nothing of the walls (%d points "
            "changed)" % changed)
    white = sum(n for level, n in counts.items() if level * 8 >= 248)
    t.check(white < changed * 0.2, "the walls are drawn white: %d of the %d points they cover "
            "are white" % (white, changed))
    # The faces: the grey levels that each cover a good part of what the walls cover.
    faces = sorted(level for level, n in counts.items() if n >= changed * 0.08)
    t.check(len(faces) >= 2 and faces[-1] - faces[0] >= 2,
            "the walls are drawn in one flat shade: grey levels %s of %d points" %
            (sorted(((level * 8, n) for level, n in counts.items()), key=lambda e: -e[1])[:5],
             changed))


if __name__ == "__main__":
    t.run({"walls_shaded": walls_shaded})
