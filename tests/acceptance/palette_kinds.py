"""The four palette kinds judged by what an item of each does: a part dragged from パーツ stands in
the model where it was dropped (the plan draws it there, the perspective shows it too); a texture
from テクスチャ and a colour from カラー dropped on the far wall change that wall's surface in the
perspective and neither the floor nor the side wall; a path recorded on ウォーク plays back from
where it was recorded and ends where the walk ended."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import time  # noqa: E402

import common as c  # noqa: E402
import menus  # noqa: E402
import outputs_more as om  # noqa: E402
import palette_controls as pcl  # noqa: E402
import palettes_more as pm  # noqa: E402
import quit_edits as qe  # noqa: E402
import tlaccept as t  # noqa: E402

# A chair of the parts palette's first folder, by its caption.
PART = "1人掛けチェア"
# A place of the sample room's plan as fractions of the pane: the ground in front of the room.
PLAN_DROP = (0.25, 0.8)
# Places of the perspective as opened, as fractions of the pane: the far wall left of the lamp
# (above the chairs), the floor in front, the left side wall.
FAR_WALL = (0.43, 0.47)
FLOOR = (0.5, 0.93)
SIDE_WALL = (0.06, 0.4)
# A colour of the sample model's own (the rug's blue), unlike the far wall's cream.
COLOUR = "ラグ"


def distance(a, b):
    """How far two grabs of one pane lie apart: the mean difference of their colours (every
    fourth pixel), so that a view a step aside is near and another place far."""
    n = min(len(a), len(b))
    return sum(abs(a[i + k] - b[i + k]) for i in range(0, n, 16) for k in range(3)) / max(1, n // 16)


def square(pane, fx, fy, half=12):
    x, y = c.at(pane, fx, fy)
    return (x - half, y - half, 2 * half, 2 * half)


def changed_share(before, after, region):
    """The share of a region's points (every other pixel) whose colour differs plainly between
    two full-screen grabs: hue and saturation, as a surface's colour keeps them under light."""
    points = c.changed_points(before, after, region, step=1)
    x, y, w, h = region
    plain = [i for i in points if qe.apart(qe.tint(before, i), qe.tint(after, i)) > 0.08 or
             abs(sum(before[i:i + 3]) - sum(after[i:i + 3])) > 60]
    return len(plain) / max(1, w * h)


def part_dropped(s):
    """The chair dragged from the parts palette onto the plan's floor beside the rug: the plan
    draws it about the drop (the points it changed lie around it and nowhere far), and the
    perspective draws it too."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "パーツ"))
    c.idle(s, app)
    panes = c.view_panes(s, win)
    plan, pers = panes[0], panes[-1]
    before = s.grab()[2]
    drop = c.at(plan, *PLAN_DROP)
    c.drop_part(s, win, PART, *drop)
    c.idle(s, app)
    qe.deselect(s, win)
    c.idle(s, app)
    after = s.grab()[2]
    # The chair's yellow on the ground's blue; the room's light and shadows drawn anew are not
    # the chair.
    points = [i for i in c.changed_points(before, after, plan)
              if sum(abs(a - b) for a, b in zip(before[i:i + 3], after[i:i + 3])) > 150]
    t.check(len(points) > 40, "after the chair was dropped on the plan at %s the plan changed in "
            "%d points" % (drop, len(points)))
    # A few stray points (the level's tab, a handle) aside.
    xs = sorted((i // 4) % t.SCREEN_W for i in points)
    ys = sorted((i // 4) // t.SCREEN_W for i in points)
    cut = len(points) // 50
    x0, y0, x1, y1 = xs[cut], ys[cut], xs[-1 - cut], ys[-1 - cut]
    cx = sum((i // 4) % t.SCREEN_W for i in points) / len(points)
    cy = sum((i // 4) // t.SCREEN_W for i in points) / len(points)
    print("the drop at %s changed %d points of the plan over %s, about (%.0f, %.0f)" %
          (drop, len(points), (x0, y0, x1, y1), cx, cy))
    t.check(x0 - 6 <= drop[0] <= x1 + 6 and y0 - 6 <= drop[1] <= y1 + 6 and
            abs(cx - drop[0]) < 40 and abs(cy - drop[1]) < 40 and
            x1 - x0 < plan[2] / 3 and y1 - y0 < plan[3] / 3,
            "the chair dropped on the plan at %s is drawn over %s, about (%.0f, %.0f)" %
            (drop, (x0, y0, x1, y1), cx, cy))
    shown = len(c.changed_points(before, after, pers))
    print("the perspective changed in %d points" % shown)
    t.check(shown > 40, "the chair dropped on the plan changed %d points of the perspective"
            % shown)


def surface_dropped(kind, caption, prepare=None):
    """An item of the kind dropped on the perspective's far wall: the wall about the drop takes
    it, the floor and the side wall stay as they were."""
    def scenario(s):
        proc, app, win = menus.start(s)
        s.click(pm.kind_tab(s, win, kind))
        c.idle(s, app)
        if prepare:
            prepare(s, app, win)
        pers = c.view_panes(s, win)[-1]
        before = s.grab()[2]
        s.drag(c.palette_cell(s, win, caption), *c.at(pers, *FAR_WALL))
        if kind != "カラー":
            c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
        c.idle(s, app)
        qe.deselect(s, win)
        c.idle(s, app)
        after = s.grab()[2]
        shares = {name: changed_share(before, after, square(pers, *where))
                  for name, where in (("far wall", FAR_WALL), ("floor", FLOOR),
                                      ("side wall", SIDE_WALL))}
        print("%s %s dropped on the far wall changed %s" %
              (kind, caption, {k: round(v, 3) for k, v in shares.items()}))
        t.check(shares["far wall"] > 0.5, "%s %s dropped on the far wall changed %.2f of the "
                "wall about the drop" % (kind, caption, shares["far wall"]))
        t.check(shares["floor"] < 0.1 and shares["side wall"] < 0.1,
                "%s %s dropped on the far wall changed %.2f of the floor and %.2f of the side "
                "wall" % (kind, caption, shares["floor"], shares["side wall"]))
    return scenario


def shape_range(s, app, win):
    """The colour panel's range set to 形状: the surface dropped on, not the room's whole part."""
    om.choose(s, qe.range_combo(s, win), "形状")
    c.idle(s, app)


def walk_played(s):
    """A path recorded on the walk palette and played by its 再生開始: the playback walks it
    again (the perspective passes by the picture the walk reached) and comes to rest where the
    walk ended, not where it began."""
    proc, app, win = menus.start(s)
    pers = c.view_panes(s, win)[-1]
    # Choosing the walk palette starts the walk, which puts the eye at its own height: the start
    # is the picture once it is at rest.
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    pcl.motion_end(s, pers)
    start = s.grab(*pers)[2]
    # Recorded on the palette: 記録開始, a walk forward far enough to tell its ends apart,
    # 再生停止 and the path named.
    s.click(pcl.walk_button(s, win, "記録開始"))
    c.at_rest(s, lambda: any("記録中" in x for x in menus.status_texts(s, win)),
              "the status bar to tell the walk is being recorded",
              lambda: "the status bar reading %s" % menus.status_texts(s, win), timeout=15)
    pcl.walk_forward(s, app, pers, start, 0.3)
    pcl.motion_end(s, pers)
    walked = s.grab(*pers)[2]
    apart = distance(start, walked)
    s.click(pcl.walk_button(s, win, "再生停止"))
    box = s.wait_window("軌跡名称", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_find(box, "text"), "Tour")
    s.click(s.wait_find(box, "push button", "登録"))
    t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)), "the name box to close")
    pcl.motion_end(s, pers)
    play = pcl.walk_button(s, win, "再生開始")
    t.wait_until(lambda: t.enabled(play), "再生開始 to be offered", timeout=15)
    before = s.grab(*pers)[2]
    s.click(play)
    # Followed until it has moved and then been still for a while (bounded): the nearest it came
    # to the walk's end on the way, and where it rests.
    nearest = float("inf")
    deadline = time.monotonic() + 90
    last, still, moved = before, time.monotonic(), False
    while time.monotonic() < deadline and not (moved and time.monotonic() - still > 1.5):
        now = s.grab(*pers)[2]
        nearest = min(nearest, distance(walked, now))
        if now != last:
            last, still, moved = now, time.monotonic(), True
    rest, back = distance(walked, last), distance(start, last)
    print("the walk's end lies %.1f from its start; the playback came within %.1f of its end "
          "and came to rest %.1f from it, %.1f from the start" % (apart, nearest, rest, back))
    t.check(apart > 10, "the walk recorded ends %.1f from its start" % apart)
    t.check(nearest < apart / 3, "the playback of the path came no nearer than %.1f to the "
            "picture the walk reached (%.1f from the start)" % (nearest, apart))
    t.check(rest < back / 2, "the playback came to rest %.1f from where the walk ended, %.1f "
            "from where it began" % (rest, back))


SCENARIOS = {
    "part_dropped": part_dropped,
    "texture_dropped": surface_dropped("テクスチャ", pm.TEXTURE),
    "colour_dropped": surface_dropped("カラー", COLOUR, shape_range),
    "walk_played": walk_played,
}

if __name__ == "__main__":
    t.run(SCENARIOS)
