"""Each entry of the navigation panel judged by its own effect: the palette it puts in the bottom
panel (read by the controls a user finds on top there), the dialog it opens by its title, the
panes it lays out, the page the desktop's browser is given. Each row starts the sample room in a
window as large as the screen, shows the panel, checks that the entry's sign is not there yet,
opens the entry's group and chooses the entry.

Choosing a group of 画像 or チェック chooses its first entry at once: the rows of those entries
first choose the entry after it, so that the sign they wait for comes from their own entry."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import palettes_more as pm  # noqa: E402
import tlaccept as t  # noqa: E402

# The palette kinds' tabs a user sees at the palette's left edge while one of the four kinds shows.
KIND_TABS = ("パーツ", "テクスチャ", "カラー", "ウォーク")


def on_top_now(s, win, role, name):
    return c.on_top_now(s, win, role, name)


def bottom_controls(s, win):
    """What a user finds on top in the bottom panel: role and text of each named control."""
    wx, wy, ww, wh = t.extents(win)
    found = []
    for a in s.find_all(win, None, None):
        try:
            x, y, w, h = t.extents(a)
            if y > wy + wh * 0.6 and w > 0 and h > 0 and t.label_of(a) and \
                    s.on_top(a, x + w // 2, y + h // 2):
                found.append((a.getRoleName(), t.label_of(a)))
        except Exception:
            continue
    return found


# ---- the signs of an entry's effect: each a function of (s, app, win) giving what it saw when
# ---- the sign shows, else None ----------------------------------------------------------------
def shows(role, name, without=None):
    """A palette's control on top (and, with `without`, another one's control not on top)."""
    def sign(s, app, win):
        if on_top_now(s, win, role, name) is None:
            return None
        if without and on_top_now(s, win, *without) is not None:
            return None
        return "%s %r on top" % (role or "a control", name)
    sign.what = "%s %r on top%s" % (role or "a control", name,
                                    " and no %s %r" % without if without else "")
    return sign


def window(title, roles=("dialog", "alert")):
    def sign(s, app, win):
        for w in s.windows(app):
            if w.getRoleName() in roles and w.name == title:
                return "the %s %r" % (w.getRoleName(), title)
        return None
    sign.what = "a window titled %r" % title
    return sign


def palette_tab(kind, tab):
    """One of the four kinds shown, the strip's chosen tab `tab`."""
    def sign(s, app, win):
        chosen = [t.label_of(a) for a in s.find_all(win, "page tab")
                  if t.checked(a) and on_top_now(s, win, "page tab", t.label_of(a)) is not None]
        if tab not in chosen or on_top_now(s, win, None, kind) is None:
            return None
        items = "すべてのパーツを表示" if kind == "パーツ" else "すべてのテクスチャを表示"
        if on_top_now(s, win, "combo box", items) is None:
            return None
        return "the %s palette on its tab %s" % (kind, tab)
    sign.what = "the %s palette showing its tab %r" % (kind, tab)
    return sign


def header_panel(panes):
    """A palette of a heading and no controls of its own (the look-round and look-inside
    checks): the kinds' tabs and every named control of the bottom panel gone, the view area laid
    out in `panes` panes."""
    def sign(s, app, win):
        if any(on_top_now(s, win, None, k) for k in KIND_TABS):
            return None
        named = [x for x in bottom_controls(s, win)
                 if x[0] in ("page tab", "combo box", "check box", "radio button", "table cell")]
        if named or len(c.view_panes(s, win)) != panes:
            return None
        return "a heading panel over %d pane(s)" % panes
    sign.what = "the palette's heading panel alone, over %d pane(s)" % panes
    return sign


def page(shortcut):
    """The page of the installed folder's internet shortcut handed to the browser, once."""
    def sign(s, app, win):
        address = menus.shortcut_address(s, shortcut)
        given = s.opened()[sign.before:]
        return "the page %s" % address if given == [address] else None
    sign.what = "the page of %s handed to the browser once" % shortcut
    sign.before = 0
    return sign


# ---- the rows: group, entry, the entry chosen first (for a group's first entry), the sign, what
# ---- a user does before, and the status text the entry leaves -----------------------------
ROWS = {
    "exterior_bulk": ("外装", "外装一括変更", None,
                      shows("combo box", "(選択しておすすめを表示)", without=("radio button", "部屋ごと")),
                      None, "外装一括変更"),
    "exterior_round": ("外装", "外観を回る", None, header_panel(1), None, "外観を回る"),
    # The material entries from the parts palette: each shows the textures on its own tab.
    "exterior_wall": ("外装", "外壁材", None, palette_tab("テクスチャ", "外壁材"), "パーツ", "外壁材"),
    "roof": ("外装", "屋根材", None, palette_tab("テクスチャ", "屋根材"), "パーツ", "屋根材"),
    "interior_bulk": ("内装", "内装一括変更", None, shows("radio button", "部屋ごと"), None,
                      "内装一括変更"),
    # From the texture palette on its first tab: the entry brings its own tab.
    "wallpaper": ("内装", "壁紙", None, palette_tab("テクスチャ", "壁紙"), "テクスチャ", "壁紙"),
    "floor_material": ("内装", "床材", None, palette_tab("テクスチャ", "床材"), "パーツ", "床材"),
    "ceiling_material": ("内装", "天井材", None, palette_tab("テクスチャ", "天井材"), "パーツ", "天井材"),
    "interior_look": ("内装", "内観確認", None, header_panel(2), None, "内観確認"),
    "floor_parts": ("パーツ配置", "床に置く", None, palette_tab("パーツ", "リビング"), "テクスチャ",
                    "床に置く"),
    "ceiling_parts": ("パーツ配置", "天井に付ける", "床に置く", palette_tab("パーツ", "照明"), "テクスチャ",
                      "天井に付ける"),
    # The installed library has no tab of the exterior modes' own: the parts palette comes up.
    "exterior_parts": ("外構", "エクステリア", None, shows("combo box", "すべてのパーツを表示"),
                       "テクスチャ", "エクステリア"),
    "gardening": ("外構", "ガーデニング", None, shows("combo box", "すべてのパーツを表示"),
                  "テクスチャ", "ガーデニング"),
    "ground_material": ("外構", "敷材", None, palette_tab("テクスチャ", "敷材"), "パーツ", "敷材"),
    "lights_and_back": ("画像", "照明と背景", "イメージアレンジ", shows("label", "夕"), None, "照明と背景"),
    "lights": ("画像", "照明", None, shows("table cell", "全体光源"), None, "照明"),
    "back_image": ("画像", "背景画像", None, window("背景設定"), None, None),
    "rendering": ("画像", "高品質レンダリング", None, window("高画質出力"), None, None),
    "arrangement": ("画像", "イメージアレンジ", None, shows(None, "アート効果"), None, "イメージアレンジ"),
    "interior_diagnosis": ("チェック", "インテリア診断", "日当たりチェック", window("インテリア診断"),
                           None, None),
    "daylight": ("チェック", "日当たりチェック", None, shows("combo box", "東京"), None, "日当たりチェック"),
    "daylight_background": ("チェック", "日当たりチェック", None, shows("combo box", "東京"), None,
                            "日当たりチェック"),
    "setback": ("チェック", "斜線チェック", None, window("斜線チェック"), None, "斜線チェック処理中"),
    "walk_start": ("ウォークスルー", "開始", None, shows(None, "コントロールパッドに切り替える"), None, "開始"),
    "walk_auto": ("ウォークスルー", "自動再生", None, window("自動再生", roles=("dialog",)), None, None),
    "builder": ("ビルダー", "ビルダーのページ", None, page("BUILDER.URL"), None, "ビルダーのページ"),
}


# ---- the view an entry sets: the perspective it draws, against the one the same view, layout
# ---- and display give when a user sets them by the menus ---------------------------------------
def perspective_of(s, win):
    """The perspective pane: the right one of the panes laid out."""
    return c.view_panes(s, win)[-1]


def set_by_menus(s, win, layout, roofs, walls, view, fit):
    """The layout, roof display, wall display and view set through the menus, as a user would
    (each left as it is where it is None)."""
    for item, path in ((layout, menus.SPLIT), (roofs, menus.LEVELS), (walls, ("表示",)),
                       (view, menus.CALL), (fit, ("表示", "全体表示"))):
        if item:
            s.menu(win, *(path + (item,)))
            c.settle(s)


# What the rows set by the menus before the entry: the layout and view the file opened with, the
# roofs and all walls shown.
AS_OPENED = ("四面図", "すべて表示", "すべての壁を表示", "保存時の視点", None)


def sets_view(layout, roofs, walls, view, fit=None, before=AS_OPENED):
    """An entry that lays out the panes, shows or hides the roofs and walls and turns the camera
    (each None that it leaves as it is): before it, the same set by the menus gives the picture
    the entry must draw; then the menus set `before`. Gives the judge of the picture after the
    entry."""
    def prepare(s, app, win):
        set_by_menus(s, win, layout, roofs, walls, view, fit)
        panes = len(c.view_panes(s, win))
        pane = perspective_of(s, win)
        right = s.grab(*pane)[2]
        set_by_menus(s, win, *before)
        c.idle(s, app)
        t.check(len(c.view_panes(s, win)) != panes or
                not menus.near(s.grab(*pane)[2], right, 0.05),
                "the file opens with the layout and view the entry sets: nothing to judge")

        def judge(s, app, win):
            c.idle(s, app)
            t.check(len(c.view_panes(s, win)) == panes, "after the entry the view area shows %d "
                    "panes, %d where the menus lay out %s" % (len(c.view_panes(s, win)), panes,
                                                              layout))
            now_pane = perspective_of(s, win)
            t.check(now_pane == pane, "the perspective pane lies at %s after the entry, at %s when "
                    "the menus lay out %s" % (now_pane, pane, layout))
            now = s.grab(*now_pane)[2]
            share = menus.changed_fraction(right, now)
            print("the perspective differs by %.3f from the one %s, %s, %s and %s give" %
                  (share, layout, roofs, walls, view))
            t.check(share < 0.02, "the perspective differs by %.1f %% from the one the menus' "
                    "%s, %s, %s and %s draw" % (share * 100, layout, roofs, walls, view))
        return judge
    return prepare


def sets_camera(layout, roofs, walls, elevation, heading, before):
    """An entry that turns the camera to a view no menu item gives as it does (the whole model
    fitted by a margin of its own, or a level look from the corner): before it, the menus set
    `before`; after it, the panes lie where the menus' `layout` lays them, the menus' `roofs`
    and `walls` chosen again leave the perspective as the entry drew it, and 視点数値設定 shows
    the camera at that elevation and heading (unless `elevation` is None: 視点数値設定 is not
    offered while walking)."""
    def prepare(s, app, win):
        s.menu(win, *(menus.SPLIT + (layout,)))
        c.idle(s, app)
        panes = c.view_panes(s, win)
        set_by_menus(s, win, *before)
        c.idle(s, app)
        first = s.grab(*perspective_of(s, win))[2]

        def judge(s, app, win):
            c.idle(s, app)
            t.check(c.view_panes(s, win) == panes, "after the entry the panes lie at %s, where "
                    "the menus' %s lays them at %s" % (c.view_panes(s, win), layout, panes))
            pane = perspective_of(s, win)
            drawn = s.grab(*pane)[2]
            t.check(not menus.near(drawn, first, 0.02), "the perspective after the entry is the "
                    "one the menus' %s draw" % (before,))
            set_by_menus(s, win, None, roofs, walls, None, None)
            c.idle(s, app)
            share = menus.changed_fraction(drawn, s.grab(*pane)[2])
            print("the menus' %s and %s change %.3f of the perspective the entry drew" %
                  (roofs, walls, share))
            t.check(share < 0.01, "the menus' %s and %s change %.1f %% of the perspective the "
                    "entry drew" % (roofs, walls, share * 100))
            if elevation is None:
                return
            camera = c.camera_numbers(s, app, win)
            print("the camera after the entry: elevation %.2f°, heading %.2f°" %
                  (camera["仰角"], camera["方向"]))
            t.check(abs(camera["仰角"] - elevation) < 1 and
                    abs((camera["方向"] - heading + 180) % 360 - 180) < 1,
                    "after the entry the camera looks from elevation %.1f°, heading %.1f°, not "
                    "%.1f°, %.1f°" % (camera["仰角"], camera["方向"], elevation, heading))
        return judge
    return prepare


# The roofs and every wall hidden, the panes as the file opened with them.
HIDDEN = ("四面図", "非表示", "すべての壁を非表示", "保存時の視点", None)
# From the side, seen level from the model's corner.
LEVEL_FROM_CORNER = ("すべて表示", "すべての壁を表示", 0.0, -135.0)
VIEWS = {
    "interior_look": sets_view("上面図＋パース図", "非表示", "手前の壁だけ非表示", "真上から",
                               "パース図"),
    "interior_bulk": sets_view("パース図のみ", "非表示", "手前の壁だけ非表示", "斜め左から45°",
                               "パース図"),
    "wallpaper": sets_view("パース図のみ", "非表示", "手前の壁だけ非表示", "斜め左から45°",
                           "パース図"),
    "lights": sets_view("四面図", None, None, None, before=("パース図のみ", None, None, None, None)),
    # The walk takes the eye to its own height.
    "walk_start": sets_camera("上面図＋パース図", "すべて表示", "すべての壁を表示", None, None,
                              HIDDEN),
    "floor_parts": sets_camera("上面図＋パース図", "非表示", "手前の壁だけ非表示", 89.36, -90.0,
                               AS_OPENED),
    "exterior_bulk": sets_camera("パース図のみ", *LEVEL_FROM_CORNER, HIDDEN),
    "exterior_round": sets_camera("パース図のみ", *LEVEL_FROM_CORNER, HIDDEN),
}



# ---- 日当たりチェック: the time slider moves the sun over the model ---------------------------
def slider_thumb(s, win):
    """The time slider's thumb: the narrow picture whose tool tip tells the time it stands at."""
    import re
    found = []
    for a in s.find_all(win, None, None):
        try:
            tip = a.description or ""
            x, y, w, h = t.extents(a)
        except Exception:
            continue
        if re.fullmatch(r"\d+時\d\d分", tip) and 0 < w <= 30:
            found.append((tip, (x, y, w, h)))
    return found[0] if len(found) == 1 else None


def season_pictures(s, win, palette_top):
    """The three season pictures of the palette (春・秋, 夏, 冬), left to right."""
    found = set()
    for a in s.find_all(win, None, None):
        try:
            x, y, w, h = t.extents(a)
        except Exception:
            continue
        if (w, h) == (60, 49) and y >= palette_top:
            found.add((x, y, w, h))
    return sorted(found)


def sun_at(s, app, win, track, hour):
    """The slider's track clicked beside the thumb (an hour a click), on the side of the hour
    wanted, until the thumb tells `hour`時00分; the perspective then. A click the program did not
    take (it came while the program was still busy with the last one, and the thumb stayed) is
    made again once the program is at rest; a thumb that went past the hour is brought back."""
    want = "%d時00分" % hour
    for _ in range(30):
        tip, _ = t.wait_until(lambda: slider_thumb(s, win), "the time slider's thumb")
        if tip == want:
            c.idle(s, app)
            return s.grab(*perspective_of(s, win))[2]
        hours, minutes = (int(n) for n in tip.replace("分", "").split("時"))
        x = (track[0] + track[2] - 3 if (hours, minutes) < (hour, 0) else track[0] + 3)
        s.click_at(x, track[1] + track[3] // 2)
        try:
            c.judged_at_rest(s, app, lambda: (slider_thumb(s, win) or (tip,))[0] != tip,
                             "the time slider stayed at %s" % tip)
        except t.ScenarioFailure as e:
            print("%s; clicking again" % e)
    t.fail("the time slider does not come to %s" % want)


def shades(picture, pane):
    """The mean brightness of three parts of the room seen from above: the face of its west wall
    toward the room (it looks east), the floor along that wall and the floor on the east side;
    each a band of the room's drawn extent (the points that are not the sky)."""
    x, y, w, h = pane
    row = w * 4

    def rgb(px, py):
        p = py * row + px * 4
        return picture[p + 2], picture[p + 1], picture[p]
    sky = rgb(w // 2, int(h * 0.05))
    xs, ys = [], []
    for py in range(int(h * 0.1), int(h * 0.9), 2):
        for px in range(int(w * 0.1), int(w * 0.9), 2):
            if sum(abs(a - b) for a, b in zip(rgb(px, py), sky)) > 40:
                xs.append(px)
                ys.append(py)
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)

    def mean(f0, f1):
        values = [sum(rgb(px, py)) / 3
                  for py in range(int(y0 + (y1 - y0) * 0.35), int(y0 + (y1 - y0) * 0.75), 3)
                  for px in range(int(x0 + (x1 - x0) * f0), int(x0 + (x1 - x0) * f1), 3)]
        return sum(values) / len(values)
    return {"west wall": mean(0.03, 0.15), "west floor": mean(0.2, 0.3),
            "east floor": mean(0.75, 0.85)}


def sun_follows_time(s, app, win):
    """After the entry: 夏 chosen (the simulation on), the time slider set to 9時 and to 15時 (the
    plan's north up the screen, as the navigation frames the room from above): in the morning the
    sun in the east lights the west wall's face toward the room, in the afternoon it stands
    behind that wall, whose shadow falls on the floor along it, the east floor in the sun."""
    def judge(s, app, win):
        c.idle(s, app)
        combo = c.on_top_named(s, win, "combo box", "東京")
        seasons = season_pictures(s, win, t.extents(combo)[1] - 80)
        t.check(len(seasons) == 3, "the palette shows %d season pictures" % len(seasons))
        sx, sy, sw, sh = seasons[1]
        s.click_at(sx + sw // 2, sy + sh // 2)
        c.idle(s, app)
        thumb = t.wait_until(lambda: slider_thumb(s, win), "the time slider's thumb")[1]
        track = next(((x, y, w, h) for a in s.find_all(win, None, None)
                      for x, y, w, h in [t.extents(a)]
                      if y == thumb[1] and w > 150 and x <= thumb[0] < x + w), None)
        t.check(track is not None, "no track beside the time slider's thumb at %s" % (thumb,))
        pane = perspective_of(s, win)
        morning = shades(sun_at(s, app, win, track, 9), pane)
        afternoon = shades(sun_at(s, app, win, track, 15), pane)
        print("at 9時 %s; at 15時 %s" % ({k: round(v, 1) for k, v in morning.items()},
                                         {k: round(v, 1) for k, v in afternoon.items()}))
        t.check(morning["west wall"] > afternoon["west wall"] + 40 and
                morning["west floor"] > afternoon["west floor"] + 25 and
                afternoon["west floor"] < afternoon["east floor"] - 30,
                "the west wall's face toward the room is %.0f bright at 9時 and %.0f at 15時, the "
                "floor along it %.0f and %.0f (the east floor %.0f at 15時): not the morning sun "
                "from the east and the afternoon sun from the west" %
                (morning["west wall"], afternoon["west wall"], morning["west floor"],
                 afternoon["west floor"], afternoon["east floor"]))
    return judge


VIEWS["daylight"] = lambda s, app, win: sun_follows_time(s, app, win)


def background_stays(s, app, win):
    """After the entry: 夏 chosen (the simulation on, which lights the scene by the standard noon
    lights): the perspective's background around the room, its four corners, keeps the colour
    it had; only the lights are the noon's."""
    def corners(s, win):
        pane = perspective_of(s, win)
        picture = s.grab(*pane)[2]
        w, h = pane[2], pane[3]
        found = []
        for fx, fy in ((0.02, 0.02), (0.98, 0.02), (0.02, 0.98), (0.98, 0.98)):
            p = (int(h * fy) * w + int(w * fx)) * 4
            found.append((picture[p + 2], picture[p + 1], picture[p]))
        return found

    def judge(s, app, win):
        c.idle(s, app)
        combo = c.on_top_named(s, win, "combo box", "東京")
        seasons = season_pictures(s, win, t.extents(combo)[1] - 80)
        t.check(len(seasons) == 3, "the palette shows %d season pictures" % len(seasons))
        before = corners(s, win)
        sx, sy, sw, sh = seasons[1]
        s.click_at(sx + sw // 2, sy + sh // 2)
        c.idle(s, app)
        t.wait_until(lambda: slider_thumb(s, win), "the time slider's thumb after 夏")
        c.idle(s, app)
        after = corners(s, win)
        print("the perspective's corners before 夏 %s, after %s" % (before, after))
        t.check(all(sum(abs(a - b) for a, b in zip(p, q)) <= 12 for p, q in zip(before, after)),
                "after 夏 the perspective's corners are %s, before they were %s: the background "
                "was changed" % (after, before))
    return judge


VIEWS["daylight_background"] = background_stays


# ---- 床に置く: a part of its palette dropped in its view stands on the floor -------------------
# The sample room's floor: its top at height 0, 4500 by 3600 about the origin.
ROOM_FLOOR = (-2250, 2250, -1800, 1800)


def both(first, second):
    """Two preparations of a row, each giving its judge, run one after the other."""
    def prepare(s, app, win):
        judges = [first(s, app, win), second(s, app, win)]

        def judge(s, app, win):
            for j in judges:
                j(s, app, win)
        return judge
    return prepare


def part_on_floor(s, app, win):
    """After the entry (the room seen from above): the palette's 1人掛けチェア dragged into the
    perspective onto the room's floor near its front right corner, clear of the rug and the
    table; its プロパティ then place it on the floor (Z 0) inside the room."""
    def judge(s, app, win):
        c.idle(s, app)
        pane = perspective_of(s, win)
        picture = s.grab(*pane)[2]
        w, h = pane[2], pane[3]

        def rgb(px, py):
            p = (py * w + px) * 4
            return picture[p + 2], picture[p + 1], picture[p]
        sky = rgb(w // 2, int(h * 0.05))
        drawn = [(px, py) for py in range(int(h * 0.1), int(h * 0.9), 2)
                 for px in range(int(w * 0.1), int(w * 0.9), 2)
                 if sum(abs(a - b) for a, b in zip(rgb(px, py), sky)) > 40]
        x0, x1 = min(p[0] for p in drawn), max(p[0] for p in drawn)
        y0, y1 = min(p[1] for p in drawn), max(p[1] for p in drawn)
        spot = (pane[0] + int(x0 + (x1 - x0) * 0.75), pane[1] + int(y0 + (y1 - y0) * 0.8))
        c.drop_part(s, win, "1人掛けチェア", *spot)
        c.idle(s, app)
        s.menu(win, "編集", "属性編集", "プロパティ")
        props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        name = c.text_of(s.wait_find(props, "text", "パーツ名(N):"))
        x, y, z = (float(c.text_of(s.wait_find(props, "text", k)).replace(",", ""))
                   for k in ("X:", "Y:", "Z:"))
        s.click(s.wait_find(props, "push button", "キャンセル"))
        t.wait_until(lambda: not t.showing(props), "the properties to close", timeout=10)
        c.idle(s, app)
        print("%s dropped at %s stands at (%.1f, %.1f, %.1f)" % (name, spot, x, y, z))
        fx0, fx1, fy0, fy1 = ROOM_FLOOR
        t.check(name == "1人掛けチェア" and abs(z) < 1 and fx0 < x < fx1 and fy0 < y < fy1,
                "%s dropped on the room's floor in 床に置く stands at (%.1f, %.1f, %.1f): not on "
                "the floor (height 0, inside %s)" % (name, x, y, z, ROOM_FLOOR))
    return judge


VIEWS["floor_parts"] = both(VIEWS["floor_parts"], part_on_floor)

def entry_shown(s, win, entry):
    """Whether the panel shows the entry now (a control that goes while it is read counts as
    not shown)."""
    try:
        return navi.navi_entry(s, win, entry) is not None
    except Exception:
        return False


def show_panel(s, app, win):
    """表示 > ナビを表示, unless the panel already shows its groups."""
    if not entry_shown(s, win, navi.GROUPS["exterior"][0]):
        s.menu(win, "表示", "ナビを表示")
    t.wait_until(lambda: entry_shown(s, win, navi.GROUPS["exterior"][0]),
                 "the navigation panel to open")
    c.idle(s, app)


def open_group(s, app, win, group, entry):
    """The entry's group opened, unless the entry already shows; what the group's own first
    entry opened is closed."""
    if not entry_shown(s, win, entry):
        s.click(t.wait_until(lambda: navi.navi_entry(s, win, group), "the panel's group %r" % group))
        c.idle(s, app)
        navi.close_what_opened(s, app, win)
        c.idle(s, app)


def choose(s, app, win, group, entry):
    open_group(s, app, win, group, entry)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, entry),
                         "the entry %r under %r" % (entry, group), timeout=10))


def run_row(s, key):
    group, entry, sibling, sign, kind_first, status = ROWS[key]
    proc, app, win = menus.start(s)
    if kind_first:
        s.click(pm.kind_tab(s, win, kind_first))
        c.idle(s, app)
    show_panel(s, app, win)
    judge_view = VIEWS[key](s, app, win) if key in VIEWS else None
    t.check(sign(s, app, win) is None, "%s before %s > %s is chosen" % (sign.what, group, entry))
    if sibling:
        choose(s, app, win, group, sibling)
        c.idle(s, app)
        navi.close_what_opened(s, app, win)
        c.idle(s, app)
        t.check(sign(s, app, win) is None, "%s after %s > %s, before %s" %
                (sign.what, group, sibling, entry))
    open_group(s, app, win, group, entry)
    # Counted once the group is open: the page may reach the browser before the wait begins.
    if hasattr(sign, "before"):
        sign.before = len(s.opened())
    choose(s, app, win, group, entry)
    # Judged once the program is at rest: an entry that does something else fails here.
    try:
        c.judged_at_rest(s, app, lambda: sign(s, app, win),
                         "%s is not there after %s > %s" % (sign.what, group, entry), least=10)
        seen = sign(s, app, win)
    except t.ScenarioFailure as e:
        t.fail("%s; the bottom panel shows %s; windows %s; the browser was given %s" %
               (e, bottom_controls(s, win), [(w.getRoleName(), w.name) for w in s.windows(app)],
                s.opened()))
    print("%s > %s: %s" % (group, entry, seen))
    if status:
        c.at_rest(s, lambda: any(x.startswith(status) for x in menus.status_texts(s, win)),
                  "the status bar to read %r after %s" % (status, entry),
                  lambda: "the status bar reading %s" % menus.status_texts(s, win), timeout=15)
    t.check(proc.poll() is None, "the program ended after %s" % entry)
    if judge_view:
        judge_view(s, app, win)


def rendering_result(s):
    """画像 > 高品質レンダリング renders as ツール > 高画質イメージ作成 does: the scene the stand-in
    service receives is the model seen from the perspective's camera, and the rendering client
    shows the picture the service made."""
    import companions_more as cm

    def by_navi(s, win):
        app = next(a for a in s.apps() if any(t.same(w, win) for w in s.windows(a)))
        show_panel(s, app, win)
        choose(s, app, win, "画像", "高品質レンダリング")
    cm.rendering_client(s, by_navi)


def walk_folded(s):
    """ウォークスルー > 開始, then the panel's fold switch (its tip ナビを畳む): the panel folds and
    the walk palette gives way to the parts palette, the sample's chair among its cells."""
    proc, app, win = menus.start(s)
    show_panel(s, app, win)
    choose(s, app, win, "ウォークスルー", "開始")
    walking = shows(None, "コントロールパッドに切り替える")
    c.judged_at_rest(s, app, lambda: walking(s, app, win),
                     "%s is not there after ウォークスルー > 開始" % walking.what)
    parts = shows(None, "1人掛けチェア", without=(None, "コントロールパッドに切り替える"))
    t.check(parts(s, app, win) is None, "%s while walking" % parts.what)
    s.click(t.wait_until(lambda: on_top_now(s, win, None, "ナビを畳む"),
                         "the panel's fold switch"))
    try:
        c.judged_at_rest(s, app, lambda: parts(s, app, win),
                         "%s is not there after the fold switch" % parts.what)
    except t.ScenarioFailure as e:
        t.fail("%s; the bottom panel shows %s" % (e, bottom_controls(s, win)))
    c.idle(s, app)
    t.check(not entry_shown(s, win, navi.GROUPS["exterior"][0]),
            "the panel still shows its groups after the fold switch")
    t.check(proc.poll() is None, "the program ended after the fold switch")
    print("the fold switch while walking: %s" % parts(s, app, win))


SCENARIOS = {k: (lambda s, k=k: run_row(s, k)) for k in ROWS}
SCENARIOS["rendering_result"] = rendering_result
SCENARIOS["walk_folded"] = walk_folded

if __name__ == "__main__":
    t.run(SCENARIOS)
