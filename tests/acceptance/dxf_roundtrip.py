"""A drawing read into the sample room through ファイル > パーツを読み込む > 3次元DXFを読み込む.
One whose corner lies past what any model can hold is refused with its message and leaves the
room as it was; a good one is read in, the room is saved with it through 上書き保存 and
名前を付けて保存, and each saved file opened again shows the room and the drawing."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402

import common as c  # noqa: E402
import furnish as f  # noqa: E402
import menus as m  # noqa: E402
import tlaccept as t  # noqa: E402

# One 3DFACE whose second and third corners lie 1e39 mm along x: past any single-precision number.
FAR_DXF = "".join("%s\n" % x for x in (
    0, "SECTION", 2, "ENTITIES", 0, "3DFACE", 8, 0,
    10, 0, 20, 0, 30, 0, 11, "1e39", 21, 0, 31, 0, 12, "1e39", 22, 200, 32, 0, 13, 0, 23, 200,
    33, 0, 0, "ENDSEC", 0, "EOF"))


def read_drawing(s, app, win, path):
    """3次元DXFを読み込む with 3DFACE ticked, the drawing named in its field, OK."""
    s.menu(win, "ファイル", "パーツを読み込む", "3次元DXFを読み込む...")
    dlg = s.wait_window("3次元DXFを読み込む", roles=("dialog",), app=app)
    box = s.wait_find(dlg, "check box", "3DFACE")
    if not t.checked(box):
        s.click(box)
        t.wait_until(lambda: t.checked(box), "3DFACE to be ticked")
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "OK", exact=False))
    t.wait_until(lambda: not t.showing(dlg), "the dialog to close")


def same_share(panes, a, b, where):
    """Of the points `where` gives for each pane, the share that reads the same in grabs a and b
    (a level or two of rounding in the lighting is not a difference a user sees)."""
    shares = []
    for pane in panes:
        points = where(pane)
        same = sum(1 for p in points if max(abs(a[p + k] - b[p + k]) for k in range(3)) <= 2)
        shares.append((same, len(points)))
    return shares


def refused_then_saved(s):
    far = os.path.join(s.home, "far.dxf")
    ramp = os.path.join(s.home, "ramp.dxf")
    for path, text in ((far, FAR_DXF), (ramp, m.RAMP_DXF)):
        with open(path, "w") as out:
            out.write(text)
    model = c.copy_sample(s, "room.k3d")
    proc, app, win = m.start(s, model, sample=False)
    t.wait_until(lambda: "room" in (win.name or ""), "the title to name the room")
    # The drawings of the plan and the perspective, below their bars.
    panes = [(x, y + 40, w, h - 40) for x, y, w, h in c.view_panes(s, win)][:2]
    t.check(len(panes) == 2, "the room shows %d panes" % len(panes))
    room = s.grab()[2]

    # The drawing no model can hold: refused, and the room stays as it was.
    read_drawing(s, app, win, far)
    box = t.wait_until(lambda: next(iter(c.boxes(s, app)), None),
                       "the message that the drawing cannot be read")
    text = c.box_text(s, box)
    print("the message reads", text)
    t.check("DXFファイルの読み込みに失敗しました。" in text,
            "the drawing past what a model holds is not refused as unreadable: %r" % text)
    c.answer_box(s, "OK", app=app)
    c.settle(s)
    after = s.grab()[2]
    moved = [len(c.changed_points(room, after, pane)) for pane in panes]
    print("points changed by the refused drawing:", moved)
    t.check(all(n < 50 for n in moved), "the refused drawing changed the panes: %s" % moved)

    # The good drawing: read in, it shows in both panes.
    read_drawing(s, app, win, ramp)
    t.wait_until(lambda: "読み込みが終了しました" in m.status_texts(s, win),
                 "the status bar to tell the drawing was read")
    c.settle(s)
    imported = s.grab()[2]
    ramp_points = {pane: c.changed_points(room, imported, pane) for pane in panes}
    print("points the drawing changed:", [len(v) for v in ramp_points.values()])
    t.check(all(len(v) > 200 for v in ramp_points.values()), "the drawing shows in no two panes")

    # Saved over its file, and under a new name.
    before_save = os.stat(model).st_mtime_ns, c.file_state(model)
    s.menu(win, "ファイル", "上書き保存")
    t.wait_until(lambda: (os.stat(model).st_mtime_ns, c.file_state(model)) != before_save,
                 "上書き保存 to write the room's file")
    c.settle(s)
    copy = os.path.join(s.home, "room_ramp.k3d")
    s.menu(win, "ファイル", "名前を付けて保存")
    f.choose_file(s, f.file_dialog(s, app), copy, ("保存", "OK"))
    t.wait_file(copy)
    t.wait_until(lambda: "room_ramp" in (win.name or ""), "the title to name the saved copy")
    c.settle(s)

    # An empty model between the opens, so each open has to bring the room back.
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.settle(s)
    empty = s.grab()[2]
    room_points = {pane: c.changed_points(empty, room, pane) for pane in panes}
    t.check(all(len(v) > 200 for v in room_points.values()), "新規作成 left the room in the panes")
    for path, name in ((model, "room"), (copy, "room_ramp")):
        s.menu(win, "ファイル", "開く")
        f.choose_file(s, f.file_dialog(s, app), path, ("開く", "OK"))
        boxes = []
        t.wait_until(lambda: name + ".k3d" in (win.name or "") or boxes.extend(c.boxes(s, app)),
                     "the title to name %s.k3d" % name)
        t.check(not boxes, "opening %s.k3d says %r" % (name, [c.box_text(s, b) for b in boxes]))
        c.settle(s)
        reopened = s.grab()[2]
        # The plan comes back from where it was left: it draws the room and the drawing.
        plan = panes[0]
        for what, where in (("the room", room_points), ("the drawing", ramp_points)):
            same, total = same_share([plan], imported, reopened, lambda p: where[p])[0]
            print("%s.k3d: %d of the %d points of %s read the same" % (name, same, total, what))
            t.check(same >= total * 0.6, "%s.k3d opened again does not show %s in the plan: "
                    "%d of %d points read the same" % (name, what, same, total))
        s.menu(win, "ファイル", "新規作成")
        c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
        c.settle(s)


if __name__ == "__main__":
    t.run({"refused_then_saved": refused_then_saved})
