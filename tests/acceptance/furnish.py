"""A new model furnished from the shape bar and the palettes: drawn in colour in both panes,
saved through the File menu and opened again; a model saved under a name typed as a Japanese
user types it, in a folder whose name holds letters of other languages."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os

import common as c
import tlaccept as t


def furnish(s, win):
    """ファイル > 新規作成; a floor, a wall and two boxes from the shape bar; a sofa, a table and a
    ceiling light from the palettes. Returns the panes and the screen of the empty model."""
    s.menu(win, "ファイル", "新規作成")
    c.settle(s)
    panes = c.view_panes(s, win)
    t.check(len(panes) >= 2, "the new model shows %d panes" % len(panes))
    empty = s.grab()
    plan = panes[0]
    c.shape(s, win, "床・天井", c.at(plan, 0.15, 0.2), c.at(plan, 0.8, 0.8))
    c.shape(s, win, "壁", c.at(plan, 0.15, 0.2), c.at(plan, 0.8, 0.2))
    c.shape(s, win, "直方体", c.at(plan, 0.25, 0.3), c.at(plan, 0.35, 0.4))
    c.shape(s, win, "直方体", c.at(plan, 0.6, 0.6), c.at(plan, 0.7, 0.7))
    for tab, part, fx, fy in (("リビング", "2人掛けソファ", 0.4, 0.7),
                              ("ダイニング", "ダイニングテーブル", 0.5, 0.45),
                              ("照明", "シーリングライト", 0.45, 0.3)):
        s.click(c.palette_tab(s, win, tab))
        c.settle(s)
        c.drop_part(s, win, part, *c.at(plan, fx, fy))
    return panes, empty


def drawn_in_colour(s, panes, empty):
    """What the model added to each pane is drawn in colour, not black."""
    before = empty[2]
    _, _, now = s.grab()
    for i, pane in enumerate(panes[:2]):
        points = c.changed_points(before, now, pane)
        changed = len(points)
        dark = sum(1 for p in points if now[p] + now[p + 1] + now[p + 2] < 60)
        t.check(changed > 200, "pane %d shows nothing of the new model" % i)
        t.check(dark < changed * 0.5, "pane %d draws the new model in black (%d of %d changed "
                "points are black)" % (i, dark, changed))


def new_model_colours(s):
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s)
    panes, empty = furnish(s, win)
    s.screenshot("furnished")
    drawn_in_colour(s, panes, empty)


def file_dialog(s, app):
    return c.at_rest(s, lambda: next((w for w in s.windows(app) if w.getRoleName() in
                                      ("dialog", "file chooser") and s.find(w, "text")), None),
                     "a dialog that asks for a file name")


def choose_file(s, dlg, path, buttons):
    """Types the path into the dialog's file name and clicks the first of `buttons` it has."""
    c.type_into(s, s.wait_find(dlg, "text"), path)
    b = next((b for b in (s.find(dlg, "push button", n, exact=False) for n in buttons) if b), None)
    t.check(b is not None, "the file dialog has none of the buttons %s" % (buttons,))
    # The file name's completion list, open while one types, takes the first click away.
    for _ in range(3):
        try:
            s.click(b)
        except t.ScenarioFailure:
            pass
        try:
            t.wait_until(lambda: not t.showing(dlg), "the file dialog to close", timeout=3)
            return
        except t.ScenarioFailure:
            continue
    t.fail("the file dialog stays open after %r" % t.label_of(b))


def reopen(s, app, win, path, named):
    """ファイル > 新規作成 (its changes not kept), then ファイル > 開く of `path`, until the title
    names the file by `named`."""
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.settle(s)
    s.menu(win, "ファイル", "開く")
    choose_file(s, file_dialog(s, app), path, ("開く", "OK"))
    t.wait_until(lambda: named in (win.name or ""), "the title to name the opened file")
    c.settle(s)


def new_model_saved_reopened(s):
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s)
    panes, empty = furnish(s, win)
    furnished = s.grab()[2]
    s.screenshot("furnished")
    path = os.path.join(s.home, "furnished.k3d")
    s.menu(win, "ファイル", "名前を付けて保存")
    choose_file(s, file_dialog(s, app), path, ("OK", "保存"))
    t.wait_file(path)
    c.settle(s)
    t.check("furnished" in t.wait_until(lambda: win.name, "the title"),
            "the title %r does not name the saved file" % win.name)
    reopen(s, app, win, path, "furnished")
    _, _, reopened = s.grab()
    W = t.SCREEN_W
    # The plan: opening a model shows it from where its plan was left, so the reopened plan
    # draws what was furnished. (The perspective pane may take another view of it.)
    for i, (x, y, w, h) in enumerate(panes[:1]):
        points = [(yy * W + xx) * 4 for yy in range(y, y + h, 4) for xx in range(x, x + w, 4)]
        # Where the furnishing changed the pane, the reopened model draws what was furnished.
        changed = [p for p in points if furnished[p:p + 3] != empty[2][p:p + 3]]
        # A level or two of rounding in the lighting is not a difference a user sees.
        same = sum(1 for p in changed
                   if max(abs(reopened[p + k] - furnished[p + k]) for k in range(3)) <= 2)
        t.check(len(changed) > 100, "pane %d shows nothing of the furnishing" % i)
        t.check(same >= len(changed) * 0.6,
                "pane %d of the reopened model differs from the furnished one: of the %d points "
                "the furnishing changed, %d read the same" % (i, len(changed), same))


def saved_under_typed_name(s):
    """ファイル > 名前を付けて保存 with a name holding the wave dash an input method types (〜) in
    a folder named Küche: the model is written under exactly that name, in that folder, and
    opens again from there."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    c.settle(s)
    panes = c.view_panes(s, win)
    t.check(panes, "the sample shows no panes")
    before = s.grab()[2]
    folder = os.path.join(s.home, "Küche")
    os.makedirs(folder)
    path = os.path.join(folder, "間取り\u301c案.k3d")
    s.menu(win, "ファイル", "名前を付けて保存")
    choose_file(s, file_dialog(s, app), path, ("OK", "保存"))
    t.wait_file(path, session=s)
    t.check(os.listdir(folder) == [os.path.basename(path)],
            "the folder holds %r, not the name typed" % os.listdir(folder))
    c.settle(s)
    reopen(s, app, win, path, "間取り\u301c案")
    after = s.grab()[2]
    # The plan of the reopened model draws the sample's rooms as they were before the save.
    x, y, w, h = panes[0]
    W = t.SCREEN_W
    points = [(yy * W + xx) * 4 for yy in range(y, y + h, 4) for xx in range(x, x + w, 4)]
    same = sum(1 for p in points if max(abs(after[p + k] - before[p + k]) for k in range(3)) <= 2)
    t.check(same >= len(points) * 0.9,
            "the reopened plan differs from the saved one: %d of %d points read the same"
            % (same, len(points)))


if __name__ == "__main__":
    t.run({"new_model_colours": new_model_colours,
           "new_model_saved_reopened": new_model_saved_reopened,
           "saved_under_typed_name": saved_under_typed_name})
