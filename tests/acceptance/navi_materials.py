"""The material entries of the navigation panel, judged by what they leave in the model: a
texture laid in the entry's mode, the model saved by 上書き保存 and opened again, and what the
room then shows and the eyedropper picks from it."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import menus  # noqa: E402
import navi_each as ne  # noqa: E402
import palette_controls as pcl  # noqa: E402
import palettes_more as pm  # noqa: E402
import quit_edits as qe  # noqa: E402
import tlaccept as t  # noqa: E402


def slate_points(s, pane):
    """How many points (every third) of the pane the slate texture draws."""
    W, H, pixels = s.grab(*pane)
    return sum(1 for yy in range(4, H - 4, 3) for xx in range(4, W - 4, 3)
               if pcl.SLATE(pixels[(yy * W + xx) * 4 + 2], pixels[(yy * W + xx) * 4 + 1],
                            pixels[(yy * W + xx) * 4]))


def floor_material_saved(s):
    """内装 > 床材 brings the texture palette up on its tab 床材; スレート dragged from it onto
    the room's floor on the plan lays it on the floor, and the model saved by 上書き保存 and
    opened again keeps it: the perspective draws the floor in slate, and スポイト clicked there
    picks スレート out on 使用中."""
    path = s.sample()
    proc, app, win = menus.start(s, path, sample=False)
    ne.show_panel(s, app, win)
    ne.choose(s, app, win, "内装", "床材")
    floor_tab = ne.palette_tab("テクスチャ", "床材")
    c.judged_at_rest(s, app, lambda: floor_tab(s, app, win),
                     "%s is not there after 内装 > 床材" % floor_tab.what)
    # The plan beside the perspective, as a user lays the panes out to reach the floor.
    s.menu(win, *(menus.SPLIT + ("上面図＋パース図",)))
    c.idle(s, app)
    plan, pers = c.view_panes(s, win)[0], c.view_panes(s, win)[-1]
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


SCENARIOS = {"floor_material_saved": floor_material_saved}

if __name__ == "__main__":
    t.run(SCENARIOS)
