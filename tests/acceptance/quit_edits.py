"""The quit after one edit of each kind the undo list records, on a model opened from its file:
the quit asks to save, はい saves, and the model opened again shows what the screen showed."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import colorsys

import common as c
import outputs_more as om
import palettes_more as pm
import tlaccept as t

QUESTION = "終了する前に変更を保存しますか？"
# The table in the middle of the sample room's plan, as fractions of the plan pane: a click
# there selects the room's part.
PART = (0.54, 0.47)
# A point of the floor beside the rug.
FLOOR = (0.1, 0.85)
# A colour of the model's own and a floor texture of the shipped palette, by their captions.
COLOUR = "ラグ"
TEXTURE = "スレート"


def select_part(s, win, plan):
    c.leave_mode(s, win)
    s.click_at(*c.at(plan, *PART))
    c.settle(s)
    # The selection shows: the main toolbar offers 削除.
    bar = min(s.find_all(win, "tool bar"), key=lambda b: t.extents(b)[1])
    t.wait_until(lambda: t.enabled(c.on_top_named(s, bar, "push button", "削除")),
                 "the toolbar's 削除 to be offered once the part is selected", timeout=10)


def by_menu(*path):
    def act(s, win, plan):
        select_part(s, win, plan)
        for step in path:
            s.menu(win, "編集", step)
            c.settle(s)
    return act


def delete_by_key(s, win, plan):
    select_part(s, win, plan)
    s.key("Delete")
    c.settle(s)


def move(s, win, plan):
    select_part(s, win, plan)
    c.drag_out(s, c.at(plan, *PART), c.at(plan, PART[0] - 0.25, PART[1] + 0.2))


def rotate(s, win, plan):
    select_part(s, win, plan)
    s.click_at(*c.at(plan, *PART), button=3)
    c.settle(s)
    # The pane's pop-up menu is not among the windows a screen reader lists: its first entry
    # with the access key R is 右90度回転 (映り込み設定 and お気に入りに登録 follow).
    s.key("r", "Return")
    c.settle(s)


def range_combo(s, win):
    """The colour panel's range list: the combo box on top that lists 全体, 要素 and 形状."""
    return t.wait_until(lambda: next((a for a in s.find_all(win, "combo box")
                                      if t.label_of(a) in ("全体", "要素", "形状") and
                                      c.on_top_now(s, win, "combo box", t.label_of(a))), None),
                        "the colour panel's range list")


def dropped(kind, caption, target):
    def act(s, win, plan):
        c.leave_mode(s, win)
        s.click(pm.kind_tab(s, win, kind))
        c.settle(s)
        if kind == "カラー":
            # The whole dining set coloured, not only the lamp's shade above the table.
            om.choose(s, range_combo(s, win), "全体")
            c.settle(s)
        s.drag(c.palette_cell(s, win, caption), *c.at(plan, *target))
        # The popularity question counts parts and textures; a colour is not counted.
        if kind != "カラー":
            c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
        c.settle(s)
    return act


def shape(s, win, plan):
    c.make_box(s, win, *c.at(plan, 0.15, 0.2))


# Each edit, as a user makes it, from a model just opened and untouched.
EDITS = {
    "delete": delete_by_key,
    "cut": by_menu("切り取り"),
    "paste": by_menu("コピー", "貼り付け"),
    "move": move,
    "rotate": rotate,
    "colour": dropped("カラー", COLOUR, PART),
    "texture": dropped("テクスチャ", TEXTURE, FLOOR),
    "shape": shape,
}


def deselect(s, win):
    """編集 > 選択解除 when something is selected: the selection's marks are not the model's."""
    bar = s.wait_find(win, "menu bar")
    edit = t.wait_until(lambda: s._menu_entry(bar, "編集"), "the menu 編集", timeout=10)
    s.click(edit)
    item = t.wait_until(lambda: s._menu_entry(edit, "選択解除"), "編集 > 選択解除", timeout=10)
    if t.enabled(item):
        s.click(item)
    else:
        s.key("Escape")
    c.settle(s)


def pane_pixels(s, panes):
    """The plan's and the perspective's pixels, one after the other."""
    return b"".join(s.grab(*pane)[2] for pane in panes[:2])


def tint(pixels, i):
    """Hue and saturation at a point: what a shape's colour keeps under another light."""
    b, g, r = pixels[i] / 255, pixels[i + 1] / 255, pixels[i + 2] / 255
    return colorsys.rgb_to_hsv(r, g, b)[:2]


def apart(p, q):
    hue = abs(p[0] - q[0])
    # A hue counts only where both points are coloured.
    return 2 * min(hue, 1 - hue) * min(p[1], q[1]) + abs(p[1] - q[1])


def footprint(opened, edited):
    """The points (every fourth) where the edit changed the panes' colours plainly."""
    return [i for i in range(0, min(len(opened), len(edited)), 16)
            if apart(tint(opened, i), tint(edited, i)) > 0.25]


def closer_to_edit(again, opened, edited, points):
    """The share of the edit's points where the model opened again looks like the edit rather
    than like the model as first opened. The colours, not the brightness, are compared: the
    light of a reopened model is not judged here."""
    return sum(1 for i in points if apart(tint(again, i), tint(edited, i)) <
               apart(tint(again, i), tint(opened, i))) / max(1, len(points))


def quit_after(s, name):
    path = c.copy_sample(s)
    before = c.file_state(path)
    proc, app, win = c.main_window(s, path)
    panes = c.view_panes(s, win)
    plan = panes[0]
    opened = pane_pixels(s, panes)
    EDITS[name](s, win, plan)
    deselect(s, win)
    edited = pane_pixels(s, panes)
    s.screenshot("edited")
    points = footprint(opened, edited)
    t.check(len(points) > 50, "the %s left the panes as they were" % name)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    box = t.wait_until(lambda: next((b for b in c.boxes(s, app) if c.box_text(s, b)), None),
                       "a box after the quit")
    t.check(QUESTION in c.box_text(s, box), "after the %s the quit asks only %r" %
            (name, c.box_text(s, box)))
    s.click(s.wait_find(box, "push button", "はい"))
    t.wait_until(lambda: proc.poll() is not None, "the program to end after はい", timeout=30)
    t.check(c.file_state(path) != before, "the model file was not saved after the %s" % name)
    proc, app, win = c.main_window(s, path)
    again = pane_pixels(s, panes)
    s.screenshot("reopened")
    share = closer_to_edit(again, opened, edited, points)
    t.check(share > 0.75, "the model opened again is not what the screen showed after the %s: "
            "of the %d points the edit changed, only %.2f look as after it" %
            (name, len(points), share))


if __name__ == "__main__":
    t.run({name: (lambda s, n=name: quit_after(s, n)) for name in EDITS})
