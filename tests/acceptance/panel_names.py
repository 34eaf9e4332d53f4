"""The palettes' panels as a user and a screen reader find them: every picture button and option
box read by its own caption or tool tip, and every panel drawn without one part over another."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import menus
import navi
import navi_each as ne
import palettes as p
import palettes_more as pm
import tlaccept as t


def named_on_top(s, win, role, name):
    """The control of that role that reads exactly `name` and is the one on top where it stands."""
    return c.on_top_named(s, win, role, name)


def panel_names_read(s, win, kind):
    """The names the panel of a palette kind gives its controls."""
    s.click(pm.kind_tab(s, win, kind))
    c.settle(s)
    wx, wy, ww, wh = t.extents(win)
    names = set()
    for a in s.find_all(win, None, None):
        x, y, w, h = t.extents(a)
        if y > wy + wh * 0.6 and w > 0:
            names.add(t.label_of(a))
    return names


def eyedroppers(s):
    """The colour and texture panels' eyedropper reads スポイト, its own caption, and no control
    of those panels reads データセンター."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    for kind in ("カラー", "テクスチャ"):
        names = panel_names_read(s, win, kind)
        t.check("データセンター" not in names,
                "the %s panel reads a control as データセンター: %s" % (kind, sorted(names)))
        button = named_on_top(s, win, None, "スポイト")
        x, y, w, h = t.extents(button)
        t.check(w >= 20 and h >= 15, "the %s panel's スポイト is %d x %d" % (kind, w, h))


def open_arrangement(s):
    """The sample room in a window as large as the screen, ナビ > 画像 > イメージアレンジ chosen:
    the program, its application, its window and the palette's caption アート効果."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    navi.open_panel(s, win)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "画像"), "the panel's group 画像"))
    c.settle(s)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "イメージアレンジ"), "イメージアレンジ"))
    c.settle(s)
    anchor = t.wait_until(lambda: s.find(win, None, "アート効果"), "the arrangement palette")
    return proc, app, win, anchor


def arrangement_effects(s):
    """The picture arrangement's three effect buttons read 絵の具, 色鉛筆 and 点描."""
    proc, app, win, anchor = open_arrangement(s)
    ax = t.extents(anchor)[0]
    tops = []
    for name in ("絵の具", "色鉛筆", "点描"):
        b = named_on_top(s, win, None, name)
        x, y, w, h = t.extents(b)
        t.check(abs(x - ax) <= 4 and w >= 60, "%s stands at %s, not under アート効果 at x %d" %
                (name, (x, y, w, h), ax))
        tops.append(y)
    t.check(tops == sorted(tops) and len(set(tops)) == 3,
            "the effect buttons do not stand one under another: %s" % tops)


def control_named(s, win, name, tips=None):
    """The control a user sees on top that a screen reader names `name`: not the caption drawn
    beside it, and, for a slider, telling one of its values `tips` as its description. A slider
    not found so fails with the names of the controls that do tell its values."""
    def find():
        for a in s.find_all(win, None, name):
            x, y, w, h = t.extents(a)
            if a.getRoleName() == "label" and not (a.description or ""):
                continue  # the caption itself
            if tips is not None and (a.description or "") not in tips:
                continue
            if w > 2 and h > 2 and s.on_top(a, x + w // 2, y + h // 2):
                return a
        return None

    def telling():
        return "the controls telling %s to %s named %s" % (tips[0], tips[-1], sorted(
            {a.name for a in s.find_all(win, None, None)
             if a.getRoleName() != "label" and (a.description or "") in tips}))
    told = "" if tips is None else " telling one of %s to %s" % (tips[0], tips[-1])
    return c.at_rest(s, find, "a control %r on top%s" % (name, told),
                     None if tips is None else telling)


# The arrangement's sliders: their names, and the values their tips tell.
LEVELS = ("なし", "弱", "中", "強")
SIGNED = tuple(["暗い(%d)" % i for i in range(-5, 0)] + ["標準"] +
               ["明るい(+%d)" % i for i in range(1, 6)])
CONTRAST = tuple(["弱い(%d)" % i for i in range(-5, 0)] + ["標準"] +
                 ["強い(+%d)" % i for i in range(1, 6)])


def slider_pieces(s, win, name):
    """A slider's track and thumb as a screen reader finds them: the two pictures named `name`
    that tell a value, the wider the track."""
    def find():
        found = [a for a in s.find_all(win, None, name) if a.getRoleName() != "label" and
                 a.description and t.extents(a)[2] > 2]
        if len(found) < 2:
            return None
        found.sort(key=lambda a: -t.extents(a)[2])
        return found[0], found[-1]
    return t.wait_until(find, "the slider %r's track and thumb" % name, timeout=5)


def told_at_thumb(s, win, name, values):
    """The value a slider's thumb stands at along its track (its positions spread evenly from
    the first of `values` to the last) and the value its description tells."""
    track, thumb = slider_pieces(s, win, name)
    tx, _, tw, _ = t.extents(track)
    hx, _, hw, _ = t.extents(thumb)
    at = round((hx - tx) / max(1, tw - hw) * (len(values) - 1))
    return values[max(0, min(len(values) - 1, at))], thumb.description or "", hx


def arrangement_names(s):
    """The picture arrangement read by a screen reader: アレンジ開始 and 線の色 as the buttons they
    caption, each slider by what it sets (絵の具の強さ, 輪郭線, 明るさ, コントラスト) with the value
    its thumb stands at as its description, and telling the next value once a click on its track
    moves it a step; アレンジ開始 found so starts the arrangement."""
    proc, app, win, _ = open_arrangement(s)
    faults = []
    sliders = (("絵の具の強さ", LEVELS), ("輪郭線", LEVELS), ("明るさ", SIGNED),
               ("コントラスト", CONTRAST))
    for name, tips in ((("アレンジ開始", None), ("線の色", None)) + sliders):
        try:
            a = control_named(s, win, name, tips)
            print("%s: %s %s, telling %r" % (name, a.getRoleName(), t.extents(a), a.description))
        except t.ScenarioFailure as e:
            faults.append(str(e))
    t.check(not faults, "; ".join(faults))
    # A strength slider runs from 弱 (its effect chosen at all) to 強; the others from their
    # first value to their last.
    for name, values in (("絵の具の強さ", LEVELS[1:]), ("輪郭線", LEVELS), ("明るさ", SIGNED),
                         ("コントラスト", CONTRAST)):
        shown, told, _ = told_at_thumb(s, win, name, values)
        print("%s: the thumb stands at %r, the description tells %r" % (name, shown, told))
        if told != shown:
            faults.append("%s's thumb stands at %r and its description tells %r" %
                          (name, shown, told))
    # The sliders a user may move before choosing an effect: a click on the track right of the
    # thumb moves it a step, and the description tells the value it moved to.
    for name, values in (("輪郭線", LEVELS), ("明るさ", SIGNED), ("コントラスト", CONTRAST)):
        shown, told, hx = told_at_thumb(s, win, name, values)
        track, thumb = slider_pieces(s, win, name)
        x, y, w, h = t.extents(track)
        px, py = x + w - 3, y + h // 2
        t.wait_until(lambda: s.on_top(track, px, py), "the slider %s's track on top" % name,
                     timeout=10)
        s.click_at(px, py)
        c.judged_at_rest(s, app, lambda: told_at_thumb(s, win, name, values)[2] > hx,
                         "a click on %s's track right of its thumb does not move it" % name)
        moved, told, _ = told_at_thumb(s, win, name, values)
        print("%s: moved from %r to %r, the description tells %r" % (name, shown, moved, told))
        if values.index(moved) != values.index(shown) + 1 or told != moved:
            faults.append("%s moved from %r to %r a step right, and its description tells %r" %
                          (name, shown, moved, told))
    t.check(not faults, "; ".join(faults))
    # The start button a screen reader names is the one that starts.
    s.click(control_named(s, win, "アレンジ開始"))
    s.wait_window("アレンジ結果", roles=("dialog",), app=app, exact=True, timeout=60)


def viewpoint_fields(s):
    """視点数値設定's eight fields read by their captions (仰角, 方向, 注視点 Ｘ to Ｚ, 距離, 画角,
    傾き); the field read as 画角 holds the view's angle: 40 typed there and OK, the dialog opened
    again shows 40."""
    proc, app, win = c.main_window(s, sample=True)

    def open_dialog():
        s.menu(win, "視点", "視点数値設定")
        return s.wait_window("視点数値設定", roles=("dialog",), app=app)
    dlg = open_dialog()
    names = ["仰角", "方向"] + ["注視点 %s" % a for a in ("Ｘ", "Ｙ", "Ｚ")] + ["距離", "画角", "傾き"]
    s.wait_find(dlg, "text", "画角", timeout=5)
    found = {n: s.find(dlg, "text", n) for n in names}
    print("fields:", {n: bool(f) for n, f in found.items()})
    t.check(all(found.values()), "視点数値設定 names no field %s" %
            [n for n, f in found.items() if not f])
    places = {tuple(t.extents(f)) for f in found.values()}
    t.check(len(places) == 8, "the eight names lie on %d fields" % len(places))
    c.type_into(s, found["画角"], "40")
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.settle(s)
    again = open_dialog()
    shown = c.text_of(s.wait_find(again, "text", "画角"))
    t.check(shown.strip().startswith("40"), "after 40 and OK the field 画角 shows %r" % shown)


def parts_boxes(s):
    """The parts panel's two option boxes read by the captions shown beside them."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    s.click(pm.kind_tab(s, win, "パーツ"))
    c.settle(s)
    for caption in ("プロパティ表示", "人気順に表示"):
        box = named_on_top(s, win, "check box", caption)
        bx, by, bw, bh = t.extents(box)
        label = t.wait_until(lambda: next((a for a in s.find_all(win, None, caption)
                                           if a.getRoleName() != "check box"), None),
                             "the caption %r beside its box" % caption)
        lx, ly, lw, lh = t.extents(label)
        t.check(-3 <= lx - (bx + bw) <= 12 and abs((ly + lh // 2) - (by + bh // 2)) <= 6,
                "the caption %r at %s does not stand beside its box at %s" %
                (caption, (lx, ly, lw, lh), (bx, by, bw, bh)))
        # The caption shows: dark text on the panel's light face.
        hist = s.colours(lx, ly, lw, lh, step=1)
        dark = sum(n for (r, g, b), n in hist.items() if r + g + b < 300)
        t.check(dark >= 10, "the caption %r shows no text (%d dark points)" % (caption, dark))


def ink(s, rect, dark=True, threshold=300):
    """The points of a rectangle that show text: dark on a light face, or light on a dark band."""
    hist = s.colours(*rect, step=1)
    if dark:
        return sum(n for (r, g, b), n in hist.items() if r + g + b < threshold)
    return sum(n for (r, g, b), n in hist.items() if min(r, g, b) > 200)


def texture_panel_drawn(s):
    """The texture palette draws each part where it belongs: each item's caption twice its cell
    wide over the one before, and the ★ (お気に入り) button's face after the mouse has been over
    it."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.settle(s)
    # Captions: each is twice its cell wide, from its cell's left, and lies over the one before
    # it, so that a long name runs on until its neighbour's caption covers it.
    first = c.palette_cell(s, win, pm.TEXTURE)
    fx, fy = t.extents(first)[:2]
    labels = sorted((a for a in s.find_all(win, "label") if t.label_of(a) and
                     t.extents(a)[0] >= fx - 10 and
                     abs(t.extents(a)[1] + t.extents(a)[3] - fy) <= 22),
                    key=lambda a: t.extents(a)[0])
    t.check(len(labels) >= 3, "the texture palette shows %d captions in a row" % len(labels))
    pictures = sorted((a for a in s.find_all(win, None, None) if abs(t.extents(a)[1] - fy) <= 2
                       and t.extents(a)[2] >= 30 and t.extents(a)[0] >= fx - 10),
                      key=lambda a: t.extents(a)[0])
    t.check(len(pictures) >= 3, "the texture palette shows %d pictures in a row" % len(pictures))
    faults = []
    for (a, pa), (b, pb) in zip(zip(labels, pictures), zip(labels[1:], pictures[1:])):
        ax, ay, aw, ah = t.extents(a)
        bx, by, bw, bh = t.extents(b)
        px, pw = t.extents(pa)[0], t.extents(pa)[2]
        if (abs(aw - 2 * pw) > 1 or abs(ax - (px + 1)) > 1
                or abs((bx - ax) - (t.extents(pb)[0] - px)) > 1):
            faults.append("the caption %r stands at %d, %d wide, over a picture at %d, %d wide"
                          % (t.label_of(a), ax, aw, px, pw))
        # Where the two overlap, a user's click reaches the later one.
        ox = min(ax + aw, bx + bw) - 2
        if ox > bx and not s.on_top(b, ox, by + bh // 2):
            faults.append("the caption %r does not lie over %r" % (t.label_of(b), t.label_of(a)))
    # The ★ button: its face before, while and after the mouse is over it.
    def star_button():
        for a in s.find_all(win, None, "お気に入り"):
            x, y, w, h = t.extents(a)
            if a.getRoleName() != "page tab" and 0 < w <= 40 and s.on_top(a, x + w // 2, y + h // 2):
                return a
        return None
    star = t.wait_until(star_button, "the texture panel's ★ button, read as お気に入り")
    x, y, w, h = t.extents(star)
    # The middle of the face, where the ★ is drawn dark; a bare frame is plain there.
    rect = (x + w // 4, y + h // 4, max(1, w // 2), max(1, h // 2))
    shown = ink(s, rect, dark=True, threshold=200)
    t.check(shown >= 5, "the ★ button shows no face before the mouse comes (%d points)" % shown)
    s.move_to(x + w // 2, y + h // 2)
    c.settle(s)
    hovered = ink(s, rect, dark=True, threshold=200)
    s.move_to(x + w // 2, y - 120)
    c.settle(s)
    after = ink(s, rect, dark=True, threshold=200)
    if hovered < shown // 2 or after < shown // 2:
        faults.append("the ★ button turns blank once the mouse has been over it (text points %d "
                      "before, %d under the mouse, %d after)" % (shown, hovered, after))
    t.check(not faults, "; ".join(faults))


def faces_shown(s, win, names):
    """For each control of the left panel named in `names`: (enabled, ink points) where the ink
    is the caption drawn on its face inside its frame, the points well darker than the face's
    lightest: by far for a button a user can press, less for a greyed one that is off. A face's
    own shading stays within the smaller step."""
    out = {}
    for name in names:
        a = named_on_top(s, win, None, name)
        x, y, w, h = t.extents(a)
        hist = s.colours(x + 2, y + 2, max(1, w - 4), max(1, h - 4), step=1)
        on = t.enabled(a)
        lightest = max(r + g + b for r, g, b in hist)
        step = 150 if on else 60
        out[name] = (on, sum(n for (r, g, b), n in hist.items() if r + g + b < lightest - step))
    return out


def buttons_drawn(s):
    """The panels' picture buttons that have no picture of their own in their normal state are
    drawn by their panel's header: the colour list's 新規作成, 編集 and 削除, on and off as the tab
    shown allows, and the texture panel's 貼り付け設定 each show their caption."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    faults = []
    seen = []
    def judge(where, names):
        for name, (on, points) in faces_shown(s, win, names).items():
            seen.append("%s %s %s: %d" % (where, name, "on" if on else "off", points))
            if points < 30:
                faults.append("%s's %s (%s) shows no caption (%d points)" %
                              (where, name, "on" if on else "off", points))
    s.click(pm.kind_tab(s, win, "カラー"))
    c.settle(s)
    # The colours in use: only 編集 is on; a list of colours with none chosen: only 新規作成.
    s.click(named_on_top(s, win, "page tab", "使用中"))
    c.settle(s)
    judge("使用中", ("新規作成", "編集", "削除"))
    s.click(named_on_top(s, win, "page tab", "木の色"))
    c.settle(s)
    judge("木の色", ("新規作成", "編集", "削除"))
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.settle(s)
    judge("テクスチャ", ("貼り付け設定",))
    print("; ".join(seen))
    t.check(not faults, "; ".join(faults))


def drawn_named(s, win, name):
    """The picture control a user sees on top that reads `name` (not the option button of that
    caption)."""
    def find():
        for a in s.find_all(win, None, name):
            x, y, w, h = t.extents(a)
            if a.getRoleName() != "radio button" and w > 4 and h > 4 and \
                    s.on_top(a, x + w // 2, y + h // 2):
                return a
        return None
    return t.wait_until(find, "a picture %r on top" % name)


def navi_panels_drawn(s):
    """The navigation palettes draw what stands on their dark panels: the lights and
    backgrounds' 一つ前に戻す as a greyed button until there is a step to undo, the interior bulk
    change's options captioned 部屋ごと and 家全体, and the diagnosis palette's 診断開始 and
    家族の好みを登録 as buttons, while the diagnosis runs."""
    proc, app, win = menus.start(s)
    if not ne.entry_shown(s, win, navi.GROUPS["exterior"][0]):
        s.menu(win, "表示", "ナビを表示")
    t.wait_until(lambda: ne.entry_shown(s, win, navi.GROUPS["exterior"][0]),
                 "the navigation panel to open")
    faults, seen = [], []
    def light(name, least):
        """The points of the control's rectangle lighter than anything of the dark panel."""
        x, y, w, h = t.extents(drawn_named(s, win, name))
        hist = s.colours(x, y, w, h, step=1)
        points = sum(n for (r, g, b), n in hist.items() if min(r, g, b) > 160)
        need = least if least >= 1 else int(least * w * h)
        seen.append("%s: %d of %d points light" % (name, points, w * h))
        if points < need:
            faults.append("%s is not drawn on its panel (%d light points, %d wanted)" %
                          (name, points, need))
    # A button's face fills most of its place; a caption's strokes a few dozen points.
    rows = (("lights_and_back", (("一つ前に戻す", 0.4),), True),
            ("interior_bulk", (("部屋ごと", 15), ("家全体", 15)), True),
            ("interior_diagnosis", (("診断開始", 0.4), ("家族の好みを登録", 0.4)), False))
    for key, names, close_first in rows:
        group, entry = ne.ROWS[key][:2]
        ne.choose(s, app, win, group, entry)
        c.idle(s, app)
        if close_first:
            navi.close_what_opened(s, app, win)
            c.idle(s, app)
        c.settle(s)
        for name, least in names:
            light(name, least)
        navi.close_what_opened(s, app, win)
        c.idle(s, app)
    print("; ".join(seen))
    t.check(not faults, "; ".join(faults))


def headers_uncut(s):
    """The palette headers' captions are not cut by the controls in their bands: the parts
    header's band holds no control and shows its caption whole; the texture and colour headers'
    bands hold the tile slider and the range button, and nothing of a caption shows around them."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    faults = []
    for kind in ("パーツ", "テクスチャ", "カラー"):
        s.click(pm.kind_tab(s, win, kind))
        c.settle(s)
        cut, controls = p.header_band_cut(s, win)
        print("%s: %d light points beside %d controls in the header band" % (kind, cut, len(controls)))
        if kind == "パーツ":
            t.check(not controls and cut > 20, "the parts header shows no whole caption: %d light "
                    "points, %d controls in its band" % (cut, len(controls)))
        elif not controls:
            faults.append("the %s header's band holds no control" % kind)
        elif cut:
            faults.append("the %s header shows %d points of a caption around the %d controls of "
                          "its band" % (kind, cut, len(controls)))
    t.check(not faults, "; ".join(faults))


if __name__ == "__main__":
    t.run({"eyedroppers": eyedroppers, "arrangement_effects": arrangement_effects,
           "parts_boxes": parts_boxes, "texture_panel_drawn": texture_panel_drawn,
           "headers_uncut": headers_uncut, "buttons_drawn": buttons_drawn,
           "navi_panels_drawn": navi_panels_drawn, "arrangement_names": arrangement_names,
           "viewpoint_fields": viewpoint_fields})
