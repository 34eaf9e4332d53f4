"""The material entries of the navigation panel, judged by what they leave in the model: a
texture laid in the entry's mode, the model saved by 上書き保存 and opened again, and what the
room then shows and the eyedropper picks from it; the exterior-wall mode's image exchange on a
surface that is no exterior wall, and the surface the same drag reaches next."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import time  # noqa: E402

import common as c  # noqa: E402
import floorplan_house as fh  # noqa: E402
import menus  # noqa: E402
import navi_each as ne  # noqa: E402
import outputs_more as om  # noqa: E402
import palette_controls as pcl  # noqa: E402
import palettes as p  # noqa: E402
import palettes_more as pm  # noqa: E402
import panel_controls as pc  # noqa: E402
import quit_edits as qe  # noqa: E402
import tlaccept as t  # noqa: E402


def slate_points(s, pane):
    """How many points (every third) of the pane the slate texture draws."""
    W, H, pixels = s.grab(*pane)
    return sum(1 for yy in range(4, H - 4, 3) for xx in range(4, W - 4, 3)
               if pcl.SLATE(pixels[(yy * W + xx) * 4 + 2], pixels[(yy * W + xx) * 4 + 1],
                            pixels[(yy * W + xx) * 4]))


def material_mode(s, app, win, group, entry):
    """The panel's `group` > `entry` chosen, the texture palette waited for on its tab `entry`,
    and the plan laid beside the perspective, as a user lays the panes out to reach a surface."""
    ne.show_panel(s, app, win)
    ne.choose(s, app, win, group, entry)
    tab = ne.palette_tab("テクスチャ", entry)
    c.judged_at_rest(s, app, lambda: tab(s, app, win),
                     "%s is not there after %s > %s" % (tab.what, group, entry))
    s.menu(win, *(menus.SPLIT + ("上面図＋パース図",)))
    c.idle(s, app)
    return c.view_panes(s, win)[0], c.view_panes(s, win)[-1]


def floor_material_saved(s):
    """内装 > 床材 brings the texture palette up on its tab 床材; スレート dragged from it onto
    the room's floor on the plan lays it on the floor, and the model saved by 上書き保存 and
    opened again keeps it: the perspective draws the floor in slate, and スポイト clicked there
    picks スレート out on 使用中."""
    path = s.sample()
    proc, app, win = menus.start(s, path, sample=False)
    plan, pers = material_mode(s, app, win, "内装", "床材")
    before = slate_points(s, pers)
    t.check(before < 20, "the perspective draws the room in slate (%d points) before スレート is "
            "laid" % before)
    s.drag(c.palette_cell(s, win, qe.TEXTURE), *c.at(plan, *pcl.FLOOR_SPOT))
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)
    laid = slate_points(s, pers)
    print("slate points of the perspective: %d before the drop, %d after" % (before, laid))
    t.check(laid > 200, "スレート dropped on the floor in 内装 > 床材 draws %d points of the "
            "perspective in slate" % laid)
    proc, app, win = menus.saved_and_opened(s, proc, app, win, path)
    c.idle(s, app)
    pane = c.view_panes(s, win)[-1]
    kept = slate_points(s, pane)
    print("slate points of the perspective in the model opened again: %d" % kept)
    t.check(kept > 200, "the model saved and opened again draws %d points of the perspective in "
            "slate, where the floor was laid with スレート" % kept)
    point = pcl.spot(s, pane, pcl.SLATE)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, None, "スポイト"))
    c.idle(s, app)
    pcl.picks_floor_texture(s, app, win, point)


def texture_dropped(s, app, win, caption, at):
    s.drag(c.palette_cell(s, win, caption), *at)
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)


def glide(s, start, end, steps=12):
    """The pointer carried from `start` to `end` as a hand moves it, the button held."""
    for k in range(1, steps + 1):
        s.move_to(start[0] + (end[0] - start[0]) * k // steps,
                  start[1] + (end[1] - start[1]) * k // steps)
        time.sleep(0.03)


def turned_paste(s, app, win):
    """貼り付け設定 with its 回転 on 90°, then OK: the user's own paste setting."""
    s.click(p.require(s, win, "貼り付け設定"))
    dlg = s.wait_window("パレット設定－テクスチャ", roles=("dialog",), app=app, exact=True)
    om.choose(s, s.wait_field(dlg, "combo box", "回転", exact=False), "90°")
    c.idle(s, app)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "パレット設定－テクスチャ to close on OK")
    c.idle(s, app)


def leaning(counts):
    """How the picture's steps lean: along its rows over down its columns."""
    rows, cols = counts
    return (rows + 1) / (cols + 1)


def exterior_wall_exchange_held_for_its_surface(s):
    """外装 > 外壁材 on the house, the plan beside the perspective: two boxes drawn on the plan, both
    given サイディング; 貼り付け設定's 回転 set to 90° and OK. 外壁レンガ dropped on box A lies as the
    user's setting lays it. Then 外壁レンガ carried over the house's floor (no exterior wall: the
    mode lays it there in the image exchange) and on to box B, let go there: box B's bricks lie
    as box A's, since the exchange held for the floor alone; kept for the rest of the drag, box B
    would keep the siding's mapping and its bricks lie the other way."""
    proc, app, win = fh.open_house(s)
    plan = material_mode(s, app, win, "外装", "外壁材")[0]
    corners = [c.at(plan, 0.2, 0.85), c.at(plan, 0.6, 0.85)]
    for x, y in corners:
        c.make_box(s, win, x, y, 100, 60)
    c.leave_mode(s, win)
    c.idle(s, app)
    a, b = [(x + 50, y + 30) for x, y in corners]
    square = lambda at: (at[0] - 40, at[1] - 22, 80, 44)
    for at in (a, b):
        texture_dropped(s, app, win, "サイディング", at)
    siding = pc.grain_across(s, square(b))
    turned_paste(s, app, win)
    texture_dropped(s, app, win, "外壁レンガ", a)
    fresh = pc.grain_across(s, square(a))
    floor = c.at(plan, 0.3, 0.55)
    cell = c.palette_cell(s, win, "外壁レンガ")
    x, y, w, h = t.extents(cell)
    start = (x + w // 2, y + h // 2)
    s.move_to(*start)
    s.xdo("mousedown", 1)
    glide(s, start, floor)
    c.settle(s)
    glide(s, floor, b)
    c.settle(s)
    s.xdo("mouseup", 1)
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)
    later = pc.grain_across(s, square(b))
    print("the steps of box B's siding %s; box A's bricks %s; box B's bricks after the floor %s"
          % (siding, fresh, later))
    t.check(abs(later[0] - siding[0]) + abs(later[1] - siding[1]) > 0.3 * sum(siding),
            "box B still shows its siding (%s, then %s) after 外壁レンガ was let go on it" %
            (siding, later))
    share = leaning(later) / leaning(fresh)
    t.check(0.6 < share < 1.6, "box B's bricks, carried over the house's floor first, lean %.2f "
            "times as box A's (steps along and down %s against %s): they do not lie as the "
            "user's 回転 90° lays them" % (share, later, fresh))


SCENARIOS = {"floor_material_saved": floor_material_saved,
             "exterior_wall_exchange_held_for_its_surface":
                 exterior_wall_exchange_held_for_its_surface}

if __name__ == "__main__":
    t.run(SCENARIOS)
