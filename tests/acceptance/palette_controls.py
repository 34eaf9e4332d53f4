"""The colour and texture palettes' own controls, each judged by its effect: the eyedropper by
the palette's item it picks out (framed) after a click on the model, the colour making by the
colour the palette then lists (its caption, its picture's hue and the colour file written in
the tab's folder), the colour's apply range by how much of a part a dropped colour paints."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402
import shutil  # noqa: E402
import struct  # noqa: E402
import time  # noqa: E402

import common as c  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import navi_each as ne  # noqa: E402
import outputs_more as om  # noqa: E402
import outputs_table as ot  # noqa: E402
import palettes_more as pm  # noqa: E402
import panel_controls as pc  # noqa: E402
import quit_edits as qe  # noqa: E402
import tlaccept as t  # noqa: E402
import toolbars as tb  # noqa: E402


def framed(s, win):
    """The captions of the palette's items a user sees framed in red: the item the palette has
    picked out."""
    W, H, pixels = s.grab()
    found = []
    for caption in pc.items_shown(s, win):
        try:
            cell = c.palette_cell(s, win, caption)
        except t.ScenarioFailure:
            continue
        x, y, w, h = t.extents(cell)
        red = 0
        for yy in (y - 2, y - 1, y, y + 1, y + h - 2, y + h - 1, y + h, y + h + 1):
            if not 0 <= yy < H:
                continue
            for xx in range(max(0, x - 2), min(W, x + w + 2)):
                i = (yy * W + xx) * 4
                b, g, r = pixels[i], pixels[i + 1], pixels[i + 2]
                if r > 180 and g < 70 and b < 70:
                    red += 1
        if red > w // 2:
            found.append(caption)
    return found


def spot(s, pane, looks):
    """The middle one of the pane's points whose colour `looks` like a surface, in reading
    order: a point well inside where the pane draws that surface."""
    x, y, w, h = pane
    W, H, pixels = s.grab(*pane)
    points = []
    for yy in range(4, H - 4, 3):
        for xx in range(4, W - 4, 3):
            i = (yy * W + xx) * 4
            if looks(pixels[i + 2], pixels[i + 1], pixels[i]):
                points.append((x + xx, y + yy))
    t.check(len(points) >= 20, "the perspective draws too little of the surface to pick")
    return points[len(points) // 2]


# The sample's surfaces the eyedropper picks, each by how the perspective draws it, and the
# item of the palette each surface wears: the blue rug, the orange floor boards.
RUG = (lambda r, g, b: b > r + 50 and b < 200 and r < 110, "ラグ")
FLOOR = (lambda r, g, b: r > 180 and b < 150 and r - b > 60, "フローリング")
PICKS = {"カラー": (RUG, FLOOR)}


def eyedropper(kind):
    def row(s):
        proc, app, win = menus.start(s)
        s.click(pm.kind_tab(s, win, kind))
        c.idle(s, app)
        pers = c.view_panes(s, win)[-1]
        for looks, caption in PICKS[kind]:
            point = spot(s, pers, looks)
            before = framed(s, win)
            s.click(c.on_top_named(s, win, None, "スポイト"))
            c.idle(s, app)
            s.click_at(*point)
            c.idle(s, app)
            shown = framed(s, win)
            print("%s: the eyedropper at %s picked %s (framed before: %s)" %
                  (kind, point, shown, before))
            t.check(shown == [caption], "the eyedropper on the %s at %s framed %s" %
                    (caption, point, shown))
    return row


def colour_files(s, folder):
    path = os.path.join(s.data_dir, "COLOR", folder)
    return sorted(f for f in os.listdir(path) if f.lower().endswith(".qwc"))


def slider_value(slider):
    return slider.queryValue().currentValue


def new_wood_colour(s):
    """The colour palette's tab 木の色 shown and its 新規作成 pressed, the new colour named Sky and
    given the hue 210 in the dialog. Returns the program, its window, the tab's colour files
    before the press and the dialog."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "木の色")
    files = colour_files(s, "02木の色")
    s.click(c.on_top_named(s, win, None, "新規作成"))
    dlg = s.wait_window("色編集 - パレットに色を追加する", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_field(dlg, "text", "色名"), "Sky")
    c.type_into(s, s.wait_field(dlg, "text", "色あい"), "210")
    s.key("Tab")
    return app, win, files, dlg


def colour_new(s):
    """新規作成 on the tab 木の色: a colour given its name and hue by the dialog's fields and its
    saturation by its slider is listed on the tab by its name, drawn in its hue, and written
    into the tab's folder."""
    app, win, files, dlg = new_wood_colour(s)
    sliders = sorted(s.find_all(dlg, "slider"), key=lambda a: t.extents(a)[1])
    t.wait_until(lambda: slider_value(sliders[0]) == 210,
                 "the hue slider to follow the field's 210 (at %s)" % slider_value(sliders[0]),
                 timeout=10)
    # The saturation slider's handle (at its left end, for a saturation of 0) dragged to the
    # right end: the field reads the full saturation.
    x, y, w, h = t.extents(sliders[1])
    grip = round(slider_value(sliders[1]) * (w - 8) / max(1, sliders[1].queryValue().maximumValue))
    c.drag_out(s, (x + 4 + grip, y + h // 2), (x + w + 30, y + h // 2))
    print("the saturation slider stands at", slider_value(sliders[1]))
    saturation = s.wait_field(dlg, "text", "色み")
    t.wait_until(lambda: c.text_of(saturation) == "100",
                 "the saturation field to read 100 after its slider's drag (reads %r)" %
                 c.text_of(saturation), timeout=10)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.idle(s, app)
    t.wait_until(lambda: "Sky" in pc.items_shown(s, win), "the tab 木の色 to list the colour Sky")
    cell = t.extents(c.palette_cell(s, win, "Sky"))
    hist = s.colours(*cell, step=2)
    blue = sum(n for (r, g, b), n in hist.items() if b > r + 60 and b > g + 10)
    print("the colour Sky drawn with %d blue points of %d" % (blue, sum(hist.values())))
    t.check(blue > sum(hist.values()) // 10, "the colour Sky is not drawn in its hue 210 "
            "(%d blue points)" % blue)
    written = [f for f in colour_files(s, "02木の色") if f not in files]
    t.check(len(written) == 1, "the tab's folder holds %s new colour files, not one" % written)


def colour_new_same_file(s):
    """新規作成 on the tab 木の色, the colour file named on the page 他 as a file of the tab is named
    but without its ".qwc", and Enter pressed in that field: before that file is written over
    the dialog asks 同名の色ファイル[…]が存在します。上書きしますか？; いいえ keeps the dialog open,
    and キャンセル then leaves the tab's folder and that file as they were."""
    app, win, files, dlg = new_wood_colour(s)
    t.check(files, "the tab 木の色 holds no colour file")
    target = os.path.join(s.data_dir, "COLOR", "02木の色", files[0])

    def held():
        with open(target, "rb") as fh:
            return fh.read()
    # The dialog, open, has written nothing yet.
    before = held()
    s.click(c.on_top_named(s, dlg, "page tab", "他"))
    c.type_into(s, s.wait_field(dlg, "text", "色ﾌｧｲﾙ名"), files[0][:-4])
    s.key("Return")
    asked = c.answer_if_asked(s, "確認", "いいえ")
    c.idle(s, app)
    t.check(held() == before, "the colour file %s was written over by the new colour" % files[0])
    t.check(asked, "no question came before the colour file %s was written over" % files[0])
    t.check(any(t.same(w, dlg) for w in s.windows(app)), "the dialog closed after いいえ")
    s.click(s.wait_find(dlg, "push button", "キャンセル"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.idle(s, app)
    t.check(held() == before, "the colour file %s changed after キャンセル" % files[0])
    t.check(colour_files(s, "02木の色") == files, "the tab's folder holds other colour files "
            "after キャンセル: %s" % colour_files(s, "02木の色"))


def colour_edit_delete(s):
    """A colour of the tab 木の色 chosen: 編集 opens it in the colour dialog for its file; 削除,
    answered はい, takes it off the tab and its file out of the tab's folder."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "木の色")
    shown = pc.items_shown(s, win)
    files = colour_files(s, "02木の色")
    held = {}
    for f in files:
        with open(os.path.join(s.data_dir, "COLOR", "02木の色", f), "rb") as fh:
            held[f] = fh.read()
    name = shown[0]
    s.click(c.palette_cell(s, win, name))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, None, "編集"))
    dlg = s.wait_window("色編集 - 色ファイルを編集", roles=("dialog",), app=app, exact=True)
    s.key("Escape")
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.idle(s, app)
    s.click(c.on_top_named(s, win, None, "削除"))
    asked = c.at_rest(s, lambda: [b for b in c.boxes(s, app)
                                  if "この色を削除します" in c.box_text(s, b)], "the delete question",
                      lambda: "the boxes %s" % [c.box_text(s, b) for b in c.boxes(s, app)])
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: not any(t.same(b, asked[0]) for b in c.boxes(s, app)),
                 "the question to close")
    c.idle(s, app)
    now = pc.items_shown(s, win)
    gone = [f for f in files if f not in colour_files(s, "02木の色")]
    print("木の色 listed %s, lists %s; files gone: %s" % (shown, now, gone))
    t.check(len(gone) == 1, "削除 took %s out of the tab's folder, not one file" % gone)
    # A colour file keeps the colour's name after its picture.
    t.check(name.encode() in held[gone[0]],
            "削除 on the colour %s took the file %s of another colour out of the tab's folder" %
            (name, gone[0]))
    t.check(name not in now and len(now) == len(shown) - 1,
            "after 削除 of the colour %s the tab lists %s" % (name, now))


def walk_button(s, win, tip):
    return c.on_top_named(s, win, None, tip)


def walk_forward(s, app, pers, before, share):
    """The arrow key held over the perspective until it draws `share` of its points anew."""
    s.move_to(*c.at(pers, 0.5, 0.5))
    s.xdo("keydown", "Up")
    try:
        t.wait_until(lambda: tb.differs(s.grab(*pers)[2], before, share),
                     "the perspective to walk forward while the arrow key is held", timeout=15)
    finally:
        s.xdo("keyup", "Up")
    c.idle(s, app)


def record_path(s, app, win, name="Tour"):
    """A walk path recorded on the walk palette: 記録開始, a walk forward with the arrow key held,
    再生停止, the path named in the box that asks for it and registered."""
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    s.click(walk_button(s, win, "記録開始"))
    c.at_rest(s, lambda: any("記録中" in x for x in menus.status_texts(s, win)),
              "the status bar to tell the walk is being recorded",
              lambda: "the status bar reading %s" % menus.status_texts(s, win), timeout=15)
    pers = c.view_panes(s, win)[-1]
    walk_forward(s, app, pers, s.grab(*pers)[2], 0.05)
    s.click(walk_button(s, win, "再生停止"))
    box = s.wait_window("軌跡名称", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_find(box, "text"), name)
    s.click(s.wait_find(box, "push button", "登録"))
    t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)), "the name box to close")
    c.idle(s, app)
    return pers


def walk_record(s):
    """A path recorded and named on the walk palette is the palette's path, and the walk menu
    offers to play it."""
    proc, app, win = menus.start(s)
    record_path(s, app, win)
    def path_shown():
        """The walk palette's path combo (inside the part read as 軌跡) showing the path."""
        for part in s.find_all(win, None, "軌跡"):
            for combo in [part] + s.find_all(part, "combo box"):
                if combo.getRoleName() == "combo box" and "Tour" in (c.text_of(combo) + (combo.name or "")):
                    return True
        return False
    # The name box has closed and the program is at rest: the palette shows what it holds.
    t.check(path_shown(), "the path combo 軌跡 does not show the path Tour just recorded")
    t.check(menus.entry_state(s, win, ("ウォークスルー", "再生開始"))[0],
            "ウォークスルー > 再生開始 is grey with the path Tour recorded")
    t.check(t.enabled(walk_button(s, win, "再生開始")), "再生開始 is grey with a path recorded")


def played_back(s, start):
    """A path recorded on the walk palette (as walk_controls records one) and played by `start`
    (a click, a menu choice): followed until the perspective rests, it shows places between the
    path's start and its end on the way, and rests where the walk ended."""
    # That module uses this one: it is taken when a scenario runs, not when this one loads.
    import walk_controls as wc
    w = wc.Walk(s)
    begun, ended = w.begun["Tour"], w.ended["Tour"]
    t.check(not menus.near(begun, ended, 0.05), "the recorded walk left the perspective as it was")
    def on_the_way(now):
        return not (menus.near(now, begun, 0.03) or menus.near(now, ended, 0.03))
    start(w)
    # Every picture the wait takes counts: on a busy machine the first one that has left the
    # start may be the only one the playback shows between its start and its end.
    seen = []
    def left_start():
        seen.append(w.picture())
        return not menus.near(seen[-1], begun, 0.01)
    c.at_rest(s, left_start, "the perspective to play the path", timeout=15)
    between = any(on_the_way(p) for p in seen)
    last, still = seen[-1], time.monotonic()
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        now = w.picture()
        between = between or on_the_way(now)
        if now != last:
            last, still = now, time.monotonic()
        elif time.monotonic() - still >= 2:
            break
    print("the playback rests %.3f from where the walk ended; places between shown: %s" %
          (menus.changed_fraction(w.picture(), ended), between))
    t.check(w.near(ended), "the playback does not rest where the walk ended")
    t.check(between, "the playback shows no place between the path's start and its end")
    return w


def walk_play(s):
    """再生開始 plays the recorded path back from its start to its end; 再生停止 then ends the
    playback, and 再生開始 is offered again."""
    def click(w):
        play = w.button("再生開始")
        t.wait_until(lambda: t.enabled(play), "再生開始 to be offered", timeout=15)
        s.click(play)
    w = played_back(s, click)
    s.click(w.button("再生停止"))
    t.wait_until(lambda: t.enabled(w.button("再生開始")),
                 "再生開始 to be offered again after 再生停止", timeout=15)


def walk_play_menu(s):
    """ウォークスルー > 再生開始 plays the recorded path back from its start to its end."""
    def choose(w):
        t.wait_until(lambda: menus.entry_state(s, w.win, ("ウォークスルー", "再生開始"))[0],
                     "ウォークスルー > 再生開始 to be offered", timeout=15)
        s.menu(w.win, "ウォークスルー", "再生開始")
    played_back(s, choose)


def walk_home(s):
    """ウォークスルー > ウォークスルー開始時の視点に戻す: after a walk forward the perspective is seen
    from where the walk-through started again."""
    proc, app, win, pers = enter_walk(s)
    start = s.grab(*pers)[2]
    walk_forward(s, app, pers, start, 0.1)
    back_to(s, app, win, pers, "ウォークスルー開始時の視点に戻す", start, s.grab(*pers)[2],
            "the start")


def enter_walk(s):
    """ウォークスルー > 開始 on the sample room, until the walk's own items are offered; the
    perspective pane."""
    proc, app, win = menus.start(s)
    s.menu(win, "ウォークスルー", "開始")
    t.wait_until(lambda: menus.entry_state(s, win, ("ウォークスルー", "ウォークスルー開始時の視点に戻す"))[0],
                 "ウォークスルー開始時の視点に戻す to be offered while walking", timeout=15)
    pers = c.view_panes(s, win)[-1]
    c.idle(s, app)
    return proc, app, win, pers


def back_to(s, app, win, pers, item, earlier, moved, what):
    """ウォークスルー > `item` shows the perspective `earlier` again, not as it was `moved`."""
    s.menu(win, "ウォークスルー", item)
    c.idle(s, app)
    back = s.grab(*pers)[2]
    print("after %s the perspective differs from %s by %.3f, from where it moved by %.3f"
          % (item, what, menus.changed_fraction(earlier, back), menus.changed_fraction(moved, back)))
    t.check(menus.near(earlier, back, 0.02) and not menus.near(moved, back, 0.05),
            "%s does not show the perspective from %s again" % (item, what))


def walk_step_back(s):
    """ウォークスルー > 少し前の視点に戻す: after a drag on the perspective in the walk-through,
    the perspective is seen from where the drag began again."""
    proc, app, win, pers = enter_walk(s)
    t.check(not menus.entry_state(s, win, ("ウォークスルー", "少し前の視点に戻す"))[0],
            "少し前の視点に戻す is offered before any move")
    before = s.grab(*pers)[2]
    x, y = c.at(pers, 0.5, 0.6)
    s.move_to(x, y)
    s.xdo("mousedown", 1)
    try:
        t.wait_until(lambda: (s.move_to(x, y - 60), tb.differs(s.grab(*pers)[2], before, 0.1))[1],
                     "the perspective to move while the pointer is dragged", timeout=15)
    finally:
        s.xdo("mouseup", 1)
    c.idle(s, app)
    moved = s.grab(*pers)[2]
    t.wait_until(lambda: menus.entry_state(s, win, ("ウォークスルー", "少し前の視点に戻す"))[0],
                 "少し前の視点に戻す to be offered after the move", timeout=15)
    back_to(s, app, win, pers, "少し前の視点に戻す", before, moved, "before the drag")


def walk_step_back_after_fit(s):
    """ウォークスルー > 方法 > フライスルー, then 表示 > 全体表示 > パース図 frames the model in the
    perspective; ウォークスルー > 少し前の視点に戻す then shows the perspective from where it was
    before the framing again."""
    proc, app, win, pers = enter_walk(s)
    path = ("ウォークスルー", "方法")
    if "フライスルー" not in tb.checked_entries(s, win, *path):
        s.menu(win, *(path + ("フライスルー",)))
    c.idle(s, app)
    before = s.grab(*pers)[2]
    s.menu(win, "表示", "全体表示", "パース図")
    c.idle(s, app)
    framed = s.grab(*pers)[2]
    t.check(not menus.near(before, framed, 0.05),
            "全体表示 > パース図 does not change the perspective of the flying walk")
    t.wait_until(lambda: menus.entry_state(s, win, ("ウォークスルー", "少し前の視点に戻す"))[0],
                 "少し前の視点に戻す to be offered after 全体表示", timeout=15)
    back_to(s, app, win, pers, "少し前の視点に戻す", before, framed, "before 全体表示")


def motion_end(s, pane, quiet=0.8, timeout=60):
    """Follows the pane until it has stayed still for `quiet` seconds: the moment its motion
    ended, whatever the time the grabs themselves take on a loaded machine, and how many times
    the grabs saw it change on the way."""
    deadline = time.monotonic() + timeout
    last = s.grab(*pane)[2]
    changed = time.monotonic()
    changes = 0
    while time.monotonic() - changed < quiet:
        t.check(time.monotonic() < deadline, "the perspective does not come to rest")
        now = s.grab(*pane)[2]
        if now != last:
            last, changed = now, time.monotonic()
            changes += 1
    return changed, changes


def walk_stop_menu(s):
    """ウォークスルー > 再生停止 (chosen by Alt+W, E) ends a playback of the opened model's own walk
    round while it runs: the perspective comes to rest at once instead of walking the rest of the
    round, the status bar tells the playback ended, and 再生開始 is offered again. Judged by
    what the grabs see, not by a time set here: a whole round played first shows how many changes of the pane the grabs
    see in a round; after 再生停止 chosen in the round's first third (by those changes) the pane
    may change only as much as a sixth of the round. The round plays by the clock, the grabs
    slow down with the machine: a choice counts as early only when it also came in the first
    third of the round's time. A choice that came later proves nothing, and the round is played
    again."""
    proc, app, win = menus.start(s)
    pers = c.view_panes(s, win)[-1]
    c.idle(s, app)

    def play():
        still = s.grab(*pers)[2]
        t.wait_until(lambda: menus.entry_state(s, win, ("ウォークスルー", "再生開始"))[0],
                     "ウォークスルー > 再生開始 to be offered", timeout=15)
        s.menu(win, "ウォークスルー", "再生開始")
        t.wait_until(lambda: tb.differs(s.grab(*pers)[2], still, 0.05),
                     "the perspective to play the walk round", timeout=15)
        return time.monotonic()
    started = play()
    ended, changes = motion_end(s, pers)
    whole, round_time = changes + 1, ended - started
    c.idle(s, app, timeout=60)
    walk_menu = s._menu_entry(s.wait_find(win, "menu bar"), "ウォークスルー")
    # The menu's top entry tells it is open: one question to the accessibility tree a grab,
    # where the whole menu's entries would be read at a crawl on a loaded machine.
    top = walk_menu.getChildAtIndex(0)
    judged = None
    for attempt in range(1, 4):
        started = play()
        # By the keys, as a hurried user does: the mouse's way through the menu reads the menu
        # first. The pane is followed while the menu opens.
        last, before = s.grab(*pers)[2], 1
        s.key("alt+w")
        deadline = time.monotonic() + t.PATIENCE
        while True:
            now = s.grab(*pers)[2]
            before, last = before + (now != last), now
            if t.showing(top) and t.extents(top)[2] > 0:
                break
            t.check(time.monotonic() < deadline, "the menu ウォークスルー does not open at Alt+W")
        # Still playing behind the open menu (a change of the pane seen while it is open: the
        # round may stand still a moment as it starts), and early enough in the round.
        moving = False
        while not moving and (time.monotonic() - started) * 3 < round_time:
            now = s.grab(*pers)[2]
            moving, last = now != last, now
            before += moving
        early = moving and before * 3 < whole and (time.monotonic() - started) * 3 < round_time
        s.key("e" if early else "Escape")
        after = motion_end(s, pers)[1]
        c.idle(s, app, timeout=60)
        print("attempt %d: the round changes the pane %d times; %d before 再生停止%s, %d after it"
              % (attempt, whole, before, "" if early else " (too late to judge)", after))
        if early:
            judged = after
            break
    t.check(judged is not None, "再生停止 could never be chosen in the round's first third")
    t.check(judged <= max(2, whole // 6), "再生停止 does not end the playback: the pane changed %d "
            "times after it, of %d in a whole round" % (judged, whole))
    t.check(any("ウォークスルーの再生を終了しました" in x for x in menus.status_texts(s, win)),
            "the status bar does not tell the playback ended: %s" % menus.status_texts(s, win))
    t.check(menus.entry_state(s, win, ("ウォークスルー", "再生開始"))[0],
            "再生開始 is grey after 再生停止")


def batch_colour_files(s, app, win):
    """ツール > 色ファイルの一括作成 into a folder mine made in its dialog by フォルダ作成, then OK;
    returns that folder."""
    s.menu(win, "ツール", "色ファイルの一括作成")
    dlg = s.wait_window("色ファイルの一括作成", roles=("dialog",), app=app)
    s.click(s.wait_find(dlg, "push button", "フォルダ作成(M)..."))
    ask = s.wait_window("フォルダ作成", roles=("dialog",), app=app)
    c.type_into(s, s.wait_find(ask, "text"), "mine")
    s.click(s.wait_find(ask, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, ask) for w in s.windows(app)), "the name box to close")
    made = os.path.join(s.data_dir, "COLOR", "mine")
    t.check(os.path.isdir(made), "フォルダ作成 made no folder mine in the colour folder")
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.idle(s, app)
    return made


def colour_batch(s):
    """ツール > 色ファイルの一括作成, offered while the colour palette shows its tab 使用中 and grey on
    another tab, writes one colour file for each colour listed there into a folder the user
    makes in its dialog: a picture of the colour, named after it."""
    proc, app, win = menus.start(s)
    item = ("ツール", "色ファイルの一括作成")
    t.check(not menus.entry_state(s, win, item)[0], "色ファイルの一括作成 is offered with the parts "
            "palette shown")
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "木の色")
    t.check(not menus.entry_state(s, win, item)[0], "色ファイルの一括作成 is offered on the tab 木の色")
    pc.choose_tab(s, app, win, "使用中")
    listed = t.wait_until(lambda: pc.items_shown(s, win), "the colours in use")
    t.check(menus.entry_state(s, win, item)[0], "色ファイルの一括作成 is grey on the tab 使用中")
    made = [batch_colour_files(s, app, win)]
    files = sorted(f for f in os.listdir(made[0]) if f.endswith(".qwc"))
    print("listed %s; written %s" % (listed, files))
    # Colours of one name share their file; the list may hold more than its visible cells.
    missing = sorted(set(x + ".qwc" for x in listed) - set(files))
    t.check(not missing, "no colour file for the colours listed %s (written: %s)" % (missing, files))
    pictures = set()
    for f in files:
        # A colour file is a picture with the colour's data after it: the picture's own header
        # gives its length.
        with open(os.path.join(made[0], f), "rb") as fh:
            data = fh.read()
        t.check(data[:2] == b"BM" and len(data) > 6, "%s does not begin with a picture" % f)
        length = int.from_bytes(data[2:6], "little")
        t.check(length < len(data), "%s holds no colour data after its picture" % f)
        picture = os.path.join(s.root, "tmp", "picture.bmp")
        with open(picture, "wb") as fh:
            fh.write(data[:length])
        kind, w, h, rgb = ot.read_picture(picture)
        t.check(kind.startswith("BMP") and (w, h) == (64, 64),
                "%s is a %s of %d x %d, not the 64 x 64 sample" % (f, kind, w, h))
        pictures.add(rgb)
    t.check(len(pictures) == len(files), "colour files of different colours hold the same picture")


# A point of the sample room's floor on the plan, clear of the rug and the walls, and how the
# perspective draws that floor in slate: dark grey.
FLOOR_SPOT = (0.2, 0.68)
SLATE = lambda r, g, b: 35 < r < 120 and abs(r - g) < 14 and abs(g - b) < 14


def picks_floor_texture(s, app, win, point):
    """A click of the eyedropper at `point` on the floor brings up 使用中 with the floor's
    texture framed."""
    s.click_at(*point)
    c.idle(s, app)
    t.wait_until(lambda: "使用中" in pc.chosen_tabs(s, win), "the eyedropper to bring up 使用中")
    shown = framed(s, win)
    print("the eyedropper on the floor framed %s" % shown)
    t.check(shown == [qe.TEXTURE], "the eyedropper on the floor framed %s, not %s" %
            (shown, qe.TEXTURE))


def texture_in_use(s):
    """A texture dropped on the floor is listed on the texture tabs 使用中 and 履歴, which list
    nothing of it before; スポイト clicked on that floor picks it out on 使用中."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    for tab in ("使用中", "履歴"):
        pc.choose_tab(s, app, win, tab)
        c.idle(s, app)
        t.check(qe.TEXTURE not in pc.items_shown(s, win), "the tab %s lists %s before it is used"
                % (tab, qe.TEXTURE))
    pc.choose_tab(s, app, win, "床材")
    plan = c.view_panes(s, win)[0]
    qe.dropped("テクスチャ", qe.TEXTURE, FLOOR_SPOT)(s, win, plan)
    c.idle(s, app)
    for tab in ("使用中", "履歴"):
        pc.choose_tab(s, app, win, tab)
        shown = t.wait_until(lambda: pc.items_shown(s, win), "the items of the tab %s" % tab)
        print("テクスチャ > %s lists %s" % (tab, shown))
        t.check(qe.TEXTURE in shown, "the tab %s does not list %s dropped on the floor: %s"
                % (tab, qe.TEXTURE, shown))
    pc.choose_tab(s, app, win, "床材")
    point = spot(s, c.view_panes(s, win)[-1], SLATE)
    s.click(c.on_top_named(s, win, None, "スポイト"))
    c.idle(s, app)
    picks_floor_texture(s, app, win, point)


def eyedropper_mark(s):
    """スポイト clicked on the texture panel stays pressed while it is on, also after the pointer
    has moved off it over the panel, and the click on the floor that follows picks its
    texture."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "床材")
    plan = c.view_panes(s, win)[0]
    qe.dropped("テクスチャ", qe.TEXTURE, FLOOR_SPOT)(s, win, plan)
    c.idle(s, app)
    point = spot(s, c.view_panes(s, win)[-1], SLATE)
    button = c.on_top_named(s, win, None, "スポイト")
    x, y, w, h = t.extents(button)
    look = lambda: s.grab(x, y, w, h)[2]
    idle = look()
    s.click(button)
    c.idle(s, app)
    pressed = t.wait_until(lambda: look() if look() != idle else None,
                           "スポイト to look pressed once clicked")
    # Off the button onto the panel around it, to its right and then below it.
    s.move_to(x + w + 1, y + h // 2)
    s.move_to(x + w // 2, y + h + 2)
    c.idle(s, app)
    t.check(look() == pressed, "スポイト, still on, no longer looks pressed after the pointer "
            "moved off it over the panel")
    picks_floor_texture(s, app, win, point)


def floor_textures_shown(s):
    """The suite started with the texture palette's tab 床材 shown, which lists the texture."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "床材")
    t.check(qe.TEXTURE in pc.items_shown(s, win), "the tab 床材 does not list %s" % qe.TEXTURE)
    return proc, app, win


def texture_popup_delete(s):
    """The pop-up of a texture's picture (a right click) and its 削除(&D): answered いいえ, the
    library keeps the texture's file; answered はい, its file is gone from the program folder's
    library, nothing else is, and the tab lists the texture no more."""
    before = c.listing(s.data_dir)
    proc, app, win = floor_textures_shown(s)
    for answer in ("いいえ", "はい"):
        s.click(c.palette_cell(s, win, qe.TEXTURE), button=3)
        c.settle(s)
        # The pop-up is not among the windows a screen reader lists: its entry by its access key.
        s.key("d")
        c.answer_if_asked(s, "確認", answer)
        c.idle(s, app)
        changed = [k for k in c.changes(before, c.listing(s.data_dir)) if k[0] != "~"]
        print("after 削除 answered %s the program folder changed by %s" % (answer, changed))
        want = [] if answer == "いいえ" else ["-" + os.path.join("TEXTURE", "01床材", "02タイル",
                                                                qe.TEXTURE + ".bmp")]
        t.check(changed == want, "削除 answered %s changed the program folder by %s, not %s" %
                (answer, changed, want))
    t.wait_until(lambda: qe.TEXTURE not in pc.items_shown(s, win),
                 "the tab 床材 to list %s no more" % qe.TEXTURE)


def popup_rename(s, app, win, item, title):
    """名称変更(&N)... of the pop-up of the palette's item `item` (a right click on its picture):
    the rename dialog `title` it opens, and its two name fields, top to bottom."""
    s.click(c.palette_cell(s, win, item), button=3)
    c.settle(s)
    # The pop-up is not among the windows a screen reader lists: its entry by its access key.
    s.key("n")
    dlg = s.wait_window(title, roles=("dialog",), app=app, exact=True)
    fields = sorted((a for a in s.find_all(dlg, "text") if t.extents(a)[2] > 0),
                    key=lambda a: t.extents(a)[1])
    return dlg, fields


def texture_popup_rename(s):
    """The pop-up of a texture's picture (a right click) and its 名称変更(&N)...: テクスチャの名称変更
    shows the file's name twice; a new name typed without its extension and OK renames the file
    in the program folder's library, keeping its extension, nothing else of the library changes,
    and the tab lists the texture by its new name."""
    new = "Tile2"
    folder = os.path.join("TEXTURE", "01床材", "02タイル")
    before = c.listing(s.data_dir)
    proc, app, win = floor_textures_shown(s)
    dlg, fields = popup_rename(s, app, win, qe.TEXTURE, "テクスチャの名称変更")
    names = [c.text_of(f) for f in fields]
    t.check(names == [qe.TEXTURE + ".bmp"] * 2,
            "テクスチャの名称変更 shows the names %s, not the file's name twice" % names)
    c.type_into(s, fields[1], new)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "テクスチャの名称変更 to close on OK")
    c.idle(s, app)
    changed = [k for k in c.changes(before, c.listing(s.data_dir))
               if k[0] != "~" and k[1:].startswith("TEXTURE")]
    print("after 名称変更 to %s the library changed by %s" % (new, changed))
    want = ["+" + os.path.join(folder, new + ".bmp"),
            "-" + os.path.join(folder, qe.TEXTURE + ".bmp")]
    t.check(changed == want, "名称変更 to %s changed the library by %s, not %s" %
            (new, changed, want))
    t.wait_until(lambda: new in pc.items_shown(s, win) and qe.TEXTURE not in pc.items_shown(s, win),
                 "the tab 床材 to list %s in place of %s" % (new, qe.TEXTURE))


def colour_in_use_renamed(s, app, win, old, new):
    """名称変更(&N)... of the pop-up of the colour `old` on the tab 使用中: 色の名称変更 shows its
    name twice; `new` typed and OK names the model's colour so, and the tab lists it by it."""
    dlg, fields = popup_rename(s, app, win, old, "色の名称変更")
    names = [c.text_of(f) for f in fields]
    t.check(names == [old] * 2, "色の名称変更 shows the names %s, not %s twice" % (names, old))
    c.type_into(s, fields[1], new)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "色の名称変更 to close on OK")
    c.idle(s, app)
    t.wait_until(lambda: new in pc.items_shown(s, win) and old not in pc.items_shown(s, win),
                 "the tab 使用中 to list %s in place of %s (lists %s)" %
                 (new, old, pc.items_shown(s, win)))


def colour_in_use_rename(s):
    """The colours in use are named in the model, not on disk: a colour of the tab 使用中 renamed
    by its pop-up to a name with a slash is listed so, and that colour's pop-up renames it
    again."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "使用中")
    shown = t.wait_until(lambda: pc.items_shown(s, win), "the colours of the tab 使用中")
    print("使用中 lists %s" % shown)
    colour_in_use_renamed(s, app, win, shown[0], "白/黒")
    colour_in_use_renamed(s, app, win, "白/黒", "灰色")


def colour_in_use_rename_kept(s):
    """A colour of the tab 使用中 renamed by its pop-up, on a model opened from its file: the
    quit asks to save the change, はい saves it, and the model opened again lists the colour by
    its new name."""
    path = c.copy_sample(s)
    before = c.file_state(path)
    new = "改名色"

    def colours_in_use(win, app):
        s.click(pm.kind_tab(s, win, "カラー"))
        c.idle(s, app)
        pc.choose_tab(s, app, win, "使用中")
        return t.wait_until(lambda: pc.items_shown(s, win), "the colours of the tab 使用中")

    proc, app, win = menus.start(s, path, sample=False)
    shown = colours_in_use(win, app)
    print("使用中 lists %s" % shown)
    colour_in_use_renamed(s, app, win, shown[0], new)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    box = t.wait_until(lambda: next((b for b in c.boxes(s, app) if c.box_text(s, b)), None),
                       "a box after the quit")
    t.check(qe.QUESTION in c.box_text(s, box),
            "after the colour was renamed the quit asks only %r" % c.box_text(s, box))
    s.click(s.wait_find(box, "push button", "はい"))
    t.wait_until(lambda: proc.poll() is not None, "the program to end after はい", timeout=30)
    t.check(c.file_state(path) != before, "the model file was not saved after the rename")
    proc, app, win = menus.start(s, path, sample=False)
    again = colours_in_use(win, app)
    print("opened again, 使用中 lists %s" % again)
    t.check(new in again and shown[0] not in again,
            "the model opened again lists %s, not %s in place of %s" % (again, new, shown[0]))


def cell_tint(s, win, caption):
    """The hue and saturation most of the palette's picture of `caption` shows."""
    x, y, w, h = t.extents(c.palette_cell(s, win, caption))
    # The sample's ball fills the middle of the cell; its edge and the ground around it are
    # shaded or checked.
    hist = s.colours(x + w * 3 // 8, y + h * 3 // 8, w // 4, h // 4, step=1)
    r, g, b = (sum(k[i] * n for k, n in hist.items()) // sum(hist.values()) for i in range(3))
    return qe.tint(bytes((b, g, r)), 0)


def colour_in_use_pressed(s):
    """The sample room's floor coloured ラグ by a drop (range 形状): its own colour フローリング,
    used by nothing else, stays among the model's colours but leaves the tab 使用中, so the
    colours after it stand on the tab one place before their place among the model's colours.
    The tab's first colour pressed, then ラグ, and a box made: the plan draws the box's top in
    ラグ's hue, not in the first colour's nor in that of the colour the model keeps at ラグ's
    place on the tab."""
    proc, app, win = menus.start(s)
    panes = c.view_panes(s, win)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "使用中")
    before = t.wait_until(lambda: pc.items_shown(s, win), "the colours of the tab 使用中")
    print("使用中 lists %s" % before)
    t.check("フローリング" in before and qe.COLOUR in before and
            before.index("フローリング") < before.index(qe.COLOUR),
            "the tab 使用中 lists %s, not フローリング before %s" % (before, qe.COLOUR))
    om.choose(s, qe.range_combo(s, win), "形状")
    c.idle(s, app)
    # A point of the floor left of the rug, in the whole window's plan.
    s.drag(c.palette_cell(s, win, qe.COLOUR), *c.at(panes[0], 0.2, 0.68))
    c.idle(s, app)
    qe.deselect(s, win)
    # The tab lists the colours in use afresh when it is chosen again.
    pc.choose_tab(s, app, win, "基本色")
    pc.choose_tab(s, app, win, "使用中")
    after = t.wait_until(lambda: pc.items_shown(s, win) if "フローリング" not in
                         pc.items_shown(s, win) else None,
                         "the tab 使用中 to list フローリング no more once the floor is %s" %
                         qe.COLOUR)
    print("with the floor coloured %s, 使用中 lists %s" % (qe.COLOUR, after))
    # The model's colours as the tab listed them before: what stands at ラグ's place now.
    shifted = before[after.index(qe.COLOUR)]
    first = after[0]
    want = cell_tint(s, win, qe.COLOUR)
    others = {n: cell_tint(s, win, n) for n in (first, shifted) if n in after}
    if shifted not in after:
        others[shifted] = None
    print("tints: %s %s, others %s" % (qe.COLOUR, want, others))
    for name, tint in others.items():
        t.check(name != qe.COLOUR and (tint is None or qe.apart(tint, want) > 0.15),
                "%s is drawn on the tab as %s is: the fixture cannot tell them apart" %
                (name, qe.COLOUR))
    s.click(c.palette_cell(s, win, first))
    c.idle(s, app)
    s.click(c.palette_cell(s, win, qe.COLOUR))
    c.idle(s, app)
    plan, p0, p1, region = menus.plan_region(s, win)
    inside = (p0[0] + 8, p0[1] + 8, p1[0] - p0[0] - 16, p1[1] - p0[1] - 16)
    c.shape(s, win, "直方体", p0, p1)
    c.idle(s, app)
    top = menus.top_colour(s, inside)
    drawn = qe.tint(bytes(top[::-1]), 0)
    print("after %s and then %s pressed on 使用中, a new box's top is drawn %s (tint %s)" %
          (first, qe.COLOUR, top, drawn))
    t.check(qe.apart(drawn, want) < 0.12,
            "%s pressed on the tab 使用中 (after %s), a new box's top is drawn %s, not in %s's "
            "hue" % (qe.COLOUR, first, top, qe.COLOUR))


def closed_after_enter(s, app, dlg, button, title, enter=True):
    """Enter pressed in the dialog `dlg` (when `enter`); the dialog, if still open, then closed by
    `button`."""
    if enter:
        s.key("Return")
        c.settle(s, quiet=0.4)
    if any(t.same(w, dlg) for w in s.windows(app)):
        s.click(s.wait_find(dlg, "push button", button))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "%s to close on %s" % (title, button))
    c.idle(s, app)


def colour_list_rename(s):
    """ツール > 使用中の色パレットを編集: the start of another colour's name typed over the name of
    the colour shown, then Enter and OK, or OK alone (leaving the list renames as Enter does):
    the colour shown is named as typed (nothing completed the name from the other colour's), and
    the tab 使用中 lists it so beside the other colour."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "使用中")
    for enter in (True, False):
        shown = t.wait_until(lambda: pc.items_shown(s, win) if len(pc.items_shown(s, win)) >= 2
                             else None, "two colours or more on the tab 使用中")
        print("使用中 lists %s" % shown)
        s.menu(win, "ツール", "使用中の色パレットを編集")
        dlg = s.wait_window("色設定", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        field = t.wait_until(lambda: next((f for f in s.find_all(dlg, "text")
                                           if t.extents(f)[2] > 0 and c.text_of(f) in shown),
                                          None),
                             "the name box showing a colour of 使用中")
        edited = c.text_of(field)
        # The shortest start of another colour's name that no other name begins with.
        others = [n for n in shown if n != edited]
        typed, kept = next(((n[:k], n) for n in others for k in range(1, len(n))
                            if not any(m.startswith(n[:k]) for m in shown if m != n)),
                           (None, None))
        t.check(typed, "no colour of %s has a start of its own name" % shown)
        how = "Enter and OK" if enter else "OK alone"
        print("%s renamed by typing %r (the start of %s), %s" % (edited, typed, kept, how))
        c.type_over(s, field, typed)
        closed_after_enter(s, app, dlg, "OK", "色設定", enter)
        t.wait_until(lambda: typed in pc.items_shown(s, win) and kept in pc.items_shown(s, win)
                     and edited not in pc.items_shown(s, win),
                     "the tab 使用中 to list %r in place of %s, beside %s, after %s (lists %s)" %
                     (typed, edited, kept, how, pc.items_shown(s, win)))


def colour_list_rename_cancelled(s):
    """ツール > 使用中の色パレットを編集: a new name typed over the name of the colour shown and
    Enter, then キャンセル: the model keeps the colour's name, and the tab 使用中 lists it by that
    name again, not by the one typed; opened once more, the dialog offers it by its name too."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "使用中")
    shown = t.wait_until(lambda: pc.items_shown(s, win), "the colours of the tab 使用中")
    print("使用中 lists %s" % shown)
    typed = "取消色"

    def name_box(dlg):
        return t.wait_until(lambda: next((f for f in s.find_all(dlg, "text")
                                          if t.extents(f)[2] > 0 and c.text_of(f) in shown),
                                         None),
                            "the name box showing a colour of 使用中")

    s.menu(win, "ツール", "使用中の色パレットを編集")
    dlg = s.wait_window("色設定", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    field = name_box(dlg)
    edited = c.text_of(field)
    print("%s renamed by typing %r and Enter, then キャンセル" % (edited, typed))
    c.type_over(s, field, typed)
    s.key("Return")
    c.settle(s, quiet=0.4)
    closed_after_enter(s, app, dlg, "キャンセル", "色設定", enter=False)
    t.wait_until(lambda: edited in pc.items_shown(s, win) and typed not in pc.items_shown(s, win),
                 "the tab 使用中 to list %s again after キャンセル, not %r (lists %s)" %
                 (edited, typed, pc.items_shown(s, win)))
    s.menu(win, "ツール", "使用中の色パレットを編集")
    dlg = s.wait_window("色設定", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    again = c.text_of(name_box(dlg))
    print("opened again, the dialog shows %s" % again)
    t.check(again == edited, "opened again after キャンセル, 色設定 shows the colour as %r, not %r"
            % (again, edited))
    closed_after_enter(s, app, dlg, "キャンセル", "色設定", enter=False)


REFRACTION_ROWS = ("真空", "水", "ガラス", "ダイヤモンド", "その他")
REFRACTION_PRESETS = {"水": "1.33", "ガラス": "1.52", "ダイヤモンド": "2.42"}


def colour_refraction_shown(s, app, win):
    """ツール > 使用中の色パレットを編集 opened on its page 透明/鏡面: the dialog, its 屈折率 field and
    the list of refraction presets beside it."""
    s.menu(win, "ツール", "使用中の色パレットを編集")
    dlg = s.wait_window("色設定", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(dlg, "page tab", "透明/鏡面"))
    c.settle(s)
    field = s.wait_field(dlg, "text", "屈折率", exact=False)
    combo = t.wait_until(lambda: next((b for b in s.find_all(dlg, "combo box")
                                       if t.label_of(b) in REFRACTION_ROWS and t.extents(b)[2] > 0),
                                      None),
                         "the list of refraction presets on the page 透明/鏡面")
    return dlg, field, combo


def colour_refraction_enter(s):
    """ツール > 使用中の色パレットを編集, on its page 透明/鏡面 a refraction preset other than the
    colour's chosen from the list beside 屈折率 and Enter pressed there: the dialog closes as by
    its OK, and opened again it shows the colour with the preset's refraction index."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "使用中")
    dlg, field, combo = colour_refraction_shown(s, app, win)
    before = c.text_of(field)
    entry = next(k for k, v in REFRACTION_PRESETS.items() if v != before)
    print("屈折率 reads %r; %s chosen from the list, then Enter" % (before, entry))
    om.choose(s, combo, entry)
    t.wait_until(lambda: c.text_of(field) == REFRACTION_PRESETS[entry],
                 "屈折率 to read %s once %s is chosen" % (REFRACTION_PRESETS[entry], entry),
                 timeout=10)
    c.settle(s, quiet=0.4)
    s.key("Return")
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "色設定 to close, as by its OK, on Enter in the refraction list")
    c.idle(s, app)
    dlg, field, combo = colour_refraction_shown(s, app, win)
    kept = c.text_of(field)
    print("opened again, 屈折率 reads %r and the list shows %s" % (kept, t.label_of(combo)))
    t.check(kept == REFRACTION_PRESETS[entry],
            "after %s and Enter in the refraction list the colour's 屈折率 reads %r, not %s" %
            (entry, kept, REFRACTION_PRESETS[entry]))
    closed_after_enter(s, app, dlg, "キャンセル", "色設定", enter=False)


def colour_record(path):
    """The dark-part and base colours of the colour file at `path`: the colour data follows the
    file's picture, its mark first, the dark part's red, green and blue, then the base colour's."""
    with open(path, "rb") as fh:
        data = fh.read()
    at = int.from_bytes(data[2:6], "little") if data[:2] == b"BM" else 0
    t.check(data[at:at + 4] == b"QWC1", "%s holds no colour data after its picture" % path)
    values = struct.unpack("<6f", data[at + 4:at + 28])
    return values[:3], values[3:], data, at


def colour_dark_standard(s):
    """A colour of the user's library whose dark part is as bright as its base colour but of
    another hue (桜色 of パステル, dropped on the floor): ツール > 使用中の色パレットを編集, the colour
    chosen in the dialog's name list, its dark parts set to カスタム and back to 標準, then OK; the
    colour files that 色ファイルの一括作成 writes of the colours in use then give 桜色 its base
    colour as its dark part."""
    library = os.path.join(s.data_dir, "COLOR", "03パステル", "col01.qwc")
    dark, base, data, at = colour_record(library)
    # The same brightness, the hue of another colour: the base colour's components turned round.
    other = (base[1], base[0], base[2])
    t.check(max(other) == max(base) and other != base, "the library's 桜色 %s cannot give a dark "
            "part of its brightness in another hue" % (base,))
    with open(library, "wb") as fh:
        fh.write(data[:at + 4] + struct.pack("<3f", *other) + data[at + 16:])
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "パステル")
    qe.dropped("カラー", "桜色", FLOOR_SPOT)(s, win, c.view_panes(s, win)[0])
    c.idle(s, app)
    pc.choose_tab(s, app, win, "使用中")
    shown = t.wait_until(lambda: pc.items_shown(s, win) if "桜色" in pc.items_shown(s, win)
                         else None, "桜色 dropped on the floor to be listed on 使用中")
    print("使用中 lists %s" % shown)
    s.menu(win, "ツール", "使用中の色パレットを編集")
    dlg = s.wait_window("色設定", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    field = t.wait_until(lambda: next((f for f in s.find_all(dlg, "text")
                                       if t.extents(f)[2] > 0 and c.text_of(f) in shown), None),
                         "the name list showing a colour of 使用中")
    if c.text_of(field) != "桜色":
        # The list opened by its arrow and its row clicked: nothing is typed into the name.
        combo = t.wait_until(lambda: next((b for b in s.find_all(dlg, "combo box")
                                           if t.extents(b)[2] > 0 and
                                           any(t.same(f, field) for f in s.find_all(b, "text"))),
                                          None), "the name list of 色設定")
        x, y, w, h = t.extents(combo)
        s.click_at(x + w - 8, y + h // 2)
        row = t.wait_until(lambda: next((i for i in s.find_all(combo, "list item", "桜色")
                                         if t.extents(i)[2] > 0), None),
                           "the row 桜色 of the name list", timeout=10)
        s.click(row)
        c.settle(s, quiet=0.4)
    t.check(c.text_of(field) == "桜色", "the name list of 色設定 shows %r, not 桜色" %
            c.text_of(field))
    for option in ("カスタム(C)", "標準(D)"):
        button = t.wait_until(lambda: next((b for b in s.find_all(dlg, "radio button", option)
                                            if t.extents(b)[2] > 0), None),
                              "the dark-part option %s" % option)
        s.click(button)
        c.settle(s, quiet=0.4)
    closed_after_enter(s, app, dlg, "OK", "色設定", enter=False)
    written = os.path.join(batch_colour_files(s, app, win), "桜色.qwc")
    t.wait_until(lambda: os.path.isfile(written), "色ファイルの一括作成 to write 桜色.qwc")
    dark, kept, _, _ = colour_record(written)
    print("written: 桜色 with the dark part %s and the base colour %s" % (dark, kept))
    t.check(all(abs(a - b) < 0.01 for a, b in zip(dark, kept)),
            "after 標準 and OK the colour 桜色 keeps the dark part %s, not its base colour %s" %
            (dark, kept))


def own_texture_library(s):
    """A texture library of the user's own beside the program's: its one category 見本 holds a
    copy of the program's slate."""
    root = os.path.join(s.home, "マイ素材")
    category = os.path.join(root, "01見本")
    os.makedirs(os.path.join(category, "01石"), exist_ok=True)
    with open(os.path.join(category, "tabname.txt"), "w", encoding="cp932") as f:
        f.write("見本\r\n")
    shutil.copyfile(os.path.join(s.data_dir, "TEXTURE", "01床材", "02タイル", "スレート.bmp"),
                    os.path.join(category, "01石", "スレート.bmp"))
    return root + "/"


def slate_copy_dialog(s):
    """The program started on the texture palette's tab 見本 of the user's own library, and
    他の分類へコピー(&C)... chosen in the pop-up of its スレート: (proc, app, win, the dialog)."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "見本")
    t.wait_until(lambda: "スレート" in pc.items_shown(s, win), "the tab 見本 to list スレート")
    s.click(c.palette_cell(s, win, "スレート"), button=3)
    c.settle(s)
    # The pop-up is not among the windows a screen reader lists: its entry by its access key.
    s.key("c")
    dlg = s.wait_window("テクスチャを他の分類へコピー", roles=("dialog",), app=app, exact=True)
    c.settle(s, quiet=0.4)
    return proc, app, win, dlg


def copy_from_read_only(s):
    """A texture of the user's own library whose category is read-only, so that it is not offered
    as a destination: 他の分類へコピー(&C)... of its pop-up opens テクスチャを他の分類へコピー with
    no destination chosen, and Enter there copies nothing into the program's library."""
    root = own_texture_library(s)
    category = os.path.join(root, "01見本")
    s.remember_library_folders("TextureLibDir", [root, os.path.join(s.data_dir, "TEXTURE") + "/"])
    os.chmod(category, 0o555)
    try:
        before = c.listing(s.data_dir)
        proc, app, win, dlg = slate_copy_dialog(s)
        closed_after_enter(s, app, dlg, "キャンセル", "テクスチャを他の分類へコピー")
        changed = [k for k in c.changes(before, c.listing(s.data_dir))
                   if k[0] != "~" and k[1:].startswith("TEXTURE")]
        print("after Enter the program's texture library changed by %s" % changed)
        t.check(not changed, "Enter in テクスチャを他の分類へコピー with no destination chosen "
                "changed the program's texture library by %s" % changed)
    finally:
        os.chmod(category, 0o755)


def copy_small_category_unchosen(s):
    """A texture of the user's own library copied by 他の分類へコピー(&C)... of its pop-up: 床材 of
    the program's library chosen as the destination chooses its first small category; Ctrl with
    a click takes that choice off, and OK then copies nothing: not into 床材's own folder, which
    is none of its small categories."""
    s.remember_library_folders("TextureLibDir",
                               [own_texture_library(s), os.path.join(s.data_dir, "TEXTURE") + "/"])
    before = c.listing(s.data_dir)
    proc, app, win, dlg = slate_copy_dialog(s)
    s.click(s.wait_find(dlg, "list item", "床材"))
    c.settle(s)
    small = t.wait_until(lambda: next((i for lst in s.find_all(dlg, "list")[1:]
                                       for i in s.find_all(lst, "list item")), None),
                         "the small categories of 床材 to show")
    t.wait_until(lambda: t.selected(small), "床材 to choose its first small category %s" %
                 t.label_of(small))
    c.ctrl_click(s, small)
    t.wait_until(lambda: not t.selected(small), "Ctrl with a click to take the choice off %s" %
                 t.label_of(small))
    s.click(s.wait_find(dlg, "push button", "OK"))
    c.settle(s)
    if any(t.same(w, dlg) for w in s.windows(app)):
        s.click(s.wait_find(dlg, "push button", "キャンセル"))
        t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                     "テクスチャを他の分類へコピー to close on キャンセル")
    changed = [k for k in c.changes(before, c.listing(s.data_dir))
               if k[0] != "~" and k[1:].startswith("TEXTURE")]
    print("after OK with no small category chosen the program's texture library changed by %s"
          % changed)
    t.check(not changed, "OK in テクスチャを他の分類へコピー with 床材 chosen and none of its small "
            "categories copied スレート into the program's library: %s" % changed)


def texture_tabs(s, win):
    """The captions of the texture palette's tabs, in their order."""
    return [t.label_of(a) for a in s.find_all(pc.shown_strip(s, win), "page tab")]


def texture_settings(s):
    """The program started on the texture palette's tab 床材, and パレット設定 chosen in that
    tab's pop-up: (proc, app, win, the palette's tabs before, the dialog)."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "床材")
    tabs = texture_tabs(s, win)
    s.click(c.palette_tab(s, win, "床材"), button=3)
    c.settle(s)
    # The pop-up is not among the windows a screen reader lists: its entry by its access key.
    s.key("p")
    return proc, app, win, tabs, s.wait_window("パレット設定", roles=("dialog",), app=app,
                                                exact=True)


def settings_list_focus(s):
    """パレット設定, opened from the pop-up of the texture tab 床材, lists the user's two texture
    libraries, the user's own first. The folder list is given the keyboard's focus by Tab, with
    no folder chosen in it, and 削除 is pressed: no folder is taken off, ＯＫ has nothing to store,
    and once the dialog is closed the palette still shows both libraries' tabs."""
    s.remember_library_folders("TextureLibDir",
                               [own_texture_library(s), os.path.join(s.data_dir, "TEXTURE") + "/"])
    proc, app, win, tabs, dlg = texture_settings(s)
    folders = s.wait_find(dlg, "list")
    held = [t.label_of(a) for a in s.find_all(folders, "list item")]
    t.check(len(held) == 2, "パレット設定 lists the texture folders %s" % held)
    t.check("見本" in tabs and "床材" in tabs, "the texture palette shows the tabs %s" % tabs)
    for _ in range(8):
        if t.focused(folders):
            break
        s.key("Tab")
        c.settle(s)
    t.check(t.focused(folders), "Tab does not bring the keyboard to the folder list")
    s.click(s.wait_find(dlg, "push button", "削除"))
    c.settle(s)
    s.click(s.wait_find(dlg, "push button", "ＯＫ"))
    c.idle(s, app)
    if any(t.same(w, dlg) for w in s.windows(app)):
        s.click(s.wait_find(dlg, "push button", "ｷｬﾝｾﾙ"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "パレット設定 to close")
    c.idle(s, app)
    now = texture_tabs(s, win)
    print("the texture folders %s; the tabs %s before パレット設定, %s after" % (held, tabs, now))
    t.check(now == tabs, "after 削除 with no folder chosen the texture palette shows the tabs %s, "
            "not %s" % (now, tabs))


def settings_add_beside_installed(s):
    """A first start: パレット設定, opened from the pop-up of the texture tab 床材, lists the
    program's texture library, the one the palette shows. A library of the user's own added with
    追加 (its folder chosen in フォルダの変更 and taken by 追加(&A)) and ＯＫ is shown beside it:
    the palette shows the user's tab 見本 and still the program's 床材."""
    root = own_texture_library(s)
    proc, app, win, tabs, dlg = texture_settings(s)
    t.check("床材" in tabs, "the texture palette shows the tabs %s" % tabs)
    held = [t.label_of(a) for a in s.find_all(s.wait_find(dlg, "list"), "list item")]
    s.click(s.wait_find(dlg, "push button", "追加"))
    picker = s.wait_window("フォルダの変更", roles=("dialog",), app=app, exact=True)
    # The folder tree, from the top folder down to the user's library: each folder is brought
    # into view by typing its name into the tree (the current folder clicked to give it the
    # keyboard), then opened by a click.
    tree = t.wait_until(lambda: next((x for role in ("tree table", "tree") for x in
                                      s.find_all(picker, role)), None), "the folder tree")

    def chosen():
        return [i for i in s.find_all(tree) if t.selected(i)]
    for name in os.path.realpath(root).strip("/").split("/"):
        c.settle(s)
        for _ in range(5):
            if s.find(tree, None, name) is not None:
                break
            # Typed at once, a name brings its folder into view; typed too slowly for the
            # tree, it is typed again.
            s.click(chosen()[-1])
            s.type_text(name)
            c.settle(s)
        s.click(s.wait_find(tree, None, name))
        t.wait_until(lambda: any(t.label_of(i) == name for i in chosen()),
                     "the folder tree to open %s" % name)
    c.settle(s)
    closed_after_enter(s, app, picker, "追加(A)", "フォルダの変更", enter=False)
    closed_after_enter(s, app, dlg, "ＯＫ", "パレット設定", enter=False)
    now = texture_tabs(s, win)
    print("パレット設定 listed %s; the tabs %s before 追加, %s after" % (held, tabs, now))
    t.check("見本" in now, "after 追加 of the user's library and ＯＫ the texture palette shows "
            "the tabs %s, without the user's 見本" % now)
    t.check("床材" in now, "after 追加 of the user's library and ＯＫ the texture palette shows "
            "the tabs %s: the program's 床材 is gone (パレット設定 listed %s)" % (now, held))


def tab_folder_add_delete(s):
    """The pop-up of a tab of the user's own texture library (a right click on 見本):
    フォルダの追加 proposes the next numbered folder 02user captioned 新規タブ, and its ＯＫ makes that
    folder beside 見本's with the caption in its tabname.txt; the palette shows it as the tab user
    (a tab is captioned by its folder's name less the ordering number). The pop-up of that tab
    and its フォルダの削除, confirmed with はい, take the folder and its tab away."""
    root = own_texture_library(s)
    s.remember_library_folders("TextureLibDir", [root, os.path.join(s.data_dir, "TEXTURE") + "/"])
    made = os.path.join(root, "02user")
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "見本")

    def tabs():
        return [t.label_of(a) for a in s.find_all(pc.shown_strip(s, win), "page tab")]

    before = tabs()
    t.check("見本" in before and "user" not in before, "the texture palette shows the tabs %s"
            % before)

    def by_popup(tab, key, title):
        s.click(c.palette_tab(s, win, tab), button=3)
        c.settle(s)
        # The pop-up is not among the windows a screen reader lists: its entry by its access key.
        s.key(key)
        dlg = s.wait_window(title, roles=("dialog",), app=app, exact=True)
        c.settle(s, quiet=0.4)
        return dlg

    dlg = by_popup("見本", "a", "ﾌｫﾙﾀﾞの追加")
    s.click(s.wait_find(dlg, "push button", "ＯＫ"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "ﾌｫﾙﾀﾞの追加 to close")
    c.idle(s, app)
    caption_file = os.path.join(made, "tabname.txt")
    t.check(os.path.isdir(made), "ﾌｫﾙﾀﾞの追加's ＯＫ made no folder 02user in the library, which "
            "holds %s" % sorted(os.listdir(root)))
    with open(caption_file, "rb") as f:
        caption = f.read()
    t.check(caption == "新規タブ\r\n".encode("cp932"), "the new folder's tabname.txt holds %r"
            % caption)
    added = t.wait_until(lambda: "user" in tabs() and tabs(), "the tab user to show")
    print("after フォルダの追加 the library holds %s; the tabs %s before, %s after" %
          (sorted(os.listdir(root)), before, added))

    dlg = by_popup("user", "d", "ﾌｫﾙﾀﾞの削除")
    s.click(s.wait_find(dlg, "push button", "ＯＫ"))
    c.answer_if_asked(s, "確認", "はい")
    c.idle(s, app)
    t.check(not os.path.exists(made), "フォルダの削除 answered はい left the folder 02user with %s"
            % (os.listdir(made) if os.path.isdir(made) else "its file"))
    t.check(os.path.isdir(os.path.join(root, "01見本", "01石")),
            "フォルダの削除 of the tab user took the category 見本 away too")
    after = t.wait_until(lambda: "user" not in tabs() and tabs(), "the tab user to go")
    print("after フォルダの削除 the library holds %s; the tabs %s" % (sorted(os.listdir(root)), after))
    t.check(after == before, "after フォルダの削除 the texture palette shows the tabs %s, not %s" %
            (after, before))


def tab_popup(s, app, win, tab, downs):
    """The tab's own list of its folders, opened by a click on the arrow at the tab's right end,
    and its entry `downs` steps down chosen by the arrow keys and Return."""
    x, y, w, h = t.extents(c.palette_tab(s, win, tab))
    s.click_at(x + w - 6, y + h // 2)
    c.settle(s)
    s.key(*(["Down"] * downs + ["Return"]))
    c.idle(s, app)


def colour_subfolders(s):
    """The colour tab 基本色 lists the colours of both its folders; its list chooses one folder,
    明るい色 or 暗い色, whose colours are shown alone, the two apart and together all of the tab."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "基本色")
    whole = t.wait_until(lambda: pc.items_shown(s, win), "the colours of the tab 基本色")
    shown = {}
    for entry, downs in (("明るい色", 2), ("暗い色", 3)):
        tab_popup(s, app, win, "基本色", downs)
        shown[entry] = pc.items_shown(s, win)
        print("基本色 > %s lists %s" % (entry, shown[entry]))
        t.check(shown[entry] and shown[entry] != whole,
                "with the folder %s chosen the tab 基本色 lists %s, the whole tab %s" %
                (entry, shown[entry], whole))
    light, dark = shown["明るい色"], shown["暗い色"]
    t.check(not set(light) & set(dark), "明るい色 and 暗い色 list the same colours %s" %
            sorted(set(light) & set(dark)))
    t.check(sorted(light + dark) == sorted(whole), "明るい色 %s and 暗い色 %s together are not the "
            "whole tab %s" % (light, dark, whole))
    tab_popup(s, app, win, "基本色", 1)
    t.wait_until(lambda: pc.items_shown(s, win) == whole, "すべて to list the whole tab again")


def parts_history(s):
    """A part placed from its tab is listed on the parts tab 履歴, which does not list it before.
    The history is this user's own: the program folder, laid out for every user, stays as it
    was installed."""
    installed = c.listing(s.data_dir)
    proc, app, win = menus.start(s)
    part = "1人掛けチェア"
    pc.choose_tab(s, app, win, "履歴")
    t.check(part not in pc.items_shown(s, win), "the tab 履歴 lists %s before it is placed" % part)
    pc.choose_tab(s, app, win, "リビング")
    plan = c.view_panes(s, win)[0]
    c.drop_part(s, win, part, *c.at(plan, *FLOOR_SPOT))
    t.wait_until(lambda: any(part in x for x in menus.status_texts(s, win)),
                 "the status bar to name the part placed")
    pc.choose_tab(s, app, win, "履歴")
    # The tab chosen and the program at rest, the palette lists what the history holds.
    shown = pc.items_shown(s, win)
    print("パーツ > 履歴 lists %s" % shown)
    t.check(part in shown, "the tab 履歴 does not list %s placed: %s" % (part, shown))
    written = c.changes(installed, c.listing(s.data_dir))
    t.check(not written, "the history was written into the program folder: %s" % written[:12])


def parts_history_foreign_name(s):
    """A part whose file name holds a letter the history list cannot write (é), placed from the
    parts tab リビング after another part: the tab 履歴 lists the other part, and every line of
    the user's history list names a part file there is, none the é part under another name."""
    sofa = os.path.join(s.data_dir, "PARTS", "Zore", "01リビング", "01ソファ")
    chair, foreign = "1人掛けチェア", "チェア café"
    shutil.copyfile(os.path.join(sofa, chair + ".k3d"), os.path.join(sofa, foreign + ".k3d"))
    proc, app, win = menus.start(s)
    pc.choose_tab(s, app, win, "リビング")
    plan = c.view_panes(s, win)[0]
    for part, spot in ((chair, FLOOR_SPOT), (foreign, (0.4, 0.68))):
        c.drop_part(s, win, part, *c.at(plan, *spot))
        t.wait_until(lambda: any(part in x for x in menus.status_texts(s, win)),
                     "the status bar to name the part %s placed" % part)
    pc.choose_tab(s, app, win, "履歴")
    shown = pc.items_shown(s, win)
    print("パーツ > 履歴 lists %s" % shown)
    t.check(chair in shown, "the tab 履歴 does not list %s placed: %s" % (chair, shown))
    lists = [os.path.join(where, f) for where, _, files in os.walk(s.home) for f in files
             if f == "HISTORY.DAT" and os.path.basename(where).upper() == "PARTS"]
    t.check(len(lists) == 1, "one parts history list under HOME, not %s" % lists)
    with open(lists[0], "rb") as f:
        lines = [x for x in f.read().decode("cp932").split("\r\n") if x]
    print("the parts history list:", lines)
    t.check(any(os.path.basename(x) == chair + ".k3d" for x in lines),
            "the history list does not hold %s: %s" % (chair, lines))
    astray = [x for x in lines if not os.path.isfile(x)]
    t.check(not astray, "the history list holds names of no file: %s" % astray)


def light_paste_quoted_name(s):
    """In the developer's mode, the pop-up of a part of the parts tab リビング: 光源情報をコピー(&L)
    on a pendant light, then 光源情報をペースト(&O) on a part whose file name holds double quotes
    and blanks: that part file is written again with the light (its file changes, the light's
    own stays as it was) and no notice says the paste failed."""
    sofa = os.path.join(s.data_dir, "PARTS", "Zore", "01リビング", "01ソファ")
    lights = os.path.join(s.data_dir, "PARTS", "Shomei", "07照明", "02吊ﾗｲﾄ")
    source, target = "ペンダントライト", 'オットマン "改" 2'
    shutil.copyfile(os.path.join(lights, source + ".k3d"), os.path.join(sofa, source + ".k3d"))
    shutil.copyfile(os.path.join(sofa, "オットマン.k3d"), os.path.join(sofa, target + ".k3d"))
    with open(os.path.join(sofa, source + ".k3d"), "rb") as f:
        light = f.read()
    with open(os.path.join(sofa, target + ".k3d"), "rb") as f:
        before = f.read()
    proc, app, win = menus.start(s)
    menus.developer_menu(s, app, win)
    pc.choose_tab(s, app, win, "リビング")
    for item, key in ((source, "l"), (target, "o")):
        s.click(c.palette_cell(s, win, item), button=3)
        c.settle(s)
        # The pop-up is not among the windows a screen reader lists: its entry by its access key.
        s.key(key)
        c.idle(s, app)
    failed = c.answer_if_asked(s, "確認", "続行")
    t.check(not failed, "the paste into %r showed a notice" % target)

    def written():
        with open(os.path.join(sofa, target + ".k3d"), "rb") as f:
            return f.read()
    t.wait_until(lambda: written() != before, "the part file %r to be written again" % target)
    with open(os.path.join(sofa, source + ".k3d"), "rb") as f:
        t.check(f.read() == light, "the light's own part file %r changed" % source)


# The door leaf's oak as the perspective draws it, left of the room where the door stands.
OAK = lambda r, g, b: 140 < r < 200 and 100 < g < 160 and 60 < b < 115 and r - b > 60


def door_leaf(s, pers):
    """The middle of the door leaf in the perspective: the oak points of its left third."""
    x, y, w, h = pers
    W, H, pixels = s.grab(*pers)
    points = [(x + xx, y + yy) for yy in range(0, H, 3) for xx in range(0, int(W * 0.3), 3)
              if OAK(pixels[(yy * W + xx) * 4 + 2], pixels[(yy * W + xx) * 4 + 1],
                     pixels[(yy * W + xx) * 4])]
    t.check(len(points) > 100, "the perspective draws no door leaf to click")
    xs, ys = sorted(p[0] for p in points), sorted(p[1] for p in points)
    return xs[len(xs) // 2], ys[len(ys) // 2]


def placed_door(s, on_frame=None):
    """A door placed from the library on the plan, its level entered and nothing selected:
    (app, window, plan, perspective, the perspective with the door closed, its leaf's point).
    `on_frame` looks at the window while the placed door's frame is still selected."""
    proc, app, win = menus.start(s)
    pc.choose_tab(s, app, win, "ドア")
    plan, pers = c.view_panes(s, win)[0], c.view_panes(s, win)[-1]
    c.drop_part(s, win, "片開きドア", *c.at(plan, *FLOOR_SPOT))
    c.idle(s, app)
    if on_frame:
        on_frame(s, win)
    s.menu(win, "ツール", "このパーツ階層へ移る")
    c.idle(s, app)
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    closed = s.grab(*pers)[2]
    point = door_leaf(s, pers)
    s.key("Escape")
    return app, win, plan, pers, closed, point


def set_open(s, app, win, dlg, pers, while_open=None):
    """The dialog 動作途中で止める's slider to its end (`while_open` looks on then) and 設定: the
    perspective once the dialog has closed and nothing is selected."""
    slider = s.wait_find(dlg, "slider")
    s.click(slider)
    s.key("End")
    t.wait_until(lambda: slider_value(slider) > 0, "the slider to stand past the door closed")
    if while_open:
        while_open()
    s.click(s.wait_find(dlg, "push button", "設定"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.idle(s, app)
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    return s.grab(*pers)[2]


def fitting_open(s):
    """編集 > 建具を開閉する on the leaf of a door placed from the library, which swings: its dialog
    動作途中で止める shows the door part open in the perspective from its slider, 設定 keeps it so,
    and 解除, offered then, closes it again."""
    item = ("編集", "建具を開閉する(動作途中で止める)...")

    def on_frame(s, win):
        t.check(not menus.entry_state(s, win, item)[0],
                "建具を開閉する is offered on the door's frame")
    app, win, plan, pers, closed, point = placed_door(s, on_frame)
    s.click_at(*point)
    t.wait_until(lambda: any("扉" in x for x in menus.status_texts(s, win)),
                 "the status bar to name the door leaf selected")
    t.check(menus.entry_state(s, win, item)[0], "建具を開閉する is grey with the door leaf selected")
    selected = s.grab(*pers)[2]

    def dialog():
        s.menu(win, *item)
        return s.wait_window("動作途中で止める", roles=("dialog",), app=app)
    dlg = dialog()
    t.check(not t.enabled(s.wait_find(dlg, "push button", "解除")),
            "解除 is offered for a door never shown open")
    # The plan left of the dialog shows the door as the slider moves it.
    px, py, pw, ph = plan
    uncovered = (px, py, min(pw, t.extents(dlg)[0] - px), ph)
    still = s.grab(*uncovered)[2]
    opened = set_open(s, app, win, dlg, pers, lambda: t.wait_until(
        lambda: tb.differs(s.grab(*uncovered)[2], still, 0.002),
        "the plan to show the door open from the slider"))
    print("the door set open differs from it closed by %.3f" % menus.changed_fraction(closed, opened))
    t.check(not menus.near(closed, opened, 0.005), "設定 does not keep the door shown open")
    s.key("Escape")
    s.click_at(*point)
    t.wait_until(lambda: any("扉" in x for x in menus.status_texts(s, win)),
                 "the status bar to name the door leaf selected again")
    dlg = dialog()
    s.click(s.wait_find(dlg, "push button", "解除"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    again = s.grab(*pers)[2]
    print("released the door differs from it closed by %.3f" % menus.changed_fraction(closed, again))
    t.check(menus.near(closed, again, 0.002), "解除 does not show the door closed again")


def fitting_open_popup(s):
    """The pane's pop-up menu over the leaf of a door placed from the library, with nothing
    selected, offers 建具を開閉する for the door under the pointer: its dialog 動作途中で止める,
    its slider at the end and 設定 leave the door shown open in the perspective."""
    app, win, plan, pers, closed, point = placed_door(s)
    s.click_at(*point, button=3)
    c.settle(s)
    # The pop-up menu is not among the windows a screen reader lists: with nothing selected its
    # last entries, from the bottom, are このメニューを閉じる and 建具を開閉する.
    s.key("Up", "Up", "Return")
    dlg = s.wait_window("動作途中で止める", roles=("dialog",), app=app)
    opened = set_open(s, app, win, dlg, pers)
    print("the door set open from the pop-up differs from it closed by %.3f" %
          menus.changed_fraction(closed, opened))
    t.check(not menus.near(closed, opened, 0.005),
            "建具を開閉する of the pop-up menu does not leave the door shown open")


def walk_video_button(s, button=1):
    """The walk palette's 動画ファイル出力 puts a recorded walk out as the menu's item does: the
    AVI file it writes reads in ffprobe as a video of frames of the room. The button takes a
    press of any mouse button (`button`: 1 the left, 3 the right)."""
    def opened(s, app, win):
        s.click(pm.kind_tab(s, win, "ウォーク"))
        c.idle(s, app)
        s.click(walk_button(s, win, "動画ファイル出力"), button=button)
    om.video(s, "AVI", opened)


def two_paths(s):
    """Two paths recorded on the opened model, which has its own walk round already: 軌跡編集 is
    grey with that one path and offered from the first recorded."""
    proc, app, win = menus.start(s)
    t.check(not menus.entry_state(s, win, ("ウォークスルー", "軌跡編集"))[0],
            "軌跡編集 is offered with the model's walk round alone")
    for name in ("Tour", "Back"):
        record_path(s, app, win, name)
    return proc, app, win


def close_path_list(s, app, dlg):
    """軌跡削除 closed by its 閉じる (or キャンセル)."""
    close = s.find(dlg, "push button", "閉じる", exact=False) or \
        s.find(dlg, "push button", "キャンセル", exact=False)
    if close:
        s.click(close)
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "軌跡削除 to close")


def paths_listed(s, app, win):
    """The paths the model holds, as 軌跡削除 lists them (the box then closed, nothing deleted)."""
    s.menu(win, "ウォークスルー", "軌跡削除")
    dlg = s.wait_window("軌跡削除", roles=("dialog",), app=app, exact=True)
    listed = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    close_path_list(s, app, dlg)
    c.idle(s, app)
    return listed


def walk_path_edit(s):
    """軌跡編集, offered once two paths are recorded, opens the path timeline titled 軌跡編集 on
    a path: the name typed over the path's in its 軌跡 list and キャンセル leaves the model's paths
    as they were; typed again and OK, the path is named so (軌跡削除 lists the new name in place
    of the old)."""
    proc, app, win = two_paths(s)
    before = paths_listed(s, app, win)

    def renamed(name, button):
        menus.dialog_after(s, ("ウォークスルー", "軌跡編集"), "軌跡編集", win)
        dlg = s.wait_window("軌跡編集", roles=("dialog", "frame", "window"), app=app, exact=True)
        field = t.wait_until(lambda: next((a for a in s.find_all(dlg, "text")
                                           if t.extents(a)[2] > 0 and
                                           c.text_of(a) in before), None),
                             "the editor's 軌跡 list showing a path's name")
        old = c.text_of(field)
        c.type_into(s, field, name)
        s.click(s.wait_find(dlg, "push button", button))
        t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                     "軌跡編集 to close on %s" % button)
        c.idle(s, app)
        return old
    old = renamed("Nope", "キャンセル")
    kept = paths_listed(s, app, win)
    renamed("Loop", "OK")
    now = paths_listed(s, app, win)
    print("the paths: %s; after %s typed as Nope and キャンセル %s; as Loop and OK %s" %
          (before, old, kept, now))
    t.check(kept == before, "after 軌跡編集 with %s typed as Nope and キャンセル the model holds the "
            "paths %s, %s before" % (old, kept, before))
    t.check(sorted(now) == sorted([x for x in before if x != old] + ["Loop"]),
            "after 軌跡編集 with %s typed as Loop and OK the model holds the paths %s (%s before)"
            % (old, now, before))


def path_points(s, pane):
    """The points of `pane` in the olive of a walk path drawn on the plan."""
    return sum(n for (r, g, b), n in s.colours(*pane, step=1).items()
               if abs(r - 160) < 12 and abs(g - 160) < 12 and abs(b - 80) < 12)


def walk_path_edit_keeps_plan(s):
    """軌跡編集 opened while walking and closed with OK goes back to walking on the edited path:
    the plan, zoomed out by the wheel so that the camera and the recorded path are in it, shows
    the path as it did while the editor was open, also after a walk forward with the arrow key
    has drawn it again."""
    proc, app, win = menus.start(s)
    pers = record_path(s, app, win, "Tour")
    plan = c.view_panes(s, win)[0]
    s.move_to(*c.at(plan, 0.5, 0.5))
    for _ in range(3):
        s.xdo("click", "5")
    c.idle(s, app)
    s.menu(win, "ウォークスルー", "軌跡編集")
    dlg = s.wait_window("軌跡編集", roles=("dialog", "frame", "window"), app=app, exact=True)
    c.idle(s, app)
    editing = path_points(s, plan)
    t.check(editing > 20, "the plan shows no walk path while 軌跡編集 is open (%d points)" % editing)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "軌跡編集 to close on OK")
    t.wait_until(lambda: menus.entry_state(s, win, ("ウォークスルー", "ウォークスルー開始時の視点に戻す"))[0],
                 "the walk to go on after 軌跡編集", timeout=15)
    c.idle(s, app)
    closed = path_points(s, plan)
    walk_forward(s, app, pers, s.grab(*pers)[2], 0.05)
    walked = path_points(s, plan)
    print("points of the walk path on the plan: %d in the editor, %d after OK, %d after a walk"
          % (editing, closed, walked))
    t.check(closed > editing // 2 and walked > editing // 2,
            "after 軌跡編集 and OK the plan shows %d and, after a walk forward, %d points of the "
            "edited path (%d while editing)" % (closed, walked, editing))


def walk_path_delete(s):
    """軌跡削除 lists the recorded paths; deleting one leaves the other, listed again, and playable."""
    proc, app, win = two_paths(s)
    t.check(menus.entry_state(s, win, ("ウォークスルー", "軌跡削除"))[0], "軌跡削除 is grey")
    s.menu(win, "ウォークスルー", "軌跡削除")
    dlg = s.wait_window("軌跡削除", roles=("dialog",), app=app, exact=True)
    listed = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    print("軌跡削除 lists", listed)
    t.check("Tour" in listed and "Back" in listed, "軌跡削除 lists %s" % listed)
    s.click(s.wait_find(dlg, "list item", "Back"))
    c.idle(s, app)
    s.click(s.wait_find(dlg, "push button", "削除", exact=False))
    c.idle(s, app)
    if any(t.same(w, dlg) for w in s.windows(app)):
        close = s.find(dlg, "push button", "閉じる", exact=False) or \
            s.find(dlg, "push button", "キャンセル", exact=False)
        if close:
            s.click(close)
        t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "軌跡削除 to close")
    c.idle(s, app)
    s.menu(win, "ウォークスルー", "軌跡削除")
    dlg = s.wait_window("軌跡削除", roles=("dialog",), app=app, exact=True)
    left = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    print("軌跡削除 lists then", left)
    t.check("Tour" in left and "Back" not in left, "after deleting Back, 軌跡削除 lists %s" % left)
    close_path_list(s, app, dlg)
    t.check(menus.entry_state(s, win, ("ウォークスルー", "再生開始"))[0],
            "再生開始 is grey with the path Tour left")


def colour_range_footprint(s, app, win, panes, opened, entry):
    """The points a colour dropped on the floor changes with the colour panel's range list set
    to `entry`; the drop is taken back afterwards."""
    om.choose(s, qe.range_combo(s, win), entry)
    c.idle(s, app)
    s.drag(c.palette_cell(s, win, qe.COLOUR), *c.at(panes[0], *qe.FLOOR))
    c.idle(s, app)
    qe.deselect(s, win)
    edited = qe.pane_pixels(s, panes)
    points = qe.footprint(opened, edited)
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    t.check(len(qe.footprint(opened, qe.pane_pixels(s, panes))) < len(points) / 10 + 20,
            "元に戻す does not take the colour dropped with %s back" % entry)
    return points


def colour_ranges(s):
    """A colour dropped on the sample room's floor: with the range 形状 it colours the floor
    alone, with 全体 the whole room part (its floor and walls too), so 全体 changes plainly more of
    the panes; each drop is taken back by 元に戻す."""
    proc, app, win = c.main_window(s, sample=True)
    panes = c.view_panes(s, win)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    opened = qe.pane_pixels(s, panes)
    shape = colour_range_footprint(s, app, win, panes, opened, "形状")
    whole = colour_range_footprint(s, app, win, panes, opened, "全体")
    print("the colour changed %d points with 形状, %d with 全体" % (len(shape), len(whole)))
    t.check(len(shape) > 50, "the colour dropped with 形状 changed nothing (%d)" % len(shape))
    t.check(len(whole) > len(shape) * 1.15,
            "the colour dropped with 全体 changed %d points, with 形状 %d: the range makes no "
            "difference" % (len(whole), len(shape)))


def exterior_turn(s):
    """ナビ > 外装 > 外観を回る: the palette's band is drawn from end to end (no blank block), and its
    再生 turns the camera round the model, once round and back to where it began; 停止 pressed
    early in a round holds the camera where the turn had brought it, away from the start, instead
    of turning the rest of the round. Judged by order, not by time: a whole round played first
    shows how many changes of the pane the grabs see in a round; 停止 pressed in the round's first
    third (by those changes) may leave the pane changing only as much as a sixth of the round. A
    round whose first third went by before 停止 could be pressed proves nothing: it is let end and
    played again."""
    proc, app, win = menus.start(s)
    navi.open_panel(s, win)
    ne.choose(s, app, win, "外装", "外観を回る")
    play = t.wait_until(lambda: c.on_top_now(s, win, None, "再生"), "the turn's button 再生")
    stop = c.on_top_named(s, win, None, "停止")
    c.idle(s, app)
    wx, wy, ww, wh = t.extents(win)
    band = (wx, t.extents(play)[1] - 30, ww, 100)
    hist = s.colours(*band, step=2)
    blank = sum(n for col, n in hist.items() if min(col) >= 250) / max(1, sum(hist.values()))
    print("the palette's band %s: %.3f of it blank white" % (band, blank))
    t.check(blank < 0.02, "the 外観を回る palette leaves %.2f of its band blank white" % blank)
    pane = menus.perspective_pane(s, win)
    start = s.grab(*pane)[2]

    def turning():
        """再生 pressed: the changes of the pane the grabs see until it has turned plainly away
        from where it stood, and whether it is still turning then."""
        still = s.grab(*pane)[2]
        s.click(play)
        last, changes = still, 0
        deadline = time.monotonic() + 20
        while True:
            now = s.grab(*pane)[2]
            changes, last = changes + (now != last), now
            if tb.differs(now, still, 0.05):
                break
            t.check(time.monotonic() < deadline, "the camera does not turn round the model "
                    "after 再生")
        # Still turning when the pane changes again: on a busy machine a grab or two may come
        # before the next step is drawn, so a few are taken, as a bound by count.
        return changes, any(s.grab(*pane)[2] != last for _ in range(50))

    turning()
    whole = motion_end(s, pane)[1] + 1
    c.idle(s, app)
    back = menus.changed_fraction(start, s.grab(*pane)[2])
    print("a whole round changes the pane %d times and ends %.4f from where it began" %
          (whole, back))
    t.check(back <= 0.01, "a round of 再生 does not bring the camera back to where it began (the "
            "perspective differs by %.4f)" % back)
    judged = None
    for attempt in range(1, 4):
        before, moving = turning()
        early = moving and before * 3 < whole
        if early:
            s.click(stop)
        after = motion_end(s, pane)[1]
        c.idle(s, app)
        print("attempt %d: %d changes before 停止%s, %d after it" %
              (attempt, before, "" if early else " (too late to judge: the round let end)", after))
        if early:
            judged = after
            break
    t.check(judged is not None, "停止 could never be pressed in the round's first third")
    held = s.grab(*pane)[2]
    away = menus.changed_fraction(start, held)
    print("after 停止 the perspective stands %.4f from where the round began" % away)
    t.check(judged <= max(2, whole // 6) and away > 0.05,
            "停止 does not hold the camera: the pane changed %d times after it, of %d in a whole "
            "round, and came to rest %.4f from where the round began" % (judged, whole, away))
    c.idle(s, app)
    t.check(menus.near(held, s.grab(*pane)[2], 0.002), "the camera goes on turning after 停止")


def lights_listed(s, win):
    """The names of the lights the lights palette's 一覧 lists, as a user reads them: the captions
    drawn on top in the palette's list."""
    names = []
    for a in s.find_all(win, "label"):
        x, y, w, h = t.extents(a)
        if w > 0 and y > t.SCREEN_H // 2 and s.on_top(a, x + w // 2, y + h // 2) and \
                t.label_of(a) in ("太陽光源", "ペンダントライト"):
            names.append(t.label_of(a))
    return sorted(names)


def light_group_choice(s):
    """The lights palette's 一覧 (ナビ > 画像 > 照明) lists the sun, 太陽光源, of the group 全体光源
    chosen at first; a click on the check picture of the group 追加光源 switches its ペンダントライト
    off (the perspective darker) and lists it; the palette keeps that group as its choice, so after
    詳細 and back to 一覧 the list shows ペンダントライト again, not 太陽光源; a second click on the
    check picture switches the light on again."""
    proc, app, win = tb.start(s)
    tb.open_lights_palette(s, app, win)
    pers = c.view_panes(s, win)[-1]
    first = lights_listed(s, win)
    t.check(first == ["太陽光源"], "the lights palette's list shows %s at first, not the name "
            "太陽光源 of the group 全体光源 it has chosen" % (first,))
    lit = tb.lightness(s, pers)

    def check_picture():
        # The group's check picture lies at the left end of its line in the tree.
        x, y, w, h = t.extents(s.wait_find(win, "table cell", "追加光源"))
        s.click_at(x + 10, y + h // 2)
        c.idle(s, app)
    check_picture()
    dark = tb.lightness(s, pers)
    listed = lights_listed(s, win)
    print("the perspective's lightness %.1f, %.1f after the click on 追加光源's check picture; "
          "listed %s" % (lit, dark, listed))
    t.check(dark < lit - 10, "a click on the check picture of 追加光源 leaves the perspective's "
            "lightness at %.1f (%.1f before): its light is not switched off" % (dark, lit))
    t.check(listed == ["ペンダントライト"], "after the click on 追加光源's check picture the list "
            "shows %s, not its ペンダントライト" % (listed,))
    tb.lights_page(s, app, win, "詳細")
    tb.lights_page(s, app, win, "一覧")
    again = lights_listed(s, win)
    t.check(again == ["ペンダントライト"], "after 詳細 and back to 一覧 the list shows %s, not the "
            "ペンダントライト of the group 追加光源 last clicked" % (again,))
    check_picture()
    relit = tb.lightness(s, pers)
    t.check(abs(relit - lit) < 3, "a second click on 追加光源's check picture leaves the "
            "perspective's lightness at %.1f, not the %.1f it had with the light on" % (relit, lit))


def panel_first_field(s, win):
    """The first field of the lights palette's panel as a user sees it: of the fields drawn on
    top in the palette, the leftmost, the upper one of a column."""
    shown = []
    for a in s.find_all(win, "text"):
        x, y, w, h = t.extents(a)
        if w > 0 and y > t.SCREEN_H // 2 and s.on_top(a, x + w // 2, y + h // 2):
            shown.append((x, y, a))
    return min(shown, key=lambda f: (f[0], f[1]))[2] if shown else None


def pendant_detail_page(s):
    """The window with the lights palette's 詳細 page showing 追加光源's ペンダントライト (ナビ >
    画像 > 照明)."""
    proc, app, win = tb.start(s)
    tb.open_lights_palette(s, app, win)
    s.click(s.wait_find(win, "table cell", "追加光源"))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, "label", "ペンダントライト"))
    c.idle(s, app)
    tb.lights_page(s, app, win, "詳細")
    return proc, app, win


def light_brightness_field(s):
    """The lights palette's 詳細 page with 追加光源's ペンダントライト chosen (ナビ > 画像 > 照明): its
    brightness, the panel's first field, typed as 0 and ended with Enter darkens the perspective
    at once and the field reads 0; 編集 > 元に戻す gives the light its brightness back."""
    proc, app, win = pendant_detail_page(s)
    pers = c.view_panes(s, win)[-1]

    def first_field():
        return panel_first_field(s, win)
    field = t.wait_until(first_field, "the fields of the lights palette's 詳細 page")
    before = c.text_of(field)
    lit = tb.lightness(s, pers)
    c.type_into(s, field, "0")
    s.key("Return")
    c.idle(s, app)
    dark = tb.lightness(s, pers)
    shown = c.text_of(first_field())
    print("the brightness field read %r, %r after 0 and Enter; the perspective's lightness %.1f, "
          "then %.1f" % (before, shown, lit, dark))
    t.check(dark < lit - 10, "the brightness 0 ended with Enter leaves the perspective's lightness "
            "at %.1f (%.1f before): the light is not made dark" % (dark, lit))
    t.check(shown == "0", "after 0 and Enter the brightness field reads %r" % shown)
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    back = tb.lightness(s, pers)
    t.check(abs(back - lit) < 3, "元に戻す after the brightness 0 leaves the perspective's "
            "lightness at %.1f, not the %.1f it had before" % (back, lit))


def light_add_from_field(s):
    """The lights palette's 詳細 page with 追加光源's ペンダントライト chosen (ナビ > 画像 > 照明): with
    the brightness field clicked into, 追加 asks for a name in 新規作成, whose OK adds 新規光源 to
    the palette's lights; 編集 > 元に戻す then takes the added light away again: the add is one
    step of its own, and its undo lists the lights afresh."""
    proc, app, win = pendant_detail_page(s)

    def first_field():
        return panel_first_field(s, win)
    s.click(t.wait_until(first_field, "the fields of the lights palette's 詳細 page"))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, None, "追加"))
    dlg = s.wait_window("新規作成", roles=("dialog",), app=app, exact=True)
    s.click(c.on_top_named(s, dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "新規作成 to close")
    c.idle(s, app)

    def added():
        return [a for a in s.find_all(win, "table cell") if t.label_of(a) == "新規光源"]
    t.wait_until(added, "新規光源 among the lights palette's lights after 新規作成's OK")
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    left = added()
    print("after 元に戻す the palette lists 新規光源 %d times" % len(left))
    t.check(not left, "編集 > 元に戻す after 追加 leaves the added light 新規光源 in the lights "
            "palette: the add was not the step it took back")

def lights_detail_from_above(s):
    """The lights palette's 詳細 page (ナビ > 画像 > 照明) with the perspective called from above
    (視点 > 視点呼び出し > 真上から): the program, the perspective's place and its drawing."""
    proc, app, win = tb.start(s)
    tb.open_lights_palette(s, app, win)
    # The palette shows four panes: the perspective is the upper one on the right.
    panes = c.view_panes(s, win)
    right = max(p[0] for p in panes)
    pers = min((p for p in panes if p[0] == right), key=lambda p: p[1])
    tb.lights_page(s, app, win, "詳細")
    return proc, app, win, pers, tb.called(s, app, win, pers, "真上から")


def light_list_keeps_view(s):
    """The lights palette (ナビ > 画像 > 照明): on its 詳細 page the sun, 太陽光源, chosen at first, is
    seen from with the box 光源位置から見る, which turns the perspective from 真上から (視点 >
    視点呼び出し) to the sun's view; back on 一覧, with the group 全体光源 chosen by its caption and the
    perspective called from above again, a click on 太陽光源 in the list makes the sun the light
    chosen and leaves the perspective as the user put it: the list does not take the view from the
    light; the 詳細 page then does, for the sun chosen in the list."""
    proc, app, win, pers, first_above = lights_detail_from_above(s)
    s.click(c.on_top_named(s, win, "check box", "光源位置から見る"))
    tb.pane_after(s, pers, first_above, "the perspective to turn from 真上から to the sun's view")
    from_sun = tb.pane_picture(s, pers)
    tb.lights_page(s, app, win, "一覧")
    # The group 全体光源 chosen by its caption: the list shows its sun, not yet chosen.
    s.click(s.wait_find(win, "table cell", "全体光源"))
    c.idle(s, app)
    above = tb.called(s, app, win, pers, "真上から")
    t.check(tb.differs(above, from_sun, 0.02), "真上から draws the perspective as the sun's view")
    s.click(c.on_top_named(s, win, "label", "太陽光源"))
    c.idle(s, app)
    after = tb.pane_picture(s, pers)
    print("after the click on 太陽光源 in the list the perspective differs from 真上から by %.3f, "
          "from the sun's view by %.3f" % (menus.changed_fraction(after, above),
                                           menus.changed_fraction(after, from_sun)))
    t.check(not tb.differs(after, above, 0.02), "a click on 太陽光源 in the list turns the "
            "perspective from 真上から (changed %.3f; %.3f from the sun's view)" %
            (menus.changed_fraction(after, above), menus.changed_fraction(after, from_sun)))
    # The sun clicked in the list is the light the 詳細 page then shows: its box still ticked
    # takes the view from it there.
    tb.lights_page(s, app, win, "詳細")
    tb.pane_at_rest(s, app, pers, from_sun, "on 詳細 with 太陽光源 chosen in the list the "
                    "perspective does not turn to the sun's view again", change=False, share=0.02)


def light_view_caption_double_click(s):
    """The lights palette's 詳細 page with the sun, 太陽光源, chosen at first (ナビ > 画像 > 照明) and
    the perspective called from above (視点 > 視点呼び出し > 真上から): a double click on the caption
    beside the box 光源位置から見る ticks the box once, as one click would, and the perspective
    turns to the sun's view: the second click of the double click does not untick it again."""
    proc, app, win, pers, above = lights_detail_from_above(s)
    box = c.on_top_named(s, win, "check box", "光源位置から見る")
    t.check(not t.checked(box), "光源位置から見る is ticked before any click")
    bx, by, bw, bh = t.extents(box)

    def caption():
        # The caption's picture starts just right of the box, on its row.
        for a in s.find_all(win, "label"):
            x, y, w, h = t.extents(a)
            if bx + bw <= x <= bx + bw + 6 and abs(y - by) <= 2 and w > 0 and h > 0:
                return a
        return None
    s.click(t.wait_until(caption, "the caption beside 光源位置から見る"), double=True)
    c.idle(s, app)
    print("after the double click on its caption 光源位置から見る is %s" %
          ("ticked" if t.checked(box) else "not ticked"))
    t.check(t.checked(box), "a double click on the caption beside 光源位置から見る leaves the box "
            "unticked: the double click toggled it twice")
    tb.pane_at_rest(s, app, pers, above, "after a double click on the caption beside "
                    "光源位置から見る the perspective still shows the view from above, not the "
                    "sun's view", share=0.02)


SCENARIOS = {
    "light_brightness_field": light_brightness_field,
    "light_add_from_field": light_add_from_field,
    "light_list_keeps_view": light_list_keeps_view,
    "light_view_caption_double_click": light_view_caption_double_click,
    "light_group_choice": light_group_choice,
    "walk_record": walk_record,
    "walk_play": walk_play,
    "walk_play_menu": walk_play_menu,
    "walk_home": walk_home,
    "walk_step_back": walk_step_back,
    "walk_step_back_after_fit": walk_step_back_after_fit,
    "walk_stop_menu": walk_stop_menu,
    "walk_video_button": walk_video_button,
    "walk_video_right_button": lambda s: walk_video_button(s, 3),
    "colour_batch": colour_batch,
    "texture_in_use": texture_in_use,
    "texture_popup_delete": texture_popup_delete,
    "texture_popup_rename": texture_popup_rename,
    "colour_in_use_rename": colour_in_use_rename,
    "colour_in_use_rename_kept": colour_in_use_rename_kept,
    "colour_list_rename": colour_list_rename,
    "colour_list_rename_cancelled": colour_list_rename_cancelled,
    "colour_refraction_enter": colour_refraction_enter,
    "colour_dark_standard": colour_dark_standard,
    "colour_in_use_pressed": colour_in_use_pressed,
    "copy_from_read_only": copy_from_read_only,
    "copy_small_category_unchosen": copy_small_category_unchosen,
    "colour_subfolders": colour_subfolders,
    "parts_history": parts_history,
    "parts_history_foreign_name": parts_history_foreign_name,
    "light_paste_quoted_name": light_paste_quoted_name,
    "fitting_open": fitting_open,
    "fitting_open_popup": fitting_open_popup,
    "colour_ranges": colour_ranges,
    "exterior_turn": exterior_turn,
    "walk_path_edit": walk_path_edit,
    "walk_path_edit_keeps_plan": walk_path_edit_keeps_plan,
    "walk_path_delete": walk_path_delete,
    "colour_new": colour_new,
    "colour_new_same_file": colour_new_same_file,
    "colour_edit_delete": colour_edit_delete,
    "colour_eyedropper": eyedropper("カラー"),
    "eyedropper_mark": eyedropper_mark,
    "settings_list_focus": settings_list_focus,
    "settings_add_beside_installed": settings_add_beside_installed,
    "tab_folder_add_delete": tab_folder_add_delete,
}

if __name__ == "__main__":
    t.run(SCENARIOS)
