"""The house the floor-plan editor handed over (the shipped samples/sample_house.k3d) with the
floor-plan editor running beside the 3D window: its stand-in (standins/floorplan) installed as its
package installs it (its entry of the wizard table, its program and the exterior styles it
builds in the program folder's Changer/外装), started with the 3D window as the suite's menu
program starts them, the 3D window in its coop mode. The stand-in notes every command the 3D
window sends it and answers from its tables; each scenario judges what reached it and what the
3D window made of the answer.

- 外装 > 外装一括変更 (the navigation's palette of exterior styles): a style dropped on the
  perspective reaches the floor-plan editor as command 133 naming the style's file, and the
  exterior shapes it answers (134) dress the house's outer walls: a parapet of the style's
  colour stands on each back wall, above the wall as the perspective shows it. A second style
  clicked in the palette replaces the first one's shapes; 編集 > 元に戻す brings the first
  style's back; and the way back to the floor plan (ファイル > 間取り編集に戻る, はい) hands the
  floor-plan editor the exterior style in force, the first one's file.
- ツール > インテリア診断 (and the navigation's entry): the room clicked and the person chosen reach the floor-plan editor
  (command 129 after the changed parts, 115), and the result window shows its answer for that
  room and person: the text read by a screen reader, the picture as it was sent.
- ファイル > 間取り編集に戻る, はい: the changed parts and then the house go to the floor-plan
  editor, the house marked changed or not as it is, with the 3D window's place for the editor to
  take over; once the editor took it the 3D window gives way.
- ファイル > 上書き保存: the floor plan the editor gives for the save is the one the file keeps.
- ファイル > 上書き保存 in centimetres with a sofa moved 300 m out of the house: the save takes
  the stray part away, so the whole model framed again draws the house as before it.
- ファイル > エクスポート > 面積・パーツ集計出力: the model's parts go to the floor-plan editor,
  whose tally it is; nothing says it failed.
- ファイル > 新規作成 after the house (saved without this version's mark, so warned about as an
  older version's on the way back): the house read into the new model goes back to the floor
  plan without the warning, and without the question the user chose not to see again."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import colorsys  # noqa: E402
import json  # noqa: E402
import os  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402

import common as c  # noqa: E402
import floorplan_house as fh  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import navi_each as ne  # noqa: E402
import steps_more as m  # noqa: E402
import tlaccept as t  # noqa: E402

STANDIN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "standins", "floorplan")
# The floor-plan ids the floor plan gave the sample house's parts: its rooms side by side and
# their back walls, the outer walls of the plan.
LEFT_ROOM, RIGHT_ROOM = 100, 101
BACK_WALLS = (1000, 1001)
# The exterior styles the package installs: the file stem in the palette's folder, the colour
# its style file gives (saturated, of hues none of the house's walls has) and the height of its
# parapets (the first style's stand higher, so that they would show over the second's).
STYLES = {"オレンジ": ("01オレンジ", (1.0, 0.55, 0.0), 0.4),
          "ミント": ("02ミント", (0.05, 0.85, 0.62), 0.15)}
STYLE_TAB = "標準"
# The floor plan the editor holds when the house is saved (the sample keeps another).
SAVED_PLAN = "floor-plan data as the editor saved it"


# The diagnosis's answers, by room and person: the text and the picture (four quarters of
# colours, in an order of their own for each answer) the floor-plan editor gives.
QUARTERS = {
    (LEFT_ROOM, "花子"): ("洋室1は花子さんの好みに近いナチュラルな内装です。",
                        ((230, 30, 30), (30, 200, 40), (30, 60, 230), (240, 220, 20))),
    (RIGHT_ROOM, "太郎"): ("洋室2は太郎さんの好みのモダンとは異なる内装です。",
                         ((240, 220, 20), (30, 60, 230), (230, 30, 30), (30, 200, 40))),
}
OTHER = ("この部屋とこの方の組み合わせは診断表にありません。",
         ((128, 0, 128), (128, 0, 128), (128, 0, 128), (128, 0, 128)))
PICTURE_W, PICTURE_H = 96, 64


def quarter_picture(colours):
    def pixel(x, y):
        return colours[(1 if x >= PICTURE_W // 2 else 0) + (2 if y >= PICTURE_H // 2 else 0)]
    return m.bmp(PICTURE_W, PICTURE_H, pixel)


def install_package(s):
    """The floor-plan editor as its installer leaves it: the program and its tables in its own
    folder, its entry of the wizard table, and the exterior styles it builds in the program
    folder (a picture and a style file each, and the folder's table of which is which). Gives
    the stand-in's configuration's path and the log it notes the commands in."""
    folder = os.path.join(s.home, "floorplan")
    os.makedirs(folder, exist_ok=True)
    program = os.path.join(folder, "floorplan")
    shutil.copyfile(STANDIN, program)
    os.chmod(program, 0o755)
    fh.install_floor_plan_program(s)
    styles = os.path.join(s.data_dir, "Changer", "外装", STYLE_TAB)
    os.makedirs(styles, exist_ok=True)
    table = ["/ picture, style"]
    for name, (stem, (r, g, b), parapet) in STYLES.items():
        colour = (int(r * 255), int(g * 255), int(b * 255))
        with open(os.path.join(styles, stem + ".bmp"), "wb") as f:
            f.write(m.bmp(102, 64, lambda x, y: colour))
        with open(os.path.join(styles, stem + ".ini"), "wb") as f:
            f.write(("[Exterior]\r\nName=%s\r\nColor=%g,%g,%g\r\nParapet=%g\r\n" %
                     (name, r, g, b, parapet)).encode("cp932"))
        table.append("%s.bmp %s.ini" % (stem, stem))
    with open(os.path.join(styles, "stylewith.zrm"), "wb") as f:
        f.write(("\r\n".join(table) + "\r\n").encode("cp932"))
    answers = []
    for (room, person), (text, colours) in list(QUARTERS.items()) + [((None, None), OTHER)]:
        picture = os.path.join(folder, "answer-%s-%s.bmp" % (room, person))
        with open(picture, "wb") as f:
            f.write(quarter_picture(colours))
        answers.append({"room": room, "person": person, "text": text, "picture": picture})
    log = os.path.join(s.root, "floorplan-received.log")
    # The outer walls as the floor plan drew them, in each wall's own frame (metres): the outer
    # face behind the wall and a parapet over its top.
    walls = {str(w): [[-2.06, 0.06, 0.0, 4.12, 0.03, 2.5], [-2.06, -0.06, 2.5, 4.12, 0.15, 0.35]]
             for w in BACK_WALLS}
    config = os.path.join(folder, "floorplan.json")
    with open(config, "w", encoding="utf-8") as f:
        json.dump({"log": log, "window": [1, 0, 0, t.SCREEN_W, t.SCREEN_H - 24],
                   "saved_plan": SAVED_PLAN,
                   "diagnosis": answers, "outer_walls": walls}, f, ensure_ascii=False)
    return program, config, log


def style_file(s, name):
    return os.path.join(s.data_dir, "Changer", "外装", STYLE_TAB, STYLES[name][0] + ".ini")


def received(log):
    try:
        with open(log, encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]
    except OSError:
        return []


def older_house(s):
    """The sample house as a version older than this one saved it (without this version's marks),
    written by the suite's sample maker into this scenario's own folder."""
    path = os.path.join(s.root, "older", "older_house.k3d")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    done = subprocess.run([os.path.join(s.bin_dir, "make_sample_room"), "--house", "--older", path],
                          env=s.env, capture_output=True, text=True)
    t.check(done.returncode == 0, "the older version's house was not written: " + done.stderr)
    return path


def start_with_floor_plan(s, house=None):
    """The suite started as its menu program starts it: the floor-plan editor, and the 3D window
    in its coop mode, which shows once the menu program hands it a new model; then the house
    (the shipped sample unless another is given) opened by ファイル > 開く."""
    house = house or s.sample(fh.HOUSE)
    stem = os.path.splitext(os.path.basename(house))[0]
    program, config, log = install_package(s)
    out = open(os.path.join(s.artifacts, "floorplan.log"), "wb")
    peer = subprocess.Popen([program, config], cwd=s.home, env=s.env, stdout=out, stderr=out,
                            stdin=subprocess.DEVNULL, start_new_session=True)
    s.children.append(peer)
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, "/coop")
    t.check(peer.poll() is None, "the floor-plan editor ended as the 3D window started")
    s.menu(win, "ファイル", "開く")
    fh.f.choose_file(s, fh.f.file_dialog(s, app), house, ("開く", "OK"))
    t.wait_until(lambda: stem in (win.name or ""), "the title to name the opened house")
    c.idle(s, app)
    handed = [r for r in received(log) if r["command"] == 104]
    t.check(handed, "the house opened was not handed to the floor-plan editor (it received %s)"
            % [r["command"] for r in received(log)])
    return proc, app, win, peer, log


def answered(s, app, log, seen, command, after):
    """Waits until the floor-plan editor received `command` after the first `seen` commands and
    the 3D window took its answer (it finishes each answer with 1001 to the editor), then until
    the 3D window is at rest; fails at rest when no such exchange came."""
    def done():
        order = [r["command"] for r in received(log)[seen:]]
        return command in order and 1001 in order[order.index(command):]
    c.judged_at_rest(s, app, done, "after %s the floor-plan editor received no %d that the 3D "
                     "window then took the answer of" % (after, command))
    c.idle(s, app)


# ---- 外装一括変更 ------------------------------------------------------------------------------
def hue_apart(h, k):
    return min(abs(h - k), 1 - abs(h - k))


def style_points(s, pane, name):
    """The points (every second) of a pane drawn in the style's colour."""
    r, g, b = STYLES[name][1]
    hue = colorsys.rgb_to_hsv(r, g, b)[0]
    W, H, pixels = s.grab(*pane)
    found = []
    for yy in range(0, H, 2):
        for xx in range(0, W, 2):
            i = (yy * W + xx) * 4
            h, sat, v = colorsys.rgb_to_hsv(pixels[i + 2] / 255, pixels[i + 1] / 255,
                                            pixels[i] / 255)
            if sat > 0.5 and v > 0.25 and hue_apart(h, hue) < 0.03:
                found.append((xx, yy))
    return found


def walls_top(s, pane):
    """The highest row of the pane where the back walls (red, green, yellow) are drawn."""
    W, H, pixels = s.grab(*pane)
    rows = [yy for yy in range(0, H, 2) for xx in range(0, W, 2)
            if fh.wall_of(pixels[(yy * W + xx) * 4 + 2], pixels[(yy * W + xx) * 4 + 1],
                          pixels[(yy * W + xx) * 4]) in ("red", "green", "yellow")]
    t.check(len(rows) > 100, "the perspective draws too little of the back walls (%d points)"
            % len(rows))
    return min(rows)


def exterior_bulk(s):
    """外装 > 外装一括変更 on the house with the floor-plan editor running: オレンジ dropped on
    the perspective reaches the editor as 133 with that style's file; its answer puts the
    orange parapets on the back walls (the perspective draws orange just over the walls,
    which it did not before); ミント clicked in the palette: 133 with ミント's file, the parapets
    mint and no orange left; 元に戻す: orange again and no mint; 間取り編集に戻る, はい: the
    floor plan gets the changed parts and then 118 with オレンジ's file as the exterior style."""
    proc, app, win, peer, log = start_with_floor_plan(s)
    navi.open_panel(s, win)
    c.idle(s, app)
    ne.choose(s, app, win, "外装", "外装一括変更")
    c.idle(s, app)
    # The entry shows the house from outside, in the perspective alone.
    perspective = c.view_panes(s, win)[-1]
    top = walls_top(s, perspective)
    before = {n: style_points(s, perspective, n) for n in STYLES}
    t.check(all(len(p) < 10 for p in before.values()), "the perspective draws the styles' "
            "colours before a style was chosen: %s" % {n: len(p) for n, p in before.items()})

    def judged(what, shown, gone, style, seen):
        answered(s, app, log, seen, 133, what)
        got = [r for r in received(log) if r["command"] == 133]
        t.check(got, "after %s the floor-plan editor received no 133" % what)
        named = [i.get("value") for i in got[-1]["items"] if i.get("kind") == "string"]
        t.check(named == [style_file(s, style)], "after %s the floor-plan editor was handed %s, "
                "not the style file %s" % (what, named, style_file(s, style)))
        now = style_points(s, perspective, shown)
        above = [p for p in now if p[1] < top]
        left = style_points(s, perspective, gone) if gone else []
        print("after %s the perspective draws %d %s points (%d over the walls' top at %d), %d %s"
              % (what, len(now), shown, len(above), top, len(left), gone))
        t.check(len(above) > 40, "after %s the perspective draws %d points of %s over the back "
                "walls (at row %d): the exterior shapes the floor plan answered are not on the "
                "walls" % (what, len(above), shown, top))
        t.check(len(left) < 10, "after %s the perspective still draws %d points of %s: the "
                "former exterior shapes stay" % (what, len(left), gone))
        return len(got)

    # A style dropped on the perspective.
    seen = len(received(log))
    s.drag(c.palette_cell(s, win, "オレンジ"), perspective[0] + perspective[2] // 2,
           perspective[1] + perspective[3] // 2)
    first = judged("オレンジ dropped on the perspective", "オレンジ", None, "オレンジ", seen)
    # A style clicked in the palette.
    seen = len(received(log))
    s.click(c.palette_cell(s, win, "ミント"))
    second = judged("ミント clicked in the palette", "ミント", "オレンジ", "ミント", seen)
    t.check(second == first + 1, "ミント clicked sent %d 133s" % (second - first))
    seen = len(received(log))
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    t.check(not [r for r in received(log)[seen:] if r["command"] == 133],
            "元に戻す asked the floor-plan editor for the exterior again")
    now = style_points(s, perspective, "オレンジ")
    left = style_points(s, perspective, "ミント")
    print("after 元に戻す the perspective draws %d orange and %d mint points" % (len(now), len(left)))
    t.check(len([p for p in now if p[1] < top]) > 40 and len(left) < 10,
            "after 元に戻す the perspective draws %d orange and %d mint points: not the first "
            "style's parapets" % (len(now), len(left)))
    # Back to the floor plan: the floor-plan editor is told the exterior style in force.
    seen = len(received(log))
    s.menu(win, "ファイル", "間取り編集に戻る")
    c.answer_box(s, "はい", app)
    got = t.wait_until(lambda: [r for r in received(log)[seen:] if r["command"] == 118],
                       "the floor-plan editor to be handed the house back (118)")
    order = [r["command"] for r in received(log)[seen:]]
    strings = [i.get("value") for i in got[0]["items"] if i.get("kind") == "string"]
    print("間取り編集に戻る sent %s; 118 carries the texts %s" % (order, strings))
    t.check(order[:2] == [115, 118], "間取り編集に戻る sent %s, not the changed parts (115) and "
            "then the house (118)" % order)
    t.check(strings[:1] == [style_file(s, "オレンジ")], "the house handed back names the exterior "
            "style %s, not オレンジ's file %s, the one in force after 元に戻す" %
            (strings[:1], style_file(s, "オレンジ")))
    t.check(peer.poll() is None, "the floor-plan editor ended")


# ---- インテリア診断 ------------------------------------------------------------------------------
def shown_picture(s, result):
    """Where the result window draws each colour of the answers' pictures: by colour, the
    bounding box (x0, y0, x1, y1) of its points, in the window."""
    x, y, w, h = t.extents(result)
    W, H, pixels = s.grab(x, y, w, h)
    colours = {q for _, (_, qs) in list(QUARTERS.items()) + [(None, OTHER)] for q in qs}
    boxes = {}
    for yy in range(0, H):
        for xx in range(0, W):
            i = (yy * W + xx) * 4
            px = (pixels[i + 2], pixels[i + 1], pixels[i])
            for col in colours:
                if all(abs(a - b) <= 12 for a, b in zip(px, col)):
                    x0, y0, x1, y1 = boxes.get(col, (xx, yy, xx, yy))
                    boxes[col] = (min(x0, xx), min(y0, yy), max(x1, xx), max(y1, yy))
    return boxes


def judge_picture(s, result, colours, what):
    """The picture sent, as the result window draws it: its four quarters in their places, each
    of the same size, the whole of the picture's proportions."""
    boxes = shown_picture(s, result)
    print("%s: the result window draws the colours at %s" % (what, boxes))
    missing = [col for col in colours if col not in boxes]
    t.check(not missing, "%s: the result window's picture lacks the colours %s of the picture "
            "the floor-plan editor sent" % (what, missing))
    tl, tr, bl, br = (boxes[col] for col in colours)
    width, height = tr[2] - tl[0] + 1, bl[3] - tl[1] + 1
    placed = (tl[2] < tr[0] and tl[3] < bl[1] and abs(tr[1] - tl[1]) <= 2 and
              abs(bl[0] - tl[0]) <= 2 and abs(br[0] - tr[0]) <= 2 and abs(br[1] - bl[1]) <= 2)
    t.check(placed, "%s: the picture's quarters are not drawn where the picture sent has them "
            "(%s)" % (what, [tl, tr, bl, br]))
    ratio = width / height
    t.check(width >= 64 and abs(ratio - PICTURE_W / PICTURE_H) < 0.08,
            "%s: the picture is drawn %d x %d, not in the proportions %d x %d of the one sent" %
            (what, width, height, PICTURE_W, PICTURE_H))


def answer_read(s, app, after, room, person, log, seen):
    """The result window after `after`: once the floor-plan editor has answered, its text as a
    screen reader reads it and its picture are the editor's answer for the room and person; the
    editor received the changed parts (115) and then the check (129) naming that room and
    person. Then 閉じる."""
    result = t.wait_until(lambda: fh.diagnosis_window(s, app, "閉じる"),
                          "the diagnosis's result window after %s" % after)
    text, colours = QUARTERS[(room, person)]

    answered(s, app, log, seen, 129, after)
    areas = [c.text_of(a) for a in s.find_all(result, "text")]
    got = received(log)[seen:]
    order = [r["command"] for r in got]
    print("after %s the floor-plan editor received %s; the result window reads %s" %
          (after, order, areas))
    t.check(115 in order and 129 in order and order.index(115) < order.index(129),
            "after %s the floor-plan editor received %s, not the changed parts (115) and then "
            "the check (129)" % (after, order))
    check = next(i for r in got if r["command"] == 129 for i in r["items"]
                 if i.get("kind") == "interior_check")
    t.check((check["room"], check["person"]) == (room, person), "after %s the check names the "
            "room %s and the person %r, not the room %s clicked and %r chosen" %
            (after, check["room"], check["person"], room, person))
    t.check(areas == [text], "after %s the result window reads %s, not the floor-plan editor's "
            "answer %r" % (after, areas, text))
    judge_picture(s, result, colours, after)
    s.click(s.wait_find(result, "push button", "閉じる", exact=False))
    t.wait_until(lambda: not fh.diagnosis_windows(s, app), "the result window to close")
    c.idle(s, app)


def interior_diagnosis_answer(s, by_navi=False):
    """ツール > インテリア診断 with the floor-plan editor running: the left room's floor clicked,
    花子 (ナチュラル) registered by １人追加: the result window shows the editor's answer for the
    left room and 花子; 太郎 (モダン) registered on the right room; the right room clicked and 太郎
    chosen with 次へ: the answer for the right room and 太郎; the left room clicked and 花子
    chosen: the left room's and 花子's answer again. By the navigation: ナビ > チェック >
    インテリア診断 instead of the menu."""
    import panel_controls as pc
    proc, app, win, peer, log = start_with_floor_plan(s)
    if by_navi:
        fh.diagnosis_by_navi(s, app, win)
    else:
        s.menu(win, "ツール", fh.DIAGNOSIS)
    guide = s.wait_window(fh.DIAGNOSIS, roles=("dialog",), app=app)
    s.click(s.wait_find(guide, "push button", "OK", exact=False))
    t.wait_until(lambda: not fh.diagnosis_windows(s, app), "the guide to close on OK")
    c.idle(s, app)
    pane = c.view_panes(s, win)[0]
    left, right = fh.room_floors(s, pane)

    def chooser_at(at, room):
        got = fh.after_click(s, app, at)
        t.check(got is not None and not isinstance(got, str),
                "a click on the %s room's floor brings %s, not the family chooser" %
                (room, repr(got) if got else "nothing"))
        return got

    chooser = chooser_at(left, "left")
    seen = len(received(log))
    s.click(s.wait_find(chooser, "push button", "１人追加", exact=False))
    pc.member_registered(s, app, "花子", "ナチュラル")
    answer_read(s, app, "花子 added on the left room", LEFT_ROOM, "花子", log, seen)
    # 太郎 registered on the right room: whom the chooser then goes on with is the family
    # wizard's business; the diagnosis that follows is closed unjudged.
    chooser = chooser_at(right, "right")
    seen = len(received(log))
    s.click(s.wait_find(chooser, "push button", "１人追加", exact=False))
    pc.member_registered(s, app, "太郎", "モダン")
    result = t.wait_until(lambda: fh.diagnosis_window(s, app, "閉じる"),
                          "the diagnosis's result window after 太郎 was added")
    answered(s, app, log, seen, 129, "太郎 added on the right room")
    s.click(s.wait_find(result, "push button", "閉じる", exact=False))
    t.wait_until(lambda: not fh.diagnosis_windows(s, app), "the result window to close")
    c.idle(s, app)
    for at, room, side, person, entry in ((right, RIGHT_ROOM, "right", "太郎", "太郎さん (モダン)"),
                                          (left, LEFT_ROOM, "left", "花子", "花子さん (ナチュラル)")):
        chooser = chooser_at(at, side)
        names = [e[0] for e in fh.chooser_entries(s, chooser)]
        t.check(entry in names, "the %s room's chooser lists %s, not %s" % (side, names, entry))
        s.click(s.find_all(s.find(chooser, "list"), "list item")[names.index(entry)])
        c.idle(s, app)
        seen = len(received(log))
        s.click(s.wait_find(chooser, "push button", "次へ", exact=False))
        answer_read(s, app, "%s chosen on the %s room" % (person, side), room, person, log, seen)
    t.check(proc.poll() is None and peer.poll() is None, "a program ended during the diagnosis")


# ---- 間取り編集に戻る, はい: the house goes back to the floor plan ------------------------------
def plan_return_yes(s, modified=False):
    """ファイル > 間取り編集に戻る on the house with the floor-plan editor running, はい: the editor
    receives the changed parts (115) and then the house (118), marked unchanged (0) when the
    house is as opened and changed (1) after 内装一括変更's モダン was laid on every door, with the
    3D window's place to take over (made active, 1); once the editor has taken it (its 1001), the
    3D window gives way to the floor plan: it is no longer shown."""
    proc, app, win, peer, log = start_with_floor_plan(s)
    if modified:
        navi.open_panel(s, win)
        c.idle(s, app)
        s.menu(win, "ツール", "内装一括変更")
        s.click(c.on_top_named(s, win, "radio button", "家全体"))
        c.idle(s, app)
        s.click(c.palette_cell(s, win, "モダン"))
        c.idle(s, app)
    seen = len(received(log))
    s.menu(win, "ファイル", "間取り編集に戻る")
    c.answer_box(s, "はい", app)
    c.judged_at_rest(s, app, lambda: 118 in [r["command"] for r in received(log)[seen:]],
                     "after 間取り編集に戻る and はい the floor-plan editor received no 118")
    got = received(log)[seen:]
    order = [r["command"] for r in got]
    back = next(r for r in got if r["command"] == 118)
    place = next((i["value"] for i in back["items"] if i.get("kind") == "window"), None)
    print("間取り編集に戻る sent %s; 118's parameter %s, the window's place %s" %
          (order, back["param"], place))
    t.check(order[:2] == [115, 118], "間取り編集に戻る sent %s, not the changed parts (115) and "
            "then the house (118)" % order)
    t.check(back["param"] == (1 if modified else 0), "the house handed back is marked %s, not %s "
            "(%s)" % (back["param"], 1 if modified else 0,
                      "changed by 内装一括変更" if modified else "as opened"))
    t.check(place is not None and place[5] == 1 and place[3] > 0 and place[4] > 0,
            "the house handed back carries the window's place %s, not one for the floor plan to "
            "take over and make active" % place)
    c.judged_at_rest(s, app, lambda: not t.showing(win), "the 3D window is still shown once the "
                     "floor plan took the house")
    t.check(proc.poll() is None and peer.poll() is None, "a program ended on the way back")


# ---- 新規作成 after a house of an older version: its note goes with it -------------------------
OLDER_NOTE = "以前のバージョンで作成したデータ"
PLAN_SCREEN = "間取り画面"


def plan_question(s, app, win):
    """ファイル > 間取り編集に戻る and the question it asks: the box and its labels' texts."""
    s.menu(win, "ファイル", "間取り編集に戻る")
    # The question names the floor plan's screen, to be edited again or gone back to.
    box = c.at_rest(s, lambda: next((w for w in s.windows(app) if w.getRoleName() in c.BOX_ROLES
                                     and any(PLAN_SCREEN in (a.name or "")
                                             for a in s.find_all(w, "label"))), None),
                    "the question about the %s after 間取り編集に戻る" % PLAN_SCREEN)
    return box, " ".join(a.name or "" for a in s.find_all(box, "label"))


def not_asked_again(s):
    """The user's answer to an earlier 間取り編集に戻る: 次回からこのメッセージを表示しない ticked,
    as the program keeps it among the user's settings."""
    reg = os.path.join(s.root, "not-again.reg")
    with open(reg, "w") as out:
        out.write('REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vardello\\3D Tessalux\\'
                  'Environment]\n"ShowWizardDeleteDialog"=dword:00000000\n\n')
    done = subprocess.run([os.path.join(s.bin_dir, "tlregedit"), "import", reg], env=s.env,
                          capture_output=True, text=True)
    t.check(done.returncode == 0, "the user's answer was not written: " + done.stderr)


def new_model_with_house_parts(s, app, win):
    """ファイル > 新規作成, then the house read into the new model as parts (ファイル > パーツを
    読み込む > K3Dパーツを読み込む); a click on the plan's empty corner lets the parts read in go."""
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.idle(s, app)
    # Where the part browser opens: the user's documents (the home folder without them).
    for folder in (s.home, os.path.join(s.home, "Documents")):
        if os.path.isdir(folder):
            shutil.copyfile(s.sample(fh.HOUSE), os.path.join(folder, "house.k3d"))
    s.menu(win, "ファイル", "パーツを読み込む", "K3Dパーツを読み込む")
    dlg = s.wait_window("K3Dパーツを読み込む", roles=("dialog", "file chooser"), app=app)
    x, y, w, h = t.extents(c.on_top_named(s, dlg, None, "house"))
    s.click_at(x + 20, y - 30)
    opener = s.wait_find(dlg, "push button", "開く", exact=False)
    c.at_rest(s, lambda: t.enabled(opener), "開く to be offered once the file is chosen")
    s.click(opener)
    t.wait_until(lambda: not t.showing(dlg), "the file dialog to close", timeout=10)
    c.idle(s, app)
    # The house read in stays chosen; a click on the plan's empty corner lets it go.
    plan = c.view_panes(s, win)[0]
    s.click_at(*c.at(plan, 0.04, 0.96))
    c.idle(s, app)


def no_older_note_after_new(s):
    """A user who chose earlier not to be asked again before the way back to the floor plan. The
    house as the floor plan handed it over, saved without this version's mark, opened:
    間取り編集に戻る still warns that the colours of a house of an older version go back (いいえ).
    Then ファイル > 新規作成, and the house read into the new model as parts (K3Dパーツを読み込む):
    the new model is this version's, so 間取り編集に戻る asks nothing and the house goes to the
    floor plan (the changed parts, 115, and the house, 118, reach the editor)."""
    not_asked_again(s)
    proc, app, win, peer, log = start_with_floor_plan(s, older_house(s))
    box, text = plan_question(s, app, win)
    t.check(OLDER_NOTE in text, "the house saved without this version's mark is not warned about "
            "as one of an older version: %r" % text)
    s.click(s.wait_find(box, "push button", "いいえ", exact=False))
    t.wait_until(lambda: not t.showing(box), "the question to close on いいえ", timeout=10)
    c.idle(s, app)
    new_model_with_house_parts(s, app, win)
    seen = len(received(log))
    s.menu(win, "ファイル", "間取り編集に戻る")
    sent_house_back(s, app, proc, peer, log, seen, "間取り編集に戻る on the new model's house, "
                    "whose question the user chose not to see again,")


def sent_house_back(s, app, proc, peer, log, seen, what):
    """The changed parts (115) and then the house (118) reached the floor-plan editor after the
    first `seen` commands, and neither program ended."""
    c.judged_at_rest(s, app, lambda: 118 in [r["command"] for r in received(log)[seen:]],
                     "after %s the floor-plan editor received no 118" % what)
    order = [r["command"] for r in received(log)[seen:]]
    print("%s sent %s" % (what, order))
    t.check(order[:2] == [115, 118], "%s sent %s, not the changed parts (115) and then the house "
            "(118)" % (what, order))
    t.check(proc.poll() is None and peer.poll() is None, "a program ended on the way back")


def sample_not_asked_again(s):
    """A user who chose earlier not to be asked again before the way back to the floor plan opens
    the shipped sample house (a file of this version): 間取り編集に戻る asks nothing and the house
    goes to the floor plan (the changed parts, 115, and the house, 118, reach the editor)."""
    not_asked_again(s)
    proc, app, win, peer, log = start_with_floor_plan(s)
    seen = len(received(log))
    s.menu(win, "ファイル", "間取り編集に戻る")
    sent_house_back(s, app, proc, peer, log, seen, "間取り編集に戻る on the shipped sample house, "
                    "whose question the user chose not to see again,")

def question_clicked_after_import(s):
    """間取り編集に戻る on the opened house, answered いいえ; then ファイル > 新規作成 and the house
    read in as parts: 間取り編集に戻る asks again, its question stands above the main window, and
    はい clicked on it sends the house to the floor plan (115, then 118)."""
    proc, app, win, peer, log = start_with_floor_plan(s)
    box, _ = plan_question(s, app, win)
    s.click(s.wait_find(box, "push button", "いいえ", exact=False))
    t.wait_until(lambda: not t.showing(box), "the question to close on いいえ", timeout=10)
    c.idle(s, app)
    new_model_with_house_parts(s, app, win)
    seen = len(received(log))
    box, text = plan_question(s, app, win)
    print("the question after the import: %r" % text)
    # A click reaches the question only where it is on top of the screen.
    s.click(s.wait_find(box, "push button", "はい", exact=False))
    t.wait_until(lambda: not t.showing(box), "the question to close on はい", timeout=10)
    sent_house_back(s, app, proc, peer, log, seen, "はい on the question after the import")


# ---- 面積・パーツ集計出力: the tally is the floor plan's --------------------------------------------
def totals_by_floor_plan(s):
    """ファイル > エクスポート > 面積・パーツ集計出力 with the floor-plan editor running: the model's
    changed parts go to the editor (115), which makes the tally; no box says it failed, and the
    3D window takes work again (its menus open)."""
    proc, app, win, peer, log = start_with_floor_plan(s)
    seen = len(received(log))
    s.menu(win, "ファイル", "エクスポート", "面積・パーツ集計出力")
    c.judged_at_rest(s, app, lambda: 115 in [r["command"] for r in received(log)[seen:]],
                     "面積・パーツ集計出力 handed the floor-plan editor no changed parts (115)")
    c.idle(s, app)
    got = next(r for r in received(log)[seen:] if r["command"] == 115)
    record = [i for i in got["items"] if i.get("kind") == 5]
    print("面積・パーツ集計出力 sent %s with the items %s" %
          ([r["command"] for r in received(log)[seen:]], got["items"]))
    t.check(record and record[0].get("size", 0) > 4, "the changed parts handed over hold no "
            "parts record: %s" % got["items"])
    said = [c.box_text(s, w) for w in c.boxes(s, app)]
    t.check(not said, "面積・パーツ集計出力 with the floor-plan editor running says %s" % said)
    t.check(menus.entry_state(s, win, ("ファイル", "間取り編集に戻る"))[0],
            "after the tally the 3D window does not take work again")


# ---- 上書き保存: the house saved with the floor plan --------------------------------------------
def save_with_floor_plan(s):
    """ファイル > 上書き保存 on the house with the floor-plan editor running: the changed parts go
    to the editor (115), then its request for the floor plan (110) naming the file; the editor's
    plan (111) is saved with the house: the file written, opened again by ファイル > 開く, hands
    the editor that plan (104), no longer the one the sample kept."""
    proc, app, win, peer, log = start_with_floor_plan(s)
    path = s.sample(fh.HOUSE)
    first = next(r for r in received(log) if r["command"] == 104)
    kept = [i.get("bytes") for i in first["items"] if i.get("kind") == 3]
    t.check(kept and kept[0] != SAVED_PLAN.encode().hex(), "the sample keeps the plan the editor "
            "saves: nothing to judge")
    before = c.file_state(path)
    seen = len(received(log))
    s.menu(win, "ファイル", "上書き保存")
    c.judged_at_rest(s, app, lambda: c.file_state(path) != before, "上書き保存 with the floor-plan "
                     "editor running did not write the file")
    c.idle(s, app)
    order = [r["command"] for r in received(log)[seen:]]
    asked = next((r for r in received(log)[seen:] if r["command"] == 110), None)
    named = [i.get("value") for i in asked["items"] if i.get("kind") == "string"] if asked else []
    print("上書き保存 sent %s; 110 carries the texts %s" % (order, named))
    t.check(order[:2] == [115, 110], "上書き保存 sent %s, not the changed parts (115) and then the "
            "request for the floor plan (110)" % order)
    t.check(path in named, "the request for the floor plan names %s, not the file %s" %
            (named, path))
    seen = len(received(log))
    s.menu(win, "ファイル", "開く")
    fh.f.choose_file(s, fh.f.file_dialog(s, app), path, ("開く", "OK"))
    c.judged_at_rest(s, app, lambda: 104 in [r["command"] for r in received(log)[seen:]],
                     "the house opened again was not handed to the floor-plan editor")
    again = next(r for r in received(log)[seen:] if r["command"] == 104)
    plan = [i.get("bytes") for i in again["items"] if i.get("kind") == 3]
    print("the house opened again hands the plan %s" %
          [bytes.fromhex(p).decode("utf-8", "replace") for p in plan if p])
    t.check(plan == [SAVED_PLAN.encode().hex()], "the house saved and opened again hands the "
            "floor-plan editor the plan %s, not the one the editor saved (%r)" %
            ([bytes.fromhex(p).decode("utf-8", "replace") for p in plan if p], SAVED_PLAN))
    t.check(proc.poll() is None and peer.poll() is None, "a program ended during the save")


def stray_part_saved_in_centimetres(s):
    """設定 > 環境設定's display unit ｾﾝﾁﾒｰﾄﾙ chosen on the house with the floor-plan editor
    running; from the parts palette (brought by the navigation's パーツ配置 > 床に置く) a sofa
    dropped on the plan (the first drop's question answered いいえ, clicked) and its sheet (編集 > 属性編集 > プロパティ) given an X 30000 cm (300 m)
    further out: the whole model framed (全体表示 > すべての図面) shows the house small beside it. ファイル > 上書き保存 takes a part that far out
    of the model away: framed again, the plan draws the house as it was framed before the sofa."""
    proc, app, win, peer, log = start_with_floor_plan(s)
    menus.length_unit_chosen(s, app, win, "ｾﾝﾁﾒｰﾄﾙ")
    c.idle(s, app)
    # The navigation's パーツ配置 > 床に置く brings the parts palette; 選択 ends its mode.
    navi.choose(s, app, win, "パーツ配置", "床に置く")
    c.leave_mode(s, win)
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]

    def framed():
        s.menu(win, "表示", "全体表示", "すべての図面")
        c.idle(s, app)
        return s.grab(*plan)[2]

    house = framed()
    s.click(c.palette_tab(s, win, "リビング"))
    c.settle(s)
    s.drag(c.palette_cell(s, win, "2人掛けソファ"), *c.at(plan, 0.5, 0.5))
    box = t.wait_until(lambda: next((w for w in c.boxes(s, app)
                                     if "人気ランキング" in (w.name or "")), None),
                       "the popularity question", timeout=20)
    # A click reaches the question only where it stands on top of the screen.
    s.click(s.wait_find(box, "push button", "いいえ", exact=False))
    t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)),
                 "the popularity question to close on いいえ clicked", timeout=10)
    c.idle(s, app)
    s.menu(win, *(menus.ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    place = s.wait_find(props, "text", "X:")
    c.type_into(s, place, "%g" % (menus.number(c.text_of(place)) + 30000))
    s.click(s.wait_find(props, "push button", "OK"))
    c.at_rest(s, lambda: not t.showing(props), "the sheet to close on OK", timeout=10)
    c.idle(s, app)
    with_sofa = framed()
    apart = menus.changed_fraction(with_sofa, house)
    t.check(apart > 0.02, "the house framed with the sofa 300 m out differs from the house "
            "framed alone by %.3f only: the sofa is not far out" % apart)
    path = s.sample(fh.HOUSE)
    before = c.file_state(path)
    s.menu(win, "ファイル", "上書き保存")
    c.judged_at_rest(s, app, lambda: c.file_state(path) != before, "上書き保存 with the floor-plan "
                     "editor running did not write the file")
    c.idle(s, app)
    saved = framed()
    left = menus.changed_fraction(saved, house)
    print("framed, the plan with the sofa 300 m out differs from the house's by %.3f; after "
          "上書き保存 by %.3f" % (apart, left))
    t.check(left < 0.25 * apart, "after 上書き保存 the whole model framed differs from the house "
            "framed alone by %.3f (with the sofa 300 m out %.3f): the part far out of the model "
            "is still in it" % (left, apart))
    t.check(proc.poll() is None and peer.poll() is None, "a program ended during the save")


SCENARIOS = {
    "exterior_bulk": exterior_bulk,
    "interior_diagnosis_answer": interior_diagnosis_answer,
    "interior_diagnosis_answer_by_navi": lambda s: interior_diagnosis_answer(s, by_navi=True),
    "plan_return_yes": plan_return_yes,
    "plan_return_modified": lambda s: plan_return_yes(s, modified=True),
    "totals_by_floor_plan": totals_by_floor_plan,
    "save_with_floor_plan": save_with_floor_plan,
    "no_older_note_after_new": no_older_note_after_new,
    "sample_not_asked_again": sample_not_asked_again,
    "question_clicked_after_import": question_clicked_after_import,
    "stray_part_saved_in_centimetres": stray_part_saved_in_centimetres,
}

if __name__ == "__main__":
    t.run(SCENARIOS)
