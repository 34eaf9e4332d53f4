"""A house as the floor-plan program hands it over and its user saved it (the shipped
samples/sample_house.k3d), opened through ファイル > 開く: what the program offers on a model with
floor-plan parts, each judged by its effect.

The house has two rooms side by side. The first room's back wall is one wall of two panels, red
and green; its wall towards the second room is blue; the second room's back wall is yellow. A
purple wainscot stands along the first room's back wall, a part of that wall's own that no range
of a wall reaches. A cyan door stands before each room's back wall, on its right half. The house
keeps the site's setback lines as the floor plan worked them out. Each scenario finds these on the screen by their colours and judges a drop by
which of them changed.

- 単一面 (the texture panel, 内装 > 壁紙): a texture dropped on the red panel with the box ticked
  lays on that face alone; with it clear, on the whole wall (the red and the green panel).
- 貼る範囲 (the texture and the colour panel): after a drop, the range menu's entry 家全体 widens
  it to every wall of the house, 部屋ごと to the walls of the dropped wall's room; each entry is
  a picture, chosen by the name a screen reader says for it.
- ファイル > 間取り編集に戻る: offered on the house, and, with the floor-plan program installed, it
  asks before the house goes back to the floor plan; いいえ keeps the house as it is, and the
  walk palette that was chosen.
- ツール > インテリア診断: a click on a room's floor takes the room (the family chooser comes), a
  click beside the house does not; the family registered and the person chosen are kept for the
  next diagnosis.
- ツール > 内装一括変更: the program's interior styles laid on the doors (fittings the floor plan
  placed, each naming its room): a style dropped on a room with 部屋ごと dresses that room's
  door, a style clicked with 家全体 every door; 元に戻す and the file saved keep what they
  should.
- ツール > 斜線チェック: the site's setback lines the house keeps (a pink plane over it) drawn while
  the check is on, and no longer once another navigation entry ends it.
- 視点 > 2点指示視点設定 in the floor switching mode (設定 > 環境設定) with the house's floor chosen:
  the eye stands the eye height above the floor-plan element under the first click, however
  many other faces lie above it there (the blue wall, standing over the room's slab, is met only
  last, by its underside), not the eye height above zero."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import colorsys  # noqa: E402
import os  # noqa: E402
import subprocess  # noqa: E402

import common as c  # noqa: E402
import furnish as f  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import navi_each as ne  # noqa: E402
import palettes_more as pm  # noqa: E402
import quit_edits as qe  # noqa: E402
import tlaccept as t  # noqa: E402

HOUSE = "sample_house.k3d"
# The walls by their hue as the perspective draws them (saturated, whatever the light).
WALLS = {"red": 0.02, "green": 0.33, "yellow": 0.15, "blue": 0.64, "purple": 0.78}
# A wallpaper of a hue none of the walls has.
TEXTURE = "ダマスク"


def open_house(s):
    """The program started as run.sh starts it, and the house opened by ファイル > 開く."""
    proc, app, win = menus.start(s, sample=False)
    s.menu(win, "ファイル", "開く")
    f.choose_file(s, f.file_dialog(s, app), s.sample(HOUSE), ("開く", "OK"))
    t.wait_until(lambda: "sample_house" in (win.name or ""), "the title to name the opened house")
    c.idle(s, app)
    return proc, app, win


def wallpaper_mode(s, app, win):
    """ナビ > 内装 > 壁紙: the texture palette on its tab 壁紙 and one pane, the perspective."""
    navi.open_panel(s, win)
    c.idle(s, app)
    ne.choose(s, app, win, "内装", "壁紙")
    t.wait_until(lambda: ne.palette_tab("テクスチャ", "壁紙")(s, app, win),
                 "the texture palette on its tab 壁紙 after 内装 > 壁紙")
    c.idle(s, app)
    return c.view_panes(s, win)[0]


def wall_of(r, g, b):
    h, sat, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
    # The sky behind the house is a paler blue.
    if sat < 0.5 or v < 0.15:
        return None
    name, hue = min(WALLS.items(), key=lambda kv: min(abs(h - kv[1]), 1 - abs(h - kv[1])))
    return name if min(abs(h - hue), 1 - abs(h - hue)) < 0.04 else None


def walls_seen(s, pane):
    """The pane's points (every third) by the wall drawn there, as the house opened."""
    W, H, pixels = s.grab(*pane)
    found = {k: [] for k in WALLS}
    for yy in range(0, H, 3):
        for xx in range(0, W, 3):
            i = (yy * W + xx) * 4
            name = wall_of(pixels[i + 2], pixels[i + 1], pixels[i])
            if name:
                found[name].append(i)
    for name, points in found.items():
        t.check(len(points) > 200, "the perspective draws too little of the %s wall (%d points)"
                % (name, len(points)))
    return found


def middle(pane, points, width):
    """A point well inside a wall: the middle one of its points in reading order."""
    i = sorted(points)[len(points) // 2] // 4
    return pane[0] + i % width, pane[1] + i // width


def changed_walls(s, pane, seen, before):
    """The share of each wall's points whose colour a drop changed plainly."""
    _, _, now = s.grab(*pane)
    share = {}
    for name, points in seen.items():
        moved = sum(1 for i in points if qe.apart(qe.tint(before, i), qe.tint(now, i)) > 0.25)
        share[name] = moved / len(points)
    return share


def judge(share, reached, what):
    got = sorted(k for k, v in share.items() if v > 0.5)
    untouched = all(v < 0.15 for k, v in share.items() if k not in reached)
    t.check(got == sorted(reached) and untouched,
            "%s reached the walls %s (share of each wall changed: %s); expected %s" %
            (what, got, {k: round(v, 2) for k, v in share.items()}, sorted(reached)))
    print("%s reached %s" % (what, got))


def single_face_box(s, win):
    box = t.wait_until(lambda: c.on_top_now(s, win, "check box", "単一面"),
                       "the texture panel's check box 単一面")
    t.check(t.enabled(box), "単一面 is grey on a house with floor-plan walls")
    return box


def drop_on_red(s, app, win, pane, seen, cell, texture=True):
    s.drag(c.palette_cell(s, win, cell), *middle(pane, seen["red"], pane[2]))
    # The popularity question counts parts and textures; a colour is not counted.
    if texture:
        c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)
    t.wait_until(lambda: any(x.startswith("貼付範囲の対象：壁") for x in menus.status_texts(s, win)),
                 "the status bar to name the drop's target 壁", timeout=15)


# ---- 単一面: ticked, the dropped face alone; clear, the whole wall -------------------------------
SINGLE_FACE = {
    "single_face_on": (True, ["red"]),
    "single_face_off": (False, ["red", "green"]),
}


def single_face(key):
    ticked, reached = SINGLE_FACE[key]

    def row(s):
        proc, app, win = open_house(s)
        pane = wallpaper_mode(s, app, win)
        box = single_face_box(s, win)
        if t.checked(box) != ticked:
            s.click(box)
            t.wait_until(lambda: t.checked(box) == ticked,
                         "単一面 to read %s" % ("ticked" if ticked else "clear"), timeout=10)
        c.idle(s, app)
        seen = walls_seen(s, pane)
        _, _, before = s.grab(*pane)
        drop_on_red(s, app, win, pane, seen, TEXTURE)
        judge(changed_walls(s, pane, seen, before), reached,
              "%s dropped with 単一面 %s" % (TEXTURE, "ticked" if ticked else "clear"))
    return row


# ---- 貼る範囲: the last drop widened by the range menu's pictures --------------------------------
# The kind of palette, the item dropped on the red panel, the range menu's entry (by the name a
# screen reader says for its picture) and the walls the drop then covers.
RANGES = {
    "texture_range_house": ("テクスチャ", TEXTURE, "家全体", ["red", "green", "yellow", "blue"]),
    "texture_range_room": ("テクスチャ", TEXTURE, "部屋ごと", ["red", "green", "blue"]),
    "colour_range_house": ("カラー", "緑の壁", "家全体", ["red", "yellow", "blue"]),
}
# The entries of the range menu under 内装 > 壁紙.
RANGE_ENTRIES = 3


class ScreenReader:
    """What a screen reader says while the keys move through a menu: the name of each entry as
    it takes the focus. A pop-up menu is not among the windows a screen reader lists, so the
    entries are known only as the focus reaches them."""

    EVENT = "object:state-changed:focused"

    def __init__(self, s):
        from gi.repository import GLib
        self.s, self.said = s, []
        self.context = GLib.MainContext.default()
        s.atspi.Registry.registerEventListener(self.hear, self.EVENT)

    def hear(self, event):
        try:
            if event.detail1 and "menu item" in event.source.getRoleName():
                self.said.append(event.source.name or "")
        except Exception:
            pass

    def listen(self):
        while self.context.iteration(False):
            pass
        return self.said

    def close(self):
        self.s.atspi.Registry.deregisterEventListener(self.hear, self.EVENT)

    def choose(self, name, entries):
        """Steps down the open menu until the entry `name` is said, and takes it with Return;
        the names said on the way."""
        heard = []
        for _ in range(entries):
            self.said = []
            self.s.key("Down")
            said = t.wait_until(lambda: self.listen()[-1:], "the menu's next entry to be said",
                                timeout=10)[0]
            heard.append(said)
            if said == name:
                self.s.key("Return")
                return heard
        t.check(False, "the menu has no entry %r; a screen reader says %s" % (name, heard))


def range_button(s, win):
    """The palette's 貼る範囲 button a user sees on top."""
    return t.wait_until(lambda: c.on_top_now(s, win, None, "貼る範囲"),
                        "the palette's button 貼る範囲")


def drop_range(key):
    kind, item, entry, reached = RANGES[key]

    def row(s):
        proc, app, win = open_house(s)
        pane = wallpaper_mode(s, app, win)
        if kind == "テクスチャ":
            box = single_face_box(s, win)
            t.check(not t.checked(box), "単一面 ticked on a house just opened")
        else:
            s.click(pm.kind_tab(s, win, kind))
            c.idle(s, app)
            s.click(t.wait_until(lambda: c.on_top_now(s, win, "page tab", "使用中"),
                                 "the colour palette's tab 使用中"))
            c.idle(s, app)
        seen = walls_seen(s, pane)
        _, _, before = s.grab(*pane)
        button = range_button(s, win)
        t.check(not t.enabled(button), "貼る範囲 offered before anything was dropped")
        drop_on_red(s, app, win, pane, seen, item, texture=kind == "テクスチャ")
        c.at_rest(s, lambda: t.enabled(range_button(s, win)),
                  "貼る範囲 to be offered once %s lies on the wall" % item,
                  lambda: "貼る範囲 greyed", timeout=10)
        dropped = changed_walls(s, pane, seen, before)
        t.check(dropped["red"] > 0.5 and dropped["yellow"] < 0.15,
                "%s dropped on the red panel changed %s" % (item, dropped))
        # The menu's entries are pictures: a user who cannot see them steps down until the
        # screen reader says the one wanted.
        reader = ScreenReader(s)
        try:
            s.click(range_button(s, win))
            c.idle(s, app)
            print("the range menu says:", reader.choose(entry, RANGE_ENTRIES))
        finally:
            reader.close()
        c.idle(s, app)
        judge(changed_walls(s, pane, seen, before), reached,
              "%s widened by the range menu's entry %s" % (item, entry))
    return row


# ---- ファイル > 間取り編集に戻る ------------------------------------------------------------------
def install_floor_plan_program(s):
    """The floor-plan program's entry in the wizard table, as its installer writes it: the
    suite does not ship that program, whose place is left empty."""
    reg = os.path.join(s.root, "floorplan.reg")
    program = os.path.join(s.home, "floorplan", "floorplan")
    with open(reg, "w") as out:
        out.write("REGEDIT4\n\n")
        for root in ("HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"):
            base = root + "\\Software\\Vardello\\3D Tessalux\\WIZARD"
            out.write('[%s]\n"WizardNum"=dword:00000002\n\n' % base)
            out.write('[%s\\Floorplan]\n"WizardID"=dword:00000002\n"WizardName"="間取り"\n'
                      '"ExePath"="%s"\n"IconPath"="%s"\n\n' % (base, program, program))
    done = subprocess.run([os.path.join(s.bin_dir, "tlregedit"), "import", reg], env=s.env,
                          capture_output=True, text=True)
    t.check(done.returncode == 0, "the floor-plan program's entry was not written: " + done.stderr)


# The house is a file of this version whose plan parts keep their floor-plan ids: the question
# is the way back to the plan's screen (an older version's file would be edited again instead).
QUESTION = "間取り画面に戻ります"


def plan_return(s):
    install_floor_plan_program(s)
    proc, app, win = open_house(s)
    offered = menus.entry_state(s, win, ("ファイル", "間取り編集に戻る"))[0]
    t.check(offered, "ファイル > 間取り編集に戻る is grey on a house with floor-plan parts")
    # The walk palette chosen: going back to the floor plan ends every edit and palette mode
    # (the walk palette gives way to the parts), while いいえ leaves them as they are.
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    c.on_top_named(s, win, None, "記録開始")
    panes = c.view_panes(s, win)
    before = [s.grab(*p)[2] for p in panes]
    title = win.name
    s.menu(win, "ファイル", "間取り編集に戻る")
    box = c.at_rest(s, lambda: next((w for w in s.windows(app) if w.getRoleName() in c.BOX_ROLES
                                     and any(QUESTION in (a.name or "")
                                             for a in s.find_all(w, "label"))), None),
                    "the question %r after 間取り編集に戻る" % QUESTION)
    print("間取り編集に戻る asks %r" % box.name)
    s.click(s.wait_find(box, "push button", "いいえ", exact=False))
    t.wait_until(lambda: not t.showing(box), "the question to close on いいえ", timeout=10)
    c.idle(s, app)
    faults = []
    if c.on_top_now(s, win, None, "記録開始") is None:
        faults.append("after いいえ the walk palette is gone (its 記録開始 is not shown)")
    for i, (pane, picture) in enumerate(zip(panes, before)):
        changed = menus.changed_fraction(picture, s.grab(*pane)[2])
        print("after いいえ %.4f of pane %d changed" % (changed, i))
        if changed > 0.002:
            faults.append("after いいえ pane %d does not draw what it drew before (%.4f of it "
                          "changed)" % (i, changed))
    if win.name != title:
        faults.append("いいえ changed the title from %r to %r" % (title, win.name))
    if not menus.entry_state(s, win, ("ファイル", "間取り編集に戻る"))[0]:
        faults.append("間取り編集に戻る is no longer offered after いいえ")
    t.check(proc.poll() is None, "the program ended after いいえ")
    t.check(not faults, "; ".join(faults))


# ---- ツール > インテリア診断 ---------------------------------------------------------------------
# The judgement itself is the floor-plan program's (the room's data goes to it and its answer, a
# picture and a text, comes back): without it the result window stays with its empty areas. What
# this program does is take the room clicked, ask whose taste to judge against and keep that
# person's name for the next diagnosis.
DIAGNOSIS = "インテリア診断"


def room_floors(s, pane):
    """A point on each room's floor in the diagnosis's view from above: the grey floors left and
    right of the blue wall between the rooms (the sky is a pale blue, the walls saturated)."""
    W, H, pixels = s.grab(*pane)
    blue, grey = [], []
    for yy in range(0, H, 3):
        for xx in range(0, W, 3):
            i = (yy * W + xx) * 4
            r, g, b = pixels[i + 2], pixels[i + 1], pixels[i]
            if wall_of(r, g, b) == "blue":
                blue.append(xx)
            elif colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)[1] < 0.12 and 90 < g < 200:
                grey.append((xx, yy))
    t.check(len(blue) > 50 and len(grey) > 500, "the diagnosis's view draws no two floors beside "
            "the blue wall (%d blue, %d grey points)" % (len(blue), len(grey)))
    wall = sorted(blue)[len(blue) // 2]
    floors = []
    for side in ([p for p in grey if p[0] < wall - 12], [p for p in grey if p[0] > wall + 12]):
        t.check(len(side) > 200, "a room's floor beside the blue wall is hardly drawn (%d points)"
                % len(side))
        xs, ys = sorted(p[0] for p in side), sorted(p[1] for p in side)
        floors.append((pane[0] + xs[len(xs) // 2], pane[1] + ys[len(ys) // 2]))
    return floors


def diagnosis_windows(s, app):
    return [w for w in s.windows(app) if w.getRoleName() == "dialog" and w.name == DIAGNOSIS]


def diagnosis_window(s, app, button):
    """The diagnosis's window that shows `button` (次へ: the chooser; 閉じる: the result)."""
    return next((w for w in diagnosis_windows(s, app)
                 if s.find(w, "push button", button, exact=False) is not None), None)


def after_click(s, app, at):
    """What a click at `at` in the diagnosis brings, once it shows or the program is at rest:
    the chooser, a box's text, or None."""
    s.click_at(*at)

    def came():
        chooser = diagnosis_window(s, app, "次へ")
        if chooser is not None:
            return chooser
        return next((c.box_text(s, w) for w in c.boxes(s, app) if w.name != DIAGNOSIS), None)
    try:
        c.judged_at_rest(s, app, came, "", least=3)
    except t.ScenarioFailure:
        return None
    return came()


def chooser_entries(s, chooser):
    """The chooser's list as a user reads it: each entry and whether it is the one selected."""
    import pyatspi
    listed = s.find(chooser, "list")
    return [(t.label_of(i), i.getState().contains(pyatspi.STATE_SELECTED))
            for i in s.find_all(listed, "list item")]


def result_shown(s, app, after):
    """The result window, once it shows after `after` was pressed; its answer areas (empty
    without the floor-plan program) read, then 閉じる."""
    result = t.wait_until(lambda: diagnosis_window(s, app, "閉じる"),
                          "the diagnosis's result window after %s" % after)
    t.check(diagnosis_window(s, app, "次へ") is None, "the chooser stays beside the result window")
    answer = [t.label_of(a) for a in s.find_all(result, "text")]
    print("the result window after %s shows the answer areas %s" % (after, answer))
    s.click(s.wait_find(result, "push button", "閉じる", exact=False))
    t.wait_until(lambda: not diagnosis_windows(s, app), "the result window to close")
    c.idle(s, app)


def diagnosis_by_navi(s, app, win):
    """ナビ > チェック > インテリア診断 (the group opened first, whose own first entry is the
    diagnosis: its guide, if that came, closed unanswered)."""
    if not ne.entry_shown(s, win, navi.GROUPS["exterior"][0]):
        s.menu(win, "表示", "ナビを表示")
    t.wait_until(lambda: ne.entry_shown(s, win, navi.GROUPS["exterior"][0]),
                 "the navigation panel to open")
    c.idle(s, app)
    ne.choose(s, app, win, "チェック", DIAGNOSIS)


def interior_diagnosis(s, by_navi=False):
    """ツール > インテリア診断 (or the navigation's entry) on the house: its guide's OK, then a click
    on the sky takes no room (部屋を選択してください), a click on either room's floor brings the
    family chooser. The chooser of a user with no family lists no one; １人追加 registers 花子
    (ナチュラル) and goes on to the result; the next room's chooser lists her as 花子さん
    (ナチュラル), selected; 太郎 (モダン) added there. 太郎 chosen and 次へ: the result; the next
    chooser has 太郎 selected (the person chosen is kept); 花子 chosen and キャンセル: no result,
    and the next chooser still has 太郎."""
    import panel_controls as pc
    proc, app, win = open_house(s)
    before = c.view_panes(s, win)
    if by_navi:
        diagnosis_by_navi(s, app, win)
    else:
        s.menu(win, "ツール", DIAGNOSIS)
    guide = s.wait_window(DIAGNOSIS, roles=("dialog",), app=app)
    s.click(s.wait_find(guide, "push button", "OK", exact=False))
    t.wait_until(lambda: not diagnosis_windows(s, app), "the guide to close on OK")
    c.idle(s, app)
    panes = c.view_panes(s, win)
    print("the diagnosis lays out the panes %s (%d before)" % (panes, len(before)))
    # The rooms are clicked in the perspective, laid out alone.
    t.check(len(panes) == 1 and len(before) > 1, "インテリア診断 leaves the view area with %d "
            "panes (%d before), not the perspective alone" % (len(panes), len(before)))
    pane = panes[0]
    left, right = room_floors(s, pane)
    sky = (pane[0] + 30, pane[1] + 60)
    print("the rooms' floors at %s and %s, the sky at %s" % (left, right, sky))
    got = after_click(s, app, sky)
    t.check(isinstance(got, str) and "部屋を選択してください" in got,
            "a click on the sky beside the house brings %s, not the request for a room" %
            ("the family chooser" if got is not None and not isinstance(got, str) else repr(got)))
    c.answer_box(s, "OK", app)
    t.wait_until(lambda: not c.boxes(s, app), "the request for a room to close on OK")
    c.idle(s, app)

    def chooser_at(at, room):
        got = after_click(s, app, at)
        t.check(got is not None and not isinstance(got, str),
                "a click on the %s room's floor brings %s, not the family chooser" %
                (room, repr(got) if got else "nothing"))
        entries = chooser_entries(s, got)
        print("the %s room's chooser lists %s" % (room, entries))
        return got, entries

    def add(chooser, person, style):
        s.click(s.wait_find(chooser, "push button", "１人追加", exact=False))
        pc.member_registered(s, app, person, style)
        result_shown(s, app, "%s added by １人追加" % person)

    chooser, entries = chooser_at(left, "left")
    t.check(entries == [], "the chooser of a user with no family lists %s" % entries)
    add(chooser, "花子", "ナチュラル")
    chooser, entries = chooser_at(right, "right")
    t.check(entries == [("花子さん (ナチュラル)", True)], "after 花子 (ナチュラル) was added the "
            "chooser lists %s, not 花子さん (ナチュラル) selected" % entries)
    add(chooser, "太郎", "モダン")
    chooser, entries = chooser_at(left, "left")
    names = [e[0] for e in entries]
    t.check(names == ["花子さん (ナチュラル)", "太郎さん (モダン)"], "after 太郎 (モダン) was added "
            "the chooser lists %s" % names)
    s.click(s.find_all(s.find(chooser, "list"), "list item")[1])
    c.idle(s, app)
    s.click(s.wait_find(chooser, "push button", "次へ", exact=False))
    result_shown(s, app, "太郎 chosen and 次へ")
    chooser, entries = chooser_at(right, "right")
    t.check([e[0] for e in entries if e[1]] == ["太郎さん (モダン)"], "after 太郎 was chosen and "
            "次へ the next chooser has %s selected, not 太郎さん (モダン)" %
            [e[0] for e in entries if e[1]])
    s.click(s.find_all(s.find(chooser, "list"), "list item")[0])
    c.idle(s, app)
    s.click(s.wait_find(chooser, "push button", "キャンセル", exact=False))
    t.wait_until(lambda: diagnosis_window(s, app, "次へ") is None, "the chooser to close")
    c.idle(s, app)
    t.check(not diagnosis_windows(s, app), "キャンセル in the chooser brings the result window")
    chooser, entries = chooser_at(left, "left")
    t.check([e[0] for e in entries if e[1]] == ["太郎さん (モダン)"], "after 花子 was chosen and "
            "キャンセル the next chooser has %s selected, not 太郎さん (モダン) as before" %
            [e[0] for e in entries if e[1]])
    s.click(s.wait_find(chooser, "push button", "キャンセル", exact=False))
    t.check(proc.poll() is None, "the program ended during the diagnosis")


# ---- ツール > 内装一括変更: the interior style laid on the fittings of the rooms it reaches ---------
# Each room has a door (a fitting the floor plan placed, naming its room), drawn in a cyan none
# of the walls has. The program's interior styles (the palette's tab 標準) dress the doors: ナチュ
# ラル in a light wood, モダン in a dark grey. 部屋ごと (the palette's first option) lays a style
# dropped on a room on that room's doors; 家全体 lays the style of the item clicked on every
# room's doors.
BULK = "内装一括変更"
DOOR_HUE = 0.52


def door_look(r, g, b):
    """What a door point shows: its own cyan, the light wood, the dark grey, or None."""
    h, sat, v = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
    if sat > 0.35 and abs(h - DOOR_HUE) < 0.05 and v > 0.2:
        return "cyan"
    if sat > 0.25 and 0.03 < h < 0.17 and v > 0.35:
        return "wood"
    if sat < 0.3 and v < 0.4:
        return "dark"
    return None


def doors_seen(s, pane):
    """The points (every second) of each room's door, left and right, by their cyan."""
    W, H, pixels = s.grab(*pane)
    points = []
    for yy in range(0, H, 2):
        for xx in range(0, W, 2):
            i = (yy * W + xx) * 4
            if door_look(pixels[i + 2], pixels[i + 1], pixels[i]) == "cyan":
                points.append((xx, i))
    points.sort()
    t.check(len(points) > 80, "the perspective draws no doors (%d cyan points)" % len(points))
    gap, at = max((points[k + 1][0] - points[k][0], k) for k in range(len(points) - 1))
    doors = [[i for _, i in points[:at + 1]], [i for _, i in points[at + 1:]]]
    t.check(gap > 20 and all(len(d) > 30 for d in doors), "the perspective draws no two doors "
            "apart (%s points, %d between them)" % ([len(d) for d in doors], gap))
    return doors


def doors_look(s, pane, doors):
    """Each door's look, as most of its points show it (None when none has a half)."""
    _, _, now = s.grab(*pane)
    looks = []
    for points in doors:
        seen = {}
        for i in points:
            k = door_look(now[i + 2], now[i + 1], now[i])
            seen[k] = seen.get(k, 0) + 1
        k, n = max(seen.items(), key=lambda kv: kv[1])
        looks.append(k if n > len(points) / 2 else None)
    return looks


def interior_bulk(s, by_navi=False):
    """ツール > 内装一括変更 (or the navigation's entry) on the house: the palette of interior
    styles; モダン dropped on the right room's floor with 部屋ごと dresses that room's door alone,
    ナチュラル dropped on the left room's door that door alone; 家全体 chosen and モダン clicked
    dresses both doors; 編集 > 元に戻す takes that back (the left door wood again); the house
    saved and opened again shows what was saved."""
    def styles_palette(proc, app, win):
        navi.open_panel(s, win)
        c.idle(s, app)
        if by_navi:
            ne.choose(s, app, win, "内装", BULK)
        else:
            s.menu(win, "ツール", BULK)
        room_only = c.on_top_named(s, win, "radio button", "部屋ごと")
        c.palette_cell(s, win, "モダン")
        c.idle(s, app)
        t.check(t.checked(room_only), "部屋ごと is not the option chosen when the palette opens")
        # The perspective: the view area's right pane (or its only one).
        return proc, app, win, room_only, c.view_panes(s, win)[-1]

    proc, app, win, room_only, pane = styles_palette(*open_house(s))
    doors = doors_seen(s, pane)
    t.check(doors_look(s, pane, doors) == ["cyan", "cyan"], "the doors as opened show %s"
            % doors_look(s, pane, doors))

    def judged(what, expected):
        c.idle(s, app)
        got = doors_look(s, pane, doors)
        print("after %s the doors (left, right) show %s" % (what, got))
        t.check(got == expected, "after %s the doors (left, right) show %s, not %s" %
                (what, got, expected))
    s.drag(c.palette_cell(s, win, "モダン"), *room_floors(s, pane)[1])
    judged("モダン dropped on the right room's floor with 部屋ごと", ["cyan", "dark"])
    # A drop on the door itself takes the room the door is in.
    W = pane[2]
    left = sorted(doors[0])[len(doors[0]) // 2] // 4
    s.drag(c.palette_cell(s, win, "ナチュラル"), pane[0] + left % W, pane[1] + left // W)
    judged("ナチュラル dropped on the left room's door with 部屋ごと", ["wood", "dark"])
    s.click(c.on_top_named(s, win, "radio button", "家全体"))
    t.wait_until(lambda: not t.checked(room_only), "家全体 to be the option chosen", timeout=10)
    c.idle(s, app)
    s.click(c.palette_cell(s, win, "モダン"))
    judged("家全体 chosen and モダン clicked", ["dark", "dark"])
    s.menu(win, "編集", "元に戻す")
    judged("編集 > 元に戻す", ["wood", "dark"])
    # Saved, the program ended and the house opened again: the palette's view of it shows the
    # doors as they were saved.
    opened = menus.saved_and_opened(s, proc, app, win, s.sample(HOUSE))
    proc, app, win, room_only, again = styles_palette(*opened)
    t.check(again == pane, "the house opened again is drawn in a perspective of %s, not %s as "
            "before" % (again, pane))
    judged("the house was saved and opened again", ["wood", "dark"])
    t.check(proc.poll() is None, "the program ended during the interior change")


# ---- ツール > 斜線チェック: the site's setback lines shown while the check is on -------------------
# The floor plan keeps the setback lines it worked out for the site in the house (a slanted
# plane over it, pink); the check builds them into the model for display and takes them out
# when it ends.
SETBACK = "斜線チェック"
SETBACK_HUE = 0.918


def setback_points(s, pane):
    """The points (every third) of a pane where the setback lines' pink is drawn."""
    W, H, pixels = s.grab(*pane)
    n = 0
    for yy in range(0, H, 3):
        for xx in range(0, W, 3):
            i = (yy * W + xx) * 4
            h, sat, v = colorsys.rgb_to_hsv(pixels[i + 2] / 255, pixels[i + 1] / 255,
                                            pixels[i] / 255)
            if sat > 0.4 and v > 0.25 and min(abs(h - SETBACK_HUE), 1 - abs(h - SETBACK_HUE)) < 0.04:
                n += 1
    return n


def setback_check(s, by_navi=False):
    """ツール > 斜線チェック (or the navigation's entry) on the house: no word that the zoning is
    missing; the perspective draws the setback lines over the house; once another navigation
    entry (内装 > 壁紙) ends the check, no pane draws them."""
    proc, app, win = open_house(s)
    navi.open_panel(s, win)
    c.idle(s, app)
    before = [setback_points(s, p) for p in c.view_panes(s, win)]
    t.check(max(before) < 20, "the house as opened draws the setback lines' pink (%s points)"
            % before)
    if by_navi:
        ne.choose(s, app, win, "チェック", SETBACK)
    else:
        s.menu(win, "ツール", SETBACK)
    c.idle(s, app)
    said = [c.box_text(s, w) for w in c.boxes(s, app)]
    panes = c.view_panes(s, win)
    shown = [setback_points(s, p) for p in panes]
    print("斜線チェック draws the setback lines in %s points of the panes %s" % (shown, panes))
    t.check(shown[-1] > 300, "斜線チェック draws the setback lines in %s points of the panes "
            "(the perspective last)%s" % (shown, "; it says %s" % said if said else ""))
    t.check(not said, "斜線チェック on a house with the site's setback lines says %s" % said)
    ne.choose(s, app, win, "内装", "壁紙")
    c.idle(s, app)
    after = [setback_points(s, p) for p in c.view_panes(s, win)]
    print("after 内装 > 壁紙 the panes draw the setback lines in %s points" % after)
    t.check(max(after) < 20, "after 内装 > 壁紙 ended the check the panes still draw the setback "
            "lines (%s points)" % after)
    t.check(proc.poll() is None, "the program ended during the setback check")


def outline_extent(s, pane):
    """Where the plan draws the selected shape's outline (its light blue), as (left, top, right,
    bottom) on the screen; None when it draws none."""
    W, H, data = s.grab(*pane)
    xs, ys = [], []
    for y in range(H):
        for x in range(W):
            i = (y * W + x) * 4
            if data[i] > 200 and data[i + 1] > 180 and data[i + 2] < 60:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return pane[0] + min(xs), pane[1] + min(ys), pane[0] + max(xs), pane[1] + max(ys)


def shape_in_placed_room(s):
    """The house's left room (its part placed 2 m left of the house's origin) entered by
    ツール > このパーツ階層へ移る from the house, and a box of the modelling bar dragged out on its
    floor in the plan: the box is drawn over the drag (within the grid's snap), not moved by the
    room's place."""
    proc, app, win = open_house(s)
    plan = c.view_panes(s, win)[0]
    room = c.at(plan, 0.25, 0.55)
    s.key("Escape")
    for level in ("家", "洋室1"):
        menus.clicked_until_named(s, win, room, level, "the part " + level)
        s.menu(win, "ツール", "このパーツ階層へ移る")
        c.idle(s, app)
        t.wait_until(lambda: level in menus.level_text(s, win), "the level %s entered" % level)
    p0, p1 = c.at(plan, 0.15, 0.5), c.at(plan, 0.35, 0.62)
    c.shape(s, win, "直方体", p0, p1)
    c.idle(s, app)
    drawn = c.at_rest(s, lambda: outline_extent(s, plan), "the box's outline on the plan")
    drag = (min(p0[0], p1[0]), min(p0[1], p1[1]), max(p0[0], p1[0]), max(p0[1], p1[1]))
    print("the box dragged over %s in %s is drawn over %s" % (drag, menus.level_text(s, win),
                                                              drawn))
    t.check(all(abs(a - b) <= 15 for a, b in zip(drag, drawn)),
            "a box dragged over %s in the left room's level is drawn over %s" % (drag, drawn))


def blue_wall_on_plan(s, pane):
    """A point in the middle of the blue wall as the plan draws it from above."""
    W, H, pixels = s.grab(*pane)
    points = [(xx, yy) for yy in range(H) for xx in range(W)
              if wall_of(*(pixels[(yy * W + xx) * 4 + k] for k in (2, 1, 0))) == "blue"]
    t.check(len(points) > 20, "the plan draws too little of the blue wall (%d points)" % len(points))
    xs, ys = sorted(x for x, _ in points), sorted(y for _, y in points)
    return pane[0] + xs[len(xs) // 2], pane[1] + ys[len(ys) // 2]


def floor_mode_eye(s):
    """視点 > 2点指示視点設定 with the house put on the level list (ツール > 選択パーツを階層リストに追加),
    設定 > 環境設定's floor switching mode on and the house's floor tab chosen: a first click on the room's floor (a slab that is no element of the floor plan)
    puts the eye at the eye height over zero; a first click on the blue wall, which stands over
    that slab down to its underside, puts it the eye height over that underside, the wall's
    depth below the slab's top (the sample's 100 mm), as 視点数値設定 shows the camera."""
    proc, app, win = open_house(s)
    plan = c.view_panes(s, win)[0]
    room = c.at(plan, 0.25, 0.55)
    s.key("Escape")
    menus.clicked_until_named(s, win, room, "家", "the house")
    s.menu(win, "ツール", "選択パーツを階層リストに追加")
    c.idle(s, app)
    dlg = menus.open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    box = s.wait_find(dlg, "check box", "フロア切替モード", exact=False)
    if not t.checked(box):
        s.click(box)
        t.wait_until(lambda: t.checked(box), "the floor switching mode's box to tick")
    menus.close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    tabs = menus.floor_tabs(s, win)
    print("the floor tabs in the floor switching mode:", tabs)
    house = next((n for n in tabs if "家" in n), None)
    t.check(house is not None, "no floor tab of the house among %s" % tabs)
    s.click(c.on_top_named(s, win, "page tab", house))
    c.idle(s, app)
    s.key("Escape")
    c.idle(s, app)
    heights = {}
    for name, stand in (("floor", room), ("wall", blue_wall_on_plan(s, plan))):
        dlg = menus.open_dialog(s, app, win, ("視点", "2点指示視点設定"), "２点指示視点設定")
        menus.close_dialog(s, app, dlg, "OK")
        s.click_at(*stand)
        c.settle(s, quiet=0.4)
        s.click_at(stand[0], stand[1] - 120)
        c.idle(s, app)
        heights[name] = c.camera_numbers(s, app, win)["eye"][2]
        print("standing on the %s at %s the eye is at Ｚ %g" % (name, stand, heights[name]))
    t.check(1000 <= heights["floor"] <= 2500 and abs(heights["floor"] - heights["wall"] - 100) <= 5,
            "2点指示視点設定 on the blue wall puts the eye at Ｚ %g, on the room's floor at %g: not "
            "the eye height over the wall's underside, 100 below the floor" %
            (heights["wall"], heights["floor"]))


SCENARIOS = {k: single_face(k) for k in SINGLE_FACE}
SCENARIOS.update({k: drop_range(k) for k in RANGES})
SCENARIOS["plan_return"] = plan_return
SCENARIOS["interior_diagnosis"] = interior_diagnosis
SCENARIOS["interior_diagnosis_by_navi"] = lambda s: interior_diagnosis(s, by_navi=True)
SCENARIOS["interior_bulk"] = interior_bulk
SCENARIOS["interior_bulk_by_navi"] = lambda s: interior_bulk(s, by_navi=True)
SCENARIOS["setback_check"] = setback_check
SCENARIOS["setback_check_by_navi"] = lambda s: setback_check(s, by_navi=True)
SCENARIOS["shape_in_placed_room"] = shape_in_placed_room
SCENARIOS["floor_mode_eye"] = floor_mode_eye

if __name__ == "__main__":
    t.run(SCENARIOS)
