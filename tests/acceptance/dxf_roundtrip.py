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


def framed_perspective(s, app, win):
    """表示 > 全体表示 > すべての図面 chosen: the perspective's drawing below its bar, framing the
    whole model (the plan's grid would tell a framing a hair's breadth apart)."""
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.idle(s, app)
    x, y, w, h = c.view_panes(s, win)[1]
    return s.grab(x, y + 40, w, h - 40)[2]


def far_room_saved(s):
    """A box drawn on the plan beside the sample room, and the room's part moved half a kilometre
    along X through 編集 > 属性編集 > プロパティ; 上書き保存 writes the file, and that file opened
    again after 新規作成 and framed whole (全体表示) draws the perspective as the model framed so
    before the save: the box and the room both, however far apart they stand."""
    model = c.copy_sample(s, "room.k3d")
    proc, app, win = m.start(s, model, sample=False)
    t.wait_until(lambda: "room" in (win.name or ""), "the title to name the room")
    plan = c.view_panes(s, win)[0]
    c.shape(s, win, "直方体", c.at(plan, 0.62, 0.3), c.at(plan, 0.77, 0.45))
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    m.select_dining(s, win)
    s.menu(win, *(m.ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    place = s.wait_find(props, "text", "X:")
    far = m.number(c.text_of(place)) + 500000
    c.type_into(s, place, "%g" % far)
    s.click(s.wait_find(props, "push button", "OK"))
    c.at_rest(s, lambda: not t.showing(props), "the sheet to close on OK", timeout=10)
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    before = framed_perspective(s, app, win)
    apart = m.changed_fraction(framed_perspective(s, app, win), before)
    t.check(apart < 0.02, "the model framed twice draws the perspective %.3f apart" % apart)
    saved = os.stat(model).st_mtime_ns, c.file_state(model)
    s.menu(win, "ファイル", "上書き保存")
    t.wait_until(lambda: (os.stat(model).st_mtime_ns, c.file_state(model)) != saved,
                 "上書き保存 to write the room's file")
    c.idle(s, app)
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.idle(s, app)
    s.menu(win, "ファイル", "開く")
    f.choose_file(s, f.file_dialog(s, app), model, ("開く", "OK"))
    t.wait_until(lambda: "room.k3d" in (win.name or ""), "the title to name room.k3d")
    c.idle(s, app)
    said = [c.box_text(s, b) for b in c.boxes(s, app)]
    t.check(not said, "opening room.k3d says %r" % said)
    after = framed_perspective(s, app, win)
    moved = m.changed_fraction(before, after)
    print("room.k3d saved with the room at X %g and opened again: its perspective framed whole "
          "differs from the one before the save by %.3f" % (far, moved))
    t.check(moved < 0.02, "room.k3d saved by 上書き保存 with the room moved to X %g, opened again "
            "and framed whole, draws the perspective %.3f apart from the model framed before the "
            "save" % (far, moved))
    t.check(proc.poll() is None, "the program ended")


# One 3DFACE 4 m wide that rises 3 m over 4 m along Y, its corners going round so that it faces
# down and away along Y: the plan and a perspective looking along Y see it from behind.
DOWN_DXF = "".join("%s\n" % x for x in (
    0, "SECTION", 2, "ENTITIES", 0, "3DFACE", 8, 0,
    10, 0, 20, 0, 30, 0, 11, 0, 21, 4000, 31, 3000, 12, 4000, 22, 4000, 32, 3000, 13, 4000, 23, 0,
    33, 0, 0, "ENDSEC", 0, "EOF"))


def back_faces_hidden(s):
    """A drawing of one face turned down read in through 3次元DXFを読み込む, its part made the
    level (ツール > このパーツ階層へ移る) and the face clicked on the plan: 属性編集 > プロパティ
    opens 多面体プロパティ. With 裏向き面を表示しない ticked and OK, the perspective, which sees
    the face from behind, no longer draws it; unticked and OK, it draws it again."""
    path = os.path.join(s.home, "down.dxf")
    with open(path, "w") as out:
        out.write(DOWN_DXF)
    proc, app, win = m.start(s, sample=False)
    panes = [(x, y + 40, w, h - 40) for x, y, w, h in c.view_panes(s, win)]
    plan, persp = panes[0], panes[-1]
    empty = s.grab()[2]
    read_drawing(s, app, win, path)
    t.wait_until(lambda: "読み込みが終了しました" in m.status_texts(s, win),
                 "the status bar to tell the drawing was read")
    s.menu(win, "ツール", "このパーツ階層へ移る")
    c.idle(s, app)
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.idle(s, app)

    def deselect():
        if m.entry_state(s, win, ("編集", "選択解除"))[0]:
            s.menu(win, "編集", "選択解除")
        c.idle(s, app)
    deselect()
    face = c.changed_points(empty, s.grab()[2], persp)
    print("points of the perspective the face draws:", len(face))
    t.check(len(face) > 200, "the face read in shows in the perspective at %d points" % len(face))

    def hidden_share(tick):
        """The face clicked on the plan, its 裏向き面を表示しない set to `tick` and OK, the
        selection cleared: the share of the face's points the perspective draws as when it was
        empty."""
        s.click_at(*c.at(plan, 0.5, 0.5))
        c.idle(s, app)
        dlg = m.open_dialog(s, app, win, m.ATTRIBUTES + ("プロパティ",), "多面体プロパティ")
        box = s.wait_find(dlg, "check box", "裏向き面を表示しない")
        if t.checked(box) != tick:
            s.click(box)
            t.wait_until(lambda: t.checked(box) == tick, "裏向き面を表示しない to read %s" % tick)
        m.close_dialog(s, app, dlg, "OK")
        deselect()
        now = s.grab()[2]
        return sum(1 for p in face if now[p:p + 3] == empty[p:p + 3]) / len(face)

    ticked = hidden_share(True)
    print("裏向き面を表示しない ticked: %.2f of the face's points read as the empty perspective"
          % ticked)
    t.check(ticked > 0.9, "裏向き面を表示しない ticked leaves the face seen from behind in the "
            "perspective: only %.2f of its points read as the empty perspective" % ticked)
    unticked = hidden_share(False)
    print("unticked again: %.2f of the face's points read as the empty perspective" % unticked)
    t.check(unticked < 0.1, "裏向き面を表示しない unticked does not draw the face again: %.2f of "
            "its points read as the empty perspective" % unticked)
    t.check(proc.poll() is None, "the program ended")


if __name__ == "__main__":
    t.run({"refused_then_saved": refused_then_saved, "far_room_saved": far_room_saved,
           "back_faces_hidden": back_faces_hidden})
