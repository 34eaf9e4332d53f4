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


def view_deletion_undone(s):
    """A view registered (視点登録); 視点数値設定 with that view chosen in its 視点名称 list, 削除 and
    OK. ファイル > 開く asks to save the changes first: はい writes the model without the view,
    and the file dialog is cancelled. 編集 > 元に戻す then brings the view back into the model, and
    so the quit asks to save: はい writes it, and the model opened again lists the view under
    視点呼び出し."""
    import furnish
    import menus
    path = c.copy_sample(s)
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, path)
    name = menus.VIEW_NAME
    menus.register(s, win, name)
    c.settle(s)
    dlg = menus.open_dialog(s, app, win, ("視点", "視点数値設定"), "視点数値設定")
    combo = t.wait_until(lambda: next(iter(s.find_all(dlg, "combo box")), None),
                         "視点数値設定's 視点名称 list")
    s.click(combo)
    # The list opens with the camera now, which took the name of the view just registered; the
    # registered view follows it.
    s.click(t.wait_until(lambda: (s.find_all(combo, "list item", name) or [None])[-1],
                         "視点名称 to list %s" % name))
    delete = s.wait_find(dlg, "push button", "削除", exact=False)
    t.wait_until(lambda: t.enabled(delete), "削除 to be offered for %s" % name)
    c.settle(s, quiet=0.4)
    s.click(delete)
    # The list is filled again and stands on the camera now, for which 削除 is grey.
    t.wait_until(lambda: not t.enabled(delete), "削除 to take %s out of 視点名称" % name)
    c.settle(s, quiet=0.4)
    menus.close_dialog(s, app, dlg, "OK")
    t.check(name not in menus.entry_states(s, win, *menus.CALL),
            "視点呼び出し still lists %s deleted in 視点数値設定" % name)
    s.menu(win, "ファイル", "開く")
    box = c.at_rest(s, lambda: next((b for b in c.boxes(s, app) if "保存確認" in (b.name or "")),
                                    None), "the question 保存確認")
    c.answer_box(s, "はい", app=app)
    chooser = furnish.file_dialog(s, app)
    saved = c.file_state(path)
    s.click(s.wait_find(chooser, "push button", "キャンセル", exact=False))
    t.wait_until(lambda: not any(t.same(w, chooser) for w in s.windows(app)),
                 "the file dialog to close on キャンセル")
    c.idle(s, app)
    t.check(menus.entry_state(s, win, ("編集", "元に戻す 視点数値設定"))[0],
            "after the save that 開く asked for, the deletion is no longer there to undo")
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    box = t.wait_until(lambda: next((b for b in c.boxes(s, app) if c.box_text(s, b)), None),
                       "a box after the quit")
    t.check(QUESTION in c.box_text(s, box), "after 元に戻す brought the deleted view back the "
            "quit asks only %r: the file keeps the deletion the user took back" %
            c.box_text(s, box))
    s.click(s.wait_find(box, "push button", "はい"))
    t.wait_until(lambda: proc.poll() is not None, "the program to end after はい", timeout=30)
    t.check(c.file_state(path) != saved, "the model file was not saved after 元に戻す")
    proc, app, win = c.main_window(s, path)
    listed = menus.entry_states(s, win, *menus.CALL)
    t.check(name in listed, "the model opened again does not hold the view 元に戻す brought "
            "back: 視点呼び出し lists %s" % list(listed))


if __name__ == "__main__":
    scenarios = {name: (lambda s, n=name: quit_after(s, n)) for name in EDITS}
    scenarios["view_deletion_undone"] = view_deletion_undone
    t.run(scenarios)
