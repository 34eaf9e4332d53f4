"""Menu items chosen by a click, each judged by its own effect: the page the desktop's browser is
given, the dialog that opens, the tick a mode or switch leaves on its item, the panes the screen
is split into, the part a command takes away or brings back. Each row starts the sample room in
a window as large as the screen, brings it where the item is offered and chooses it."""

import os
import re
import sys
import time

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import tlaccept as t  # noqa: E402


def start(s, *args, sample=True):
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    return c.main_window(s, *args, sample=sample)


def close_menus(s, windows):
    """Escape until the open menus are gone: one more would reach the window and end what it is
    doing (a selection, a mode)."""
    for _ in range(4):
        if len(s.toplevels()) <= windows:
            break
        shown = len(s.toplevels())
        s.key("Escape")
        t.wait_until(lambda: len(s.toplevels()) < shown, "a menu to close on Escape", timeout=5)
    t.wait_until(lambda: len(s.toplevels()) <= windows, "the menus to close", timeout=5)
    c.settle(s, quiet=0.4)


def open_path(s, win, *path):
    """Opens the menus along `path` (the menu bar's entry first) and returns the last one's
    entry, open, without choosing anything."""
    bar = s.wait_find(win, "menu bar")
    entry = t.wait_until(lambda: s._menu_entry(bar, path[0]), "menu %r" % path[0], timeout=10)
    s.click(entry)
    for name in path[1:]:
        parent = entry
        entry = t.wait_until(lambda: s._menu_entry(parent, name), "menu entry %r" % name,
                             timeout=10)
        s.click(entry)
    return entry


def entry_states(s, win, *path):
    """What the menu at `path` lists: each entry's text, whether it is offered and ticked."""
    windows = len(s.toplevels())
    menu = open_path(s, win, *path)
    t.wait_until(lambda: any(t.showing(e) for e in s.find_all(menu, None)),
                 "the menu %s to open" % " > ".join(path), timeout=10)
    states = {}
    for e in s.find_all(menu, None):
        if e.getRoleName() in ("menu item", "menu", "check menu item", "radio menu item"):
            name = t.menu_text(e)
            if name and name not in states:
                states[name] = (t.enabled(e), t.checked(e), e.name or "")
    close_menus(s, windows)
    return states


def entry_state(s, win, path):
    states = entry_states(s, win, *path[:-1])
    found = [v for k, v in states.items() if k.startswith(path[-1])]
    t.check(found, "the menu %s lists no %r: %s" % (" > ".join(path[:-1]), path[-1], states))
    return found[0]


def status_texts(s, win):
    bar = s.find(win, "status bar")
    return [t.label_of(a) for a in s.find_all(bar, None, None) if t.label_of(a)] if bar else []


def shortcut_address(s, name):
    """The address the installed folder's internet shortcut `name` holds."""
    with open(os.path.join(s.data_dir, name), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.strip().upper().startswith("URL="):
                return line.strip()[4:]
    t.fail("the shortcut %s holds no address" % name)


# ---- ヘルプ > VardelloのWebページを表示: each page the installed shortcut's address -----------------
WEB = "VardelloのWebページを表示"
WEB_PAGES = {
    "web_support": ("サポート情報ページ", "SUPPORT.URL"),
    "web_gallery": ("「パースギャラリー」のページ", "PERSGALLERY.URL"),
    "web_datacenter": ("素材データダウンロード「データセンター」のページ", "DATACENTER.URL"),
    "web_magazine": ("「Webマガジン」のページ", "WEBMAGAZINE.URL"),
    "web_builder": ("「工務店検索」のページ", "BUILDER.URL"),
    "web_product": ("Tessaluxのページ", "3DCRHOME.URL"),
    "web_top": ("Vardelloのトップページ", "HOMEPAGE.URL"),
}


def web_page(s, key):
    caption, shortcut = WEB_PAGES[key]
    address = shortcut_address(s, shortcut)
    proc, app, win = start(s)
    pages = len(s.opened())
    s.menu(win, "ヘルプ", WEB, caption)
    # At rest: a box in place of the page fails at the check, not by a wait running out.
    c.judged_at_rest(s, app, lambda: s.opened()[pages:] or c.boxes(s, app),
                     "ヘルプ > %s hands no page to the browser and shows no box" % caption)
    got = s.opened()[pages:]
    print("the browser was given", got, "; the program shows",
          [c.box_text(s, b) for b in c.boxes(s, app)])
    t.check(got == [address], "ヘルプ > %s gave the browser %s, not %s (%s)" %
            (caption, got, address, shortcut))


# ---- dialogs ------------------------------------------------------------------------------------
ATTRIBUTES = ("編集", "属性編集")
CALL = ("視点", "視点呼び出し")


def dialog_after(s, path, title, win=None):
    """Chooses `path` and judges the window that opens by its title (or its text)."""
    win = win or s.wait_window(c.PRODUCT, roles=("frame",))
    t.check(entry_state(s, win, path)[0], "%s is grey" % " > ".join(path))
    before = [(w.getRoleName(), w.name) for w in s.windows()]
    s.menu(win, *path)

    def new_window():
        for w in s.windows():
            if w.getRoleName() in ("dialog", "frame", "window", "alert", "file chooser") and \
                    (w.getRoleName(), w.name) not in before:
                return w
        return None
    w = t.wait_until(new_window, "a window after %s" % " > ".join(path))
    print("%s opened %s %r: %s" % (" > ".join(path), w.getRoleName(), w.name, c.box_text(s, w)))
    if isinstance(title, tuple) and title[0] == "titled":
        # A dialog whose title is the item's own caption is judged by what it holds as well.
        t.check(title[1] in (w.name or ""), "%s opened %r, not a window titled %r" %
                (" > ".join(path), w.name, title[1]))
        t.wait_until(lambda: title[2] in c.box_text(s, w),
                     "the dialog to show %r (it shows %r)" % (title[2], c.box_text(s, w)))
    elif isinstance(title, tuple):
        text = t.wait_until(lambda: title[1] in c.box_text(s, w) and c.box_text(s, w),
                            "the box to say %r (it says %r)" % (title[1], c.box_text(s, w)))
        print("the box says", text)
    else:
        t.check(title in (w.name or ""), "%s opened %r, not a window titled %r" %
                (" > ".join(path), w.name, title))


# ---- ヘルプ > バージョン情報, and the items whose program or document the suite does not ship ------
def installed_version(s):
    """The version the installer recorded for the installed program."""
    key = None
    with open(os.path.join(s.root, "suite.reg"), encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                key = line
            elif key and key.endswith("\\VersionInfo]") and line.startswith('"CurrentVersion"='):
                return line.split("=", 1)[1].strip('"')
    t.fail("the installer recorded no version")


def about(s):
    """ヘルプ > バージョン情報 shows the product's name and, beside 詳細バージョン, the version the
    installer recorded for the program."""
    proc, app, win = start(s)
    about_box_shown(s, app, win)


def about_after_walk_box(s):
    """Ctrl, Shift and Alt pressed over the perspective, then a key typed into the walk
    palette's 目の高さ box: that key is the last one, so ヘルプ > バージョン情報 shows its box (the
    three keys alone would switch the developer menu instead)."""
    import panel_controls as pc
    proc, app, win = pc.walk_palette(s)
    pers = c.view_panes(s, win)[-1]
    s.move_to(*c.at(pers, 0.5, 0.5))
    s.xdo("key", "Control_L+Shift_L+Alt_L")
    c.idle(s, app)
    s.click(c.on_top_named(s, win, "text", "目の高さ"))
    s.key("End")
    c.idle(s, app)
    about_box_shown(s, app, win)


def about_box_shown(s, app, win):
    """ヘルプ > バージョン情報 chosen; its box names the product and the installed version."""
    version = installed_version(s)
    s.menu(win, "ヘルプ", "バージョン情報")
    box = s.wait_window("バージョン情報", roles=("dialog", "alert"), app=app)
    c.idle(s, app)
    labels = [t.label_of(a) for a in s.find_all(box, "label")]
    print("バージョン情報 shows", labels)
    t.check(c.PRODUCT in labels, "バージョン情報 does not name the product %s: %s" % (c.PRODUCT, labels))
    t.check("詳細バージョン" in labels, "バージョン情報 shows no 詳細バージョン: %s" % labels)
    shown = labels[labels.index("詳細バージョン") + 1:][:1]
    t.check(shown == [version], "beside 詳細バージョン バージョン情報 shows %s, not the installed program's version %s" %
            (shown, version))
    s.click(s.wait_find(box, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)), "バージョン情報 to close")


# The photo album's service: the session it gives a login of this user.
ALBUM_USER = ("user@example.jp", "secret1")
ALBUM_SESSION = "S7album42"


def album(s):
    """ヘルプ > … > 「フォトアルバム」のページ asks for the album's login; the login a user gives is
    sent to the album service over HTTPS, and the browser is given the album's login page for
    this user with the session the service gave."""
    import data_center as dc
    from urllib.parse import parse_qs, urlsplit
    import steps_more as m
    import companions_more as cm
    user, password = ALBUM_USER
    answer = "<result>1</result>\n<sessionid>%s</sessionid>\n" % ALBUM_SESSION
    tls = dc.company_authority(s)
    port, requests = m.start_webservice(
        s, "album", {"app_auth.cgi": [["pass=" + password, answer], ["", "<result>0</result>\n"]]},
        tls=tls)
    m.write_values(s, r"Software\Vardello\3D Tessalux\Online", {"AlbumHost": "127.0.0.1:%d" % port})
    proc, app, win = start(s)
    pages = len(s.opened())
    s.menu(win, "ヘルプ", WEB, "「フォトアルバム」のページ")
    c.judged_at_rest(s, app, lambda: c.boxes(s, app) or s.opened()[pages:],
                     "「フォトアルバム」のページ shows nothing and hands nothing over")
    login = next((w for w in c.boxes(s, app) if "アルバムへログイン" in (w.name or "")), None)
    t.check(login is not None, "「フォトアルバム」のページ shows %s and gives the browser %s, not the "
            "album's login" % ([(w.name, c.box_text(s, w)) for w in c.boxes(s, app)],
                               s.opened()[pages:]))
    c.type_into(s, s.wait_find(login, "text"), user)
    s.click(s.wait_find(login, "password text"))
    s.type_text(password)
    s.click(s.wait_find(login, "push button", "ログイン"))

    def ended():
        # A new user's desktop has no keyring for the login the album keeps: the user makes one.
        if cm.keyring_prompt(s):
            cm.answer_keyring(s, wait=1)
        told = [c.box_text(s, b) for b in c.boxes(s, app) if "エラー" in (b.name or "")]
        t.check(not told, "the album's login says %s" % told)
        return not any(t.same(w, login) for w in s.windows(app))
    t.wait_until(ended, "the album's login to close", timeout=60)
    c.judged_at_rest(s, app, lambda: s.opened()[pages:], "after ログイン the browser was given "
                     "nothing (the program shows %s)" % [c.box_text(s, w) for w in c.boxes(s, app)])
    got = s.opened()[pages:]
    print("the album service saw", requests(), "; the browser was given", got)
    auth = [r["fields"] for r in requests() if r["path"].endswith("/app_auth.cgi")]
    t.check(auth and auth[0].get("uid") == user and auth[0].get("pass") == password,
            "the album service saw no login of this user: %s" % auth)
    t.check(len(got) == 1, "after ログイン the browser was given %s" % got)
    page = urlsplit(got[0])
    t.check((page.scheme, page.netloc, page.path) ==
            ("https", "127.0.0.1:%d" % port, "/cgi-bin/3dalbum/app_login.cgi"),
            "the browser was given %s, not the album's login page" % got[0])
    t.check(parse_qs(page.query) == {"uid": [user], "sid": [ALBUM_SESSION]},
            "the album's page was given %r, not this user with the session %s" %
            (page.query, ALBUM_SESSION))


# The suite installs no manuals and no library switch tool: the item's box says so, and nothing
# is handed to another program.
NOT_SHIPPED = {
    "manual": (("ヘルプ", "ユーザーズマニュアル"), "ユーザーズマニュアルはセットアップされていません"),
    "graphics_library": (("設定", "グラフィックスライブラリ切替"),
                         "グラフィックスライブラリ切替ツールがインストールされていない"),
}


def not_shipped(s, key):
    path, text = NOT_SHIPPED[key]
    proc, app, win = start(s)
    t.check(entry_state(s, win, path)[0], "%s is grey" % " > ".join(path))
    pages = len(s.opened())
    s.menu(win, *path)
    c.judged_at_rest(s, app, lambda: c.boxes(s, app) or s.opened()[pages:],
                     "%s shows no box and hands nothing over" % " > ".join(path))
    c.idle(s, app)
    told = [c.box_text(s, b) for b in c.boxes(s, app)]
    print("%s: the program says %s; the browser was given %s" %
          (" > ".join(path), told, s.opened()[pages:]))
    t.check(not s.opened()[pages:], "%s handed %s to the desktop, though the suite ships none" %
            (" > ".join(path), s.opened()[pages:]))
    t.check(any(text in x for x in told), "%s says %s, not that %r" % (" > ".join(path), told, text))


# ---- dialogs judged by what their OK does to the model, and their キャンセル leaving it ----------
def green_box(s, pane):
    """The extent (left, top, right, bottom) of the selected shape's green handles on the plan:
    they stand at its corners (the sample draws nothing else in that green)."""
    W, H, data = s.grab(*pane)
    xs, ys = [], []
    for y in range(0, H, 2):
        for x in range(0, W, 2):
            i = (y * W + x) * 4
            if data[i + 1] > 150 and data[i] < 80 and data[i + 2] < 80:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def open_dialog(s, app, win, path, title):
    s.menu(win, *path)
    dlg = s.wait_window(title, roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    return dlg


def close_dialog(s, app, dlg, button):
    s.click(s.wait_find(dlg, "push button", button))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "the dialog to close on %s" % button)
    c.settle(s)


def number(text):
    return float(text.replace(",", "").strip())


def properties(s):
    """A box drawn on the plan; 属性編集 > プロパティ with its 幅 doubled and OK: the box's
    handles stand twice as far apart across the plan, as far apart down it; then three times
    the 幅 typed, プレビュー (the plan drawn anew) and キャンセル: the box as OK left it."""
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    drawn = t.wait_until(lambda: green_box(s, plan), "the box's handles on the plan")
    path = ATTRIBUTES + ("プロパティ",)
    dlg = open_dialog(s, app, win, path, "直方体プロパティ")
    field = numeric_field(s, dlg, "幅")
    width = number(c.text_of(field))
    print("the box drawn spans %s on the plan; its 幅 reads %r" % (drawn, c.text_of(field)))
    c.type_into(s, field, "%g" % (2 * width))
    close_dialog(s, app, dlg, "OK")
    wider = t.wait_until(lambda: green_box(s, plan), "the box's handles after OK")
    across = (wider[2] - wider[0]) / max(1, drawn[2] - drawn[0])
    down = (wider[3] - wider[1]) / max(1, drawn[3] - drawn[1])
    print("after OK the box spans %s: %.2f times as wide, %.2f times as deep" % (wider, across, down))
    t.check(abs(across - 2) < 0.3 and abs(down - 1) < 0.1,
            "プロパティ with its 幅 doubled and OK draws the box %.2f times as wide and %.2f times "
            "as deep on the plan (%s, then %s)" % (across, down, drawn, wider))
    kept = s.grab(*plan)[2]
    dlg = open_dialog(s, app, win, path, "直方体プロパティ")
    c.type_into(s, numeric_field(s, dlg, "幅"), "%g" % (3 * width))
    s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
    t.wait_until(lambda: not near(s.grab(*plan)[2], kept, 0.002),
                 "the plan to draw the box anew on プレビュー")
    close_dialog(s, app, dlg, "キャンセル")
    back = t.wait_until(lambda: green_box(s, plan), "the box's handles after キャンセル")
    print("after プレビュー and キャンセル the box spans %s" % (back,))
    t.check(all(abs(a - b) <= 3 for a, b in zip(back, wider)),
            "プロパティ's キャンセル after a 幅 three times as large was previewed leaves the box "
            "spanning %s on the plan, not %s" % (back, wider))


def wall_preview_by_key(s):
    """A wall drawn across the plan in front of the room; 属性編集 > プロパティ (壁プロパティ):
    ドア開口 chosen, its H typed as tall as the wall (the door then cuts the wall through, so the
    plan shows it) and プレビュー clicked: the plan shows the wall broken by the door. Then a W
    six tenths of the wall's 幅 typed and プレビュー chosen by its key, Alt+P, with the caret
    still in W: the plan shows the door as wide as OK then leaves it, wider than the first."""
    import companions_more as cm
    proc, app, win = start(s)
    s.menu(win, *(SPLIT + ("上面図＋パース図",)))
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]
    (x0, y0), (x1, _) = c.at(plan, 0.15, 0.88), c.at(plan, 0.45, 0.88)
    band = (x0 - 10, y0 - 20, x1 - x0 + 20, 40)
    bw, bh = band[2], band[3]
    empty = s.grab(*band)[2]

    def differs(a, b, x, y):
        i = (y * bw + x) * 4
        return any(abs(a[i + k] - b[i + k]) > 24 for k in range(3))
    c.shape(s, win, "壁", (x0, y0), (x1, y0))
    c.idle(s, app)
    walled = s.grab(*band)[2]
    # The wall's row on the plan: the middle one of those it changes across most of its length
    # (its outline's rows, at the ends, may cross a gap).
    counts = [sum(differs(empty, walled, x, y) for x in range(bw)) for y in range(bh)]
    rows = [y for y in range(bh) if counts[y] > max(counts) // 2]
    row = rows[len(rows) // 2]
    columns = [x for x in range(bw) if differs(empty, walled, x, row)]
    t.check(counts[row] > (x1 - x0) // 2, "the wall drawn shows on the plan across %d columns "
            "of %d" % (counts[row], x1 - x0))
    left, right = min(columns), max(columns)
    print("the wall stands on the plan's row %d from %d to %d" % (band[1] + row, band[0] + left,
                                                                  band[0] + right))

    def gap():
        """How much of the wall's row shows what was there before the wall (the selected wall's
        middle handle may stand in the gap)."""
        now = s.grab(*band)[2]
        return sum(not differs(empty, now, x, row) for x in range(left, right + 1))
    dlg = open_dialog(s, app, win, ATTRIBUTES + ("プロパティ",), "壁プロパティ")
    dx, dy, dw, dh = t.extents(dlg)
    t.check(dx > band[0] + bw or dx + dw < band[0] or dy > band[1] + bh or dy + dh < band[1],
            "壁プロパティ at %s covers the wall's place on the plan %s" % ((dx, dy, dw, dh), band))
    cm.choose_entry(s, s.wait_find(dlg, "combo box"), "ドア開口")
    width = number(c.text_of(numeric_field(s, dlg, "幅")))
    height = number(c.text_of(numeric_field(s, dlg, "高さ")))
    c.type_into(s, numeric_field(s, dlg, "H"), "%g" % height)
    s.key("Tab")
    s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
    c.idle(s, app)
    first = gap()
    c.type_into(s, numeric_field(s, dlg, "W"), "%g" % (0.6 * width))
    s.key("alt+p")
    c.idle(s, app)
    by_key = gap()
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    after_ok = gap()
    span = right - left + 1
    print("the door's gap in the wall (%d columns): %d on プレビュー, %d on Alt+P with W %g typed, "
          "%d after OK" % (span, first, by_key, 0.6 * width, after_ok))
    t.check(first > span // 5, "the door as tall as the wall leaves a gap of %d of the wall's "
            "%d columns on the plan" % (first, span))
    t.check(by_key - first > span // 10 and abs(by_key - after_ok) <= 3,
            "プレビュー by Alt+P with W %g typed shows a door gap of %d columns (the first "
            "preview's: %d), OK then one of %d" % (0.6 * width, by_key, first, after_ok))


def top_colour(s, inside):
    """The colour most of a rectangle of the plan shows."""
    hist = s.colours(*inside, step=2)
    return max(hist, key=hist.get)


def reddish(rgb):
    return rgb[0] - max(rgb[1], rgb[2]) > 60


def colour_typed(s, app, win, hue, button, path=ATTRIBUTES + ("色設定",)):
    """The colour dialog of `path` (属性編集 > 色設定) opened, a full 色み and `hue` typed as its
    色あい, closed by `button`."""
    dlg = open_dialog(s, app, win, path, "色設定")
    c.type_into(s, s.wait_field(dlg, "text", "色み", exact=False), "100")
    c.type_into(s, s.wait_field(dlg, "text", "色あい", exact=False), hue)
    s.key("Tab")
    close_dialog(s, app, dlg, button)


def colour(s, key="colour"):
    """A box drawn on the plan (its top white); 属性編集 > 色設定 with a full 色み at 色あい 0 and
    OK: the plan draws the box's top red; then 色あい 240 typed and キャンセル: red still. As
    `colour_edit`: the box deselected first and ツール > 使用中の色パレットを編集 used, which edits
    the palette's colour in use, the one the box was drawn in."""
    path = {"colour": ATTRIBUTES + ("色設定",), "colour_edit": ("ツール", "使用中の色パレットを編集")}[key]
    name = " > ".join(path[-1:])
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    inside = (p0[0] + 8, p0[1] + 8, p1[0] - p0[0] - 16, p1[1] - p0[1] - 16)
    c.shape(s, win, "直方体", p0, p1)
    if key == "colour_edit":
        s.menu(win, "編集", "選択解除")
        c.settle(s)
        t.check(not entry_state(s, win, ("編集", "削除"))[0], "the box is still selected")
    drawn = top_colour(s, inside)
    colour_typed(s, app, win, "0", "OK", path)
    red = top_colour(s, inside)
    print("the box's top was drawn %s; after OK %s" % (drawn, red))
    t.check(not reddish(drawn) and reddish(red),
            "%s with 色あい 0 at a full 色み and OK draws the box's top %s on the plan "
            "(it was %s)" % (name, red, drawn))
    colour_typed(s, app, win, "240", "キャンセル", path)
    back = top_colour(s, inside)
    print("after 色あい 240 and キャンセル the top is drawn %s" % (back,))
    t.check(all(abs(a - b) <= 12 for a, b in zip(back, red)),
            "%s's キャンセル after 色あい 240 was typed draws the box's top %s, not the %s "
            "OK left" % (name, back, red))


def grid_interval_typed(s, app, win, factor, button):
    """設定 > 環境設定 opened at its grid page, its グリッド間隔 times `factor` typed over it, closed
    by `button`."""
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    field = numeric_field(s, dlg, "グリッド間隔")
    print("環境設定's グリッド間隔 reads %r" % c.text_of(field))
    c.type_into(s, field, "%g" % (factor * number(c.text_of(field))))
    s.key("Tab")
    close_dialog(s, app, dlg, button)


def environment(s):
    """設定 > 環境設定 with its グリッド間隔 doubled and OK: half as many of the plan's grid lines
    cross the band above the room; then a quarter of the new one typed and キャンセル: as many as
    OK left."""
    proc, app, win = start(s)
    before = grid_columns(s, win)
    grid_interval_typed(s, app, win, 2, "OK")
    wider = grid_columns(s, win)
    print("grid lines across the plan above the room: %d, after OK %d" % (before, wider))
    t.check(before >= 4 and abs(wider - before / 2) <= 1,
            "環境設定 with its グリッド間隔 doubled and OK draws %d grid lines across the plan "
            "where %d were drawn" % (wider, before))
    grid_interval_typed(s, app, win, 0.25, "キャンセル")
    back = grid_columns(s, win)
    print("after キャンセル: %d" % back)
    t.check(back == wider,
            "環境設定's キャンセル after a quarter of the グリッド間隔 was typed draws %d grid lines "
            "across the plan, not %d" % (back, wider))


def environment_escaped(s):
    """設定 > 環境設定 at its grid page, 0 typed over its グリッド間隔 (less than the box takes) and
    the dialog left by Escape, which throws the typing away: the dialog goes and no box
    入力値範囲オーバー shows for the value thrown away; the plan draws as many grid lines as
    before, and the page opened again shows the グリッド間隔 it had."""
    proc, app, win = start(s)
    before = grid_columns(s, win)
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    field = numeric_field(s, dlg, "グリッド間隔")
    shown = c.text_of(field)
    c.type_into(s, field, "0")
    s.key("Escape")
    c.judged_at_rest(s, app, lambda: not any(t.same(w, dlg) and t.showing(w)
                                             for w in s.windows(app)),
                     "Escape leaves 環境設定 open")
    c.settle(s)
    shown_boxes = [c.box_text(s, b) for b in c.boxes(s, app)]
    print("after 0 typed as グリッド間隔 and Escape the program shows the boxes %s" % shown_boxes)
    t.check(not shown_boxes, "Escape from 環境設定 with 0 typed as グリッド間隔 shows the box %s "
            "for the value thrown away" % shown_boxes)
    after = grid_columns(s, win)
    t.check(after == before, "after 0 typed as グリッド間隔 and Escape the plan draws %d grid lines "
            "where %d were drawn" % (after, before))
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    again = c.text_of(numeric_field(s, dlg, "グリッド間隔"))
    print("環境設定's グリッド間隔 read %r, opened again after Escape %r" % (shown, again))
    t.check(again == shown, "環境設定 opened again after Escape shows the グリッド間隔 %r, not %r"
            % (again, shown))
    close_dialog(s, app, dlg, "キャンセル")

def environment_unit_restarted(s):
    """設定 > 環境設定's grid page with ｾﾝﾁﾒｰﾄﾙ chosen and OK: the plan's grid lines stay as they
    were; the model saved at the quit and the program started again, in centimetres now, the plan
    shows as many grid lines as before, and the page's グリッド間隔 reads a tenth of its number in
    millimetres."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    before = grid_columns(s, win)
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    millimetres = number(c.text_of(numeric_field(s, dlg, "グリッド間隔")))
    s.click(s.wait_find(dlg, "radio button", "ｾﾝﾁﾒｰﾄﾙ"))
    close_dialog(s, app, dlg, "OK")
    after = grid_columns(s, win)
    print("grid lines across the plan above the room: %d, after ｾﾝﾁﾒｰﾄﾙ and OK %d" % (before, after))
    t.check(before >= 4 and after == before, "環境設定 with ｾﾝﾁﾒｰﾄﾙ and OK draws %d grid lines "
            "across the plan where %d were drawn" % (after, before))
    quit_answered(s, app, win, proc, "はい")
    proc, app, win = start(s, path, sample=False)
    again = grid_columns(s, win)
    print("after the quit and a new start: %d grid lines" % again)
    t.check(again == before, "the start after ｾﾝﾁﾒｰﾄﾙ was chosen draws %d grid lines across the "
            "plan where %d were drawn before" % (again, before))
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    centimetres = number(c.text_of(numeric_field(s, dlg, "グリッド間隔")))
    print("環境設定's グリッド間隔 read %g before and %g after the new start" % (millimetres, centimetres))
    t.check(abs(centimetres * 10 - millimetres) < 0.01, "the start after ｾﾝﾁﾒｰﾄﾙ was chosen "
            "shows the グリッド間隔 %g, not %g" % (centimetres, millimetres / 10))
    close_dialog(s, app, dlg, "キャンセル")


def length_unit_chosen(s, app, win, unit):
    """設定 > 環境設定's grid page with the display unit `unit` chosen and OK."""
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    s.click(s.wait_find(dlg, "radio button", unit))
    close_dialog(s, app, dlg, "OK")


def restarted_in_unit(s, proc, app, win, path, unit):
    """設定 > 環境設定's grid page with the display unit `unit` chosen and OK, the quit answered
    はい and the program started again on the model at `path`: the new (process, application,
    main window)."""
    length_unit_chosen(s, app, win, unit)
    quit_answered(s, app, win, proc, "はい")
    return start(s, path, sample=False)


def round_walk_seen(s, win):
    """ウォークスルー > 開始 with the walk palette on the model's round walk 一周まわす; its scrub
    thumb (below 記録開始's left edge, at the track's start) pressed and pulled 20 pixels along
    the track: the perspective (the walk's right-hand pane) shows the walk a part of the way
    round. Gives the perspective's picture before the pull and the one after."""
    import toolbars
    toolbars.walking()(s, win)
    c.on_top_named(s, win, "combo box", ROUND_WALK)
    pane = max(c.view_panes(s, win), key=lambda p: p[0])
    c.settle(s)
    before = pane_picture(s, pane)
    rx, ry, rw, rh = t.extents(c.on_top_named(s, win, None, "記録開始"))
    # The thumb (8 x 13) stands 28 pixels under the record button, at its left edge.
    thumb = (rx + 4, ry + 28 + 6)
    c.drag_out(s, thumb, (thumb[0] + 20, thumb[1]))
    c.settle(s)
    return before, pane_picture(s, pane)


def round_walk_in_metres(s):
    """The round walk 一周まわす made for the model at its opening, seen where the walk palette's
    scrub thumb pulled 20 pixels along its track puts it: the same view after 設定 > 環境設定's
    ﾒｰﾄﾙ, OK, the quit with はい and a new start on the file, when the walk is made in metres."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    walking, millimetres = round_walk_seen(s, win)
    t.check(not near(walking, millimetres, 0.02), "the scrub thumb pulled along its track does "
            "not move the perspective along the round walk")
    s.menu(win, "ウォークスルー", "終了")
    c.idle(s, app)
    proc, app, win = restarted_in_unit(s, proc, app, win, path, "ﾒｰﾄﾙ")
    metres = round_walk_seen(s, win)[1]
    apart = changed_fraction(millimetres, metres)
    print("the round walk in metres differs from the one in millimetres by %.3f" % apart)
    t.check(apart <= 0.01, "after ﾒｰﾄﾙ and a new start the round walk shows the perspective %.3f "
            "apart from the same point of the walk in millimetres" % apart)


def exterior_wall_eye(s, app, win):
    """The navigation panel's 外装 > 外壁材 chosen, which turns the perspective on the house: the
    eye as 視点数値設定 then shows it."""
    import navi_each as ne
    ne.show_panel(s, app, win)
    ne.choose(s, app, win, "外装", "外壁材")
    c.idle(s, app)
    return c.camera_numbers(s, app, win)["eye"]


def exterior_wall_view_in_metres(s):
    """外装 > 外壁材 turns the perspective on the house from the same place after 設定 > 環境設定's
    ﾒｰﾄﾙ with OK, the quit and a new start: the eye 視点数値設定 shows then is a thousandth of its
    numbers in millimetres."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    millimetres = exterior_wall_eye(s, app, win)
    proc, app, win = restarted_in_unit(s, proc, app, win, path, "ﾒｰﾄﾙ")
    metres = exterior_wall_eye(s, app, win)
    print("外壁材 puts the eye at %s in millimetres and at %s after ﾒｰﾄﾙ" % (millimetres, metres))
    reach = max(abs(v) for v in millimetres)
    t.check(reach > 1000 and all(abs(m * 1000 - mm) <= 0.01 * reach
                                 for m, mm in zip(metres, millimetres)),
            "after ﾒｰﾄﾙ and a new start 外装 > 外壁材 puts the eye at %s m, where it stood at %s mm "
            "before" % (metres, millimetres))


def two_point_eye(s, app, win):
    """視点 > 2点指示視点設定 with its guide's OK, a click on the plan where to stand and one
    up the plan where to look: the height of the eye as 視点数値設定 then shows it."""
    plan = c.view_panes(s, win)[0]
    stand = c.at(plan, 0.35, 0.6)
    dlg = open_dialog(s, app, win, ("視点", "2点指示視点設定"), "２点指示視点設定")
    close_dialog(s, app, dlg, "OK")
    s.click_at(*stand)
    c.settle(s, quiet=0.4)
    s.click_at(stand[0], stand[1] - 120)
    c.idle(s, app)
    return c.camera_numbers(s, app, win)["eye"][2]


def environment_unit_eye_height(s):
    """The eye a 2点指示視点設定 places stands at the walker's height above the floor; after
    設定 > 環境設定's ｾﾝﾁﾒｰﾄﾙ with OK, the quit and a new start, the same two clicks place the eye
    as high as before, read in centimetres now (a tenth of its number in millimetres)."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    millimetres = two_point_eye(s, app, win)
    proc, app, win = restarted_in_unit(s, proc, app, win, path, "ｾﾝﾁﾒｰﾄﾙ")
    centimetres = two_point_eye(s, app, win)
    print("the eye of 2点指示視点設定 at Ｚ %g in millimetres; after ｾﾝﾁﾒｰﾄﾙ and a new start at "
          "%g" % (millimetres, centimetres))
    t.check(1000 <= millimetres <= 2500 and abs(centimetres * 10 - millimetres) <= 20,
            "after ｾﾝﾁﾒｰﾄﾙ and a new start 2点指示視点設定 puts the eye at Ｚ %g cm, where it stood "
            "at %g mm before" % (centimetres, millimetres))


def write_bmp(path, left, right, size=64):
    """A picture the user keeps: a 24-bit BMP, its left half of colour `left`, its right half
    of `right` (each (r, g, b))."""
    import struct
    row = b"".join(bytes(reversed(left if x < size // 2 else right)) for x in range(size))
    pixels = row * size
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def shares(s, inside, *tests):
    """The share of a rectangle's points that pass each of `tests` (functions of (r, g, b))."""
    hist = s.colours(*inside, step=2)
    total = sum(hist.values())
    return [round(sum(n for rgb, n in hist.items() if f(rgb)) / total, 3) for f in tests]


def blueish(rgb):
    return rgb[2] - max(rgb[0], rgb[1]) > 60


def greenish(rgb):
    return rgb[1] - max(rgb[0], rgb[2]) > 60


def texture_typed(s, app, win, path, button, preview=None, item=ATTRIBUTES + ("テクスチャ設定",)):
    """`item` (属性編集 > テクスチャ設定) opened, `path` typed as its ファイル名, closed by
    `button`; with `preview` (the perspective pane, which プレビュー draws), プレビュー pressed first
    and the pane waited for to be drawn anew."""
    dlg = open_dialog(s, app, win, item, "テクスチャ設定")
    c.type_into(s, s.wait_field(dlg, "text", "ファイル名"), path)
    s.key("Tab")
    if preview:
        before = s.grab(*preview)[2]
        s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
        t.wait_until(lambda: not near(s.grab(*preview)[2], before, 0.002),
                     "the perspective to draw the box anew on プレビュー")
        c.settle(s)
    close_dialog(s, app, dlg, button)


def texture(s, item=ATTRIBUTES + ("テクスチャ設定",)):
    """A box drawn on the plan; `item` (属性編集 > テクスチャ設定; or the developer menu's 設定メニュー
    > テクスチャ設定, offered once バージョン情報 was chosen with Ctrl, Shift and Alt held) with a
    picture of the user's (red and blue halves) as its ファイル名 and OK: the plan draws the box's
    top red and blue; then a green picture typed, プレビュー (the perspective drawn anew) and
    キャンセル: the plan draws the top red and blue."""
    red_blue, green = os.path.join(s.home, "red_blue.bmp"), os.path.join(s.home, "green.bmp")
    write_bmp(red_blue, (255, 0, 0), (0, 0, 255))
    write_bmp(green, (0, 200, 0), (0, 200, 0))
    proc, app, win = start(s)
    if item[0] == "設定メニュー":
        developer_menu(s, app, win)
    plan, p0, p1, region = plan_region(s, win)
    inside = (p0[0] + 8, p0[1] + 8, p1[0] - p0[0] - 16, p1[1] - p0[1] - 16)
    c.shape(s, win, "直方体", p0, p1)
    tests = (reddish, blueish, greenish)
    drawn = shares(s, inside, *tests)
    texture_typed(s, app, win, red_blue, "OK", item=item)
    pasted = shares(s, inside, *tests)
    print("the box's top: red, blue, green shares %s; after OK %s" % (drawn, pasted))
    t.check(max(drawn) < 0.05 and min(pasted[:2]) > 0.2 and pasted[2] < 0.05,
            "テクスチャ設定 with a red and blue picture and OK draws the box's top with %s of it "
            "red, blue, green (it was %s)" % (pasted, drawn))
    texture_typed(s, app, win, green, "キャンセル", preview=c.view_panes(s, win)[-1], item=item)
    back = shares(s, inside, *tests)
    print("after a green picture, プレビュー and キャンセル: %s" % (back,))
    t.check(all(abs(a - b) < 0.05 for a, b in zip(back, pasted)),
            "テクスチャ設定's キャンセル after a green picture was previewed draws the box's top "
            "with %s of it red, blue, green, not %s" % (back, pasted))


def texture_escape(s):
    """A box drawn on the plan; 属性編集 > テクスチャ設定 on its page 透明/鏡面 with 150 typed over
    透明度 (which takes 0 to 100), left by Escape: the dialog goes and no range message comes for
    the value that was thrown away."""
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    dlg = open_dialog(s, app, win, ATTRIBUTES + ("テクスチャ設定",), "テクスチャ設定")
    s.click(s.wait_find(dlg, "page tab", "透明/鏡面"))
    c.settle(s)
    warned = c.typed_and_escaped(s, app, dlg, s.wait_field(dlg, "text", "透明度", exact=False),
                                 "150", "テクスチャ設定")
    t.check(not warned, "Escape in テクスチャ設定 with 150 typed over 透明度 showed the range message "
            "入力値範囲オーバー for a value that was thrown away")
    t.check(proc.poll() is None, "the program ended")


def texture_page_by_keys(s):
    """A box drawn on the plan and given a picture of the user's by 属性編集 > テクスチャ設定 and
    OK; テクスチャ設定 again, the keyboard brought to its tabs by Tab and → pressed twice: the page
    透明/鏡面 shows with its 透明度; 30 typed there and OK. テクスチャ設定 once more, its tab
    透明/鏡面 clicked: 透明度 reads 30."""
    picture = os.path.join(s.home, "red_blue.bmp")
    write_bmp(picture, (255, 0, 0), (0, 0, 255))
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    texture_typed(s, app, win, picture, "OK")
    dlg = open_dialog(s, app, win, ATTRIBUTES + ("テクスチャ設定",), "テクスチャ設定")
    tabs = s.wait_find(dlg, "page tab list")
    for _ in range(40):
        if t.focused(tabs):
            break
        s.key("Tab")
        c.settle(s, quiet=0.3)
    t.check(t.focused(tabs), "Tab does not bring the keyboard to the tabs of テクスチャ設定")
    s.key("Right")
    s.key("Right")
    c.idle(s, app)
    field = s.field(dlg, "text", "透明度", exact=False)
    shown = False
    if field is not None:
        x, y, w, h = t.extents(field)
        shown = w > 0 and h > 0 and s.on_top(field, x + w // 2, y + h // 2)
    print("after → → on the tabs: 透明度 %s" % ("shows" if shown else "does not show"))
    t.check(shown, "→ pressed twice on the tabs of テクスチャ設定 does not show the page 透明/鏡面 "
            "with its 透明度: %s" % s.shown_instead(dlg, "text"))
    c.type_into(s, field, "30")
    s.key("Tab")
    close_dialog(s, app, dlg, "OK")
    dlg = open_dialog(s, app, win, ATTRIBUTES + ("テクスチャ設定",), "テクスチャ設定")
    s.click(s.wait_find(dlg, "page tab", "透明/鏡面"))
    c.settle(s)
    kept = c.text_of(s.wait_field(dlg, "text", "透明度", exact=False))
    print("テクスチャ設定 opened again: 透明度 reads %r" % kept)
    t.check(kept == "30", "30 typed over 透明度 on the page the keys chose and OK leave the box's "
            "texture with 透明度 %r, not 30" % kept)
    close_dialog(s, app, dlg, "キャンセル")


def creation_height_set(s, app, win, option, height, button):
    """設定 > 新規形状作成方法の設定 opened, `option` chosen in its frame of the height a shape
    dragged on the plan is given (with `height` typed in the frame's field), closed by
    `button`."""
    dlg = open_dialog(s, app, win, ("設定", "新規形状作成方法の設定"), "新規形状作成方法の設定")
    frame = s.wait_find(dlg, "panel", "３面図ドラッグ時の高さ")
    s.click(s.wait_find(frame, "radio button", option))
    if height:
        c.type_into(s, s.wait_find(frame, "text"), height)
        s.key("Tab")
    close_dialog(s, app, dlg, button)


def box_dragged_height(s, win, spot):
    """A box dragged out over 30 x 50 pixels of the plan at the fraction `spot` across it: its
    size as its プロパティ reads (幅, 奥行, 高さ)."""
    plan = c.view_panes(s, win)[0]
    p0 = c.at(plan, spot, 0.2)
    c.shape(s, win, "直方体", p0, (p0[0] + 30, p0[1] + 50))
    return box_numbers(s, win, "幅", "奥行", "高さ")


def new_shape_method(s):
    """設定 > 新規形状作成方法の設定 with 高さ固定 at 800 and OK: a box dragged out on the plan is
    800 tall; then 底面の長い辺と同じ chosen and キャンセル: the next box is 800 tall still."""
    proc, app, win = start(s)
    drawn = box_dragged_height(s, win, 0.2)
    creation_height_set(s, app, win, "高さ固定", "800", "OK")
    fixed = box_dragged_height(s, win, 0.35)
    print("a box dragged out measures %s (幅, 奥行, 高さ); after 高さ固定 800 and OK %s" %
          (drawn, fixed))
    t.check(drawn[2] != 800 and fixed[2] == 800,
            "after 新規形状作成方法の設定 with 高さ固定 800 and OK a box dragged out on the plan is "
            "%g tall (before, %g)" % (fixed[2], drawn[2]))
    creation_height_set(s, app, win, "底面の長い辺と同じ", None, "キャンセル")
    back = box_dragged_height(s, win, 0.5)
    print("after 底面の長い辺と同じ and キャンセル the next box measures %s" % (back,))
    t.check(back[2] == 800, "新規形状作成方法の設定's キャンセル after 底面の長い辺と同じ was "
            "chosen leaves a box dragged out %g tall (%s), not the 800 OK set" % (back[2], back))


def floor_plane_typed(s, app, win, height, button):
    """設定 > 配置基準位置の設定 opened, `height` typed as the X-Y plane's place (the plan's base),
    closed by `button`."""
    dlg = open_dialog(s, app, win, ("設定", "配置基準位置の設定"), "配置基準位置の設定")
    c.type_into(s, s.wait_field(dlg, "text", "X-Y平面", exact=False), height)
    s.key("Tab")
    close_dialog(s, app, dlg, button)


def placing_base(s):
    """設定 > 配置基準位置の設定 with the X-Y plane at 600 and OK: a box dragged out on the plan
    stands on it (its Ｚ reads 600); then 900 typed and キャンセル: the next box stands at 600."""
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]

    def box_z(spot):
        p0 = c.at(plan, spot, 0.2)
        c.shape(s, win, "直方体", p0, (p0[0] + 30, p0[1] + 30))
        return box_numbers(s, win, "Ｚ")[0]
    drawn = box_z(0.2)
    floor_plane_typed(s, app, win, "600", "OK")
    raised = box_z(0.35)
    print("a box dragged out stands at Ｚ %g; after the X-Y plane at 600 and OK at %g" %
          (drawn, raised))
    t.check(drawn == 0 and raised == 600,
            "after 配置基準位置の設定 with the X-Y plane at 600 and OK a box dragged out on the plan "
            "stands at Ｚ %g (before, %g)" % (raised, drawn))
    floor_plane_typed(s, app, win, "900", "キャンセル")
    back = box_z(0.5)
    print("after 900 and キャンセル the next box stands at Ｚ %g" % back)
    t.check(back == 600, "配置基準位置の設定's キャンセル after 900 was typed leaves a box dragged "
            "out at Ｚ %g, not the 600 OK set" % back)


def favourite_named(s, app, win, name, button):
    """編集 > お気に入りに追加 with the part selected, `name` typed as its ファイル名, closed by
    `button`."""
    dlg = open_dialog(s, app, win, ("編集", "お気に入りに追加"), "お気に入りに登録")
    c.type_into(s, numeric_field(s, dlg, "ファイル名(N):"), name + ".k3d")
    close_dialog(s, app, dlg, button)


def favourite_listed(s, win, name):
    """Whether the palette's お気に入り tab, brought to the front, shows a cell captioned `name`."""
    s.click(c.palette_tab(s, win, "お気に入り"))
    c.settle(s)
    return c.on_top_now(s, win, "label", name) is not None


def favourite(s):
    """The dining set selected; 編集 > お気に入りに追加 named 食卓セット and OK: the palette's
    お気に入り tab shows it; then named 予備の食卓 and キャンセル: the tab does not."""
    proc, app, win = start(s)
    select_dining(s, win)
    t.check(not favourite_listed(s, win, "食卓セット"), "お気に入り lists 食卓セット at start")
    favourite_named(s, app, win, "食卓セット", "OK")
    c.idle(s, app)
    t.check(favourite_listed(s, win, "食卓セット"),
            "after お気に入りに追加 named 食卓セット and OK the palette's お気に入り does not show it")
    if not entry_state(s, win, ("編集", "お気に入りに追加"))[0]:
        select_dining(s, win)
    favourite_named(s, app, win, "予備の食卓", "キャンセル")
    listed = favourite_listed(s, win, "予備の食卓")
    print("お気に入り shows 食卓セット; 予備の食卓 after キャンセル: %s" % listed)
    t.check(not listed, "お気に入りに追加's キャンセル after 予備の食卓 was typed leaves it in the "
            "palette's お気に入り")


def child_part_named(s, app, win, name, button):
    dlg = open_dialog(s, app, win, ("ツール", "下層パーツの作成"), "新規パーツの作成")
    c.type_into(s, numeric_field(s, dlg, "新規パーツ名"), name)
    close_dialog(s, app, dlg, button)


def child_part(s):
    """ツール > 下層パーツの作成 named 子の棚 and OK: the level shown becomes it, a box drawn there
    belongs to it (back at the top level, a click on the box selects 子の棚); then 予備の棚 typed
    and キャンセル: the level shown stays the top one, and no such part is made."""
    proc, app, win = start(s)
    t.check(level_text(s, win).startswith("(0)"), "the status bar shows no top level at start")
    child_part_named(s, app, win, "子の棚", "OK")
    c.idle(s, app)
    inside = level_text(s, win)
    t.check("子の棚" in inside, "after 下層パーツの作成 named 子の棚 and OK the status bar shows the "
            "level %r" % inside)
    plan, p0, p1, region = plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    s.menu(win, "ツール", "最上層のパーツ階層へ移る")
    t.wait_until(lambda: level_text(s, win).startswith("(0)"), "the top level again")
    s.key("Escape")
    centre = ((p0[0] + p1[0]) // 2, (p0[1] + p1[1]) // 2)

    def named(word):
        return any(word in x for x in status_texts(s, win))
    for attempt in range(3):
        s.click_at(*centre)
        try:
            t.wait_until(lambda: named("子の棚"), "the status bar to name the part clicked",
                         timeout=5)
            break
        except t.ScenarioFailure:
            if attempt == 2:
                t.fail("the box drawn in the level 子の棚 (%s) selects, from the top level, %s" %
                       (inside, status_texts(s, win)))
    print("the box drawn in %r selects, from the top level: %s" % (inside, status_texts(s, win)))
    s.menu(win, "編集", "選択解除")
    c.settle(s)
    child_part_named(s, app, win, "予備の棚", "キャンセル")
    c.idle(s, app)
    now = level_text(s, win)
    print("after 予備の棚 and キャンセル the level shown is %r" % now)
    t.check(now.startswith("(0)") and "予備の棚" not in now,
            "下層パーツの作成's キャンセル after 予備の棚 was typed leaves the level %r shown" % now)


def heading(s, app, win):
    """The camera's 方向 as 視点数値設定 reads it, the dialog left by キャンセル."""
    dlg = open_dialog(s, app, win, ("視点", "視点数値設定"), "視点数値設定")
    got = number(c.text_of(numeric_field(s, dlg, "方向")))
    close_dialog(s, app, dlg, "キャンセル")
    return got


def turn(a, b):
    """The angle from heading a to heading b, in (-180, 180]."""
    d = (b - a) % 360
    return d - 360 if d > 180 else d


def two_points(s):
    """視点 > 2点指示視点設定, its guide's OK, then a click where to stand on the plan and one
    where to look: looking up the plan (towards the back wall), the camera's 方向 is the one of
    the view the file was saved with (which looks at that wall); looking to the right, a quarter
    turn from it."""
    proc, app, win = start(s)
    saved = heading(s, app, win)
    plan = c.view_panes(s, win)[0]
    stand = c.at(plan, 0.35, 0.6)
    seen = {}
    for name, look in (("up", (stand[0], stand[1] - 120)), ("right", (stand[0] + 120, stand[1]))):
        dlg = open_dialog(s, app, win, ("視点", "2点指示視点設定"), "２点指示視点設定")
        close_dialog(s, app, dlg, "OK")
        s.click_at(*stand)
        c.settle(s, quiet=0.4)
        s.click_at(*look)
        c.idle(s, app)
        seen[name] = heading(s, app, win)
    print("the saved view's 方向 %g; looking up the plan %g, to the right %g" %
          (saved, seen["up"], seen["right"]))
    t.check(abs(turn(saved, seen["up"])) <= 2 and abs(abs(turn(seen["up"], seen["right"])) - 90) <= 2,
            "2点指示視点設定 looking up the plan gives the camera 方向 %g (the saved view looking "
            "that way has %g), looking to the right %g" % (seen["up"], saved, seen["right"]))


def wall_cream(s, pane):
    """The share of a pane the sample's light cream walls fill."""
    hist = s.colours(*pane, step=2)
    return sum(n for (r, g, b), n in hist.items()
               if r > 225 and g > 215 and b > 180 and 8 < r - b < 60) / sum(hist.values())


def wood_brown(s, pane):
    """The share of a pane the dining set's dark wood fills."""
    hist = s.colours(*pane, step=2)
    return sum(n for (r, g, b), n in hist.items()
               if 50 <= r <= 170 and r - g >= 25 and g - b >= 5 and b <= 90) / sum(hist.values())


def section(s):
    """表示 > 断面: its guide's キャンセル leaves the perspective as it was; its OK, then a front
    section line clicked across the room on the plan and the back one just inside the back wall:
    the perspective no longer draws the back wall (its cream), and still the dining set."""
    proc, app, win = start(s)
    plan, pers = c.view_panes(s, win)[0], c.view_panes(s, win)[-1]
    c.idle(s, app)
    before = pane_picture(s, pers)
    cream, wood = wall_cream(s, pers), wood_brown(s, pers)
    dlg = open_dialog(s, app, win, ("表示", "断面"), "断面指定")
    close_dialog(s, app, dlg, "キャンセル")
    c.idle(s, app)
    t.check(near(before, pane_picture(s, pers), 0.005),
            "断面's guide closed by キャンセル leaves the perspective changed (%.3f of it)" %
            changed_fraction(before, pane_picture(s, pers)))
    dlg = open_dialog(s, app, win, ("表示", "断面"), "断面指定")
    close_dialog(s, app, dlg, "OK")
    for at in ((0.1, 0.62), (0.9, 0.62), (0.5, 0.3)):
        s.click_at(*c.at(plan, *at))
        c.settle(s, quiet=0.4)
    c.idle(s, app)
    cut_cream, cut_wood = wall_cream(s, pers), wood_brown(s, pers)
    print("the perspective's wall cream %.4f, wood %.4f; after the section %.4f, %.4f" %
          (cream, wood, cut_cream, cut_wood))
    t.check(cream > 0.01 and cut_cream < cream / 5 and cut_wood > 0.005,
            "after 断面 cut in front of the back wall the perspective draws %.4f of itself in the "
            "walls' cream (%.4f before) and %.4f in the dining set's wood" %
            (cut_cream, cream, cut_wood))


def origin_mark(s, pane):
    """The middle of the selected part's blue origin mark on the plan (pane coordinates)."""
    W, H, data = s.grab(*pane)
    xs = ys = n = 0
    for y in range(H):
        for x in range(W):
            i = (y * W + x) * 4
            if data[i] > 180 and data[i + 1] < 130 and data[i + 2] < 90 and \
                    data[i] - data[i + 2] > 120:
                xs, ys, n = xs + x, ys + y, n + 1
    return (xs / n, ys / n) if n else None


def origin_chosen(s, app, win, item, button, preview=None):
    """属性編集 > パーツ配置基準点設定 opened (its lead text telling what it adjusts), `item` chosen
    as the origin across (Ｘ), closed by `button`; with `preview` (the plan pane), プレビュー pressed
    first and the plan waited for to be drawn anew."""
    dlg = open_dialog(s, app, win, ATTRIBUTES + ("パーツ配置基準点設定",), "パーツ配置基準点設定")
    captions = [t.label_of(a) for a in s.find_all(dlg, "label")]
    t.check(any(x.startswith("パーツの原点の位置を調整します") for x in captions),
            "パーツ配置基準点設定 leads with none of %s: not パーツの原点の位置を調整します" % captions)
    combo = min(s.find_all(dlg, "combo box"), key=lambda a: t.extents(a)[1])
    s.click(combo)
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(combo, "list item", item))
    c.settle(s, quiet=0.4)
    if preview:
        before = pane_picture(s, preview)
        s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
        t.wait_until(lambda: not near(pane_picture(s, preview), before, 0.02),
                     "the plan to be drawn anew on プレビュー")
        c.settle(s)
    close_dialog(s, app, dlg, button)


def placing_point(s):
    """The dining room's part selected; 属性編集 > パーツ配置基準点設定 with its origin across at
    左端（Ｘ軸－） and OK: the part stands with its left end where its origin mark stood; then
    右端（Ｘ軸＋）, プレビュー and キャンセル: the part as OK left it."""
    proc, app, win = start(s)
    select_dining(s, win)
    plan = c.view_panes(s, win)[0]
    mark = t.wait_until(lambda: origin_mark(s, plan), "the part's origin mark on the plan")
    left = room_extent(s, plan)[0]
    origin_chosen(s, app, win, "左端（Ｘ軸－）", "OK")
    moved = room_extent(s, plan)[0]
    print("the origin mark stood at x %.0f, the room's left end at %d; after 左端 and OK at %d" %
          (mark[0], left, moved))
    t.check(mark[0] - left > 50 and abs(moved - mark[0]) <= 8,
            "パーツ配置基準点設定 with 左端（Ｘ軸－） and OK puts the part's left end at x %d on the "
            "plan, not at its origin mark's %.0f (it stood at %d)" % (moved, mark[0], left))
    origin_chosen(s, app, win, "右端（Ｘ軸＋）", "キャンセル", preview=plan)
    back = room_extent(s, plan)[0]
    print("after 右端, プレビュー and キャンセル the left end is at %d" % back)
    t.check(abs(back - moved) <= 4, "パーツ配置基準点設定's キャンセル after 右端 was previewed leaves "
            "the part's left end at x %d, not the %d OK left" % (back, moved))


# ---- 設定メニュー > 原点設定 / ルートのプロパティ: the developer menu's part commands ---------------
def origin_left_end(s, app, win):
    """設定メニュー > 原点設定 with 左端(X軸－) chosen across and OK."""
    dlg = open_dialog(s, app, win, ("設定メニュー", "原点設定"), "パーツ配置基準点設定")
    option = s.wait_find(dlg, "radio button", "左端(X軸－)")
    s.click(option)
    t.wait_until(lambda: t.checked(option), "左端(X軸－) to be chosen")
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)


def origin_setting(s):
    """The dining room's part selected; 設定メニュー > 原点設定 (offered once バージョン情報 was chosen
    with Ctrl, Shift and Alt held) with its origin across at 左端(X軸－) and OK: the part stays
    where it stood on the plan and its place (プロパティ's X, the origin's) moves to its left end,
    half its 幅 to the left, Y and Z kept; 元に戻す brings the place back."""
    import companions_more as cm
    proc, app, win = start(s)
    developer_menu(s, app, win)
    select_dining(s, win)
    plan = c.view_panes(s, win)[0]
    before = cm.part_properties(s, app, win)
    room = room_extent(s, plan)
    origin_left_end(s, app, win)
    stays = room_extent(s, plan)
    after = cm.part_properties(s, app, win)
    print("before: %s, the room at %s; after 左端(X軸－) and OK: %s, the room at %s" %
          (before, room, after, stays))
    t.check(all(abs(a - b) <= 4 for a, b in zip(room, stays)),
            "原点設定 with 左端(X軸－) and OK moves the part on the plan from %s to %s" % (room, stays))
    t.check(abs(after["X"] - (before["X"] - before["幅"] / 2)) <= 1 and
            abs(after["Y"] - before["Y"]) <= 1 and abs(after["Z"] - before["Z"]) <= 1,
            "原点設定 with 左端(X軸－) and OK puts the part's place at (%g, %g, %g), not at its left "
            "end (%g, %g, %g)" % (after["X"], after["Y"], after["Z"],
                                  before["X"] - before["幅"] / 2, before["Y"], before["Z"]))
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    # The undo leaves nothing selected: the part is clicked again.
    s.key("Escape")
    clicked_until_named(s, win, c.at(plan, 0.475, 0.57), "ダイニング", "the dining set")
    back = cm.part_properties(s, app, win)
    print("after 元に戻す: %s" % back)
    t.check(all(abs(back[k] - before[k]) <= 1 for k in ("X", "Y", "Z")),
            "元に戻す after 原点設定 leaves the part's place at (%g, %g, %g), not (%g, %g, %g)" %
            (back["X"], back["Y"], back["Z"], before["X"], before["Y"], before["Z"]))


def origin_turned(s):
    """The dining room's part turned a quarter (its プロパティ's RZ 90) and its 幅 halved, so that
    it is sized unevenly; 設定メニュー > 原点設定 with 左端(X軸－) and OK: the part stays where
    it stood on the plan, as an unturned one does."""
    proc, app, win = start(s)
    developer_menu(s, app, win)
    select_dining(s, win)
    plan = c.view_panes(s, win)[0]
    room = room_extent(s, plan)
    props = open_dialog(s, app, win, ATTRIBUTES + ("プロパティ",), "パーツのプロパティ")
    width = s.wait_field(props, "text", "幅")
    half = number(c.text_of(width)) / 2
    c.type_into(s, s.wait_find(props, "text", "RZ(C):"), "90")
    c.type_into(s, width, "%g" % half)
    s.click(s.wait_find(props, "push button", "OK"))
    # A size typed is asked about before it is kept.
    c.answer_if_asked(s, "サイズ変更警告", "OK")
    t.wait_until(lambda: not any(t.same(w, props) for w in s.windows(app)),
                 "the sheet to close on OK")
    c.idle(s, app)
    turned = room_extent(s, plan)
    print("the room on the plan at %s; turned and its 幅 made %g: at %s" % (room, half, turned))
    t.check(any(abs(a - b) > 8 for a, b in zip(room, turned)),
            "RZ 90 and half the 幅 leave the room on the plan at %s" % (turned,))
    origin_left_end(s, app, win)
    stays = room_extent(s, plan)
    print("after 左端(X軸－) and OK the room is at %s" % (stays,))
    t.check(all(abs(a - b) <= 4 for a, b in zip(turned, stays)),
            "原点設定 with 左端(X軸－) and OK moves the turned, unevenly sized part on the plan "
            "from %s to %s" % (turned, stays))


def root_property(s):
    """設定メニュー > ルートのプロパティ, after a part's own sheet was opened and closed by キャンセル:
    the top part's sheet (its パーツ名 the one パーツ階層図 lists first); a new name typed and OK:: パーツ階層図 lists the top part by that name, the dining room under it as
    before; 元に戻す gives it back its name."""
    import companions_more as cm
    import shipped
    proc, app, win = start(s)
    developer_menu(s, app, win)
    select_dining(s, win)
    cm.part_properties(s, app, win)
    listed = shipped.parts_tree(s, app, win)
    s.menu(win, "設定メニュー", "ルートのプロパティ")
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    field = s.wait_find(props, "text", "パーツ名(N):")
    name = c.text_of(field)
    print("パーツ階層図 lists %s; the top part's sheet names %r" % (listed, name))
    t.check(listed and listed[0][1] == name, "ルートのプロパティ names %r, not the top part %s "
            "パーツ階層図 lists first" % (name, listed[:1]))
    c.type_into(s, field, ROOT_NAME)
    s.click(s.wait_find(props, "push button", "OK"))
    c.at_rest(s, lambda: not t.showing(props), "the top part's sheet to close on OK", timeout=10)
    c.idle(s, app)
    renamed = shipped.parts_tree(s, app, win)
    print("after %r and OK パーツ階層図 lists %s" % (ROOT_NAME, renamed))
    # The sheet's OK gives a part without shapes of its own the model that holds its attributes:
    # listed as a bare "[number]" under it.
    parts = [x for x in renamed[1:] if not re.fullmatch(r"\[\d+\]", x[1])]
    t.check(renamed[:1] == [(listed[0][0], ROOT_NAME)] and parts == listed[1:],
            "after ルートのプロパティ's パーツ名 %r and OK パーツ階層図 lists %s (before: %s)" %
            (ROOT_NAME, renamed, listed))
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    back = shipped.parts_tree(s, app, win)
    t.check(back == listed, "元に戻す after ルートのプロパティ leaves パーツ階層図 listing %s, not %s" %
            (back, listed))


ROOT_NAME = "家全体"


def part_sheet_again(s):
    """The dining room's part selected, its sheet (編集 > 属性編集 > プロパティ) opened and closed by
    キャンセル, then opened again: X moved by 1000 and one press of OK (which also takes the focus
    out of X) closes it and draws the room that far to the right on the plan (the scale read from
    its width and its 幅), neither up nor down; 元に戻す puts it back."""
    import companions_more as cm
    proc, app, win = start(s)
    select_dining(s, win)
    width = cm.part_properties(s, app, win)["幅"]
    plan = c.view_panes(s, win)[0]
    room = room_extent(s, plan)
    scale = (room[2] - room[0]) / width
    s.menu(win, *(ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    place = s.wait_find(props, "text", "X:")
    c.type_into(s, place, "%g" % (number(c.text_of(place)) + 1000))
    s.click(s.wait_find(props, "push button", "OK"))
    c.at_rest(s, lambda: not t.showing(props), "the sheet to close on one press of OK", timeout=10)
    c.idle(s, app)
    moved = room_extent(s, plan)
    shift = [b - a for a, b in zip(room, moved)]
    print("the room spanned %s for its 幅 %g; after X + 1000 and OK %s: moved %s, %.0f expected" %
          (room, width, moved, shift, 1000 * scale))
    # The room's right end may pass the pane's edge: its left end, top and bottom are judged.
    t.check(abs(shift[0] - 1000 * scale) <= max(4, 0.1 * 1000 * scale) and
            abs(shift[1]) <= 4 and abs(shift[3]) <= 4,
            "the sheet opened again with X moved by 1000 and OK moves the room on the plan by %s, "
            "not %.0f to the right" % (shift, 1000 * scale))
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    back = room_extent(s, plan)
    t.check(all(abs(a - b) <= 4 for a, b in zip(room, back)),
            "元に戻す after the sheet's X leaves the room at %s, not at %s" % (back, room))


def switch_cancelled(s, app, win, switch):
    """The selected part's sheet (編集 > 属性編集 > プロパティ) opened, its check box `switch`
    clicked and キャンセル pressed."""
    s.menu(win, *(ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(props, "check box", switch))
    c.idle(s, app)
    s.click(s.wait_find(props, "push button", "キャンセル"))
    c.at_rest(s, lambda: not t.showing(props), "the sheet to close on キャンセル", timeout=10)


def part_sheet_cancel_level_list(s):
    """The dining set's sheet (編集 > 属性編集 > プロパティ) in a model opened from its file, with
    階層リストに表示 ticked and キャンセル pressed: the switch goes with the sheet all the same, so
    the dining set is on the floor tabs; it is kept in the file, so the quit asks to save, はい
    saves, and the model opened again shows the floor tab ダイニング."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    before = floor_tabs(s, win)
    t.check("ダイニング" not in before, "a floor tab ダイニング is there at start: %s" % before)
    select_dining(s, win)
    switch_cancelled(s, app, win, "階層リストに表示(T)")
    t.wait_until(lambda: "ダイニング" in floor_tabs(s, win),
                 "the floor tab ダイニング to show after 階層リストに表示 and キャンセル")
    quit_saves(s, app, win, proc, path, "階層リストに表示 and キャンセル",
               "the dining set's place on the floor tabs")
    proc, app, win = start(s, path, sample=False)
    tabs = floor_tabs(s, win)
    print("the model opened again shows the floor tabs", tabs)
    t.check("ダイニング" in tabs, "the model saved after 階層リストに表示 and キャンセル shows the "
            "floor tabs %s" % tabs)


def part_sheet_escape_unchecked(s):
    """The dining set's sheet with a text that is no number typed into X: Esc closes it and throws
    the text away, with no 入力値範囲オーバー box on the way, and the room stays where it was on
    the plan."""
    proc, app, win = start(s)
    select_dining(s, win)
    plan = c.view_panes(s, win)[0]
    room = room_extent(s, plan)
    s.menu(win, *(ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    c.type_into(s, s.wait_find(props, "text", "X:"), "abc")
    c.idle(s, app)
    s.key("Escape")
    c.at_rest(s, lambda: not t.showing(props) or c.boxes(s, app),
              "the sheet to close on Esc", timeout=10)
    c.idle(s, app)
    shown = [c.box_text(s, b) for b in c.boxes(s, app)]
    print("after Esc with abc in X the boxes shown: %s" % shown)
    t.check(not shown, "Esc with abc typed into X shows %s on its way out" % shown)
    t.check(not t.showing(props), "the sheet stays after Esc")
    after = room_extent(s, plan)
    t.check(all(abs(a - b) <= 4 for a, b in zip(room, after)),
            "Esc with abc in X leaves the room at %s, not at %s" % (after, room))


# ---- 設定 > 背景設定: the picture chosen drawn behind the model in the perspective ---------------
def warm(rgb):
    return rgb[0] - rgb[2] > 60 and rgb[0] > 150


def cool(rgb):
    return rgb[2] - rgb[0] > 60


def purplish(rgb):
    return min(rgb[0], rgb[2]) - rgb[1] > 40


def background_bands(s, pane):
    """What the perspective draws behind the room, from the view the file was saved with: the
    shares of a band near its top that are warm (a sunset's orange) or cool (a sky's blue), and of
    a band near its bottom left that are purple or greenish."""
    x, y, w, h = pane
    top = (x + int(0.05 * w), y + int(0.08 * h), int(0.45 * w), int(0.06 * h))
    low = (x + int(0.03 * w), y + int(0.84 * h), int(0.25 * w), int(0.06 * h))
    return shares(s, top, warm, cool) + shares(s, low, purplish, greenish)


def background_chosen(s, app, win, picture, button):
    """設定 > 背景設定 opened, 画像 chosen and the background `picture` of the installed folder
    clicked among the pictures it lists, closed by `button`."""
    dlg = open_dialog(s, app, win, ("設定", "背景設定"), "背景設定")
    s.click(s.wait_find(dlg, "radio button", "画像", exact=False))
    t.wait_until(lambda: t.checked(s.find(dlg, "radio button", "画像", exact=False)),
                 "画像 to be chosen")
    # The thumbnail stands right above its caption.
    x, y, w, h = t.extents(c.on_top_named(s, dlg, "label", picture))
    s.click_at(x + w // 2, y - 40)
    c.settle(s, quiet=0.4)
    close_dialog(s, app, dlg, button)
    c.idle(s, app)


def background(s):
    """設定 > 背景設定 with 画像 and the picture 夕焼け (orange above, purple below) and OK: the
    perspective draws it behind the room where it drew the plain blue; then 空と芝生 (blue above,
    green below) chosen and キャンセル: the sunset still."""
    proc, app, win = start(s)
    pane = c.view_panes(s, win)[-1]
    c.idle(s, app)
    plain = background_bands(s, pane)
    background_chosen(s, app, win, "夕焼け", "OK")
    sunset = background_bands(s, pane)
    print("behind the room (top warm, cool; bottom purple, green): %s; after 夕焼け and OK %s" %
          (plain, sunset))
    t.check(plain[0] < 0.05 and plain[1] > 0.8 and sunset[0] > 0.8 and sunset[2] > 0.5 and
            sunset[3] < 0.05,
            "背景設定 with the picture 夕焼け and OK draws the perspective's background with %s of "
            "its top warm and %s of its bottom purple (it was %s warm, %s cool)" %
            (sunset[0], sunset[2], plain[0], plain[1]))
    background_chosen(s, app, win, "空と芝生", "キャンセル")
    kept = background_bands(s, pane)
    print("after 空と芝生 and キャンセル: %s" % (kept,))
    t.check(all(abs(a - b) < 0.05 for a, b in zip(kept, sunset)),
            "背景設定's キャンセル after 空と芝生 was chosen draws the perspective's background as "
            "%s (top warm, cool; bottom purple, green), not the %s OK left" % (kept, sunset))


def own_background_kept(s, what, label, noun):
    """`what` (a file the user put into the folder 写真 inside the backgrounds folder, listed as
    `label`) chosen in 設定 > 背景設定 (the folder 写真 clicked in the folder list, then the file)
    and OK: the perspective draws it behind the room. 背景設定 opened again starts in the
    backgrounds folder, where the file is not; its name is shown, and 画像サイズを自動的に調節する
    clicked twice (left as it was) and OK keep it behind the room, not the plain colour."""
    proc, app, win = start(s)
    pane = c.view_panes(s, win)[-1]
    c.idle(s, app)
    plain = background_bands(s, pane)
    dlg = open_dialog(s, app, win, ("設定", "背景設定"), "背景設定")
    s.click(s.wait_find(dlg, "radio button", "画像", exact=False))
    s.click(c.on_top_named(s, dlg, "table cell", "写真"))
    c.idle(s, app)
    x, y, w, h = t.extents(c.on_top_named(s, dlg, "label", label))
    s.click_at(x + w // 2, y - 40)
    c.settle(s, quiet=0.4)
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    chosen = background_bands(s, pane)
    print("behind the room (top warm, cool; bottom purple, green): %s; after %s and OK %s" %
          (plain, what, chosen))
    t.check(plain[0] < 0.05 and plain[1] > 0.8 and chosen[0] > 0.8 and chosen[2] > 0.5,
            "背景設定 with %s and OK draws the perspective's background with %s of "
            "its top warm and %s of its bottom purple (it was %s warm, %s cool)" %
            (what, chosen[0], chosen[2], plain[0], plain[1]))
    dlg = open_dialog(s, app, win, ("設定", "背景設定"), "背景設定")
    stretch = s.wait_find(dlg, "check box", "画像サイズを自動的に調節する", exact=False)
    for _ in range(2):
        ticked = t.checked(stretch)
        s.click(stretch)
        t.wait_until(lambda: t.checked(stretch) != ticked, "画像サイズを自動的に調節する to change")
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    kept = background_bands(s, pane)
    print("after 背景設定 again with its stretch box clicked twice and OK: %s" % (kept,))
    t.check(all(abs(a - b) < 0.05 for a, b in zip(kept, chosen)),
            "背景設定 opened again and OK with %s shown draws the perspective's background "
            "as %s (top warm, cool; bottom purple, green), not the %s's %s" %
            (what, kept, noun, chosen))


def own_backgrounds_folder(s):
    folder = os.path.join(s.data_dir, "back", "写真")
    os.makedirs(folder, exist_ok=True)
    return folder


def background_photo(s):
    """A photo of the user's own, the sunset saved as a JPEG (夕空.jpg) in a folder 写真 the user
    made inside the backgrounds folder, chosen in 設定 > 背景設定 and OK, then 背景設定 opened again
    and OK: the photo behind the room both times (own_background_kept)."""
    import subprocess
    folder = own_backgrounds_folder(s)
    made = subprocess.run(["convert", os.path.join(s.data_dir, "back", "夕焼け.bmp"),
                           os.path.join(folder, "夕空.jpg")], capture_output=True)
    t.check(made.returncode == 0, "ImageMagick does not save the sunset as a JPEG: %s" % made.stderr)
    own_background_kept(s, "the photo 夕空.jpg", "夕空", "photo")


def background_own_bitmap(s):
    """A bitmap of the user's own whose name ends like a converted picture's but in capitals
    (夕焼け_JPG_.bmp, the sunset copied into the folder 写真 inside the backgrounds folder), chosen
    in 設定 > 背景設定 and OK, then 背景設定 opened again and OK: the bitmap behind the room both
    times (own_background_kept), not taken for a converted picture of another name."""
    import shutil
    shutil.copyfile(os.path.join(s.data_dir, "back", "夕焼け.bmp"),
                    os.path.join(own_backgrounds_folder(s), "夕焼け_JPG_.bmp"))
    own_background_kept(s, "the bitmap 夕焼け_JPG_.bmp", "夕焼け_JPG_", "bitmap")


# ---- 設定メニュー > サムネイル用一括設定: the scene made ready for a part's thumbnail -------------
THUMBNAIL_BACKGROUNDS = {"アニメーションなし用": (128, 128, 255), "アニメーションあり用": (0, 128, 192)}


def near_colour(rgb, want, tolerance=12):
    return all(abs(a - b) <= tolerance for a, b in zip(rgb, want))


def sky_share(s, pane, want):
    """The share of a band near the perspective's top, above the room, drawn in `want`."""
    x, y, w, h = pane
    band = (x + int(0.05 * w), y + int(0.08 * h), int(0.45 * w), int(0.06 * h))
    return shares(s, band, lambda rgb: near_colour(rgb, want))[0]


def developer_menu(s, app, win, keys="ctrl+shift+alt+F12"):
    """`keys` pressed in the window (by default a key pressed with Ctrl, Shift and Alt held), then
    ヘルプ > バージョン情報: no about box, and the menu bar offers 設定メニュー."""
    s.key(keys)
    c.settle(s, quiet=0.4)
    s.menu(win, "ヘルプ", "バージョン情報")
    bar = s.wait_find(win, "menu bar")
    s.look_for(lambda: s._menu_entry(bar, "設定メニュー"), "the menu bar to offer 設定メニュー",
               lambda: s.shown_instead(bar, None))
    c.idle(s, app)


def thumbnail_chosen(s, app, win, button, background=None, camera=None):
    """設定メニュー > サムネイル用一括設定, the dialog closed by `button`: with `background`, that
    preset chosen; with `camera`, that view chosen, else カメラを変更する unticked (the view stays)."""
    dlg = open_dialog(s, app, win, ("設定メニュー", "サムネイル用一括設定"), "サムネイル用一括設定")
    box = s.wait_find(dlg, "check box", "カメラを変更する")
    if camera is None and t.checked(box):
        s.click(box)
        t.wait_until(lambda: not t.checked(box), "カメラを変更する to be unticked")
    for choice in (background, camera):
        if choice is not None:
            option = s.wait_find(dlg, "radio button", choice, exact=False)
            s.click(option)
            t.wait_until(lambda: t.checked(option), "%s to be chosen" % choice)
    close_dialog(s, app, dlg, button)
    c.idle(s, app)


def thumbnail_background(s, app, win, keys="ctrl+shift+alt+F12"):
    """The developer menu armed by `keys` and バージョン情報, then サムネイル用一括設定 with the background
    preset the sample does not have and OK: the perspective draws that colour behind the room.
    Returns the perspective, the reading of its preset colours, the preset and what it drew."""
    pane = c.view_panes(s, win)[-1]
    c.idle(s, app)

    def colours():
        return {name: sky_share(s, pane, rgb) for name, rgb in THUMBNAIL_BACKGROUNDS.items()}
    found = colours()
    print("behind the room before, the share of each preset colour:", found)
    chosen = min(found, key=found.get)
    developer_menu(s, app, win, keys)
    thumbnail_chosen(s, app, win, "OK", background=chosen)
    drawn = colours()
    print("after %s and OK: %s" % (chosen, drawn))
    t.check(found[chosen] < 0.05 and drawn[chosen] > 0.8,
            "サムネイル用一括設定 with %s and OK draws %.3f of the perspective's background in %s "
            "(%.3f before)" % (chosen, drawn[chosen], THUMBNAIL_BACKGROUNDS[chosen], found[chosen]))
    return pane, colours, chosen, drawn


def developer_keys_held(s):
    """Ctrl, Shift and Alt pressed together and held, no other key with them, then ヘルプ >
    バージョン情報: instead of the about box the menu bar offers 設定メニュー, and its
    サムネイル用一括設定 with a background preset and OK draws that colour behind the room."""
    proc, app, win = start(s)
    thumbnail_background(s, app, win, keys="ctrl+shift+alt")


def thumbnail_settings(s):
    """設定メニュー > サムネイル用一括設定 (offered once バージョン情報 was chosen with Ctrl, Shift and
    Alt held) with the background preset the sample does not have and OK: the perspective draws
    that colour behind the room; the other preset and キャンセル: still that colour. The view 正面から
    見る and OK turns the perspective; 元に戻す takes the turn back in one step."""
    proc, app, win = start(s)
    pane, colours, chosen, drawn = thumbnail_background(s, app, win)
    other = next(k for k in THUMBNAIL_BACKGROUNDS if k != chosen)
    thumbnail_chosen(s, app, win, "キャンセル", background=other)
    kept = colours()
    print("after %s and キャンセル: %s" % (other, kept))
    t.check(all(abs(kept[k] - drawn[k]) < 0.05 for k in drawn),
            "サムネイル用一括設定's キャンセル after %s was chosen changes the perspective's "
            "background to %s of each preset colour (OK left %s)" % (other, kept, drawn))
    before = pane_picture(s, pane)
    thumbnail_chosen(s, app, win, "OK", camera="正面から見る")
    turned = pane_picture(s, pane)
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    back = pane_picture(s, pane)
    print("正面から見る and OK changed %.3f of the perspective; after 元に戻す %.3f differs" %
          (changed_fraction(before, turned), changed_fraction(before, back)))
    t.check(changed_fraction(before, turned) > 0.2,
            "サムネイル用一括設定 with 正面から見る and OK changes only %.3f of the perspective" %
            changed_fraction(before, turned))
    t.check(near(before, back, 0.01),
            "元に戻す after サムネイル用一括設定 with 正面から見る leaves %.3f of the perspective "
            "changed" % changed_fraction(before, back))


# ---- ツール > パーツ階層図: the model's parts as a tree, and what its commands do to them -------
def tree_rows(s, w):
    """The rows the parts tree lists, each as (its depth, its caption): a row's depth is told by
    how far right its caption begins."""
    cells = [(t.extents(a)[0], t.label_of(a)) for a in s.find_all(w, "table cell")]
    steps = sorted({x for x, _ in cells})
    return [(steps.index(x), name) for x, name in cells]


def open_parts_tree(s, app, win):
    """ツール > パーツ階層図 chosen: the tree window, once it lists its rows and is at rest."""
    s.menu(win, "ツール", "パーツ階層図")
    tree = s.wait_window("パーツ階層図", app=app)
    t.wait_until(lambda: s.find_all(tree, "table cell"), "the parts tree's rows")
    c.settle(s)
    return tree


def parts_tree(s):
    """A box drawn on the plan right of where the parts tree opens; ツール > パーツ階層図 lists the
    sample's parts under root (the dining set with its table, four chairs and lamp) and one part
    more at the top, the box drawn."""
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]
    p0, p1 = c.at(plan, 0.62, 0.3), c.at(plan, 0.77, 0.45)
    region = (p0[0] - 15, p0[1] - 15, p1[0] - p0[0] + 30, p1[1] - p0[1] + 30)
    c.idle(s, app)
    empty = s.grab(*region)[2]
    c.shape(s, win, "直方体", p0, p1)
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    t.check(not near(empty, s.grab(*region)[2], 0.05), "the box drawn does not show on the plan")
    tree = open_parts_tree(s, app, win)
    rows = tree_rows(s, tree)
    print("the parts tree lists", rows)
    names = [n for _, n in rows]
    t.check(rows[0] == (0, "root") and "ダイニング" in names, "the parts tree lists %s" % rows)
    dining = names.index("ダイニング")
    inside = [n for d, n in rows[dining + 1:] if d == 2]
    t.check([n for n in inside if not n.startswith("ダイニング")] ==
            ["テーブル", "チェア", "チェア", "チェア", "チェア", "ペンダントライト"],
            "the parts tree lists under ダイニング %s, not the dining set's table, four chairs "
            "and lamp" % inside)
    top = [(i, n) for i, (d, n) in enumerate(rows) if d == 1 and n != "ダイニング"]
    t.check(len(top) == 1, "the parts tree lists at the top, beside ダイニング, %s: not the one "
            "box drawn" % [n for _, n in top])
    print("the box drawn is listed as %r" % top[0][1])



def tree_row(s, tree, name):
    """The parts tree's row captioned `name`, waited for."""
    return t.wait_until(lambda: next((a for a in s.find_all(tree, "table cell")
                                      if t.label_of(a) == name), None),
                        "the parts tree's row %r" % name)


def tree_waits_for_lights(s):
    """パーツ階層図 open and then 設定 > 光源設定: a double click on the current viewpoint under
    the tree's 視点 leaves the plan as it drew it and opens no 視点数値設定; 光源設定 closed by
    キャンセル, the same double click opens 視点数値設定, whose opening draws the whole model on
    the plan."""
    proc, app, win = start(s)
    s.menu(win, "ツール", "パーツ階層図")
    tree = s.wait_window("パーツ階層図", app=app)
    group = tree_row(s, tree, "視点")
    # The plan right of the tree window, which stands over the plan's left.
    px, py, pw, ph = c.view_panes(s, win)[0]
    right = t.extents(tree)[0] + t.extents(tree)[2] + 4
    plan = (right, py, px + pw - right, ph)
    t.check(plan[2] > 100, "the tree window covers the plan %s" % ((px, py, pw, ph),))
    c.settle(s)
    # The group's own double click opens it and edits nothing.
    s.click(group, double=True)
    c.idle(s, app)
    rows = tree_rows(s, tree)
    names = [n for _, n in rows]
    at = names.index("視点")
    views = [n for d, n in rows[at + 1:at + 2] if d == rows[at][0] + 1]
    t.check(views, "the parts tree lists under 視点 %s: no viewpoint" % rows[at + 1:at + 3])
    print("the parts tree lists under 視点 %r" % views[0])
    s.menu(win, "設定", "光源設定")
    lights = s.wait_window("光源設定", roles=("dialog",), app=app, exact=True)
    c.idle(s, app)
    before = pane_picture(s, plan)
    s.click(tree_row(s, tree, views[0]), double=True)
    c.idle(s, app)
    opened = [w.name for w in s.windows(app) if w.name == "視点数値設定"]
    share = changed_fraction(before, pane_picture(s, plan))
    print("with 光源設定 open the double click leaves the plan differing by %.3f and shows %s" %
          (share, s.window_titles()))
    t.check(not opened and share < 0.01, "with 光源設定 open a double click on the tree's "
            "viewpoint %r opens %s and changes %.3f of the plan" % (views[0], opened, share))
    close_dialog(s, app, lights, "キャンセル")
    c.idle(s, app)
    before = pane_picture(s, plan)
    s.click(tree_row(s, tree, views[0]), double=True)
    dialog = s.wait_window("視点数値設定", app=app, exact=True)
    c.idle(s, app)
    share = changed_fraction(before, pane_picture(s, plan))
    print("with 光源設定 closed the double click opens %r and changes %.3f of the plan" %
          (dialog.name, share))
    t.check(share > 0.02, "視点数値設定 opened from the tree changes %.3f of the plan: not the whole "
            "model drawn" % share)


def tree_latest(s):
    """パーツ階層図 open over the sample, then a box drawn on the plan right of it: the tree lists
    the parts it listed when it opened; its 最新情報 lists them read anew, the box drawn as one
    part more at the top, and the root row chosen again although ダイニング was chosen before."""
    proc, app, win = start(s)
    tree = open_parts_tree(s, app, win)
    before = tree_rows(s, tree)
    print("the parts tree lists", before)
    s.click(tree_row(s, tree, "ダイニング"))
    t.wait_until(lambda: t.selected(tree_row(s, tree, "ダイニング")), "ダイニング chosen in the tree")
    plan = c.view_panes(s, win)[0]
    right = t.extents(tree)[0] + t.extents(tree)[2] + 10
    x0 = max(c.at(plan, 0.62, 0.3)[0], right)
    p0 = (x0, c.at(plan, 0.62, 0.3)[1])
    p1 = (x0 + int(plan[2] * 0.12), c.at(plan, 0.77, 0.45)[1])
    t.check(p1[0] < plan[0] + plan[2], "the tree window covers the plan %s" % (plan,))
    c.shape(s, win, "直方体", p0, p1)
    c.idle(s, app)
    drawn = tree_rows(s, tree)
    print("after the box drawn the parts tree lists", drawn)
    s.menu(tree, "最新情報")
    t.wait_until(lambda: len(tree_rows(s, tree)) > len(before), "the tree read anew")
    c.settle(s)
    after = tree_rows(s, tree)
    print("after 最新情報 the parts tree lists", after)
    top = lambda rows: [n for d, n in rows if d == 1]
    t.check(len(top(after)) == len(top(before)) + 1 and after[0] == (0, "root"),
            "after 最新情報 the parts tree lists at the top %s (before the box: %s): not the box "
            "drawn as one part more" % (top(after), top(before)))
    t.check(t.selected(tree_row(s, tree, "root")) and
            not t.selected(tree_row(s, tree, "ダイニング")),
            "after 最新情報 the root row is not the one chosen")


def tree_drag_out(s):
    """パーツ階層図 over the sample, ダイニング opened whole with the keypad's * and the tree
    scrolled down by the wheel: a chair's row pressed and carried up out of the tree onto the
    window's part name above it, and held there: the tree stops scrolling once the pointer has
    left it, so it shows the rows it showed before; let go there, nothing is asked."""
    proc, app, win = start(s)
    tree = open_parts_tree(s, app, win)
    s.click(tree_row(s, tree, "ダイニング"))
    c.settle(s)
    s.key("KP_Multiply")
    c.idle(s, app)
    view = s.wait_find(tree, "tree")
    vx, vy, vw, vh = t.extents(view)
    s.move_to(vx + vw // 2, vy + vh // 2)
    s.xdo("click", "--repeat", 6, 5)
    c.idle(s, app)

    def shown():
        return [t.label_of(a) for a in s.find_all(tree, "table cell")
                if vy <= t.extents(a)[1] and t.extents(a)[1] + t.extents(a)[3] <= vy + vh]
    before = shown()
    print("scrolled down, the parts tree shows", before)
    t.check(before and before[0] != "root", "the wheel did not scroll the parts tree: it shows %s"
            % before)
    chair = next((a for a in s.find_all(tree, "table cell") if t.label_of(a) == "チェア" and
                  vy + 40 < t.extents(a)[1] < vy + vh - 40), None)
    t.check(chair, "the parts tree shows no チェア row clear of its edges: %s" % before)
    x, y, w, h = t.extents(chair)
    t.check(s.on_top(chair, x + w // 2, y + h // 2), "the チェア row is not on top in the tree")
    # Pressed on the row, moved two rows down past the drag distance, then carried straight up
    # onto the part name above the tree and held there.
    s.move_to(x + w // 2, y + h // 2)
    s.xdo("mousedown", 1)
    s.move_to(x + w // 2, y + h // 2 + 2 * h)
    c.settle(s)
    s.move_to(vx + vw // 2, vy - 8)
    c.settle(s)
    held = shown()
    print("held above the tree, the parts tree shows", held)
    s.xdo("mouseup", 1)
    asked = c.answer_if_asked(s, c.PRODUCT, "OK")
    t.check(held == before, "a row held above the parts tree scrolls it on: it shows %s, before %s"
            % (held, before))
    t.check(not asked, "a row let go above the parts tree asked a question")


# ---- パーツ階層図 > 表示項目: the item rows the tree shows below its parts ------------------------
def dining_rows(s, tree):
    """The parts tree's rows as (depth, caption), waited for, and the place of the dining set's
    row among them."""
    t.wait_until(lambda: s.find_all(tree, "table cell"), "the parts tree's rows")
    c.settle(s)
    rows = tree_rows(s, tree)
    names = [n for _, n in rows]
    t.check("ダイニング" in names, "the parts tree lists %s: no ダイニング" % rows)
    return rows, names.index("ダイニング")


def position_rows(s, tree):
    """The parts tree's rows and the 配置位置 rows standing directly under the dining set's row."""
    rows, at = dining_rows(s, tree)
    depth = rows[at][0]
    under = []
    for d, n in rows[at + 1:]:
        if d <= depth:
            break
        if d == depth + 1:
            under.append(n)
    return rows, [n for n in under if n == "配置位置"]


def tree_display_items(s):
    """パーツ階層図 lists the dining set's parts with no 配置位置 row; its 表示項目 opens
    表示項目の設定, where 配置位置 is under 非表示: chosen there, < and OK: the tree lists a
    配置位置 row under ダイニング, and it does so again when closed and opened anew."""
    proc, app, win = start(s)
    s.menu(win, "ツール", "パーツ階層図")
    tree = s.wait_window("パーツ階層図", app=app)
    rows, positions = position_rows(s, tree)
    print("the parts tree lists", rows)
    t.check(not positions, "before 表示項目 the parts tree lists %s under ダイニング" % positions)
    dlg = open_dialog(s, app, tree, ("表示項目",), "表示項目の設定")
    lists = sorted(t.wait_until(lambda: len(s.find_all(dlg, "list")) == 2 and
                                s.find_all(dlg, "list"), "the dialog's two lists"),
                   key=lambda a: t.extents(a)[0])
    hidden = [t.label_of(a) for a in s.find_all(lists[1], "list item")]
    print("表示項目の設定 lists under 非表示", hidden)
    t.check("配置位置" in hidden, "表示項目の設定 lists under 非表示 %s: no 配置位置" % hidden)
    s.click(s.wait_find(lists[1], "list item", "配置位置"))
    c.settle(s)
    s.click(s.wait_find(dlg, "push button", "<"))
    t.wait_until(lambda: s.find(lists[0], "list item", "配置位置"),
                 "配置位置 under 表示 after <")
    close_dialog(s, app, dlg, "OK")
    t.wait_until(lambda: position_rows(s, tree)[1], "a 配置位置 row under ダイニング after OK")
    rows, positions = position_rows(s, tree)
    print("after 表示項目's OK the parts tree lists", rows)
    t.check(positions == ["配置位置"], "after 表示項目's OK the parts tree lists %s under "
            "ダイニング: not its one 配置位置 row" % positions)
    s.menu(tree, "編集", "パーツ階層図を閉じる")
    t.wait_until(lambda: not any(w.name == "パーツ階層図" for w in s.windows(app)),
                 "the parts tree to close")
    s.menu(win, "ツール", "パーツ階層図")
    tree = s.wait_window("パーツ階層図", app=app)
    rows, positions = position_rows(s, tree)
    print("opened anew the parts tree lists", rows)
    t.check(positions == ["配置位置"], "opened anew the parts tree lists %s under ダイニング: "
            "the item chosen was not kept" % positions)


# ---- パーツ階層図 > 編集 > 編集... > 属性設定: a part's attribute record, stored and deleted ------
QUIT_QUESTION = "終了する前に変更を保存しますか？"


def attribute_dialog(s, app, win):
    """パーツ階層図 opened; the row of the dining set's model (the row under ダイニング named as it
    is) clicked and 編集 > 編集... > 属性設定 chosen: パーツ属性設定, and its 名称 box (the top one)."""
    s.menu(win, "ツール", "パーツ階層図")
    tree = s.wait_window("パーツ階層図", app=app)
    rows, at = dining_rows(s, tree)
    model = next((n for d, n in rows[at + 1:] if d == rows[at][0] + 1 and n.startswith("ダイニング")),
                 None)
    t.check(model, "the parts tree lists under ダイニング %s: no row of its model" % rows[at + 1:])
    print("the parts tree lists %s; the model's row %r" % (rows[at:at + 4], model))
    # The part's row first, as a user goes down to its model: the edit menu offers 編集... then.
    for row in ("ダイニング", model):
        s.click(tree_row(s, tree, row))
        c.settle(s)
    dlg = open_dialog(s, app, tree, ("編集", "編集...", "属性設定"), "パーツ属性設定")
    name = min(t.wait_until(lambda: s.find_all(dlg, "text"), "the dialog's boxes"),
               key=lambda a: t.extents(a)[1])
    return dlg, name


def quit_answered(s, app, win, proc, answer):
    """ファイル > 終了: returns the question the quit asks (None when it ends without one),
    answered by `answer`, and waits for the program to end."""
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    box = t.wait_until(lambda: next((b for b in c.boxes(s, app) if c.box_text(s, b)), None) or
                       (proc.poll() is not None and "ended"), "a box after the quit, or its end")
    if box == "ended":
        return None
    text = c.box_text(s, box)
    s.click(s.wait_find(box, "push button", answer))
    t.wait_until(lambda: proc.poll() is not None, "the program to end after %s" % answer,
                 timeout=30)
    return text


def attribute_delete(s):
    """The dining set's attribute record given a 名称 and stored by OK: the quit asks to save and
    the model opened again shows the name; there 削除 takes the record away: the quit asks to
    save again, and after はい the model opened again shows the 名称 box empty."""
    path = c.copy_sample(s)
    proc, app, win = c.main_window(s, path)
    dlg, name = attribute_dialog(s, app, win)
    c.type_into(s, name, "DiningSet")
    close_dialog(s, app, dlg, "OK")
    asked = quit_answered(s, app, win, proc, "はい")
    t.check(asked and QUIT_QUESTION in asked, "after 属性設定's OK the quit asks %r" % asked)
    proc, app, win = c.main_window(s, path)
    dlg, name = attribute_dialog(s, app, win)
    stored = c.text_of(name)
    print("the model opened again shows the 名称 %r" % stored)
    t.check(stored == "DiningSet", "the model saved after 属性設定's OK shows the 名称 %r, not "
            "DiningSet" % stored)
    close_dialog(s, app, dlg, "削除")
    saved = c.file_state(path)
    asked = quit_answered(s, app, win, proc, "はい")
    print("after 削除 the quit asks %r" % asked)
    t.check(asked and QUIT_QUESTION in asked, "after 属性設定's 削除 the quit asks %r: the deletion "
            "is not kept" % asked)
    t.check(c.file_state(path) != saved, "the model file was not saved after 削除 and はい")
    proc, app, win = c.main_window(s, path)
    dlg, name = attribute_dialog(s, app, win)
    left = c.text_of(name)
    print("the model opened again after 削除 shows the 名称 %r" % left)
    t.check(left == "", "the model saved after 削除 shows the 名称 %r" % left)
    close_dialog(s, app, dlg, "キャンセル")


# ---- ファイル > (a file opened before): the file listed at the menu's foot opened again ------------
def recent_file(s):
    """The house opened by ファイル > 開く over the sample; the sample's entry at the foot of the
    ファイル menu (its path): the plan draws the dining room again as it drew it at start, not
    the house."""
    import furnish
    house = s.sample("sample_house.k3d")
    proc, app, win = start(s)

    def plan_at_rest():
        c.idle(s, app)
        return pane_picture(s, c.view_panes(s, win)[0])
    room = plan_at_rest()
    s.menu(win, "ファイル", "開く")
    furnish.choose_file(s, furnish.file_dialog(s, app), house, ("開く", "OK"))
    opened = plan_at_rest()
    t.check(changed_fraction(room, opened) > 0.05, "the house opened draws the plan as the room")
    windows = len(s.toplevels())
    menu = open_path(s, win, "ファイル")
    entry = t.wait_until(lambda: next((e for e in s.find_all(menu, None)
                                       if e.getRoleName() == "menu item" and
                                       t.menu_text(e).endswith("sample_room.k3d")), None),
                         "the sample's entry at the foot of the ファイル menu")
    print("the ファイル menu lists %r" % t.menu_text(entry))
    s.click(entry)
    c.answer_if_asked(s, "保存確認", "いいえ", wait=1.0)
    t.wait_until(lambda: len(s.toplevels()) <= windows, "the menu to close")
    again = plan_at_rest()
    like_room, like_house = changed_fraction(room, again), changed_fraction(opened, again)
    print("after the sample's entry the plan differs from the room's by %.3f, from the house's "
          "by %.3f" % (like_room, like_house))
    t.check(like_room < 0.02 and like_house > 0.05, "after the ファイル menu's entry of the sample "
            "the plan differs by %.3f from the dining room's and by %.3f from the house's" %
            (like_room, like_house))


# ---- ファイル > スクリプトを開く: a scene script of the user's read into the model ----------------
def scene_script(background=None, motion=False, slide=(0, 0, 0.5)):
    """A scene script as a user writes it in the engine's text form (lengths in metres): one
    colour, 赤い色; under root, the extrusion 棚板 of a 1 m square from the origin, in that colour
    (with `motion`, in a part 扉 of its own that slides by `slide` in a second, then stops);
    the background `background` (a colour value, blue in its high byte), if given."""
    def text(s):
        b = s.encode("cp932")
        return b"%d " % len(b) + b
    lines = []

    def add(*xs):
        lines.extend(x if isinstance(x, bytes) else str(x).encode() for x in xs)

    def floats(*v):
        return ["%f" % x for x in v]
    add(9, "SHAP", "UNIT", 2, "COLR", 1, text("赤い色"))
    add(*floats(0.2, 0, 0, 0.9, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0), 0, 0)
    add("PART", text("root"), *floats(0, 0, 0, 0, 0, 0, 1, 1, 1))
    # A part's place, its work and texture ids, its environment map and its shapes' count.
    frame = ("PMID", 0, 0, "TCDN", 0, "PTPL", 0, "ENVM", 0, -1, 0, 0)
    if motion:
        add(*frame, 0, 1, "PART", text("扉"), *floats(0, 0, 0, 0, 0, 0, 1, 1, 1))
    add(*frame, 1)
    add("PULL", text("棚板"), *floats(0, 0, 0, 0, 0, 0, 1, 1, 1), 0, 0, "C", "X", "T",
        *floats(1, 1), "M", "N", "N", *floats(0, 0, 0), "N", 4, *floats(0, 0), "N",
        *floats(1, 0), "N", *floats(1, 1), "N", *floats(0, 1), "S")
    if motion:
        # Two keys (time, place, turn, scale), the sounds none but the second, no child parts.
        add("ACTN", 3, 1, 2, *floats(1, 0, 0, 0, 0, 0, 0, 1, 1, 1),
            *floats(1, *slide, 0, 0, 0, 1, 1, 1), b"0 ", text("s.wav"), b"0 ", b"0 ")
    add(0)
    if background is not None:
        add("BACK", text("b.bmp"), background, 0, -1)
    add("ENVM", 0, -1, 0, 0, "EXIT")
    return b"\r\n".join(lines) + b"\r\n"


def red_extent(s, pane):
    """The box (left, top, right, bottom) of the points of a pane drawn in a full red."""
    W, H, data = s.grab(*pane)
    xs, ys = [], []
    for y in range(0, H, 2):
        for x in range(0, W, 2):
            i = (y * W + x) * 4
            if data[i + 2] > 180 and data[i + 1] < 60 and data[i] < 60:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def open_script(s):
    """A scene script the user wrote (a red 1 m square board from the origin, a green background)
    opened by ファイル > スクリプトを開く: the plan draws the board as a red square a fifth as wide
    as the sample's room (4.5 m), its lower left corner at the room's middle (the origin), and
    the perspective draws the green behind the room where it drew the plain blue."""
    path = os.path.join(s.home, "棚板.qws")
    with open(path, "wb") as f:
        f.write(scene_script(200 << 8))
    proc, app, win = start(s)
    plan, pers = c.view_panes(s, win)[0], c.view_panes(s, win)[-1]
    drawing = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
    c.idle(s, app)
    extent = room_extent(s, drawing)
    # The room's floor on the plan (the axis mark outside it is red too), in its own coordinates.
    floor = (drawing[0] + extent[0], drawing[1] + extent[1], extent[2] - extent[0],
             extent[3] - extent[1])
    room = (0, 0, floor[2], floor[3])
    t.check(red_extent(s, floor) is None, "the plan draws red on the room before the script is "
            "read")
    behind = background_bands(s, pers)
    import furnish
    s.menu(win, "ファイル", "スクリプトを開く")
    furnish.choose_file(s, furnish.file_dialog(s, app), path, ("開く", "OK"))
    c.idle(s, app)
    board = red_extent(s, floor)
    print("the room on the plan spans %s; after the script the red board spans %s (boxes: %s)" %
          (room, board, [c.box_text(s, b) for b in c.boxes(s, app)]))
    t.check(board is not None, "after スクリプトを開く the plan draws no red board (boxes: %s)" %
            [c.box_text(s, b) for b in c.boxes(s, app)])
    wide, tall = board[2] - board[0], board[3] - board[1]
    share = wide / (room[2] - room[0])
    middle = ((room[0] + room[2]) / 2, (room[1] + room[3]) / 2)
    print("the board is %d x %d pixels, %.3f of the room's width; its lower left corner at %s, the "
          "room's middle at %s" % (wide, tall, share, (board[0], board[3]), middle))
    t.check(abs(wide - tall) <= 6 and 0.17 < share < 0.27 and abs(board[0] - middle[0]) <= 8 and
            abs(board[3] - middle[1]) <= 8,
            "the script's 1 m board from the origin is drawn over %s on the plan (the room, 4.5 m "
            "wide, over %s): not a square a fifth of the room wide at its middle" % (board, room))
    green = shares(s, (pers[0] + int(0.05 * pers[2]), pers[1] + int(0.08 * pers[3]),
                       int(0.45 * pers[2]), int(0.06 * pers[3])), greenish)[0]
    print("behind the room the perspective drew %s (top warm, cool; bottom purple, green); "
          "after the script %.2f of its top is green" % (behind, green))
    t.check(behind[1] > 0.8 and green > 0.8, "after the script with a green background the "
            "perspective's top is green in %.2f of it (it was cool in %.2f)" % (green, behind[1]))


# ---- ウォークスルー > 方法: the eye's height in the walk, and whether the walker stops at the set ----
# Each method: its item, the eye's height it walks at (mm), and whether a walker walking forward
# from where the walk starts stops at the dining set (on the floor) or passes over it (in the
# air). フライスルー and バードビュー walk alike; they differ in the walker's kind, flying or the
# bird's view, which the program reads back from the walker whenever the walk starts.
WALK_METHODS = {"method_walk": ("ウォークスルー", 1500, True),
                "method_barrier_free": ("バリアフリー", 1000, True),
                "method_fly": ("フライスルー", 5000, False),
                "method_bird": ("バードビュー", 5000, False)}


def walk_method(s, key):
    """On the walk palette, ウォークスルー > 方法 > the method (after another one, where it is the
    one ticked at start); the arrow key held: the eye walks at the method's height and stops at
    the dining set, or passes over it, as 視点数値設定 shows the eye once the walk ends."""
    import panel_controls as pc
    import toolbars as tb
    item, height, stops = WALK_METHODS[key]
    proc, app, win = pc.walk_palette(s)
    path = ("ウォークスルー", "方法")
    if item in tb.checked_entries(s, win, *path):
        s.menu(win, *(path + (next(v[0] for v in WALK_METHODS.values() if v[0] != item),)))
        c.idle(s, app)
    s.menu(win, *(path + (item,)))
    c.idle(s, app)
    eye = pc.walked_forward(s, app, win, "in %s" % item)
    print("in %s the walk forward ended with the eye at %s" % (item, eye))
    # A walker that stepped onto the rug before the set stands its thickness higher: the eye is
    # judged within a climbable step (20 mm) of the method's height, far from any other's.
    t.check(abs(eye[2] - height) <= 20 and (eye[1] < 0) == stops,
            "in ウォークスルー > 方法 > %s the walker walked with the eye at (%.0f, %.0f, %.0f): not "
            "at its height %d, %s the dining set" % (item, eye[0], eye[1], eye[2], height,
                                                    "stopping at" if stops else "passing over"))
    if key in ("method_fly", "method_bird"):
        # The walk started again takes its method from the walker's kind: the one chosen, not
        # the other flying method.
        other = WALK_METHODS["method_bird" if key == "method_fly" else "method_fly"][0]
        walk_started(s, win)
        c.idle(s, app)
        ticked = tb.checked_entries(s, win, *path)
        print("with the walk started again after %s, 方法 ticks %s" % (item, ticked))
        t.check(item in ticked and other not in ticked,
                "after ウォークスルー > 方法 > %s and a walk, the walk started again takes the "
                "walker for %s (方法 ticks %s)" % (item, other if other in ticked else "no "
                                                   "flying method", ticked))


# ---- items whose effect is a control or a window of their own: the same sign the navigation
# ---- entry or the toolbar button of the same command is judged by --------------------------------
def walk_started(s, win):
    s.menu(win, "ウォークスルー", "開始")
    c.on_top_named(s, win, "push button", "軌跡作成")
    c.settle(s)


def navi_opened(s, win):
    # The bulk-change commands are offered while the navigation panel is open, as a user opens it.
    import navi
    navi.open_panel(s, win)
    c.settle(s)


SHOWS = {
    "interior_bulk": (("ツール", "内装一括変更"), navi_opened, ("radio button", "部屋ごと")),
    "daylight": (("ツール", "日当たりチェック"), None, ("combo box", "東京")),
    "setback": (("ツール", "斜線チェック"), None, ("window", "斜線チェック")),
}


def bulk_change_offered(s):
    """ツール > 内装一括変更 is offered while the navigation panel is open, greyed while it is folded
    to its button column."""
    import navi
    proc, app, win = start(s)
    group = navi.GROUPS["exterior"][0]

    def offered():
        return entry_state(s, win, ("ツール", "内装一括変更"))[0]

    def fold():
        s.menu(win, "表示", "ナビを表示")
        t.wait_until(lambda: navi.navi_entry(s, win, group) is None, "the navigation panel to fold")
        c.settle(s)

    if navi.navi_entry(s, win, group) is not None:
        fold()
    t.check(not offered(), "ツール > 内装一括変更 offered with the navigation panel folded")
    navi.open_panel(s, win)
    c.settle(s)
    t.check(offered(), "ツール > 内装一括変更 greyed with the navigation panel open")
    fold()
    t.check(not offered(), "ツール > 内装一括変更 still offered once the panel is folded again")
    print("ツール > 内装一括変更 followed the navigation panel: greyed folded, offered open")


def shows_after(s, key):
    path, prepare, (role, name, *text) = SHOWS[key]
    proc, app, win = start(s)
    if prepare:
        prepare(s, win)

    def sign():
        if role == "window":
            return next((w for w in s.windows(app) if w.name == name and
                         w.getRoleName() in ("dialog", "alert", "frame", "window") and
                         all(x in c.box_text(s, w) for x in text)), None)
        return c.on_top_now(s, win, role, name)
    t.check(sign() is None, "%s %r shows before %s" % (role, name, " > ".join(path)))
    before = c.tree_signature(s, app)
    s.menu(win, *path)
    # The sign the item did its work: what it shows, or the program's windows reading otherwise;
    # once the program is at rest, what it shows is the judgement.
    got = c.at_rest(s, lambda: sign() or (c.tree_signature(s, app) != before and "changed"),
                    "the program to show something after %s" % " > ".join(path))
    if got == "changed":
        c.idle(s, app)
        got = sign()
    t.check(got is not None, "%s shows no %s %r" % (" > ".join(path), role, name))
    print("%s brought the %s %r: %s" % (" > ".join(path), got.getRoleName(), got.name,
                                        c.box_text(s, got)[:200] if role == "window" else ""))
    if key in SHOWN_THEN:
        SHOWN_THEN[key](s, app, win)


def sun_follows_time(s, app, win):
    """What the daylight palette does once the item shows it: the navigation entry's judgement
    of the sun at 9時 and 15時."""
    import navi_each
    navi_each.sun_follows_time(s, app, win)(s, app, win)


# What a user then does with what the item shows, and its effect.
SHOWN_THEN = {"daylight": sun_follows_time}


# ---- ファイル > パーツを読み込む > K3Dパーツを読み込む: the part file chosen lands in the model ---
PART_FILE = ("PARTS", "Zore", "01リビング", "01ソファ", "1人掛けチェア.k3d")


def part_browser(s):
    """The empty model started, K3Dパーツを読み込む chosen with a part file in the home folder,
    where the browser opens; the panes' drawings (below their bars, whose buttons follow the
    program's mode), the screen before, the browser and the point of the file's thumbnail."""
    import shutil
    shutil.copyfile(os.path.join(s.data_dir, *PART_FILE), os.path.join(s.home, "chair.k3d"))
    proc, app, win = start(s, sample=False)
    panes = [(x, y + 40, w, h - 40) for x, y, w, h in c.view_panes(s, win)]
    _, _, before = s.grab()
    s.menu(win, "ファイル", "パーツを読み込む", "K3Dパーツを読み込む")
    dlg = s.wait_window("K3Dパーツを読み込む", roles=("dialog", "file chooser"), app=app)
    # The thumbnail's picture stands right above its caption.
    x, y, w, h = t.extents(c.on_top_named(s, dlg, None, "chair"))
    return app, win, panes, before, dlg, (x + 20, y - 30)


def import_part(s):
    """A part file the user keeps in the home folder, where the dialog opens: its thumbnail
    clicked, then 開く."""
    app, win, panes, before, dlg, thumb = part_browser(s)
    s.click_at(*thumb)
    opener = s.wait_find(dlg, "push button", "開く", exact=False)
    c.at_rest(s, lambda: t.enabled(opener), "開く to be offered once the file is chosen",
              lambda: "開く greyed in %s" % s.shown_instead(dlg, "label"))
    s.click(opener)
    t.wait_until(lambda: not t.showing(dlg), "the file dialog to close", timeout=10)
    c.idle(s, app)
    _, _, now = s.grab()
    changed = [len(c.changed_points(before, now, pane)) for pane in panes]
    print("points changed in the panes:", changed)
    # The chair stands small in the perspective: a few hundred of its points (every second one).
    t.check(sum(1 for n in changed if n > 50) >= 2,
            "the chair read from its file shows in no two panes (%s points changed)" % changed)


def import_part_dragged(s):
    """The browser of K3Dパーツを読み込む stays open as a tool window: the part file's thumbnail
    dragged out of it onto a free place of the plan loads the part there (seen in the plan
    around the drop and in the perspective), and the browser closes."""
    app, win, panes, before, dlg, thumb = part_browser(s)
    bx, by, bw, bh = t.extents(dlg)
    plan = panes[0]
    # A quarter of the way into the plan, outside the browser.
    spots = [c.at(plan, fx, fy) for fx, fy in ((0.25, 0.2), (0.2, 0.8), (0.8, 0.85), (0.8, 0.2))]
    drop = next(((x, y) for x, y in spots if not (bx <= x <= bx + bw and by <= y <= by + bh)), None)
    t.check(drop is not None, "no place of the plan outside the browser %s" % ((bx, by, bw, bh),))
    c.drag_out(s, thumb, drop)
    # The drop closes the browser first, then loads the part; a user's first part asks the
    # popularity question on the way. Only a drop that loaded something asks it.
    t.wait_until(lambda: not t.showing(dlg), "the browser to close after the drop", timeout=10)
    c.idle(s, app)
    if any(w.getRoleName() in c.BOX_ROLES and c.POPULARITY in (w.name or "") for w in s.windows()):
        c.answer_if_asked(s, c.POPULARITY, "いいえ")
        c.idle(s, app)
    _, _, now = s.grab()
    around = (drop[0] - 40, drop[1] - 40, 80, 80)
    near = len(c.changed_points(before, now, around))
    seen = len(c.changed_points(before, now, panes[-1]))
    print("points changed around the drop in the plan: %d; in the perspective: %d" % (near, seen))
    # The chair's seat covers the drop point in the plan: most of the 1600 points around it.
    t.check(near >= 400 and seen > 50,
            "the chair dragged out of the browser shows %d points around the drop point in the "
            "plan and %d in the perspective" % (near, seen))


# ---- 設定 > 光源設定: 追加 and 名称変更 name a light of the model ----------------------------------
def light_names(s, app, win):
    """光源設定 opened from its menu; the dialog and the names its light list shows."""
    s.menu(win, "設定", "光源設定")
    dlg = s.wait_window("光源設定", roles=("dialog",), app=app, exact=True)
    c.settle(s, quiet=0.4)
    return dlg, [t.label_of(x) for x in s.find_all(dlg, "list item")]


def name_light(s, app, dlg, button, title, name):
    """`button` of 光源設定, then `name` typed into the name box it opens (titled `title`) and OK."""
    s.click(s.wait_find(dlg, "push button", button, exact=False))
    box = s.wait_window(title, roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_find(box, "text"), name)
    close_dialog(s, app, box, "OK")


def lights_add_rename(s):
    """光源設定's 追加 names the new light 窓辺の光 in its name box; 名称変更 right after it renames
    that light 北の窓; after OK the dialog opened again lists the model's lights: the earlier ones
    under their names and the new one as 北の窓."""
    proc, app, win = start(s)
    dlg, before = light_names(s, app, win)
    name_light(s, app, dlg, "追加", "新規作成", "窓辺の光")
    name_light(s, app, dlg, "名称変更", "名称変更", "北の窓")
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    dlg, after = light_names(s, app, win)
    print("the lights before: %s; after 追加 and 名称変更: %s" % (before, after))
    t.check(after == before + ["北の窓"], "after 追加 窓辺の光 and 名称変更 北の窓 the model's lights "
            "are %s, not %s" % (after, before + ["北の窓"]))
    close_dialog(s, app, dlg, "キャンセル")


# ---- ファイル > メインメニューに戻る: the hand-over to the menu program asks to save first -------
def main_menu_return(s):
    """メインメニューに戻る with the dining set deleted asks 保存確認 whether to save the changes to
    the file; キャンセル keeps the program where it was, the deletion still to be undone."""
    proc, app, win = start(s)
    path = s.sample()
    kept = c.file_state(path)
    select_dining(s, win)
    s.key("Delete")
    t.wait_until(lambda: entry_state(s, win, ("編集", "元に戻す 削除"))[0],
                 "元に戻す to offer the deletion back")
    s.menu(win, "ファイル", "メインメニューに戻る")
    box = c.at_rest(s, lambda: next((b for b in c.boxes(s, app) if "保存確認" in (b.name or "")),
                                    None), "the question 保存確認")
    text = c.box_text(s, box)
    print("the question reads", text)
    t.check("sample_room.k3d への変更を保存しますか？" in text,
            "保存確認 does not ask to save the changes to the file: %r" % text)
    c.answer_box(s, "キャンセル", app=app)
    t.wait_until(lambda: not c.boxes(s, app), "the question to close")
    c.idle(s, app)
    t.check(c.file_state(path) == kept, "after キャンセル the model file was written")
    t.check(t.showing(win) and proc.poll() is None, "キャンセル does not keep the program")
    t.check(entry_state(s, win, ("編集", "元に戻す 削除"))[0],
            "after キャンセル the deletion is no longer there to undo")


# ---- ファイル > パーツを読み込む > 3次元DXFを読み込む: a 3D drawing read in as a part -------------
# A sloped face of 3 m by 2 m, rising 1 m, as a drawing program writes it in text DXF.
RAMP_DXF = "".join("%s\n" % x for x in (
    0, "SECTION", 2, "ENTITIES", 0, "3DFACE", 8, 0,
    10, 0, 20, 0, 30, 0, 11, 300, 21, 0, 31, 0, 12, 300, 22, 200, 32, 100, 13, 0, 23, 200, 33, 100,
    0, "ENDSEC", 0, "EOF"))


def import_dxf(s):
    """3次元DXFを読み込む: the 3DFACE of a drawing the user names in its dialog shows in both panes
    as a part, undone by 元に戻す DXF読み込み; with 3DFACE unticked the drawing holds nothing to
    read, and the message says which kinds of data can be read."""
    path = os.path.join(s.home, "ramp.dxf")
    with open(path, "w") as f:
        f.write(RAMP_DXF)
    proc, app, win = start(s, sample=False)
    # The drawings of the panes, below their bars (whose mode buttons the import may change).
    panes = [(x, y + 40, w, h - 40) for x, y, w, h in c.view_panes(s, win)]

    def read(face):
        s.menu(win, "ファイル", "パーツを読み込む", "3次元DXFを読み込む...")
        dlg = s.wait_window("3次元DXFを読み込む", roles=("dialog",), app=app)
        box = s.wait_find(dlg, "check box", "3DFACE")
        if t.checked(box) != face:
            s.click(box)
            t.wait_until(lambda: t.checked(box) == face, "3DFACE to be ticked %s" % face)
        c.type_into(s, s.wait_find(dlg, "text"), path)
        s.click(s.wait_find(dlg, "push button", "OK", exact=False))
        t.wait_until(lambda: not t.showing(dlg), "the dialog to close")
    before = s.grab()[2]
    read(True)
    ended = t.wait_until(lambda: [x for x in status_texts(s, win) if x in ("読み込みが終了しました",
                                                                          "読み込みに失敗しました")],
                         "the status bar to tell the reading ended")
    t.check("読み込みが終了しました" in ended, "the drawing with its 3DFACE ticked was not read: the "
            "status bar says %s (boxes: %s)" % (ended, [c.box_text(s, b) for b in c.boxes(s, app)]))
    c.settle(s)
    now = s.grab()[2]
    changed = [len(c.changed_points(before, now, pane)) for pane in panes]
    print("points changed in the panes:", changed)
    t.check(all(n > 200 for n in changed[:2]), "the face read shows in no two panes: %s" % changed)
    t.check(entry_state(s, win, ("編集", "元に戻す DXF読み込み"))[0], "元に戻す does not offer to "
            "take the drawing back")
    s.menu(win, "編集", "元に戻す DXF読み込み")
    c.settle(s)
    back = s.grab()[2]
    left = [len(c.changed_points(before, back, pane)) for pane in panes]
    print("points still changed after the undo:", left)
    t.check(all(n * 10 < m for n, m in zip(left[:2], changed[:2])),
            "元に戻す DXF読み込み leaves the face in the panes: %s" % left)
    read(False)
    box = t.wait_until(lambda: next(iter(c.boxes(s, app)), None), "the message that nothing was read")
    text = c.box_text(s, box)
    print("the message reads", text)
    t.check("読み込み対象のデータがありませんでした。" in text and "3DFACE" in text,
            "the message for a drawing with nothing to read says otherwise: %r" % text)
    c.answer_box(s, "OK", app=app)


def pane_widths(s, win):
    return [p[2] for p in c.view_panes(s, win)[:2]]


def drag_splitter(s, win, by):
    """The bar between the plan and the perspective pressed and dragged `by` pixels across in
    ten steps; the two panes' widths once the window is at rest."""
    left, right = c.view_panes(s, win)[:2]
    gap = (left[0] + left[2] + right[0]) // 2, left[1] + left[3] // 2
    s.move_to(*gap)
    s.xdo("mousedown", 1)
    for i in range(1, 11):
        s.move_to(gap[0] + by * i // 10, gap[1])
    s.xdo("mouseup", 1)
    c.settle(s)
    return pane_widths(s, win)


def centred_by_menu(s, win, dragged, chord=None):
    """画面分割位置を中央に戻す (or the window's key `chord` for it) after the bar was dragged to
    `dragged`: the panes as wide as each other."""
    if chord:
        c.held_key(s, chord)
    else:
        s.menu(win, "表示", "画面分割位置を中央に戻す")
    # The sign the splitter moved: the panes' widths change; where it stopped is the judgement.
    c.at_rest(s, lambda: pane_widths(s, win) != dragged,
              "the panes' widths to change from %s" % dragged,
              lambda: "the panes %s wide" % pane_widths(s, win))
    c.settle(s)
    now = pane_widths(s, win)
    print("the panes' widths after 画面分割位置を中央に戻す:", now)
    t.check(abs(now[0] - now[1]) < 12, "画面分割位置を中央に戻す leaves the two panes %s wide" % now)


# ---- 表示 > 画面分割位置を中央に戻す: the splitter dragged aside comes back to the middle -------
def split_centre(s, chord=None):
    proc, app, win = start(s)
    dragged = drag_splitter(s, win, -200)
    print("the panes' widths after the drag:", dragged)
    t.check(abs(dragged[0] - dragged[1]) > 100, "the splitter did not move: %s" % dragged)
    centred_by_menu(s, win, dragged, chord)


# ---- the splitter the last quit left aside: where the next start puts it, and it still moves ----
def split_restarted(s):
    """The bar dragged aside and the program quit: the next start shows the panes as they were
    left; the bar dragged there stays where it is let go, and 画面分割位置を中央に戻す puts it in
    the middle."""
    import steps_more as m
    proc, app, win = start(s)
    left = drag_splitter(s, win, -200)
    t.check(left[0] + 100 < left[1], "the splitter did not move left: %s" % left)
    m.quit_by_menu(s, proc, win)
    proc, app, win = start(s)
    opened = pane_widths(s, win)
    print("the panes were left %s wide and open %s wide" % (left, opened))
    t.check(abs(opened[0] - left[0]) <= 20, "the next start does not show the splitter where the "
            "quit left it: the panes were %s wide and open %s wide" % (left, opened))
    dragged = drag_splitter(s, win, 300)
    print("the panes' widths after the drag in the next start:", dragged)
    t.check(dragged[0] > opened[0] + 200, "the splitter dragged in the next start does not stay "
            "where it was let go: the panes %s wide, %s before the drag" % (dragged, opened))
    centred_by_menu(s, win, dragged)


# ---- ウォークスルー > 終了: the plan's bar is the plan's again ------------------------------------
def walk_end(s):
    proc, app, win = start(s)
    # The parts palette the sample opens with, a chair among its cells.
    t.check(c.on_top_now(s, win, None, "1人掛けチェア") is not None, "the parts palette does not "
            "show its chair at start")
    walk_started(s, win)
    t.check(c.on_top_now(s, win, None, "1人掛けチェア") is None, "the walk palette does not take "
            "the parts palette's place")
    s.menu(win, "ウォークスルー", "終了")
    c.at_rest(s, lambda: c.on_top_now(s, win, "push button", "軌跡作成") is None,
              "the walk's 軌跡作成 to leave the plan's bar")
    c.idle(s, app)
    t.check(c.on_top_now(s, win, None, "1人掛けチェア") is not None,
            "after ウォークスルー > 終了 the parts palette is not back (its chair is not shown)")
    t.check(not entry_state(s, win, ("ウォークスルー", "終了"))[0],
            "ウォークスルー > 終了 is still offered after the walk ended")


# ---- ツール > メジャーモード: the mode ticked once chosen, and no longer once left by Escape -----
def measure(s, by_key=False):
    """メジャーモード (or its key, Ctrl+Shift+M): two clicks 100 pixels apart across the plan's
    ground read, in the status bar, the distance a box dragged over the same two points is wide
    (grid snapping off); Escape ends the mode."""
    proc, app, win = start(s)
    path = ("ツール", "メジャーモード")
    t.check(not entry_state(s, win, path)[1], "メジャーモード is ticked at start")
    s.menu(win, "設定", "グリッド吸着")
    c.settle(s, quiet=0.4)
    plan = c.view_panes(s, win)[0]
    a = c.at(plan, 0.3, 0.08)
    b = (a[0] + 100, a[1])
    if by_key:
        c.held_key(s, "ctrl+shift+m")
    else:
        s.menu(win, *path)
    c.settle(s, quiet=0.4)
    t.check(entry_state(s, win, path)[1], "メジャーモード is not ticked once chosen")

    def left():
        t.check(not entry_state(s, win, path)[1], "メジャーモード stays ticked after Escape")
    measured_across(s, win, a, b, left)


def measured_across(s, win, a, b, left=None):
    """In the measure mode, two clicks at `a` and `b` on the plan; Escape (then `left`); the
    distances the status bar read are those a box dragged over the same points spans."""
    import re
    s.click_at(*a)
    c.settle(s, quiet=0.4)
    s.click_at(*b)
    read = t.wait_until(lambda: next((x for x in status_texts(s, win) if "対角(XY)=" in x), None),
                        "the distances measured in the status bar")
    s.key("Escape")
    c.settle(s, quiet=0.4)
    if left:
        left()
    across = number(re.search(r"Ｘ軸方向=([-0-9.,]+)", read).group(1))
    down = number(re.search(r"Ｙ軸方向=([-0-9.,]+)", read).group(1))
    c.shape(s, win, "直方体", a, (b[0], b[1] + 60))
    wide = box_numbers(s, win, "幅")[0]
    print("メジャーモード reads %r; a box dragged over the same points is %g wide" % (read, wide))
    t.check(abs(across - wide) <= 0.02 * wide and down <= 0.02 * wide,
            "メジャーモード reads Ｘ %g, Ｙ %g between two points across the plan that a box %g "
            "wide spans" % (across, down, wide))


# ---- 表示 > 画面の状態をすべて元に戻す: the panes as the window opened, and shaded again ---------
def reset_all(s):
    proc, app, win = start(s)
    opened = c.view_panes(s, win)
    shaded = shaded_share(s, win)
    s.menu(win, *(SPLIT + ("四面図",)))
    t.wait_until(lambda: len(c.view_panes(s, win)) == 4, "four panes")
    s.menu(win, "表示", "シェーディング表示")
    c.settle(s, quiet=0.4)
    t.check(not entry_state(s, win, ("表示", "シェーディング表示"))[1], "シェーディング表示 stays ticked")
    # The perspective of the four panes stands top right.
    four = c.view_panes(s, win)
    top = panes_top(s, win)
    wire = int(1000 * drawn_share(s, max((p for p in four if p[1] < top), key=lambda p: p[0])))
    s.menu(win, "表示", "画面の状態をすべて元に戻す")
    c.at_rest(s, lambda: len(c.view_panes(s, win)) == len(opened),
              "the %d panes the window opened with" % len(opened),
              lambda: "the panes %s" % c.view_panes(s, win))
    c.settle(s)
    # The navigation panel is shown again too, so the two panes share a narrower area.
    now = c.view_panes(s, win)
    print("the panes opened as %s and are %s again" % (opened, now))
    t.check(abs(now[0][2] - now[1][2]) < 12, "the splitter is not in the middle: %s" % now)
    # The faces shaded again: the perspective filled as a shaded drawing fills it.
    again = shaded_share(s, win)
    print("thousandths of the perspective drawn: %d shaded, %d in wire, %d after the reset" %
          (shaded, wire, again))
    t.check(wire < 0.7 * shaded and again > 0.8 * shaded, "after 画面の状態をすべて元に戻す the perspective is drawn as "
            "%d thousandths (%d shaded before, %d in wire)" % (again, shaded, wire))
    t.check(entry_state(s, win, ("表示", "シェーディング表示"))[1],
            "シェーディング表示 is not ticked again after 画面の状態をすべて元に戻す")


# ---- ツール > 選択パーツの表示／非表示切替: inside the room's level, the chair selected goes from the
# ---- plan while the rest of the room stays drawn, and comes back when chosen again -------------
def hide_part(s):
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]
    # The plan below its button bar (whose buttons follow the mode).
    drawing = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
    chair = c.at(plan, 0.475, 0.57)
    select_dining(s, win)
    s.menu(win, "ツール", "このパーツ階層へ移る")
    c.idle(s, app)
    if entry_state(s, win, ("編集", "選択解除"))[0]:
        s.menu(win, "編集", "選択解除")

    def picture():
        s.move_to(plan[0] + plan[2] // 2, plan[1] + plan[3] + 60)
        c.idle(s, app)
        return s.grab()[2]

    def extent(points):
        xs = [(i // 4) % t.SCREEN_W for i in points]
        ys = [(i // 4) // t.SCREEN_W for i in points]
        return (min(xs), min(ys), max(xs), max(ys)) if points else ()
    unselected = picture()
    s.click_at(*chair)
    selected = picture()
    marks = c.changed_points(unselected, selected, drawing)
    t.check(marks, "a click on the chair inside the room's level selects nothing")
    box = extent(marks)
    print("the selected part's marks span %s of the plan %s" % (box, drawing))
    t.check(box[2] - box[0] < 0.15 * plan[2], "inside the room's level a click on the chair "
            "selects a part whose marks span %s: not the chair alone" % (box,))
    path = ("ツール", "選択パーツの表示／非表示切替")
    s.menu(win, *path)
    hidden = picture()
    gone = c.changed_points(selected, hidden, drawing)
    slack = 6
    outside = [i for i in gone if not (box[0] - slack <= (i // 4) % t.SCREEN_W <= box[2] + slack and
                                       box[1] - slack <= (i // 4) // t.SCREEN_W <= box[3] + slack)]
    print("after %s %d points of the plan changed, %d of them outside the part's marks %s" %
          (" > ".join(path), len(gone), len(outside), extent(outside)))
    t.check(len(gone) > 20, "the selected chair still shows where it stood after %s (%d points "
            "changed)" % (" > ".join(path), len(gone)))
    t.check(len(outside) <= 5, "after %s the plan changes outside the selected chair: %d points "
            "over %s (its marks %s)" % (" > ".join(path), len(outside), extent(outside), box))
    s.menu(win, *path)
    again = picture()
    back = c.changed_points(selected, again, drawing)
    print("chosen again, the plan differs from the chair shown in %d points" % len(back))
    t.check(len(back) * 5 < len(gone), "%s chosen again does not draw the chair again (%d points "
            "differ from it shown, %d when hidden)" % (" > ".join(path), len(back), len(gone)))


# ---- ウォークスルー > 開始 and 終了: the end of the walk shows every part again ---------------------
def walk_shows_hidden(s):
    """The dining set selected and hidden by ツール > 選択パーツの表示／非表示切替: it goes from the
    plan. ウォークスルー > 開始, then 終了: the walk's end shows every part again, so the plan
    draws the dining set where it stood."""
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]
    # The plan below its button bar (whose buttons follow the mode).
    drawing = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)

    def picture():
        s.move_to(plan[0] + plan[2] // 2, plan[1] + plan[3] + 60)
        c.idle(s, app)
        return s.grab()[2]
    shown = picture()
    select_dining(s, win)
    s.menu(win, "ツール", "選択パーツの表示／非表示切替")
    hidden = picture()
    gone = c.changed_points(shown, hidden, drawing)
    t.check(len(gone) > 50, "the dining set still shows on the plan after 選択パーツの表示／非表示切替 "
            "(%d points changed)" % len(gone))
    xs = [(i // 4) % t.SCREEN_W for i in gone]
    ys = [(i // 4) // t.SCREEN_W for i in gone]
    box = (min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
    walking(s, win, True)
    walking(s, win, False)
    after = picture()
    missing = c.changed_points(shown, after, box)
    print("hiding the dining set changed %d points of the plan within %s; after the walk %d of "
          "them differ from it shown" % (len(gone), box, len(missing)))
    t.check(len(missing) * 5 < len(gone), "after ウォークスルー > 開始 and 終了 the plan still lacks "
            "the hidden dining set: %d points of its place differ from it shown (%d when hidden)" %
            (len(missing), len(gone)))


# ---- 編集 > リンクコピー, then 貼り付け: a second dining set, linked to the first, in the plan ----
def link_copy(s):
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]
    select_dining(s, win)
    c.settle(s)
    before = s.grab(*plan)[2]
    # The plan below its button bar.
    drawing = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
    extent = room_extent(s, drawing)
    t.check(entry_state(s, win, ("編集", "リンクコピー"))[0], "リンクコピー is grey with a part selected")
    s.menu(win, "編集", "リンクコピー")
    c.settle(s, quiet=0.4)
    t.check(entry_state(s, win, ("編集", "貼り付け"))[0], "貼り付け is grey after リンクコピー")
    s.menu(win, "編集", "貼り付け")
    c.settle(s)
    now = s.grab(*plan)[2]
    share = changed_fraction(before, now)
    print("the plan changed by %.3f after the paste" % share)
    t.check(share > 0.01, "the linked copy shows nowhere in the plan (%.3f changed)" % share)
    # The copy lands one set beyond the first, right and up the plan: the rooms drawn reach
    # further right and higher up.
    grown = room_extent(s, drawing)
    print("the rooms drawn on the plan reached %s and reach %s" % (extent, grown))
    t.check(grown[2] - extent[2] > 20 and extent[1] - grown[1] > 20,
            "after リンクコピー and 貼り付け the rooms drawn on the plan reach %s (the dining set "
            "alone %s): the copy is not beyond the set" % (grown, extent))


# ---- ツール > パーツ階層: the level a click selects in -------------------------------------------
def level_text(s, win):
    return next((x for x in status_texts(s, win) if x.startswith("(")), "")


def selected_by_click(s, app, win, plan, at):
    """Nothing selected, then a click at `at` on the plan: the share of the plan's width the
    selection's marks then span (the box of the points the click changed), or 0 when it changed
    none."""
    if entry_state(s, win, ("編集", "選択解除"))[0]:
        s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    before = s.grab()[2]
    s.click_at(*at)
    c.idle(s, app)
    points = c.changed_points(before, s.grab()[2], plan)
    if not points:
        return 0.0
    xs = sorted((i // 4) % t.SCREEN_W for i in points)
    return (xs[-1] - xs[0]) / plan[2]


def selection_marks(s, plan, before):
    """The box (left, top, right, bottom) on the screen of the plan's points that read otherwise
    than in the grab `before`, taken with nothing selected: the selection's marks; None when no
    point changed."""
    points = c.changed_points(before, s.grab()[2], plan)
    if not points:
        return None
    xs = sorted((i // 4) % t.SCREEN_W for i in points)
    ys = sorted((i // 4) // t.SCREEN_W for i in points)
    return xs[0], ys[0], xs[-1], ys[-1]


def space_cycle(s):
    """Inside the dining room's level a click on a chair selects it; each press of Space then
    selects the next object under the click (its marks elsewhere, still round the point), and
    the presses come back to the chair; after a new click a Space held down steps once, as one
    press does."""
    proc, app, win = start(s)
    select_dining(s, win)
    c.idle(s, app)
    s.menu(win, "ツール", "このパーツ階層へ移る")
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]
    chair = c.at(plan, 0.475, 0.57)
    if entry_state(s, win, ("編集", "選択解除"))[0]:
        s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    empty = s.grab()[2]

    def clicked():
        s.click_at(*chair)
        c.idle(s, app)
        return selection_marks(s, plan, empty)
    first = clicked()
    print("the click on the chair selects what is marked over", first)
    t.check(first and first[2] - first[0] < plan[2] // 4, "the click on the chair marks %s, not "
            "the chair alone" % (first,))
    steps = []
    for _ in range(8):
        s.key("space")
        c.idle(s, app)
        steps.append(selection_marks(s, plan, empty))
        if steps[-1] == first:
            break
    print("each Space marks", steps)
    t.check(steps[0] and steps[0] != first and steps[0][0] <= chair[0] <= steps[0][2] and
            steps[0][1] <= chair[1] <= steps[0][3], "Space after the click marks %s, not another "
            "object under the click at %s (the chair: %s)" % (steps[0], chair, first))
    t.check(steps[-1] == first, "eight presses of Space do not come back to the chair: %s" % steps)
    t.check(clicked() == first, "a new click on the chair does not select it again")
    s.xdo("keydown", "space")
    # Long enough for the keyboard to repeat the key.
    time.sleep(1.5)
    s.xdo("keyup", "space")
    c.idle(s, app)
    held = selection_marks(s, plan, empty)
    print("Space held down marks", held)
    t.check(held == steps[0], "Space held down marks %s, not the one step a press makes (%s)" %
            (held, steps[0]))


def draw_type_key(s):
    """With the dining set selected, Ctrl with the key of code 192 (Ctrl+` here, the @ key on a
    Japanese keyboard) opens パーツ描画方法設定 for it; 半透明 chosen and OK, the same key opens
    it again showing 半透明, the part's draw type as OK left it."""
    import companions_more as cm
    proc, app, win = start(s)
    select_dining(s, win)
    c.idle(s, app)

    def opened():
        c.held_key(s, "ctrl+grave")
        dlg = s.wait_window("パーツ描画方法設定", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        return dlg, s.wait_find(dlg, "combo box")
    dlg, combo = opened()
    print("パーツ描画方法設定 opens on %r" % t.label_of(combo))
    t.check("半透明" not in t.label_of(combo), "the dining set's draw type reads 半透明 already")
    cm.choose_entry(s, combo, "半透明")
    close_dialog(s, app, dlg, "OK")
    dlg, combo = opened()
    shown = t.label_of(combo)
    print("opened again, パーツ描画方法設定 reads %r" % shown)
    close_dialog(s, app, dlg, "キャンセル")
    t.check("半透明" in shown, "after 半透明 and OK the dialog opened again reads %r" % shown)


def draw_type_view(s):
    """The dining set given ワイヤフレーム表示 in パーツ描画方法設定 (opened by Ctrl with the key of
    code 192), with パーツごとの描画色設定を有効にする ticked, and the views drawn again by
    全体表示 > すべての図面: the plan shows the set as its edges, what stands under its tops showing
    through; 通常色を使う and OK, and the views drawn again, bring the plan's picture of the set
    back as it was."""
    import companions_more as cm
    proc, app, win = start(s)
    select_dining(s, win)
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]
    # The set and a margin about it, where the click selected it.
    cx, cy = c.at(plan, 0.475, 0.57)
    rect = (max(plan[0], cx - plan[2] // 8), max(plan[1], cy - plan[3] // 8), plan[2] // 4,
            plan[3] // 4)

    def drawn_again():
        s.menu(win, "表示", "全体表示", "すべての図面")
        c.idle(s, app)
        return s.grab(*rect)[2]

    def set_draw_type(entry):
        c.held_key(s, "ctrl+grave")
        dlg = s.wait_window("パーツ描画方法設定", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        switch = s.wait_find(dlg, "check box", "パーツごとの描画色設定を有効にする")
        if not t.checked(switch):
            s.click(switch)
            t.wait_until(lambda: t.checked(switch), "the switch to read ticked", timeout=5)
        cm.choose_entry(s, s.wait_find(dlg, "combo box"), entry)
        close_dialog(s, app, dlg, "OK")
    before = drawn_again()
    set_draw_type("ワイヤフレーム表示")
    wire = drawn_again()
    changed = changed_fraction(before, wire)
    print("ワイヤフレーム表示 changed %.3f of the set's part of the plan" % changed)
    t.check(changed > 0.05, "the dining set given ワイヤフレーム表示 looks on the plan as before "
            "(%.3f of its pixels changed)" % changed)
    set_draw_type("通常色を使う")
    again = drawn_again()
    back = changed_fraction(before, again)
    print("通常色を使う leaves %.3f of the set's part of the plan unlike the first picture" % back)
    t.check(back < 0.01, "the dining set given 通常色を使う is not drawn as before ワイヤフレーム表示 "
            "(%.3f of its pixels differ)" % back)


def levels(s, top_by_key=False):
    """At the top level a click on a chair of the room selects the room, the part of the top
    (its marks span the room); このパーツ階層へ移る with the room selected enters its level, where
    the same click selects the chair alone; 上のパーツ階層へ移る comes back to the top, where the
    click selects the room again, and 最上層のパーツ階層へ移る (or its key, Ctrl+Shift+J) does so
    from the chair's level, two levels down."""
    proc, app, win = start(s)
    top = level_text(s, win)
    t.check(top.startswith("(0)"), "the status bar shows no top level at start: %r" % top)
    select_dining(s, win)
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]
    # A chair of the room where the room's level is framed (as the top is framed once left).
    chair = c.at(plan, 0.475, 0.57)
    spans = {}

    # Each item is judged by the click that follows it, once the program is at rest.
    def enter():
        s.menu(win, "ツール", "このパーツ階層へ移る")
        c.idle(s, app)

    def judged(key, narrow):
        spans[key] = selected_by_click(s, app, win, plan, chair)
        print("the marks of the part a click on the chair selects span, of the plan's width: %s" %
              {k: round(v, 3) for k, v in spans.items()})
        t.check(0.02 < spans[key] < 0.15 if narrow else spans[key] > 0.3,
                "%s a click on a chair of the room selects a part whose marks span %.2f of the "
                "plan's width: not %s" % (key, spans[key], "the chair alone" if narrow else
                                          "the room, the part of the top"))
    enter()
    judged("inside the room's level", True)
    s.menu(win, "ツール", "上のパーツ階層へ移る")
    c.idle(s, app)
    judged("after 上のパーツ階層へ移る", False)
    # The room, the level left, is selected again by that click: its level is entered once more.
    enter()
    judged("inside the room's level again", True)
    # The chair that click selected is entered too: the top lies two levels up.
    enter()
    if top_by_key:
        c.held_key(s, "ctrl+shift+j")
    else:
        s.menu(win, "ツール", "最上層のパーツ階層へ移る")
    c.idle(s, app)
    judged("after 最上層のパーツ階層へ移る", False)
    print("the status bar shows the level %r at the end" % level_text(s, win))


# ---- switches: the item's tick turns over each time it is chosen -------------------------------
TOGGLES = {
    "grid_snap": ("設定", "グリッド吸着"),
    "gravity": ("設定", "重力あり"),
    "wall_hole": ("編集", "壁穴開けモード"),
    "grid_display": ("表示", "グリッド表示"),
    "shading": ("表示", "シェーディング表示"),
    "ceiling_fixtures": ("表示", "天井照明・天井器具の形状を表示"),
    "perspective_correction": ("視点", "あおり補正"),
}


def grid_lines(s, win):
    """The points of the plan's grid lines in a band across the plan above the sample's room (the
    band holds the plan's ground and its grid only): points of the ground's blue, darker."""
    plan = c.view_panes(s, win)[0]
    band = (plan[0], plan[1] + 60, plan[2], 60)
    W, H, data = s.grab(*band)
    hist = s.colours(*band, step=1)
    ground = max(hist, key=hist.get)
    lines = 0
    for i in range(0, len(data), 4):
        b, g, r = data[i], data[i + 1], data[i + 2]
        if b > r + 40 and sum(abs(x - y) for x, y in zip((r, g, b), ground)) > 24:
            lines += 1
    return lines


def grid_columns(s, win):
    """How many of the plan's grid lines cross the band above the sample's room: the runs of
    grid line points along each row of the band, the middle count of the rows (a row that runs
    along a line across reads as one)."""
    plan = c.view_panes(s, win)[0]
    band = (plan[0], plan[1] + 60, plan[2], 60)
    W, H, data = s.grab(*band)
    hist = s.colours(*band, step=1)
    ground = max(hist, key=hist.get)
    counts = []
    for y in range(0, H, 3):
        runs, inside = 0, False
        for x in range(W):
            i = (y * W + x) * 4
            b, g, r = data[i], data[i + 1], data[i + 2]
            line = b > r + 40 and sum(abs(p - q) for p, q in zip((r, g, b), ground)) > 24
            runs += line and not inside
            inside = line
        counts.append(runs)
    return sorted(counts)[len(counts) // 2]


def shaded_share(s, win):
    """How much of the perspective the model's faces fill, in thousandths: a wire drawing fills
    little of what the shaded faces fill."""
    return int(1000 * drawn_share(s, c.view_panes(s, win)[-1]))


def box_numbers(s, win, *captions):
    """The selected box's values in its 属性編集 > プロパティ, read and left by キャンセル."""
    dlg = open_dialog(s, None, win, ATTRIBUTES + ("プロパティ",), "直方体プロパティ")
    got = [number(c.text_of(numeric_field(s, dlg, k))) for k in captions]
    close_dialog(s, None, dlg, "キャンセル")
    return got


# The step a box's corners snap to on the sample's grid, in millimetres: a fraction of the
# グリッド間隔 (1000) its 環境設定 gives.
GRID_PITCH = 125


def snapped_values(s, win):
    """A box dragged out over 37 x 23 pixels of the plan (each at a spot of its own): how many of
    its place and size across the floor (Ｘ, Ｙ, 幅, 奥行) lie on the grid."""
    plan = c.view_panes(s, win)[0]
    snapped_values.spot = getattr(snapped_values, "spot", 0) + 1
    p0 = c.at(plan, 0.15 * (1 + snapped_values.spot), 0.3)
    c.shape(s, win, "直方体", p0, (p0[0] + 37, p0[1] + 23))
    values = box_numbers(s, win, "Ｘ", "Ｙ", "幅", "奥行")
    print("the box dragged out stands at %s" % values)
    return sum(1 for v in values if abs(v / GRID_PITCH - round(v / GRID_PITCH)) < 1e-3)


def dropped_by_a_move(s, win):
    """A box drawn on the plan (each at a spot of its own), raised to a height of 1000 by its
    プロパティ, then dragged across the plan: how far down the move brought it, as its Ｚ reads."""
    plan = c.view_panes(s, win)[0]
    dropped_by_a_move.spot = getattr(dropped_by_a_move, "spot", 0) + 1
    p0 = c.at(plan, 0.15 * (1 + dropped_by_a_move.spot), 0.2)
    p1 = (p0[0] + 40, p0[1] + 40)
    c.shape(s, win, "直方体", p0, p1)
    dlg = open_dialog(s, None, win, ATTRIBUTES + ("プロパティ",), "直方体プロパティ")
    c.type_into(s, numeric_field(s, dlg, "Ｚ"), "1000")
    close_dialog(s, None, dlg, "OK")
    raised = box_numbers(s, win, "Ｚ")[0]
    centre = ((p0[0] + p1[0]) // 2, (p0[1] + p1[1]) // 2)
    c.drag_out(s, centre, (centre[0], centre[1] + 50))
    moved = box_numbers(s, win, "Ｙ", "Ｚ")
    print("the box raised to Ｚ %g and dragged down the plan stands at Ｙ, Ｚ %s" % (raised, moved))
    t.check(raised == 1000, "the box's プロパティ with Ｚ 1000 and OK leaves it at Ｚ %g" % raised)
    return raised - moved[1]


def steepest_look(s, win):
    """視点呼び出し > 真上から, then the size of the camera's 仰角 as 視点数値設定 reads it, negated:
    the tilt correction keeps the camera from looking up or down more than 50°, so the view from
    straight above reads -50 with it and about -90 without."""
    s.menu(win, *(CALL + ("真上から",)))
    c.idle(s, None)
    return -abs(c.camera_numbers(s, None, win)["仰角"])


def walls_in_front(s, app, win):
    """Two walls drawn across the plan in front of the room (two panes: the plan leaves room
    there), then the four panes: where each wall's face stands in the front elevation, as (its
    middle, a point near its left end): the two widest runs of the elevation's columns the walls
    changed from top to bottom in good part."""
    def front_picture():
        s.menu(win, *(SPLIT + ("四面図",)))
        c.idle(s, app)
        t.check(len(c.view_panes(s, win)) == 4, "四面図 shows %d panes" % len(c.view_panes(s, win)))
        return c.view_panes(s, win)[1], s.grab()[2]
    front, empty = front_picture()
    s.menu(win, *(SPLIT + ("上面図＋パース図",)))
    c.idle(s, app)
    plan = c.view_panes(s, win)[0]
    for fx0, fx1 in ((0.15, 0.4), (0.55, 0.8)):
        c.shape(s, win, "壁", c.at(plan, fx0, 0.88), c.at(plan, fx1, 0.88))
    c.idle(s, app)
    front, now = front_picture()
    x0, y0, w, h = front
    row = t.SCREEN_W * 4
    columns = [[y for y in range(y0, y0 + h, 2) if now[y * row + x * 4:y * row + x * 4 + 3] !=
                empty[y * row + x * 4:y * row + x * 4 + 3]] for x in range(x0, x0 + w)]
    wall = [len(ys) > h // 6 for ys in columns]
    runs, start = [], None
    for i, on in enumerate(wall + [False]):
        if on and start is None:
            start = i
        elif not on and start is not None:
            runs.append((start, i - 1))
            start = None
    runs = sorted(sorted(runs, key=lambda r: r[0] - r[1])[:2])
    t.check(len(runs) == 2 and all(b - a > 20 for a, b in runs),
            "the two walls show as %s in the front elevation" % runs)
    faces = []
    for a, b in runs:
        ys = columns[(a + b) // 2]
        y = ys[len(ys) // 2]
        faces.append(((x0 + (a + b) // 2, y), (x0 + a + (b - a) // 10, y)))
    print("the walls' faces in the front elevation: %s" % faces)
    return faces


def opening_of(s, app, win, window_at, wall_at):
    """The palette's FIX窓 (600 wide) dropped at `window_at`; then the wall clicked at `wall_at`
    (clear of the window): the opening its 属性編集 > プロパティ (壁プロパティ) reads: its type and
    its W."""
    s.click(c.palette_tab(s, win, "窓"))
    c.settle(s)
    c.drop_part(s, win, "FIX窓", *window_at)
    c.idle(s, app)
    for attempt in range(3):
        s.click_at(*wall_at)
        c.settle(s, quiet=0.4)
        if entry_state(s, win, ATTRIBUTES + ("プロパティ",))[0]:
            break
    dlg = open_dialog(s, app, win, ATTRIBUTES + ("プロパティ",), "壁プロパティ")
    kind = t.label_of(s.wait_find(dlg, "combo box"))
    wide = number(c.text_of(numeric_field(s, dlg, "W")))
    close_dialog(s, app, dlg, "キャンセル")
    return kind, wide


def wall_hole(s):
    """Two walls drawn in front of the room (making a shape ends the wall-hole mode, so both are
    drawn first); the palette's FIX窓 dropped on the first one's face in the front elevation:
    the wall keeps 開口部なし; 編集 > 壁穴開けモード, and the window dropped on the second one:
    that wall reads 窓開口 with an opening as wide as the window."""
    proc, app, win = start(s)
    path = TOGGLES["wall_hole"]
    t.check(not entry_state(s, win, path)[1], "壁穴開けモード is ticked at start")
    walls = walls_in_front(s, app, win)
    s.key("Escape")
    plain = opening_of(s, app, win, *walls[0])
    s.menu(win, *path)
    c.settle(s, quiet=0.4)
    t.check(entry_state(s, win, path)[1], "壁穴開けモード is not ticked once chosen")
    cut = opening_of(s, app, win, *walls[1])
    print("FIX窓 dropped on a wall: %s; in 壁穴開けモード: %s" % (plain, cut))
    t.check("なし" in plain[0] and "なし" not in cut[0] and abs(cut[1] - 600) <= 30,
            "a window 600 wide dropped on a wall's face makes the wall read %s, in 壁穴開けモード "
            "%s (its type, its opening's W)" % (plain, cut))


# What a switch does that the rows see: a function of (s, win) giving a number, the numbers below
# which it reads as off and above which as on, and what it counts.
TOGGLE_EFFECTS = {"grid_display": (grid_lines, (10, 100), "grid line points above the room"),
                  "shading": (shaded_share, (50, 80), "thousandths of the perspective drawn"),
                  "grid_snap": (snapped_values, (3, 3.5), "dragged boxes with this many of Ｘ, "
                                "Ｙ, 幅, 奥行 on the grid:"),
                  "gravity": (dropped_by_a_move, (100, 900), "a raised box dragged across the "
                              "plan coming down by (mm):"),
                  "perspective_correction": (steepest_look, (-80, -55), "the camera's 仰角 from "
                                             "straight above (its size negated)")}


# Switches that the window's keys turn over as well: the switch, and its key.
TOGGLE_KEYS = {"grid_display_key": ("grid_display", "ctrl+shift+g")}


def toggle(s, key):
    key, chord = TOGGLE_KEYS.get(key, (key, None))
    path = TOGGLES[key]
    proc, app, win = start(s)
    ticks = [entry_state(s, win, path)[1]]
    effect = TOGGLE_EFFECTS.get(key)
    seen = [effect[0](s, win)] if effect else []
    for _ in range(2):
        if chord:
            c.held_key(s, chord)
        else:
            s.menu(win, *path)
        c.settle(s, quiet=0.4)
        ticks.append(entry_state(s, win, path)[1])
        if effect:
            seen.append(effect[0](s, win))
    print("%s ticked: %s" % (" > ".join(path), ticks))
    t.check(ticks == [ticks[0], not ticks[0], ticks[0]],
            "%s does not turn its tick over each time it is chosen: %s" % (" > ".join(path), ticks))
    if effect:
        measure, (off, on), what = effect
        print("%s: %s" % (what, seen))
        t.check(all(n > on or n < off for n in seen) and [n > on for n in seen] == ticks,
                "with %s ticked %s, the panes show %s %s" % (" > ".join(path), ticks, what, seen))


def perspective_correction_new_model(s):
    """視点 > あおり補正 chosen (ticked, the view from straight above held at a 仰角 of 50°), then
    ファイル > 新規作成: the new model starts without the correction, its item unticked and the view
    from straight above looking straight down."""
    path = TOGGLES["perspective_correction"]
    measure, (off, on), what = TOGGLE_EFFECTS["perspective_correction"]
    proc, app, win = start(s)
    s.menu(win, *path)
    c.settle(s, quiet=0.4)
    before = (entry_state(s, win, path)[1], measure(s, win))
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.idle(s, app)
    after = (entry_state(s, win, path)[1], measure(s, win))
    print("%s ticked, %s: %s before 新規作成, %s after" % (" > ".join(path), what, before, after))
    t.check(before[0] and before[1] > on,
            "%s chosen: ticked %s, %s %s" % (" > ".join(path), before[0], what, before[1]))
    t.check(not after[0] and after[1] < off,
            "after 新規作成 %s ticked %s, %s %s" % (" > ".join(path), after[0], what, after[1]))


# ---- modes: the chosen item is ticked and the others of its group are not ----------------------
# Each group: its menu path and its items; a row chooses one item (after another of the group,
# when the chosen one is the group's tick at start).
CAMERA = ("視点",)
CAMERA_MODES = ("移動モード", "水平移動モード", "垂直移動モード", "ズームモード", "まわりを見るモード",
                "まわりから見るモード", "画角変更モード")
PANE_MODES = ("拡大モード", "縮小モード", "スクロールモード(2D)", "カメラドラッグモード")
WALLS = ("すべての壁を表示", "手前の壁だけ非表示", "すべての壁を非表示")
HIDDEN_LEVELS = ("すべて表示", "半透明", "非表示")
AXES = ("Ｘ－Ｙ方向", "Ｘ－Ｚ方向", "Ｙ－Ｚ方向")
LEVELS = ("表示", "屋根・天井（非表示階層）の状態設定")
MOVING = ("設定", "パース図上移動方向")
MODES = {
    "camera_walk": (CAMERA, CAMERA_MODES, "移動モード"),
    "camera_horizontal": (CAMERA, CAMERA_MODES, "水平移動モード"),
    "camera_vertical": (CAMERA, CAMERA_MODES, "垂直移動モード"),
    "camera_zoom": (CAMERA, CAMERA_MODES, "ズームモード"),
    "camera_look_around": (CAMERA, CAMERA_MODES, "まわりを見るモード"),
    "camera_orbit": (CAMERA, CAMERA_MODES, "まわりから見るモード"),
    "camera_angle": (CAMERA, CAMERA_MODES, "画角変更モード"),
    "pane_zoom_in": (("表示",), PANE_MODES, "拡大モード"),
    "pane_zoom_out": (("表示",), PANE_MODES, "縮小モード"),
    "pane_scroll": (("表示",), PANE_MODES, "スクロールモード(2D)"),
    "pane_camera_drag": (("表示",), PANE_MODES, "カメラドラッグモード"),
    "walls_all": (("表示",), WALLS, "すべての壁を表示"),
    "walls_front_hidden": (("表示",), WALLS, "手前の壁だけ非表示"),
    "walls_none": (("表示",), WALLS, "すべての壁を非表示"),
    "levels_shown": (LEVELS, HIDDEN_LEVELS, "すべて表示"),
    "levels_translucent": (LEVELS, HIDDEN_LEVELS, "半透明"),
    "levels_hidden": (LEVELS, HIDDEN_LEVELS, "非表示"),
    "moving_xy": (MOVING, AXES, "Ｘ－Ｙ方向"),
    "moving_xz": (MOVING, AXES, "Ｘ－Ｚ方向"),
    "moving_yz": (MOVING, AXES, "Ｙ－Ｚ方向"),
}


def ticks(s, win, menu, items):
    states = entry_states(s, win, *menu)
    missing = [i for i in items if not any(k.startswith(i) for k in states)]
    t.check(not missing, "%s lists no %s: %s" % (" > ".join(menu), missing, states))
    return [i for i in items if next(v for k, v in states.items() if k.startswith(i))[1]]


# Modes that the window's keys choose as well: the mode, and its key.
MODE_KEYS = {"pane_zoom_in_key": ("pane_zoom_in", "ctrl+KP_Add"),
             "pane_zoom_out_key": ("pane_zoom_out", "ctrl+minus")}


def mode(s, key):
    key, chord = MODE_KEYS.get(key, (key, None))
    menu, items, item = MODES[key]
    proc, app, win = start(s)
    made = MODE_SETUPS[key](s, app, win) if key in MODE_SETUPS else None
    at_start = ticks(s, win, menu, items)
    print("%s ticks at start: %s" % (" > ".join(menu), at_start))
    if item in at_start:
        other = next(i for i in items if i != item)
        s.menu(win, *(menu + (other,)))
        c.settle(s, quiet=0.4)
        t.check(item not in ticks(s, win, menu, items), "choosing %s leaves %s ticked" % (other, item))
    if chord:
        c.held_key(s, chord)
    else:
        s.menu(win, *(menu + (item,)))
    c.settle(s, quiet=0.4)
    now = ticks(s, win, menu, items)
    print("after %s the ticks are %s" % (item, now))
    t.check(now == [item], "after %s > %s the group ticks %s" % (" > ".join(menu), item, now))
    if key in MODE_ACTIONS:
        MODE_ACTIONS[key](s, app, win, *(() if made is None else (made,)))


# ---- what a user does in a pane mode, and what the plan then draws -------------------------------
def room_extent(s, pane):
    """Where the plan draws the sample's room: the box around its floor and walls (the warm and
    white colours; the plan's ground and grid are blue, its axis mark red), as (left, top, right,
    bottom)."""
    W, H, data = s.grab(*pane)
    xs, ys = [], []
    for y in range(0, H, 3):
        for x in range(0, W, 3):
            i = (y * W + x) * 4
            if data[i + 2] > 200 and data[i + 1] > 120 and data[i + 2] >= data[i]:
                xs.append(x)
                ys.append(y)
    t.check(xs, "the plan draws no room")
    return min(xs), min(ys), max(xs), max(ys)


def plan_after(s, app, win, act):
    """The room's place on the plan before and after `act` (given the plan pane)."""
    plan = c.view_panes(s, win)[0]
    before = room_extent(s, plan)
    act(plan)
    c.idle(s, app)
    after = room_extent(s, plan)
    print("the room on the plan lay at %s and lies at %s" % (before, after))
    return before, after


def width(extent):
    return extent[2] - extent[0]


def height(extent):
    return extent[3] - extent[1]


def zooms(factor_at_least, factor_at_most, what):
    """A click at the room's middle on the plan: the room drawn taller (or shorter) about it (the
    plan is wider than the room is tall: a room drawn larger reaches past the pane's sides
    first)."""
    def act(s, app, win):
        def click(plan):
            e = room_extent(s, plan)
            s.click_at(plan[0] + (e[0] + e[2]) // 2, plan[1] + (e[1] + e[3]) // 2)
        before, after = plan_after(s, app, win, click)
        ratio = height(after) / max(1, height(before))
        t.check(factor_at_least <= ratio <= factor_at_most,
                "a click on the plan in %s draws the room %.2f times as tall (%s, then %s)" %
                (what, ratio, before, after))
    return act


def zoom_click_undone(s):
    """表示 > 拡大モード and a click in the middle of the perspective draw it closer; the tool
    bar's 元に戻す, pressed straight after, draws the perspective as it was before the click."""
    import toolbars
    proc, app, win = start(s)
    s.menu(win, "表示", "拡大モード")
    c.settle(s, quiet=0.4)
    pane = c.view_panes(s, win)[-1]
    before = toolbars.pane_picture(s, pane)
    s.click_at(*c.at(pane, 0.5, 0.5))
    toolbars.pane_at_rest(s, app, pane, before, "the perspective drawn closer by the zoom click")
    s.click(c.on_top_named(s, win, "push button", "元に戻す"))
    toolbars.pane_at_rest(s, app, pane, before, "the tool bar's 元に戻す straight after the zoom "
                          "click to draw the perspective as before it", change=False)


def scrolls(s, app, win):
    """A drag on the plan right and down: the room's left and top edges are drawn as far right
    and down (its right edge may pass the pane's), the room as tall."""
    def drag(plan):
        start = c.at(plan, 0.5, 0.5)
        c.drag_out(s, start, (start[0] + 120, start[1] + 80))
    before, after = plan_after(s, app, win, drag)
    moved = (after[0] - before[0], after[1] - before[1])
    t.check(abs(height(after) - height(before)) <= 6 and abs(moved[0] - 120) <= 12 and
            abs(moved[1] - 80) <= 12,
            "a drag by (120, 80) on the plan in スクロールモード moves the room by (%d, %d) "
            "and draws it %d pixels tall instead of %d" % (moved[0], moved[1], height(after),
                                                           height(before)))


def look_here(s):
    """The plan's pop-up menu entry ここに視線を移動, chosen over a point of the room near its top
    left: the plan is centred on that point (the room moved by the point's offset from the pane's
    middle, drawn as large); 編集 > 元に戻す, named after the camera step 視点変更, puts the room
    back where it was."""
    proc, app, win = start(s)
    c.leave_mode(s, win)
    plan = c.view_panes(s, win)[0]
    before = room_extent(s, plan)
    point = (before[0] + width(before) // 4, before[1] + height(before) // 4)
    s.click_at(plan[0] + point[0], plan[1] + point[1], button=3)
    c.settle(s)
    # The pop-up menu is not among the windows a screen reader lists: its one entry with the
    # access key V is ここに視線を移動.
    s.key("v")
    c.idle(s, app)
    after = room_extent(s, plan)
    want = (plan[2] // 2 - point[0], plan[3] // 2 - point[1])
    moved = (after[0] - before[0], after[1] - before[1])
    print("the room lay at %s and lies at %s after ここに視線を移動 at %s; moved by %s, the point's "
          "offset from the middle is %s" % (before, after, point, moved, want))
    t.check(abs(moved[0] - want[0]) <= 12 and abs(moved[1] - want[1]) <= 12 and
            abs(height(after) - height(before)) <= 6,
            "ここに視線を移動 at %s of the plan moves the room by %s and draws it %d tall instead "
            "of moving it by %s as tall as %d" % (point, moved, height(after), want,
                                                  height(before)))
    caption = undo_caption(s, win)
    t.check("視点変更" in caption, "after ここに視線を移動 the undo item reads %r" % caption)
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    back = room_extent(s, plan)
    print("after 元に戻す the room lies at %s" % (back,))
    t.check(all(abs(a - b) <= 6 for a, b in zip(back, before)),
            "after 元に戻す the room lies at %s, not at %s where it lay" % (back, before))


def drawn_share(s, pane):
    """The share of a pane's points drawn in another colour than its ground (the colour most of
    its points have)."""
    hist = s.colours(*pane, step=3)
    ground = max(hist, key=hist.get)
    return 1 - hist[ground] / sum(hist.values())


def walls_drawn(item):
    """The perspective of the sample's room under each of 表示's wall items, from the view it was
    saved with (its two walls stand at the back) and from behind (one of them stands in front):
    all walls draw both walls from both sides; the front ones hidden, both from the saved view
    and one from behind; none, neither (the floor and furniture alone). The item chosen first is
    judged as each other."""
    def act(s, app, win):
        pane = c.view_panes(s, win)[-1]
        shares = {}
        for wall in (item,) + tuple(w for w in WALLS if w != item):
            if wall != item:
                s.menu(win, "表示", wall)
                c.idle(s, app)
            saved = drawn_share(s, pane)
            s.menu(win, *(CALL + ("背面から20°",)))
            c.idle(s, app)
            behind = drawn_share(s, pane)
            s.menu(win, *(CALL + ("保存時の視点",)))
            c.idle(s, app)
            shares[wall] = (saved, behind)
        print("the perspective's drawn share under each wall item, from the saved view and from "
              "behind: %s" % {k: (round(v[0], 4), round(v[1], 4)) for k, v in shares.items()})
        (all_a, all_b), (front_a, front_b), (none_a, none_b) = (shares[w] for w in WALLS)
        t.check(abs(all_a - front_a) < 0.002 and front_a > none_a + 0.01 and
                all_b > front_b + 0.01 and front_b > none_b + 0.005,
                "the perspective draws %s of itself (from the saved view, from behind) with all "
                "walls, the front ones hidden and none (%s chosen first)" %
                ([("%.1f %%" % (x * 100), "%.1f %%" % (y * 100)) for x, y in
                  (shares[w] for w in WALLS)], item))
    return act


def dragged_in_perspective(s, app, win, by):
    """A drag on the perspective from its middle by `by` pixels; gives the pane and its pictures
    before and after."""
    pane = c.view_panes(s, win)[-1]
    first = pane_picture(s, pane)
    start = c.at(pane, 0.5, 0.5)
    c.drag_out(s, start, (start[0] + by[0], start[1] + by[1]))
    c.idle(s, app)
    return pane, first, pane_picture(s, pane)


def widens(s, app, win):
    """画角変更モード: a drag down by 80 pixels widens the angle by 20°: the picture is the one before
    shrunk about its centre by the ratio of the two angles' tangents."""
    import math
    import re
    angle = float(re.search(r"\(([0-9.]+)°\)", fov_caption(s, win)).group(1))
    pane, first, now = dragged_in_perspective(s, app, win, (0, 80))
    expected = math.tan(math.radians((angle + 20) / 2)) / math.tan(math.radians(angle / 2))
    k, best, unzoomed = apparent_zoom(now, first, pane[2:])
    print("from %.0f° the picture before is the one after enlarged %.3f times (alike %.3f, %.3f "
          "unenlarged); %.0f° against %.0f° gives %.3f" %
          (angle, k, best, unzoomed, angle + 20, angle, expected))
    t.check(abs(k / expected - 1) < 0.05 and best > unzoomed + 0.1,
            "in 画角変更モード a drag down by 80 pixels shrinks the picture %.2f times, not the %.2f "
            "of %.0f° against %.0f°" % (k, expected, angle + 20, angle))


def apparent_shift(before, after, size, reach=120):
    """How far the picture after draws what the picture before drew: the offset (dx, dy) at which
    the picture before, moved by it, meets the one after best, searched every 6 pixels and then
    about the best one pixel by pixel; only points of the picture after where its colour changes
    are compared. Gives (dx, dy, the share alike there, the share alike unmoved)."""
    w, h = size
    points = contrast_points(after, size, 0.1, 5)
    t.check(len(points) > 100, "the perspective draws too little to judge a move (%d points of "
            "contrast)" % len(points))
    points = points[::max(1, len(points) // 600)]

    def share(dx, dy):
        alike = 0
        for x, y, colour in points:
            bx, by = x - dx, y - dy
            if 0 <= bx < w and 0 <= by < h and \
                    sum(abs(a - b) for a, b in zip(colour, pixel(before, w, bx, by))) <= 45:
                alike += 1
        return alike / len(points)
    best = max(((share(dx, dy), dx, dy) for dx in range(-reach, reach + 1, 6)
                for dy in range(-reach, reach + 1, 6)))
    best = max(((share(dx, dy), dx, dy) for dx in range(best[1] - 5, best[1] + 6)
                for dy in range(best[2] - 5, best[2] + 6)))
    return best[1], best[2], best[0], share(0, 0)


# What a camera mode's drag on the perspective does to its picture, each drag made from the view
# the file was saved with: the picture moved along the drag ("with") or against it ("against"),
# drawn smaller ("shrinks"), left as it was ("still"), or turned (neither moved nor scaled).
CAMERA_DRAGS = {
    "camera_walk": (((40, 0), "with"), ((0, 20), "with")),
    "camera_horizontal": (((40, 0), "against"), ((0, 20), "shrinks")),
    "camera_vertical": (((40, 0), "against"), ((0, 20), "against")),
    "camera_zoom": (((40, 0), "still"), ((0, 20), "shrinks")),
    "camera_look_around": (((40, 0), "against"), ((0, 20), "against")),
    "camera_orbit": (((40, 0), "turned"),),
}


def picture_motion(before, after, size):
    """What became of the picture: (its shift (dx, dy), the share alike moved so; the factor it
    was scaled by about its centre, the share alike scaled so; the share alike as it was)."""
    dx, dy, moved, unmoved = apparent_shift(before, after, size)
    k, scaled, _ = apparent_zoom(before, after, size, lo=0.7, hi=1.5)
    return (dx, dy), moved, k, scaled, unmoved


def seen_as(by, motion):
    """The word of CAMERA_DRAGS that the motion of the picture after a drag `by` reads as."""
    (dx, dy), moved, k, scaled, unmoved = motion
    axis = 0 if by[0] else 1
    along, across = (dx, dy) if axis == 0 else (dy, dx)
    if unmoved > 0.95:
        return "still"
    if moved >= 0.55 and moved >= scaled and abs(along) >= 12 and abs(across) <= 8:
        return "with" if along > 0 else "against"
    if scaled >= 0.6 and scaled > moved and k <= 0.95:
        return "shrinks"
    if moved < 0.6 and scaled < 0.6:
        return "turned"
    return "moved otherwise"


def camera_drags(key):
    def act(s, app, win):
        seen = []
        for by, expected in CAMERA_DRAGS[key]:
            s.menu(win, *(CALL + ("保存時の視点",)))
            c.idle(s, app)
            pane, first, now = dragged_in_perspective(s, app, win, by)
            motion = picture_motion(first, now, pane[2:])
            seen.append((by, seen_as(by, motion), expected, motion))
        print("in %s drags on the perspective: %s" % (MODES[key][2], [
            "%s %s (shift %s alike %.2f, scale %.3f alike %.2f, unmoved %.2f)" %
            (by, got, m[0], m[1], m[2], m[3], m[4]) for by, got, _, m in seen]))
        wrong = [(by, got, expected) for by, got, expected, _ in seen if got != expected]
        t.check(not wrong, "in %s %s" % (MODES[key][2], "; ".join(
            "a drag by %s draws the perspective %s, not %s" % w for w in wrong)))
    return act


def camera_target(s, app, win):
    """The camera's 注視点 Ｘ and Ｙ as 視点数値設定 reads them, the dialog left by キャンセル."""
    dlg = open_dialog(s, app, win, ("視点", "視点数値設定"), "視点数値設定")
    got = [number(c.text_of(numeric_field(s, dlg, k))) for k in ("注視点 Ｘ", "Ｙ")]
    close_dialog(s, app, dlg, "キャンセル")
    return got


def drags_camera(s, app, win):
    """カメラドラッグモード: a drag on the plan by (50, -60) pixels moves the camera's 注視点 by as
    much as a box dragged out over the same pixels (grid snapping off) is wide and deep."""
    plan = c.view_panes(s, win)[0]
    before = camera_target(s, app, win)
    a = c.at(plan, 0.5, 0.5)
    c.drag_out(s, a, (a[0] + 50, a[1] - 60))
    c.idle(s, app)
    after = camera_target(s, app, win)
    s.menu(win, "設定", "グリッド吸着")
    c.settle(s, quiet=0.4)
    p0 = c.at(plan, 0.3, 0.08)
    c.shape(s, win, "直方体", p0, (p0[0] + 50, p0[1] + 60))
    wide, deep = box_numbers(s, win, "幅", "奥行")
    moved = (after[0] - before[0], after[1] - before[1])
    print("the camera's 注視点 went from %s to %s; a box over the same pixels is %g x %g" %
          (before, after, wide, deep))
    t.check(abs(moved[0] - wide) <= 0.05 * wide and abs(moved[1] - deep) <= 0.05 * deep,
            "in カメラドラッグモード a drag on the plan by (50, -60) pixels moves the camera's 注視点 "
            "by (%g, %g), where a box over those pixels is %g wide and %g deep" %
            (moved + (wide, deep)))


def lamp_on_the_ceiling(s, app, win):
    """The palette's ceiling light (照明 > シーリングライト) dropped on the plan beside the dining
    set: a part of the level of roofs and ceilings, which 表示's items show, hide or draw
    translucent. Gives the perspective pane, seen from above."""
    plan = c.view_panes(s, win)[0]
    s.click(c.palette_tab(s, win, "照明"))
    c.settle(s)
    c.drop_part(s, win, "シーリングライト", *c.at(plan, 0.35, 0.4))
    c.idle(s, app)
    # Its handles are drawn whatever the level's state: the lamp is left unselected.
    s.menu(win, "編集", "選択解除")
    pane = perspective_alone(s, win)
    s.menu(win, *(CALL + ("真上から",)))
    s.menu(win, "視点", "望遠／広角", FOV_ITEMS[30])
    c.idle(s, app)
    return pane


def lamp_without_its_shape(s, app, win):
    """The ceiling light dropped before the row's item is chosen (a level's state gives its
    parts their draw type when it is chosen) and 天井照明・天井器具の形状を表示 unticked (while it
    is ticked the lamp's shape stays with the level hidden). Gives the perspective pane."""
    pane = lamp_on_the_ceiling(s, app, win)
    s.menu(win, *TOGGLES["ceiling_fixtures"])
    c.idle(s, app)
    return pane


def ceiling_levels(item):
    """With the lamp of lamp_without_its_shape, the perspective under each of the three items
    (the row's own item chosen first, then the others): すべて表示 draws the lamp over the room,
    非表示 draws the room without it, and 半透明 draws it faintly where the lamp stands: each
    point that the lamp changes is drawn nearer the room's colour than the lamp's."""
    def act(s, app, win, pane):
        seen = {}
        for state in (item,) + tuple(x for x in HIDDEN_LEVELS if x != item):
            if state != item:
                s.menu(win, *(LEVELS + (state,)))
                c.idle(s, app)
            seen[state] = pane_picture(s, pane)
        shown, half, hidden = (seen[x] for x in HIDDEN_LEVELS)
        lamp = [i for i in range(0, len(shown), 8)
                if sum(abs(shown[i + k] - hidden[i + k]) for k in range(3)) > 60]
        share = len(lamp) / (len(shown) / 8)

        def nearer_room(i):
            to_room = sum(abs(half[i + k] - hidden[i + k]) for k in range(3))
            to_lamp = sum(abs(half[i + k] - shown[i + k]) for k in range(3))
            return to_room < to_lamp and to_room > 6
        faint = sum(1 for i in lamp if nearer_room(i)) / max(1, len(lamp))
        print("the lamp changes %.4f of the perspective between すべて表示 and 非表示; under 半透明 "
              "%.2f of those points lie between, nearer the room (%s chosen first)" %
              (share, faint, item))
        t.check(share > 0.002 and faint > 0.6,
                "with the ceiling light dropped the perspective differs by %.4f between すべて表示 "
                "and 非表示, and 半透明 draws %.2f of those points faintly (%s chosen first)" %
                (share, faint, item))
    return act


def fixture_turns(s, app, win, pane, turns):
    """Under 屋根・天井 > 非表示, the perspective with 天井照明・天井器具の形状を表示 as it stands,
    then after each of `turns` - 1 choices of it, each against the perspective under すべて表示
    (the lamp drawn). Gives the item's tick at each turn and the share of the perspective's points
    that differ from the one under すべて表示."""
    path = TOGGLES["ceiling_fixtures"]
    s.menu(win, *(LEVELS + ("非表示",)))
    c.idle(s, app)
    ticks, seen = [], []
    for turn in range(turns):
        if turn:
            s.menu(win, *path)
            c.idle(s, app)
        ticks.append(entry_state(s, win, path)[1])
        seen.append(pane_picture(s, pane))
    s.menu(win, *(LEVELS + ("すべて表示",)))
    c.idle(s, app)
    shown = pane_picture(s, pane)

    def away(picture):
        """The share of the perspective's points that differ from the one under すべて表示."""
        points = range(0, len(shown), 8)
        return sum(1 for i in points
                   if sum(abs(shown[i + k] - picture[i + k]) for k in range(3)) > 60) / len(points)
    return ticks, [round(away(x), 4) for x in seen]


def ceiling_fixtures(s):
    """The ceiling light dropped and 屋根・天井 > 非表示: the perspective with
    天井照明・天井器具の形状を表示 ticked (as at start), unticked, and ticked again, each against the
    perspective under すべて表示 (the lamp drawn): ticked, the lamp's shape is drawn with its level
    hidden; unticked, the points the lamp covers show the room."""
    proc, app, win = start(s)
    pane = lamp_on_the_ceiling(s, app, win)
    ticks, apart = fixture_turns(s, app, win, pane, 3)
    print("天井照明・天井器具の形状を表示 ticked %s; the perspective under 非表示 differs from the "
          "one under すべて表示 by %s" % (ticks, apart))
    t.check(ticks == [True, False, True],
            "天井照明・天井器具の形状を表示 ticked %s at start and after each choice" % (ticks,))
    t.check(apart[0] < 0.0005 and apart[1] > 0.002 and apart[2] < 0.0005,
            "with the ceiling light dropped and 屋根・天井 > 非表示, the perspective with "
            "天井照明・天井器具の形状を表示 ticked, unticked, ticked again differs from the one under "
            "すべて表示 by %s" % (apart,))


def ceiling_fixtures_new_model(s):
    """天井照明・天井器具の形状を表示 unticked, then ファイル > 新規作成: the new model starts with the
    ceiling lights and fixtures drawn with their shapes again. The ceiling light dropped on the new
    model and 屋根・天井 > 非表示: the item is ticked and the lamp's shape is drawn as under すべて表示;
    chosen once, it is unticked and the points the lamp covers show the floor."""
    proc, app, win = start(s)
    path = TOGGLES["ceiling_fixtures"]
    s.menu(win, *path)
    c.idle(s, app)
    t.check(entry_state(s, win, path)[1] is False,
            "天井照明・天井器具の形状を表示 unticked by its choice before 新規作成")
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.idle(s, app)
    pane = lamp_on_the_ceiling(s, app, win)
    ticks, apart = fixture_turns(s, app, win, pane, 2)
    print("after 新規作成 天井照明・天井器具の形状を表示 ticked %s; the perspective under 非表示 "
          "differs from the one under すべて表示 by %s" % (ticks, apart))
    t.check(ticks == [True, False],
            "天井照明・天井器具の形状を表示 ticked %s in the new model and after one choice" % (ticks,))
    t.check(apart[0] < 0.0005 and apart[1] > 0.002,
            "in the new model with the ceiling light dropped and 屋根・天井 > 非表示, the perspective "
            "with 天井照明・天井器具の形状を表示 as the new model starts, then chosen once, differs from "
            "the one under すべて表示 by %s" % (apart,))


# Which of a part's coordinates a drag in the perspective keeps, by the plane it moves in.
KEPT_BY_PLANE = {"Ｘ－Ｙ方向": "Ｚ", "Ｘ－Ｚ方向": "Ｙ", "Ｙ－Ｚ方向": "Ｘ"}


def moves_in_plane(item):
    """A box drawn on the plan, the perspective seen obliquely from above (斜め右から45°): a drag from the box's middle across the perspective, then one up from where
    it ended, move it in the item's plane: the coordinate across the plane stays as its
    プロパティ read it, each of the two of the plane changes by one of them."""
    def act(s, app, win):
        plan, pers = c.view_panes(s, win)[0], c.view_panes(s, win)[-1]
        s.menu(win, *(CALL + ("斜め右から45°",)))
        c.idle(s, app)
        # On the ground in front of the room, on the camera's side: nothing of the room (not
        # even a wall hidden from view, which a press still meets) stands before it.
        p0 = c.at(plan, 0.6, 0.8)
        c.shape(s, win, "直方体", p0, (p0[0] + 100, p0[1] + 100))
        c.idle(s, app)
        # The middle of the box's handles, below the pane's bar and above the axis mark in its
        # lower left corner (whose Ｙ is green too).
        x, y, w, h = pers
        handles = t.wait_until(lambda: green_box(s, (x, y + 40, w, h - 120)),
                               "the box's handles in the perspective")
        at = (x + (handles[0] + handles[2]) // 2, y + 40 + (handles[1] + handles[3]) // 2)
        print("the box's handles span %s of the perspective" % (handles,))
        moves = []
        for by in ((24, 0), (0, -24)):
            before = box_numbers(s, win, "Ｘ", "Ｙ", "Ｚ")
            to = (at[0] + by[0], at[1] + by[1])
            c.drag_out(s, at, to)
            c.idle(s, app)
            after = box_numbers(s, win, "Ｘ", "Ｙ", "Ｚ")
            moves.append({k: round(b - a, 1) for k, a, b in zip("ＸＹＺ", before, after)})
            # The point dragged moves with the pointer: the next drag starts where this ended.
            at = to
        print("in %s drags by (24, 0) and (0, -24) on the perspective moved the box by %s" %
              (item, moves))
        kept = KEPT_BY_PLANE[item]
        changed = {k for m in moves for k, v in m.items() if abs(v) >= 50}
        t.check(all(m[kept] == 0 for m in moves) and changed == set("ＸＹＺ") - {kept},
                "with パース図上移動方向 > %s drags across and up the perspective move the box by "
                "%s (Ｘ, Ｙ, Ｚ), not in the plane that keeps %s" % (item, moves, kept))
    return act


MODE_ACTIONS = {
    "camera_angle": widens,
    **{k: camera_drags(k) for k in CAMERA_DRAGS},
    "pane_zoom_in": zooms(1.2, 10, "拡大モード"),
    "pane_zoom_out": zooms(0.1, 0.85, "縮小モード"),
    "pane_scroll": scrolls,
    "pane_camera_drag": drags_camera,
    "walls_all": walls_drawn("すべての壁を表示"),
    "walls_front_hidden": walls_drawn("手前の壁だけ非表示"),
    "walls_none": walls_drawn("すべての壁を非表示"),
    "levels_shown": ceiling_levels("すべて表示"),
    "levels_translucent": ceiling_levels("半透明"),
    "levels_hidden": ceiling_levels("非表示"),
    **{k: moves_in_plane(MODES[k][2]) for k in ("moving_xy", "moving_xz", "moving_yz")},
}
# What a row makes before its item is chosen; its result is handed to the row's action.
MODE_SETUPS = {k: lamp_without_its_shape
               for k in ("levels_shown", "levels_translucent", "levels_hidden")}


# ---- 視点 > 望遠／広角: the perspective drawn at the chosen field of view ---------------------------
FIELDS_OF_VIEW = {"fovy_parallel": ("0°（平行投影）", "0.00°"), "fovy_30": ("30°（望遠）", "30.00°"),
                  "fovy_40": ("40°", "40.00°"), "fovy_50": ("50°（外観標準）", "50.00°"),
                  "fovy_60": ("60°", "60.00°"), "fovy_70": ("70°", "70.00°"),
                  "fovy_80": ("80°（内観標準）", "80.00°"), "fovy_90": ("90°", "90.00°"),
                  "fovy_100": ("100°", "100.00°"), "fovy_110": ("110°", "110.00°"),
                  "fovy_120": ("120°（広角）", "120.00°")}
FOV_ITEMS = {int(k[5:]): v[0] for k, v in FIELDS_OF_VIEW.items() if k != "fovy_parallel"}


def fov_caption(s, win):
    return next((k for k in entry_states(s, win, "視点") if k.startswith("望遠／広角")), "")


def pixel(data, w, x, y):
    i = (y * w + x) * 4
    return data[i], data[i + 1], data[i + 2]


def contrast_points(data, size, top, step):
    """The points of a picture, every `step` pixels between a tenth of its width from either side,
    `top` of its height from the top and a tenth from the bottom, where its colour changes to the
    right or below: (x, y, colour)."""
    w, h = size
    points = []
    for y in range(int(h * top), int(h * 0.9), step):
        for x in range(int(w * 0.1), int(w * 0.9), step):
            here, right, below = (pixel(data, w, x, y), pixel(data, w, x + 3, y),
                                  pixel(data, w, x, y + 3))
            if sum(abs(a - b) for a, b in zip(here, right)) > 40 or \
                    sum(abs(a - b) for a, b in zip(here, below)) > 40:
                points.append((x, y, here))
    return points


def apparent_zoom(wide, narrow, size, lo=0.8, hi=2.6):
    """How many times larger the narrow picture draws what the wide one draws about the pane's
    centre: the factor k for which the wide picture, enlarged k times about the centre, meets the
    narrow one best. Only points of the narrow picture where its colour changes are compared (a
    plain wall or floor meets itself at any factor). Gives (k, the share alike at k, the share
    alike at 1)."""
    w, h = size
    cx, cy = w / 2, h / 2
    points = contrast_points(narrow, size, 0.15, 6)
    t.check(len(points) > 200, "the perspective draws too little to judge its field of view "
            "(%d points of contrast)" % len(points))

    def share(k):
        alike = 0
        for x, y, colour in points:
            wx, wy = int(round(cx + (x - cx) / k)), int(round(cy + (y - cy) / k))
            if sum(abs(a - b) for a, b in zip(colour, pixel(wide, w, wx, wy))) <= 45:
                alike += 1
        return alike / len(points)
    k, best, shares = lo, -1.0, {}
    f = lo
    while f <= hi:
        shares[f] = share(f)
        if shares[f] > best:
            k, best = f, shares[f]
        f *= 1.01
    return k, best, share(1.0)


def floor_share(s, pane):
    """The share of a pane the sample's warm wooden floor fills."""
    hist = s.colours(*pane, step=2)
    return sum(n for (r, g, b), n in hist.items()
               if r > 200 and 120 < g < 200 and b < 130) / sum(hist.values())


def field_of_view(s, key):
    """The angle chosen after another one: the perspective, seen from where it stood, draws the
    model enlarged (or shrunk) about its centre by the ratio of the two angles' tangents. The
    parallel projection, from the file's view (level, from the front): the floor drawn edge-on."""
    item, angle = FIELDS_OF_VIEW[key]
    # The angle as the caption's brackets hold it: 0.00° alone stands inside 80.00° as well.
    caption = "(%s)" % angle
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    if key == "fovy_parallel":
        other = None
        before = fov_caption(s, win)
        if caption in before:
            # The file's own angle: another one first, so that the row sees its item's change.
            s.menu(win, "視点", "望遠／広角", "30°（望遠）")
            c.settle(s, quiet=0.4)
            before = fov_caption(s, win)
    else:
        mine = int(key[5:])
        other = mine + 20 if mine + 20 <= 120 else mine - 20
        s.menu(win, "視点", "望遠／広角", FOV_ITEMS[other])
        c.settle(s)
        before = fov_caption(s, win)
        first = pane_picture(s, pane)
    if other is None:
        floor = floor_share(s, pane)
    s.menu(win, "視点", "望遠／広角", item)
    c.settle(s)
    after = fov_caption(s, win)
    print("the menu read %r and reads %r" % (before, after))
    if other is None:
        # Seen level from the front, a parallel projection draws the floor edge-on: a line.
        flat, cream = floor_share(s, pane), wall_cream(s, pane)
        print("the perspective's floor filled %.4f of it; in parallel %.4f (the back wall %.4f)" %
              (floor, flat, cream))
        t.check(floor > 0.003 and flat < floor / 5 and cream > 0.02,
                "after 望遠／広角 > %s the perspective, seen level from the front, draws %.4f of "
                "itself in the floor's colour (%.4f before) and %.4f in the back wall's" %
                (item, flat, floor, cream))
    t.check(caption in after and after != before, "after 望遠／広角 > %s the menu reads %r, before "
            "%r: no change to %s" % (item, after, before, caption))
    if other is None:
        return
    now = pane_picture(s, pane)
    import math
    wide, narrow = (first, now) if other > mine else (now, first)
    expected = math.tan(math.radians(max(mine, other) / 2)) / math.tan(
        math.radians(min(mine, other) / 2))
    k, best, unzoomed = apparent_zoom(wide, narrow, pane[2:])
    print("%d° against %d°: the narrower picture is the wider one enlarged %.3f times (alike "
          "%.3f; %.3f unenlarged); the angles give %.3f" % (mine, other, k, best, unzoomed,
                                                          expected))
    t.check(abs(k / expected - 1) < 0.04 and best > unzoomed + 0.1,
            "after 望遠／広角 > %s the perspective draws the model %.2f times as large as at %d° "
            "(alike %.2f, %.2f as it was); a field of %d° against %d° enlarges it %.2f times" %
            (item, (1 / k) if other < mine else k, other, best, unzoomed, min(mine, other),
             max(mine, other), expected))


# ---- 表示 > 拡大モード in a parallel projection: a click of either button narrows what is seen ----
def parallel_zoom_click(s):
    """視点 > 望遠／広角 > 0°（平行投影）, 表示 > 拡大モード, then a click of the middle button in the
    middle of the perspective, and after it one of the left: each draws the picture before it
    enlarged by the square root of 2 about the pane's middle (the middle button zooms as the left
    one does)."""
    import toolbars
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    s.menu(win, "視点", "望遠／広角", FIELDS_OF_VIEW["fovy_parallel"][0])
    c.settle(s)
    s.menu(win, "表示", "拡大モード")
    c.settle(s, quiet=0.4)
    for button, name in ((2, "middle"), (1, "left")):
        before = pane_picture(s, pane)
        s.click_at(*c.at(pane, 0.5, 0.5), button=button)
        toolbars.pane_at_rest(s, app, pane, before, "the perspective drawn anew by a click of the "
                              "%s button in 拡大モード" % name)
        after = pane_picture(s, pane)
        # A zoom far past the square root of 2 leaves one plain colour: nothing to measure.
        left = len(contrast_points(after, pane[2:], 0.15, 6))
        t.check(left > 200, "in a parallel projection a click of the %s button in 拡大モード draws "
                "the perspective with %d points of contrast left, not the picture before it "
                "enlarged by the square root of 2" % (name, left))
        k, best, unzoomed = apparent_zoom(before, after, pane[2:], lo=0.8, hi=2.0)
        print("after the %s click the picture is the one before enlarged %.3f times (alike %.3f; "
              "%.3f unenlarged)" % (name, k, best, unzoomed))
        t.check(abs(k / 1.41421356 - 1) < 0.04 and best > unzoomed + 0.1,
                "in a parallel projection a click of the %s button in 拡大モード draws the "
                "perspective enlarged %.2f times (alike %.2f, %.2f as it was), not by the square "
                "root of 2" % (name, k, best, unzoomed))


# ---- 視点 > 視点数値設定: the angle typed in, OK: the perspective drawn at it; Cancel: as it was ---
def numeric_field(s, dlg, caption):
    """The field right of the dialog's label `caption`, on its row."""
    label = s.wait_find(dlg, "label", caption)
    lx, ly, lw, lh = t.extents(label)
    fields = [f for f in s.find_all(dlg, "text")
              if abs(t.extents(f)[1] + t.extents(f)[3] / 2 - ly - lh / 2) < lh and
              t.extents(f)[0] > lx]
    t.check(fields, "the dialog has no field beside %r" % caption)
    return min(fields, key=lambda f: t.extents(f)[0])


def view_numbers_typed(s, app, win, angle, button, preview=None):
    """視点数値設定 opened, `angle` typed in its 画角, and the dialog closed by `button`; with
    `preview` (the perspective pane), プレビュー pressed first and the pane waited for to draw
    anew."""
    s.menu(win, "視点", "視点数値設定")
    dlg = s.wait_window("視点数値設定", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    field = numeric_field(s, dlg, "画角")
    print("the dialog's 画角 reads %r" % c.text_of(field))
    c.type_into(s, field, angle)
    if preview:
        before = pane_picture(s, preview)
        s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
        t.wait_until(lambda: not near(pane_picture(s, preview), before, 0.02),
                     "the perspective to be drawn at %s° on プレビュー" % angle)
        c.settle(s)
    s.click(s.wait_find(dlg, "push button", button))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "the dialog to close on %s" % button)
    c.settle(s)


def view_numbers(s):
    """The camera at 80° by the menu; 視点数値設定 with 40 typed as its 画角 and OK: the perspective
    draws the model enlarged by tan 40° / tan 20°; then 100 typed, プレビュー (the perspective
    drawn at it) and キャンセル: the perspective as it was."""
    import math
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    s.menu(win, "視点", "望遠／広角", FOV_ITEMS[80])
    c.settle(s)
    wide = pane_picture(s, pane)
    view_numbers_typed(s, app, win, "40", "OK")
    narrow = pane_picture(s, pane)
    expected = math.tan(math.radians(40)) / math.tan(math.radians(20))
    k, best, unzoomed = apparent_zoom(wide, narrow, pane[2:])
    print("after OK the picture is the one at 80° enlarged %.3f times (alike %.3f; %.3f "
          "unenlarged); 40° against 80° gives %.3f" % (k, best, unzoomed, expected))
    t.check(abs(k / expected - 1) < 0.04 and best > unzoomed + 0.1,
            "視点数値設定 with 画角 40 and OK draws the perspective enlarged %.2f times from 80°, "
            "not %.2f" % (k, expected))
    view_numbers_typed(s, app, win, "100", "キャンセル", preview=pane)
    back = pane_picture(s, pane)
    print("after キャンセル the perspective differs by %.4f" % changed_fraction(narrow, back))
    t.check(near(narrow, back, 0.005), "視点数値設定's キャンセル after 100 was typed in its 画角 "
            "and previewed leaves the perspective changed (%.3f of it)" %
            changed_fraction(narrow, back))


# ---- ウォークスルー > 速度, offered while walking: the length of a walk step -------------------
# A walk key moves the walker one step on each tick of the walk while it is down, so the distance
# a press walks is a whole number of steps, however many ticks it was held for: a step of 0.7 of
# the walking speed, 200 mm a level (140 mm at 1（低速）, 1400 mm at 10（高速）).
SPEEDS = {"speed_%d" % n: ("10（高速）" if n == 10 else "1（低速）" if n == 1 else str(n), n)
          for n in range(1, 11)}
STEP_PER_LEVEL = 140.0


def speed_caption(s, win):
    """The speed entry's caption as it stands, its level in brackets included."""
    return next((v[2] for k, v in entry_states(s, win, "ウォークスルー").items()
                 if k.startswith("速度")), "")


def walking(s, win, on):
    """ウォークスルー > 開始 (or 終了), and the walk's own entry offered (or gone) to show it."""
    s.menu(win, "ウォークスルー", "開始" if on else "終了")
    t.wait_until(lambda: entry_state(s, win, ("ウォークスルー", "速度"))[0] == on,
                 "速度 to be %s once the walk-through %s" % (
                     ("offered", "runs") if on else ("withdrawn", "ends")), timeout=15)
    c.settle(s, quiet=0.4)


def walked_by_key(s, app, win, key):
    """A walk key pressed over the perspective until the perspective shows the walker moved
    (a press and release so quick that no tick of the walk fell between them walks nothing:
    the key is pressed again, and at last held until the picture moves)."""
    pers = c.view_panes(s, win)[-1]
    s.move_to(*c.at(pers, 0.5, 0.5))
    before = s.grab(*pers)[2]

    # Any point of the picture: once the walker is far from the room, a step moves only a few,
    # and a hold that waited for more would walk it on until the room is out of sight.
    def moved():
        return s.grab(*pers)[2] != before
    for attempt in range(4):
        s.key(key)
        c.idle(s, app)
        if moved():
            return
    s.xdo("keydown", key)
    try:
        t.wait_until(moved, "the perspective to move while the key %s is held" % key, timeout=15)
    finally:
        s.xdo("keyup", key)
    c.idle(s, app)


def walk_speed(s, key):
    """速度 > the level, then the walk key pressed three times: the distance each press walked
    (the look-at point of 視点数値設定, read while the walk is left, from one press to the next)
    is a whole number of steps of the level's length."""
    import math
    item, level = SPEEDS[key]
    proc, app, win = start(s)
    t.check(not entry_state(s, win, ("ウォークスルー", "速度"))[0],
            "速度 is offered before the walk-through starts")
    walking(s, win, True)
    if "(%d)" % level in speed_caption(s, win):
        s.menu(win, "ウォークスルー", "速度", "3" if level != 3 else "7")
        c.settle(s, quiet=0.4)
    before = speed_caption(s, win)
    s.menu(win, "ウォークスルー", "速度", item)
    c.settle(s, quiet=0.4)
    after = speed_caption(s, win)
    print("the menu read %r and reads %r" % (before, after))
    t.check("(%d)" % level in after and after != before,
            "after 速度 > %s the menu reads %r" % (item, after))
    step = STEP_PER_LEVEL * level

    def where():
        camera = c.camera_numbers(s, app, win)
        return camera["注視点 Ｘ"], camera["注視点 Ｙ"]
    walking(s, win, False)
    at = where()
    steps = []
    # Backwards, away from the room: nothing stands in the way of the walker.
    for press in range(3):
        walking(s, win, True)
        walked_by_key(s, app, win, "Down")
        walking(s, win, False)
        now = where()
        steps.append(math.dist(at, now) / step)
        at = now
    print("at %s each press walked %s steps of %g" % (item, ["%.3f" % n for n in steps], step))
    t.check(all(round(n) >= 1 and abs(n - round(n)) < 0.01 for n in steps),
            "at 速度 %s the walk key's presses walked %s mm: not whole steps of %g mm" %
            (item, ["%.1f" % (n * step) for n in steps], step))


# ---- 表示 > 画面分割・切替: the panes the view area shows ---------------------------------------
SPLITS = {
    "split_plan_perspective": ("上面図＋パース図", 2),
    "split_four": ("四面図", 4),
    "split_perspective": ("パース図のみ", 1),
    "split_plan": ("上面図のみ", 1),
    "split_front": ("正面図のみ", 1),
    "split_back": ("背面図のみ", 1),
    "split_right": ("右側面図のみ", 1),
    "split_left": ("左側面図のみ", 1),
}
SPLIT = ("表示", "画面分割・切替")
# What the status bar tells as a layout is chosen; the back and side views tell nothing.
SPLIT_GUIDANCE = {
    "上面図＋パース図": "２面表示に切り替えます",
    "四面図": "三面図を表示します",
    "パース図のみ": "パース図を表示します",
    "上面図のみ": "上面図を表示します",
    "正面図のみ": "正面図を表示します",
}


def pane_picture(s, pane):
    return s.grab(*pane)[2]


def bounds(panes):
    return (min(p[0] for p in panes), min(p[1] for p in panes),
            max(p[0] + p[2] for p in panes), max(p[1] + p[3] for p in panes))


def tiles(panes, area, count, slack=12):
    """Whether `count` panes tile the view area (left, top, right, bottom) as the layout lays
    them: one pane fills it; two stand side by side, as tall as it, meeting in its middle; four
    stand two by two, meeting in its middle."""
    if len(panes) != count or any(abs(a - b) > slack for a, b in zip(bounds(panes), area)):
        return False
    cols = 1 if count == 1 else 2
    rows = 2 if count == 4 else 1
    mid_x, mid_y = (area[0] + area[2]) / 2, (area[1] + area[3]) / 2
    for x, y, w, h in panes:
        if abs(w - (area[2] - area[0]) / cols) > (area[2] - area[0]) / 6 + slack or \
                abs(h - (area[3] - area[1]) / rows) > slack + (area[3] - area[1]) / 6 * (rows - 1):
            return False
        if cols == 2 and not (x + w <= mid_x + (area[2] - area[0]) / 6 + slack or
                              x >= mid_x - (area[2] - area[0]) / 6 - slack):
            return False
        if rows == 2 and not (y + h <= mid_y + slack or y >= mid_y - slack):
            return False
    return True


def perspective_place(s, app, win):
    """Which pane (in view_panes' order) follows the camera: 視点呼び出し > 真上から and back to
    保存時の視点 redraw it alone. None when not exactly one pane does."""
    panes = c.view_panes(s, win)
    before = [pane_picture(s, p) for p in panes]
    s.menu(win, *(CALL + ("真上から",)))
    c.idle(s, app)
    turned = [not near(a, pane_picture(s, p), 0.02) for a, p in zip(before, panes)]
    s.menu(win, *(CALL + ("保存時の視点",)))
    c.idle(s, app)
    return turned.index(True) if turned.count(True) == 1 else None


def split(s, key):
    item, count = SPLITS[key]
    proc, app, win = start(s)
    # From another layout, so that the row sees the item's own change.
    other = "四面図" if count != 4 else "パース図のみ"
    s.menu(win, *(SPLIT + (other,)))
    c.settle(s)
    before = c.view_panes(s, win)
    area = bounds(before)
    s.menu(win, *(SPLIT + (item,)))
    # The layout is laid when the item's handler ends: at rest the panes stand where it laid them.
    c.idle(s, app)
    now = c.view_panes(s, win)
    print("%s: %s panes became %s" % (item, before, now))
    t.check(tiles(now, area, count), "%s lays the panes %s over the view area %s" %
            (item, now, area))
    # The perspective: the right one of two, the top right one of four (view_panes' order runs
    # down each column from the left), the one pane of パース図のみ; no pane of the other views.
    place = perspective_place(s, app, win)
    expected = {"上面図＋パース図": 1, "四面図": 2, "パース図のみ": 0}.get(item)
    print("%s: the pane following the camera: %s" % (item, place))
    t.check(place == expected, "after %s the pane that follows the camera is %s of %s, not %s" %
            (item, place, now, expected))
    guide = SPLIT_GUIDANCE.get(item)
    if guide:
        c.at_rest(s, lambda: guide in status_texts(s, win),
                  "the status bar to read %r after %s" % (guide, item),
                  lambda: "the status bar reading %s" % status_texts(s, win))
    if count == 1:
        # The one pane shows the item's view: each other single view draws another picture.
        c.settle(s)
        mine = pane_picture(s, c.view_panes(s, win)[0])
        for ref, n in SPLITS.values():
            if n != 1 or ref == item:
                continue
            s.menu(win, *(SPLIT + (ref,)))
            c.settle(s)
            panes = c.view_panes(s, win)
            t.check(len(panes) == 1, "%s shows %d panes" % (ref, len(panes)))
            t.check(not near(pane_picture(s, panes[0]), mine, 0.005),
                    "%s draws what %s draws" % (item, ref))


# ---- 表示's drawing switches: ticked, the panes draw otherwise; chosen again, as before ---------
# Each: the item and the share of the panes' points it draws anew at least (the outlines are thin
# lines along the edges, the white model repaints every face).
# Each look: its item, the least share of a pane it draws anew, and how the points it draws
# anew change: the outlines darker, the white model in less colour (its kind in change_kind).
LOOKS = {"outline": ("輪郭線強調表示", 0.006, 0), "white_model": ("ホワイトモデル表示", 0.05, 1)}


def panes_picture(s, win):
    return [pane_picture(s, p) for p in c.view_panes(s, win)]


def change_kind(before, after):
    """Of the points (every fourth) drawn anew: the share drawn darker than they were, and the
    share drawn grey (without colour)."""
    darker = greyer = n = 0
    for i in range(0, len(before), 16):
        a, b = before[i:i + 3], after[i:i + 3]
        if a == b:
            continue
        n += 1
        darker += sum(b) < sum(a) - 60
        greyer += max(b) - min(b) <= 24
    return (round(darker / n, 3), round(greyer / n, 3)) if n else (0, 0)


def look(s, key):
    item, least, kind = LOOKS[key]
    proc, app, win = start(s)
    path = ("表示", item)
    t.check(entry_state(s, win, path)[0], "表示 > %s is grey" % item)
    ticked = entry_state(s, win, path)[1]
    c.settle(s)
    before = panes_picture(s, win)
    s.menu(win, *path)
    c.settle(s)
    now = panes_picture(s, win)
    shares = [round(changed_fraction(a, b), 4) for a, b in zip(before, now)]
    kinds = [change_kind(a, b) for a, b in zip(before, now)]
    print("%s: tick %s -> %s; the panes drawn anew: %s, (darker, greyer) shares %s" %
          (item, ticked, entry_state(s, win, path)[1], shares, kinds))
    t.check(entry_state(s, win, path)[1] != ticked, "%s does not turn its tick over" % item)
    # The switch draws the perspective anew (the last pane, beside the plan); the plan takes it
    # at its next drawing, which the menu closing over it may or may not bring.
    pers = len(shares) - 1
    t.check(shares[pers] >= least, "%s draws the perspective as before (%s)" % (item, shares))
    t.check(kinds[pers][kind] > 0.8 and (kind == 0 or kinds[pers][0] < 0.5),
            "%s draws the perspective's points it changes %s in %.3f of them only (darker, "
            "grey: %s)" % (item, ("darker", "grey")[kind], kinds[pers][kind], kinds[pers]))
    s.menu(win, *path)
    c.settle(s)
    back = [round(changed_fraction(a, b), 4) for a, b in zip(before, panes_picture(s, win))]
    print("%s chosen again: the panes differ from before by %s" % (item, back))
    t.check(back[pers] < least / 3, "%s chosen again does not draw the perspective as before "
            "(%s)" % (item, back))


# ---- what the Parts grey at start, shown grey there -------------------------------------------
# The colour-vision simulation needs the graphics library that shades per pixel, which the
# suite's display does not offer.
# The two picture tools stay grey while their program, which the suite does not ship, is not
# installed in the program folder.
GREY_AT_START = {"vision_simulation": ("表示", "色覚・白内障シミュレーション"),
                 "texture_maker": ("ツール", "テクスチャ・背景作成..."),
                 "photo_frame": ("ツール", "フォトフレーム作成...")}


def grey_at_start(s, key):
    path = GREY_AT_START[key]
    proc, app, win = start(s)
    offered = entry_state(s, win, path)[0]
    print("%s offered at start: %s" % (" > ".join(path), offered))
    t.check(not offered, "%s is offered at start" % " > ".join(path))


# ---- 表示 > 全体表示: the panes the item names framed as they opened, the others left -----------
FITS = {"fit_all": ("すべての図面", (0, 1, 2, 3)), "fit_three": ("三面図", (0, 1, 2)),
        "fit_perspective": ("パース図", (3,)),
        # The window's own keys for the three items, which their captions show.
        "fit_all_key": (("Home",), (0, 1, 2, 3)), "fit_three_key": (("shift+Home",), (0, 1, 2)),
        "fit_perspective_key": (("ctrl+Home",), (3,))}


def four_panes_framed(s):
    """The window split into its four panes, all framed by 全体表示: the window, the panes (plan,
    perspective, front, side by place) and their pictures."""
    proc, app, win = start(s)
    s.menu(win, *(SPLIT + ("四面図",)))
    t.wait_until(lambda: len(c.view_panes(s, win)) == 4, "the four panes")
    s.menu(win, "表示", "全体表示", "すべての図面")
    c.settle(s)
    panes = sorted(c.view_panes(s, win), key=lambda p: (p[1] > panes_top(s, win), p[0]))
    return win, panes, [pane_picture(s, p) for p in panes]


def scrolled_at_centres(s, panes, button, before, what):
    """Three clicks of a scroll `button` at each pane's centre; the panes' pictures after."""
    for p in panes:
        s.move_to(*c.at(p, 0.5, 0.5))
        for _ in range(3):
            s.xdo("click", button)
        c.settle(s, quiet=0.4)
    after = [pane_picture(s, p) for p in panes]
    print(what, "changed the panes by",
          [round(changed_fraction(a, b), 3) for a, b in zip(before, after)])
    return after


def fit(s, key):
    """From the four panes at the file's framing, each pane zoomed in by a wheel turn at its
    centre; the item (or its key) frames its panes as they opened and leaves the others
    zoomed."""
    item, mine = FITS[key]
    win, panes, framed = four_panes_framed(s)
    zoomed = scrolled_at_centres(s, panes, "4", framed, "the wheel")
    moved = [i for i in range(4) if not near(framed[i], zoomed[i], 0.02)]
    t.check(len(moved) == 4, "the wheel zoomed only the panes %s" % moved)
    if isinstance(item, tuple):
        item = item[0]
        c.held_key(s, item)
    else:
        s.menu(win, "表示", "全体表示", item)
    c.settle(s)
    now = [pane_picture(s, p) for p in panes]
    for i in range(4):
        back, still = changed_fraction(framed[i], now[i]), changed_fraction(zoomed[i], now[i])
        print("pane %d: %.3f from its framing, %.3f from its zoom" % (i, back, still))
        pane = view_order(panes, i, s, win)
        if pane in mine:
            t.check(back < 0.02, "全体表示 > %s does not frame the %s pane again (%.3f)" %
                    (item, PANE_NAMES[pane], back))
        else:
            t.check(still < 0.02, "全体表示 > %s changed the %s pane (%.3f)" %
                    (item, PANE_NAMES[pane], still))


# ---- the wheel: turned, it zooms the pane under the pointer; scrolled sideways, nothing ----------
def wheel_sideways(s):
    """From the four panes at the file's framing, three sideways scroll steps at each pane's
    centre (a tilted wheel or a sideways swipe) leave every pane as framed; three turns of the
    wheel there then zoom each one."""
    win, panes, framed = four_panes_framed(s)
    sideways = scrolled_at_centres(s, panes, "6", framed, "scrolling sideways")
    moved = [i for i in range(4) if not near(framed[i], sideways[i], 0.02)]
    t.check(not moved, "scrolling sideways changed the panes %s" % moved)
    turned = scrolled_at_centres(s, panes, "4", sideways, "the wheel")
    zoomed = [i for i in range(4) if not near(sideways[i], turned[i], 0.02)]
    t.check(len(zoomed) == 4, "the wheel zoomed only the panes %s" % zoomed)


PANE_NAMES = {0: "plan", 1: "front", 2: "side", 3: "perspective"}


def panes_top(s, win):
    panes = c.view_panes(s, win)
    return min(p[1] for p in panes) + max(p[3] for p in panes) // 2


def view_order(panes, i, s, win):
    """The view a pane of the four shows, by its place: plan top left, perspective top right,
    the elevations below (front left, side right)."""
    top = panes_top(s, win)
    upper = panes[i][1] < top
    left = panes[i][0] == min(p[0] for p in panes)
    return {(True, True): 0, (True, False): 3, (False, True): 1, (False, False): 2}[(upper, left)]


# ---- 表示 > 画面分割・切替's corners of the four panes: the lower pane shows the view named ---------
CORNERS = {"corner_front": ("四面図左下に正面図を表示", "四面図左下に背面図を表示", True),
           "corner_back": ("四面図左下に背面図を表示", "四面図左下に正面図を表示", True),
           "corner_right": ("四面図右下に右側面図を表示", "四面図右下に左側面図を表示", False),
           "corner_left": ("四面図右下に左側面図を表示", "四面図右下に右側面図を表示", False)}


def corner(s, key):
    """The corner's item after its partner: the lower pane on its side draws another view, the
    other three panes stay; the partner brings back the picture it drew."""
    item, partner, left = CORNERS[key]
    proc, app, win = start(s)
    s.menu(win, *(SPLIT + ("四面図",)))
    t.wait_until(lambda: len(c.view_panes(s, win)) == 4, "the four panes")
    s.menu(win, *(SPLIT + (partner,)))
    c.settle(s)
    panes = c.view_panes(s, win)
    top = panes_top(s, win)
    lower = [p for p in panes if p[1] > top]
    mine = min(lower, key=lambda p: p[0]) if left else max(lower, key=lambda p: p[0])
    others = [p for p in panes if p != mine]
    before = pane_picture(s, mine)
    rest = [pane_picture(s, p) for p in others]
    s.menu(win, *(SPLIT + (item,)))
    c.settle(s)
    share = changed_fraction(before, pane_picture(s, mine))
    kept = [round(changed_fraction(a, pane_picture(s, p)), 3) for a, p in zip(rest, others)]
    print("%s: the lower %s pane drawn anew by %.3f, the others by %s" %
          (item, "left" if left else "right", share, kept))
    t.check(share > 0.05, "%s draws the lower pane as %s did (%.3f)" % (item, partner, share))
    t.check(max(kept) < 0.02, "%s changed the other panes (%s)" % (item, kept))
    s.menu(win, *(SPLIT + (partner,)))
    c.settle(s)
    t.check(near(before, pane_picture(s, mine), 0.02),
            "%s does not bring back the lower pane's picture" % partner)


# ---- 表示 > 下部パレット: the bottom palette hidden and shown again -------------------------------
def bottom_palette(s):
    proc, app, win = start(s)
    path = ("表示", "下部パレット")
    ticks = [entry_state(s, win, path)[1]]
    shown = [c.on_top_now(s, win, None, "パーツ") is not None]
    for _ in range(2):
        s.menu(win, *path)
        c.settle(s)
        ticks.append(entry_state(s, win, path)[1])
        shown.append(c.on_top_now(s, win, None, "パーツ") is not None)
    print("下部パレット ticks %s; the palette's kind tab パーツ on top: %s" % (ticks, shown))
    t.check(shown == [True, False, True], "下部パレット does not hide the palette and show it "
            "again (its kind tab パーツ on top: %s)" % shown)
    t.check(ticks == [True, False, True], "下部パレット's tick does not follow the palette: %s" %
            ticks)


def palette_room(s):
    """表示 > 下部パレット folds the palette away: the view area takes its 110 pixels, the panes'
    lower edge coming down by that much while their top stays; chosen again, the panes give the
    room back."""
    proc, app, win = start(s)
    path = ("表示", "下部パレット")
    edges = lambda: (min(p[1] for p in c.view_panes(s, win)),
                     max(p[1] + p[3] for p in c.view_panes(s, win)))
    c.settle(s)
    shown = edges()
    s.menu(win, *path)
    t.wait_until(lambda: edges() != shown, "the panes to move after 下部パレット")
    c.settle(s)
    folded = edges()
    s.menu(win, *path)
    t.wait_until(lambda: edges() != folded, "the panes to move after 下部パレット again")
    c.settle(s)
    back = edges()
    print("the panes' top and lower edge: %s, folded %s, shown again %s" % (shown, folded, back))
    t.check(folded[0] == shown[0] and folded[1] - shown[1] == 110,
            "下部パレット folded moves the panes' top and lower edge from %s to %s: not the "
            "palette's 110 pixels given to the view area" % (shown, folded))
    t.check(back == shown, "下部パレット shown again leaves the panes' top and lower edge at %s, "
            "not %s" % (back, shown))


# ---- 視点 > 視点登録 / 視点削除: a view registered by name, listed, called and deleted -------------
def select_dining(s, win):
    """Clicks the dining set on the plan until the status bar names it. The user first looks at
    編集, where 削除 is grey with nothing selected, and presses Escape to leave any mode (the
    window's clicks select nothing before a first key reached it)."""
    t.check(not entry_state(s, win, ("編集", "削除"))[0], "削除 is offered with nothing selected")
    s.key("Escape")
    clicked_until_named(s, win, c.at(c.view_panes(s, win)[0], 0.475, 0.57), "ダイニング",
                        "the dining set")


def clicked_until_named(s, win, at, word, what):
    """Clicks at `at` until the status bar names `word` (a click may come before the window
    takes clicks), three times at most."""
    def named():
        return any(word in x for x in status_texts(s, win))
    for attempt in range(3):
        s.click_at(*at)
        try:
            t.wait_until(named, "the status bar to name %s selected" % what, timeout=5)
            return
        except t.ScenarioFailure:
            if attempt == 2:
                raise


def controls(s, w):
    return [(a.getRoleName(), t.label_of(a)) for a in s.find_all(w, None) if t.label_of(a)]


VIEW_NAME = "窓辺から"


def register(s, win, name=VIEW_NAME):
    """視点登録: the view named `name` in its dialog, added."""
    s.menu(win, "視点", "視点登録")
    w = s.wait_window("視点登録", roles=("dialog",))
    c.type_into(s, s.wait_find(w, "text"), name)
    s.click(s.wait_find(w, "push button", "追加"))
    t.wait_until(lambda: not t.showing(w), "the dialog to close")


def called_back(s, win, pane, registered):
    """真上から, then the view registered called: the perspective pane's picture then."""
    s.menu(win, *(CALL + ("真上から",)))
    c.settle(s)
    above = pane_picture(s, pane)
    t.check(not near(registered, above, 0.02), "真上から draws the perspective as registered")
    s.menu(win, *(CALL + (VIEW_NAME,)))
    c.settle(s)
    back = pane_picture(s, pane)
    print("the view registered called differs from 真上から by %.3f" %
          changed_fraction(above, back))
    return back


def register_view(s, key):
    """視点登録: the view named in its dialog is listed under 視点呼び出し; 視点削除, offered once a
    view is registered: the view chosen in its list and 削除 (which closes it): 視点呼び出し no
    longer lists it."""
    proc, app, win = start(s)
    at_start = list(entry_states(s, win, *CALL))
    if key == "register_view":
        # Registered from a view other than the one the file opened with, and judged by what
        # calling it back draws once another view was chosen.
        pane = perspective_alone(s, win)
        opened = pane_picture(s, pane)
        s.menu(win, *(CALL + ("斜め左から45°",)))
        c.settle(s)
        shown = pane_picture(s, pane)
        t.check(not near(opened, shown, 0.02), "斜め左から45° draws the perspective as it opened")
    register(s, win)
    c.settle(s)
    listed = entry_states(s, win, *CALL)
    print("視点呼び出し lists", list(listed))
    t.check(VIEW_NAME in listed, "視点呼び出し does not list the view registered: %s" % list(listed))
    if key == "register_view":
        back = called_back(s, win, pane, shown)
        print("%s called differs from the view shown at its registration by %.3f, from the view "
              "the file opened with by %.3f" % (VIEW_NAME, changed_fraction(shown, back),
                                                changed_fraction(opened, back)))
        t.check(near(shown, back, 0.01), "%s called draws the perspective %.3f apart from the view "
                "shown when it was registered (%.3f from the view the file opened with)" %
                (VIEW_NAME, changed_fraction(shown, back), changed_fraction(opened, back)))
    if key == "delete_view":
        dlg = open_dialog(s, app, win, ("視点", "視点削除"), "視点削除")
        s.click(s.wait_find(dlg, "list item", VIEW_NAME))
        c.settle(s, quiet=0.4)
        close_dialog(s, app, dlg, "削除")
        left = entry_states(s, win, *CALL)
        print("after 視点削除 視点呼び出し lists", list(left))
        t.check(VIEW_NAME not in left, "after 視点削除 of %s 視点呼び出し still lists it: %s" %
                (VIEW_NAME, list(left)))
        # The sample holds no view of its own: the list is the fixed views again, and no
        # entry stands for a view the model does not hold.
        t.check(list(left) == at_start and all(x in FIXED_VIEWS.values() or x == "保存時の視点"
                                               for x in left),
                "after 視点削除 of the one view registered 視点呼び出し lists %s (at start %s)" %
                (list(left), at_start))


def delete_view_unchosen(s):
    """視点削除 opens with its one view chosen; Ctrl with a click on it takes the choice off, and
    削除 then deletes nothing: 閉じる, and 視点呼び出し still lists the view."""
    proc, app, win = start(s)
    register(s, win)
    c.settle(s)
    t.check(VIEW_NAME in entry_states(s, win, *CALL), "視点呼び出し does not list the view registered")
    dlg = open_dialog(s, app, win, ("視点", "視点削除"), "視点削除")
    item = s.wait_find(dlg, "list item", VIEW_NAME)
    t.wait_until(lambda: t.selected(item), "視点削除 to open with %s chosen" % VIEW_NAME)
    c.ctrl_click(s, item)
    t.wait_until(lambda: not t.selected(item), "Ctrl with a click to take the choice off %s" %
                 VIEW_NAME)
    s.click(s.wait_find(dlg, "push button", "削除"))
    c.settle(s)
    if any(t.same(w, dlg) for w in s.windows(app)):
        close_dialog(s, app, dlg, "閉じる")
    left = entry_states(s, win, *CALL)
    print("after 削除 with nothing chosen 視点呼び出し lists", list(left))
    t.check(VIEW_NAME in left, "削除 with nothing chosen in 視点削除 deleted %s: 視点呼び出し lists %s" %
            (VIEW_NAME, list(left)))


def easy_delete_cancelled(s):
    """Three views registered (視点登録) from 斜め左から45°, 真上から and 斜め右から45°; 視点数値設定
    with the second chosen in its 視点名称 list, 削除 and キャンセル: the model keeps the view the
    dialog deleted, and 視点呼び出し calls each of the three as it was registered, the one after
    the deleted one included."""
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    names = ("左の窓辺", "天井から", "右の窓辺")
    shown = {}
    for view, name in zip(("斜め左から45°", "真上から", "斜め右から45°"), names):
        s.menu(win, *(CALL + (view,)))
        c.settle(s)
        shown[name] = pane_picture(s, pane)
        register(s, win, name)
        c.settle(s)
    t.check(not near(shown[names[1]], shown[names[2]], 0.02),
            "真上から and 斜め右から45° draw the perspective alike")
    dlg = open_dialog(s, app, win, ("視点", "視点数値設定"), "視点数値設定")
    combo = t.wait_until(lambda: next(iter(s.find_all(dlg, "combo box")), None),
                         "視点数値設定's 視点名称 list")
    s.click(combo)
    s.click(s.wait_find(combo, "list item", names[1]))
    t.wait_until(lambda: t.label_of(combo) == names[1], "視点名称 to read %s" % names[1])
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(dlg, "push button", "削除", exact=False))
    t.wait_until(lambda: t.label_of(combo) != names[1], "削除 to take %s out of 視点名称" % names[1])
    c.settle(s, quiet=0.4)
    close_dialog(s, app, dlg, "キャンセル")
    # The view after the deleted one first: a list that kept the deletion calls another view
    # under its name.
    for name in (names[2], names[1], names[0]):
        s.menu(win, *(CALL + ("斜め左から45°" if name != names[0] else "真上から",)))
        c.settle(s)
        s.menu(win, *(CALL + (name,)))
        c.settle(s)
        apart = changed_fraction(shown[name], pane_picture(s, pane))
        print("after 削除 of %s and キャンセル, %s called differs from its registration by %.3f" %
              (names[1], name, apart))
        t.check(apart <= 0.01, "after 視点数値設定's 削除 of %s and キャンセル, %s called draws the "
                "perspective %.3f apart from the view registered under that name" %
                (names[1], name, apart))


def call_registered_view(s):
    """視点呼び出し > a registered view: the perspective seen from where it was registered again,
    after another view was chosen."""
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    registered = pane_picture(s, pane)
    register(s, win)
    back = called_back(s, win, pane, registered)
    print("the registered view called differs from it by %.3f" % changed_fraction(registered, back))
    t.check(near(registered, back, 0.01), "%s does not bring back the view registered" % VIEW_NAME)


def other_view(s):
    """視点呼び出し > その他..., offered once more than ten views are registered: its list holds the
    eleventh view; the first view, the line the list opens with, clicked: the perspective previews
    it (seen from where it was registered, after 真上から), and キャンセル; that eleventh view
    clicked (the perspective previews it) and OK: the perspective seen from where it was
    registered, after 真上から; then another view clicked and キャンセル: the perspective as it was
    before the dialog opened; last the choice taken off the first view by Ctrl with a click, and
    OK: the perspective still as it was before."""
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    opened = pane_picture(s, pane)
    for i in range(10):
        register(s, win, "視点%02d" % (i + 1))
    t.check("その他" not in " ".join(entry_states(s, win, *CALL)),
            "視点呼び出し offers その他... with ten views registered")
    s.menu(win, *(CALL + ("斜め左から45°",)))
    c.settle(s)
    registered = pane_picture(s, pane)
    t.check(not near(opened, registered, 0.02), "斜め左から45° draws the perspective as it opened")
    register(s, win)
    listed = entry_states(s, win, *CALL)
    print("視点呼び出し lists", list(listed))
    t.check(any(k.startswith("その他") for k in listed),
            "視点呼び出し offers no その他... with eleven views registered: %s" % list(listed))
    s.menu(win, *(CALL + ("真上から",)))
    c.settle(s)
    above = pane_picture(s, pane)
    t.check(not near(registered, above, 0.02), "真上から draws the perspective as registered")
    t.check(not near(opened, above, 0.02), "真上から draws the perspective as it opened")

    # The line the list opens with previews on its click as any other line does: the part of the
    # perspective beside the list shows 視点01 as it was registered.
    dlg = open_dialog(s, app, win, CALL + ("その他",), "その他の視点")
    names = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    t.check(names[:1] == ["視点01"], "その他の視点 lists %s, not 視点01 first" % names)
    strip = beside(pane, t.extents(dlg))
    want = cropped(opened, pane, strip)
    t.check(not near(s.grab(*strip)[2], want, 0.02),
            "beside その他の視点 真上から draws the perspective as 視点01 was registered")
    s.click(s.wait_find(dlg, "list item", "視点01"))
    c.at_rest(s, lambda: near(s.grab(*strip)[2], want, 0.01),
              "the perspective to preview 視点01, the line その他の視点 opened with, on its click")
    close_dialog(s, app, dlg, "キャンセル")
    c.idle(s, app)
    t.check(near(pane_picture(s, pane), above, 0.01),
            "その他の視点's 視点01 clicked and キャンセル leaves the perspective apart from 真上から")

    def chosen(name, button):
        dlg = open_dialog(s, app, win, CALL + ("その他",), "その他の視点")
        names = [t.label_of(a) for a in s.find_all(dlg, "list item")]
        print("その他の視点 lists", names)
        t.check(name in names, "その他の視点 lists %s, not %s" % (names, name))
        before = pane_picture(s, pane)
        s.click(s.wait_find(dlg, "list item", name))
        c.at_rest(s, lambda: not near(pane_picture(s, pane), before, 0.02),
                  "the perspective to preview %s on its click" % name)
        close_dialog(s, app, dlg, button)
        c.idle(s, app)
        return pane_picture(s, pane)
    back = chosen(VIEW_NAME, "OK")
    print("after %s and OK the perspective differs from the view registered by %.3f, from 真上から "
          "by %.3f" % (VIEW_NAME, changed_fraction(registered, back), changed_fraction(above, back)))
    t.check(near(registered, back, 0.01), "その他の視点's %s and OK draws the perspective %.3f apart "
            "from the view registered" % (VIEW_NAME, changed_fraction(registered, back)))
    kept = chosen("真上から", "キャンセル")
    t.check(near(back, kept, 0.01), "その他の視点's 真上から clicked and キャンセル leaves the "
            "perspective %.3f apart from the view it showed" % changed_fraction(back, kept))

    # Ctrl with a click on the line the list opens with takes the choice off it and leaves it
    # current: nothing previews, and OK chooses nothing, so the perspective stays.
    dlg = open_dialog(s, app, win, CALL + ("その他",), "その他の視点")
    item = s.wait_find(dlg, "list item", "視点01")
    t.wait_until(lambda: t.selected(item), "その他の視点 to open with 視点01 chosen")
    c.ctrl_click(s, item)
    t.wait_until(lambda: not t.selected(item), "Ctrl with a click to take the choice off 視点01")
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    after = pane_picture(s, pane)
    t.check(near(kept, after, 0.01), "その他の視点's OK with the choice taken off 視点01 draws the "
            "perspective %.3f apart from the view before (%.3f from 視点01 as registered)" %
            (changed_fraction(kept, after), changed_fraction(opened, after)))


# ---- ツール > 選択パーツを階層リストに追加: the selected part's level as a floor tab --------------
def floor_tabs(s, win):
    """The floor tabs above the panes (the palette's folder tabs lie in the window's lower half)."""
    wx, wy, ww, wh = t.extents(win)
    return [t.label_of(a) for a in s.find_all(win, "page tab") if t.extents(a)[1] < wy + wh // 2]


def add_to_level_list(s):
    """選択パーツを階層リストに追加, grey with nothing selected, puts the dining set selected on the
    floor tabs and ticks itself; chosen again it takes the tab away and unticks."""
    proc, app, win = start(s)
    item = ("ツール", "選択パーツを階層リストに追加")
    t.check(not entry_state(s, win, item)[0], "選択パーツを階層リストに追加 is offered with nothing "
            "selected")
    before = floor_tabs(s, win)
    t.check("ダイニング" not in before, "a floor tab ダイニング is there at start: %s" % before)
    select_dining(s, win)
    s.menu(win, *item)
    # The sign the item did its work: the floor tabs change; what they list is the judgement.
    tabs = t.wait_until(lambda: (lambda x: x if x != before else None)(floor_tabs(s, win)),
                        "the floor tabs to change from %s" % before)
    c.settle(s, quiet=0.4)
    tabs = floor_tabs(s, win)
    print("the floor tabs after the item:", tabs)
    t.check("ダイニング" in tabs, "選択パーツを階層リストに追加 with the dining set selected puts no "
            "floor tab ダイニング among %s (before %s)" % (tabs, before))
    t.check(entry_state(s, win, item)[1], "選択パーツを階層リストに追加 is not ticked for the part")
    s.menu(win, *item)
    t.wait_until(lambda: "ダイニング" not in floor_tabs(s, win),
                 "the floor tab ダイニング to go when the item is chosen again")
    t.check(not entry_state(s, win, item)[1], "選択パーツを階層リストに追加 stays ticked")



def add_to_level_list_saved(s):
    """The dining set put on the floor tabs by 選択パーツを階層リストに追加 in a model opened from its
    file: the quit asks to save, はい saves, and the model opened again shows the floor tab
    ダイニング; taken off again, the quit asks once more and the model saved then shows none."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    for shown in (True, False):
        what = "選択パーツを階層リストに追加" + ("" if shown else " chosen again")
        select_dining(s, win)
        s.menu(win, "ツール", "選択パーツを階層リストに追加")
        t.wait_until(lambda: ("ダイニング" in floor_tabs(s, win)) == shown,
                     "the floor tab ダイニング to %s after %s" % ("show" if shown else "go", what))
        saved = c.file_state(path)
        asked = quit_answered(s, app, win, proc, "はい")
        print("after %s the quit asks %r" % (what, asked))
        t.check(asked and QUIT_QUESTION in asked, "after %s the quit asks %r: the dining set's "
                "place on the floor tabs is not kept" % (what, asked))
        t.check(c.file_state(path) != saved, "the model file was not saved after %s and はい" % what)
        proc, app, win = start(s, path, sample=False)
        tabs = floor_tabs(s, win)
        print("the model opened again shows the floor tabs", tabs)
        t.check(("ダイニング" in tabs) == shown, "the model saved after %s shows the floor tabs %s"
                % (what, tabs))

def hide_part_saved(s):
    """The dining set hidden by ツール > 選択パーツの表示／非表示切替 in a model opened from its
    file: whether a part is shown is kept in the file, so the quit asks to save, and はい writes
    the model again."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    select_dining(s, win)
    s.menu(win, "ツール", "選択パーツの表示／非表示切替")
    c.idle(s, app)
    saved = c.file_state(path)
    asked = quit_answered(s, app, win, proc, "はい")
    print("after 選択パーツの表示／非表示切替 the quit asks %r" % asked)
    t.check(asked and QUIT_QUESTION in asked, "after 選択パーツの表示／非表示切替 the quit asks %r: "
            "the hidden dining set is not kept" % asked)
    t.check(c.file_state(path) != saved, "the model file was not saved after 選択パーツの表示／"
            "非表示切替 and はい")


def quit_saves(s, app, win, proc, path, what, kept):
    """ファイル > 終了 after `what` in the model opened from `path`: the quit asks to save, since
    the file keeps `kept`, and はい writes the model."""
    saved = c.file_state(path)
    asked = quit_answered(s, app, win, proc, "はい")
    print("after %s the quit asks %r" % (what, asked))
    t.check(asked and QUIT_QUESTION in asked, "after %s the quit asks %r: %s is not kept" %
            (what, asked, kept))
    t.check(c.file_state(path) != saved, "the model file was not saved after %s and はい" % what)


def draw_type_saved(s):
    """The dining set given ワイヤフレーム表示 in パーツ描画方法設定 (Ctrl with the key of code 192)
    in a model opened from its file: the draw type is kept in the file, so the quit asks to save,
    はい writes the model, and the model opened again opens the dialog on ワイヤフレーム表示."""
    import companions_more as cm
    path = c.copy_sample(s)

    def draw_type_dialog(win, app):
        select_dining(s, win)
        c.idle(s, app)
        c.held_key(s, "ctrl+grave")
        dlg = s.wait_window("パーツ描画方法設定", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        return dlg, s.wait_find(dlg, "combo box")

    proc, app, win = start(s, path, sample=False)
    dlg, combo = draw_type_dialog(win, app)
    first = t.label_of(combo)
    t.check("ワイヤフレーム表示" not in first, "the sample's dining set opens on %r" % first)
    cm.choose_entry(s, combo, "ワイヤフレーム表示")
    close_dialog(s, app, dlg, "OK")
    quit_saves(s, app, win, proc, path, "パーツ描画方法設定's ワイヤフレーム表示 and OK",
               "the dining set's draw type")
    proc, app, win = start(s, path, sample=False)
    dlg, combo = draw_type_dialog(win, app)
    shown = t.label_of(combo)
    print("the model opened again shows the draw type %r" % shown)
    t.check("ワイヤフレーム表示" in shown, "the model saved after ワイヤフレーム表示 opens "
            "パーツ描画方法設定 on %r" % shown)
    close_dialog(s, app, dlg, "キャンセル")


def tree_delete_keeps_selection(s):
    """パーツ階層図: the dining set's level made current (このパーツ階層に移る), its model's last
    shape (the rug) chosen by 選択状態にする, which marks it in the panes; then the shape before it
    (a wall) deleted by the tree's 削除: the rug stays selected and marked, so the panes change
    again when 編集 > 選択解除 takes its marks away."""
    proc, app, win = start(s)
    tree = open_parts_tree(s, app, win)
    s.click(tree_row(s, tree, "ダイニング"))
    c.settle(s)
    s.menu(tree, "階層", "このパーツ階層に移る")
    c.idle(s, app)
    rows, at = dining_rows(s, tree)
    model = next((n for d, n in rows[at + 1:] if d == rows[at][0] + 1 and "[" in n), None)
    t.check(model, "the parts tree lists under ダイニング %s: no row of its model" % rows[at + 1:])
    s.click(tree_row(s, tree, model))
    c.settle(s)
    # The row opened by the key, as a double click would open its attributes.
    s.key("Right")
    shapes = t.wait_until(lambda: [n for _, n in tree_rows(s, tree)
                                   if n.endswith(("(0)", "(1)", "(2)", "(3)"))][:4] or None,
                          "the shape rows of the dining set's model")
    print("the dining set's model %r lists the shapes %s" % (model, shapes))
    t.check(len(shapes) == 4, "the dining set's model lists the shapes %s, not four" % shapes)
    right = t.extents(tree)[0] + t.extents(tree)[2] + 4
    panes = [(max(x, right), y, x + w - max(x, right), h)
             for x, y, w, h in c.view_panes(s, win) if x + w - right > 40]

    def panes_picture():
        c.idle(s, app)
        return [pane_picture(s, p) for p in panes]

    def differing(a, b):
        return sum(changed_fraction(x, y) for x, y in zip(a, b))

    plain = panes_picture()
    s.click(tree_row(s, tree, shapes[3]))
    c.settle(s)
    s.menu(tree, "編集", "選択状態にする")
    marked = panes_picture()
    marks = differing(plain, marked)
    print("選択状態にする on %r changes %.3f of the panes" % (shapes[3], marks))
    t.check(marks > 0.002, "選択状態にする on %r marks nothing in the panes (%.4f changed)" %
            (shapes[3], marks))
    s.click(tree_row(s, tree, shapes[2]))
    c.settle(s)
    s.menu(tree, "編集", "削除")
    t.wait_until(lambda: not any(n.endswith("(3)") for _, n in tree_rows(s, tree)),
                 "the tree to list one shape fewer after 削除")
    deleted = panes_picture()
    s.menu(win, "編集", "選択解除")
    cleared = panes_picture()
    left = differing(deleted, cleared)
    print("after 削除 of %r, 選択解除 changes %.3f of the panes" % (shapes[2], left))
    t.check(left > marks / 2, "after the tree's 削除 of %r the rug is no longer marked in the "
            "panes: 選択解除 changes %.4f of them, its marks %.4f" % (shapes[2], left, marks))


def tree_light_rows(s, tree):
    """The rows under the parts tree's 光源, opened by a double click on it: each light's
    caption ends in (ON) or (OFF)."""
    group = tree_row(s, tree, "光源")
    if not any(t.label_of(a).endswith(("(ON)", "(OFF)")) for a in s.find_all(tree, "table cell")):
        s.click(group, double=True)
    return t.wait_until(lambda: [n for _, n in tree_rows(s, tree)
                                 if n.endswith(("(ON)", "(OFF)"))] or None,
                        "the parts tree's lights under 光源")


def tree_light_switch_saved(s):
    """A light switched by 光源のOn/Off, the pop-up of its row in パーツ階層図 (a right click): its
    caption turns from (ON) to (OFF); whether a light is on is kept in the model file, so the
    quit asks to save, はい writes the model, and the model opened again lists the light off."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    tree = open_parts_tree(s, app, win)
    lights = tree_light_rows(s, tree)
    print("the parts tree lists the lights", lights)
    lit = next((n for n in lights if n.endswith("(ON)")), None)
    t.check(lit, "the parts tree lists no light on: %s" % lights)
    name = lit[:-len("(ON)")]
    s.click(tree_row(s, tree, lit), button=3)
    c.settle(s)
    # The pop-up is not among the windows a screen reader lists; its one entry by the keys.
    s.key("Down")
    s.key("Return")
    tree_row(s, tree, name + "(OFF)")
    c.idle(s, app)
    quit_saves(s, app, win, proc, path, "光源のOn/Off on %r" % name, "the light's switch")
    proc, app, win = start(s, path, sample=False)
    tree = open_parts_tree(s, app, win)
    again = tree_light_rows(s, tree)
    print("the model opened again lists the lights", again)
    t.check(name + "(OFF)" in again, "the model saved after 光源のOn/Off lists the lights %s, not "
            "%r off" % (again, name))


def floor_tab(s, win, name):
    wx, wy, ww, wh = t.extents(win)
    return t.wait_until(lambda: next((a for a in s.find_all(win, "page tab")
                                      if t.extents(a)[1] < wy + wh // 2 and t.label_of(a) == name),
                                     None), "the floor tab %s" % name)


def walk_floor_tab_follows(s):
    """The dining set put on the floor tabs (ツール > 選択パーツを階層リストに追加) and its tab
    chosen; a walk-through (ウォークスルー > 開始, then 終了) greys the tabs while it runs and
    takes the editing back to the top level. The tab chosen afterwards names where new parts go:
    the dining set copied and pasted (編集 > コピー, 貼り付け) lands beside the set, as
    パーツ階層図 lists it, when the tab is 最上層, and inside the set when it is ダイニング."""
    import shipped
    proc, app, win = start(s)
    select_dining(s, win)
    s.menu(win, "ツール", "選択パーツを階層リストに追加")
    s.click(floor_tab(s, win, "ダイニング"))
    t.wait_until(lambda: t.checked(floor_tab(s, win, "ダイニング")), "the floor tab ダイニング chosen")
    c.idle(s, app)
    walking(s, win, True)
    walking(s, win, False)
    c.idle(s, app)
    wx, wy, ww, wh = t.extents(win)
    chosen = [t.label_of(a) for a in s.find_all(win, "page tab")
              if t.extents(a)[1] < wy + wh // 2 and t.checked(a)]
    print("after the walk the floor tab chosen is %s" % chosen)
    t.check(len(chosen) == 1 and chosen[0] in ("最上層", "ダイニング"),
            "after the walk the floor tabs chosen are %s" % chosen)
    listed = shipped.parts_tree(s, app, win)
    select_dining(s, win)
    s.menu(win, "編集", "コピー")
    c.settle(s, quiet=0.4)
    s.menu(win, "編集", "貼り付け")
    c.idle(s, app)
    after = shipped.parts_tree(s, app, win)
    sets = [x for x, name in listed if name == "ダイニング"]
    pasted = [x for x, name in after if name == "ダイニング"]
    print("パーツ階層図 lists ダイニング at the indents %s, after the paste %s" % (sets, pasted))
    t.check(len(sets) == 1 and len(pasted) == 2, "after コピー and 貼り付け パーツ階層図 lists "
            "ダイニング at %s (before at %s)" % (pasted, sets))
    beside = pasted[0] == pasted[1]
    t.check(beside == (chosen[0] == "最上層"),
            "with the floor tab %s chosen after the walk the pasted dining set lands %s" %
            (chosen[0], "beside the set" if beside else "inside the set"))


def floor_tab_fits(s):
    """A floor tab chosen, with the navigation following the view as it does at start, frames
    the whole model in every pane, whatever the pane showed before: the panes zoomed in by the
    wheel and ダイニング chosen, then zoomed out and 最上層 chosen, show the same framing, and
    not the zoom they had."""
    proc, app, win = start(s)
    select_dining(s, win)
    s.menu(win, "ツール", "選択パーツを階層リストに追加")
    floor_tab(s, win, "ダイニング")
    s.menu(win, *(SPLIT + ("四面図",)))
    t.wait_until(lambda: len(c.view_panes(s, win)) == 4, "the four panes")
    c.settle(s)
    panes = c.view_panes(s, win)

    def zoomed_then_chosen(button, turns, tab):
        for p in panes:
            s.move_to(*c.at(p, 0.5, 0.5))
            for _ in range(turns):
                s.xdo("click", button)
            c.settle(s, quiet=0.4)
        zoomed = [pane_picture(s, p) for p in panes]
        s.click(floor_tab(s, win, tab))
        t.wait_until(lambda: t.checked(floor_tab(s, win, tab)), "the floor tab %s chosen" % tab)
        c.settle(s)
        return zoomed, [pane_picture(s, p) for p in panes]

    zoomed_in, dining = zoomed_then_chosen("4", 3, "ダイニング")
    zoomed_out, top = zoomed_then_chosen("5", 5, "最上層")
    for i in range(4):
        moved, apart = changed_fraction(zoomed_in[i], dining[i]), changed_fraction(dining[i], top[i])
        print("pane %d: %.3f from its zoom, %.3f between the two tabs" % (i, moved, apart))
        t.check(moved >= 0.02, "the floor tab ダイニング leaves pane %d as zoomed" % i)
        t.check(apart < 0.02, "the floor tabs ダイニング and 最上層 frame pane %d %.3f apart after "
                "other zooms" % (i, apart))


# ---- 視点 > 視点呼び出し: the perspective pane seen from the view chosen --------------------------
FIXED_VIEWS = {
    "view_from_above": "真上から", "view_front": "正面から20°", "view_back": "背面から20°",
    "view_left": "左側から20°", "view_right": "右側から20°", "view_left_45": "斜め左から45°",
    "view_right_45": "斜め右から45°",
}


def perspective_pane(s, win):
    return max(c.view_panes(s, win), key=lambda p: p[2] * p[3])


def perspective_alone(s, win):
    """表示 > 画面分割・切替 > パース図のみ: the perspective pane, alone in the window."""
    s.menu(win, *(SPLIT + ("パース図のみ",)))
    t.wait_until(lambda: len(c.view_panes(s, win)) == 1, "the perspective pane alone")
    c.settle(s)
    return perspective_pane(s, win)


def fixed_view(s, key):
    item = FIXED_VIEWS[key]
    proc, app, win = start(s)
    pane = perspective_alone(s, win)
    saved = pane_picture(s, pane)
    s.menu(win, *(CALL + (item,)))
    c.settle(s)
    mine = pane_picture(s, pane)
    t.check(not near(saved, mine, 0.02), "%s draws the perspective as it opened" % item)
    # Each other view draws another picture.
    for ref in FIXED_VIEWS.values():
        if ref == item:
            continue
        s.menu(win, *(CALL + (ref,)))
        c.settle(s)
        other = pane_picture(s, pane)
        print("%s differs from %s by %.3f" % (item, ref, changed_fraction(other, mine)))
        t.check(not near(other, mine, 0.02), "%s draws what %s draws" % (item, ref))
    # Back to the view the file was saved with: the picture it opened with.
    s.menu(win, *(CALL + ("保存時の視点",)))
    c.settle(s)
    back = pane_picture(s, pane)
    t.check(near(saved, back, 0.01), "保存時の視点 does not bring back the view the file opened "
            "with (%.3f differs)" % changed_fraction(saved, back))


# ---- ツール > 基本形状入力: the shape made by the menu's mode, dragged out on the plan ------------
# Each shape: its item, the name its mode's guidance in the status bar gives it, and what its
# outline on the plan is: a rectangle that fills the dragged one, an ellipse inside it, a ring
# (an ellipse with a hole) or a line from corner to corner; and whether its top is drawn in one
# shade ("plain") or in several (a roof's slopes, a sphere's curve). The extrusion's and the
# sweep's default outline is a square, so they are drawn as a box is until their outline is
# edited, and the prism's default section has four sides.
SHAPES = {
    "shape_floor": ("床／天井", "床／天井", "rectangle", "plain"),
    "shape_wall": ("壁", "壁の底面", "line", None),
    "shape_roof": ("屋根", "屋根", "rectangle", "shaded"),
    "shape_sphere": ("球体", "球体", "ellipse", "shaded"),
    "shape_box": ("直方体", "直方体", "rectangle", "plain"),
    "shape_cylinder": ("円柱／円錐", "円柱/円錐", "ellipse", "plain"),
    "shape_prism": ("角柱／角錐", "角柱/角錐", "rectangle", "plain"),
    "shape_ring": ("輪", "輪の", "ring", None),
    "shape_revolution": ("回転体", "回転体", "ellipse", "plain"),
    "shape_extrusion": ("押し出し", "押し出し形状", "rectangle", "plain"),
    "shape_sweep": ("掃引体", "掃引体", "rectangle", "plain"),
}


def beside(pane, box):
    """The widest band of the pane, its whole height, that the box (a dialog over it) leaves
    uncovered, as (x, y, w, h)."""
    px, py, pw, ph = pane
    bx, by, bw, bh = box
    left = max(0, min(bx, px + pw) - px)
    right = max(0, px + pw - max(bx + bw, px))
    return (px, py, left, ph) if left >= right else (px + pw - right, py, right, ph)


def cropped(picture, pane, rect):
    """The part `rect` of a pane's picture (BGRX bytes of the whole pane)."""
    px, py, pw, ph = pane
    x, y, w, h = rect
    return b"".join(picture[((y - py + r) * pw + x - px) * 4:((y - py + r) * pw + x - px + w) * 4]
                    for r in range(h))


def changed_fraction(a, b):
    n = len(a) // 4
    diff = sum(1 for i in range(0, len(a), 16) if a[i:i + 3] != b[i:i + 3])
    return diff / max(1, n // 4)


def drawn_outline(before, after, size):
    """What a shape drawn over the dragged rectangle of the plan looks like, from the rectangle's
    picture before and after: its outline ("rectangle", "ellipse", "ring" or "line") and its
    top's shading ("plain" or "shaded"), with the shares that tell them."""
    w, h = size

    def drawn(fx, fy):
        x, y = int(w * fx), int(h * fy)
        # A few pixels about the point: the selection's handles and frame are thin.
        hits = 0
        for dx, dy in ((0, 0), (2, 0), (0, 2), (-2, 0), (0, -2)):
            p, q = pixel(before, w, x + dx, y + dy), pixel(after, w, x + dx, y + dy)
            hits += sum(abs(a - b) for a, b in zip(p, q)) > 40
        return hits >= 3
    corners = [drawn(fx, fy) for fx in (0.1, 0.9) for fy in (0.1, 0.9)]
    hole = [drawn(fx, fy) for fx, fy in ((0.42, 0.5), (0.58, 0.5), (0.5, 0.42), (0.5, 0.58))]
    band = [drawn(fx, fy) for fx, fy in ((0.5, 0.15), (0.5, 0.85), (0.15, 0.5), (0.85, 0.5))]
    inside = [(fx / 20, fy / 20) for fx in range(2, 19) for fy in range(2, 19)]
    filled = [p for p in inside if drawn(*p)]
    share = len(filled) / len(inside)
    # The shades that cover a good part of the top's middle (the selection's marks do not).
    middle = [tuple(v // 24 for v in pixel(after, w, int(w * fx), int(h * fy)))
              for fx, fy in filled if 0.3 <= fx <= 0.7 and 0.3 <= fy <= 0.7]
    shades = {v for v in middle if middle.count(v) >= 0.08 * len(middle)}
    if share < 0.3:
        outline = "line"
    elif all(corners):
        outline = "rectangle"
    elif not any(corners) and all(band) and not any(hole):
        outline = "ring"
    elif not any(corners) and all(hole) and all(band):
        outline = "ellipse"
    else:
        outline = "another outline"
    shading = "shaded" if len(shades) >= 2 else "plain"
    return outline, shading, "corners %s, centre %s, band %s, %.2f filled, %d shades" % (
        corners, hole, band, share, len(shades))


def judge_shape(s, win, key, made_by, draw):
    """Draws the shape of `key` by `draw` (its mode entered, then dragged out over a rectangle of
    the empty plan) and judges the outline and shading the plan draws."""
    item, named, outline, shading = SHAPES[key]
    plan = c.view_panes(s, win)[0]
    x0, y0 = c.at(plan, 0.3, 0.3)
    x1, y1 = c.at(plan, 0.6, 0.6)
    rect = (x0, y0, x1 - x0, y1 - y0)
    before = s.grab(*rect)[2]
    draw(s, win)
    c.drag_out(s, (x0, y0), (x1, y1))
    c.leave_mode(s, win)
    got, shade, how = drawn_outline(before, s.grab(*rect)[2], rect[2:])
    print("%s by %s: the plan draws %s %s (%s)" % (item, made_by, shade, got, how))
    t.check(got == outline and (shading is None or shade == shading),
            "%s by %s draws %s %s on the plan where %s was dragged out (%s)" %
            (item, made_by, shade, got, " ".join(x for x in ("a", shading, outline) if x), how))


def made_shape(s, key):
    item, named = SHAPES[key][:2]
    proc, app, win = start(s, sample=False)

    def by_menu(s, win):
        s.menu(win, "ツール", "基本形状入力", item)
        def guidance():
            return [x for x in status_texts(s, win) if "マウスドラッグで" in x]
        c.judged_at_rest(s, app, guidance, "ツール > 基本形状入力 > %s enters no making mode: the "
                         "status bar shows no guidance to drag" % item)
        guide = guidance()
        print("the status bar reads", guide)
        t.check(named in guide[0], "%s enters the mode of another shape: %s" % (item, guide))
    judge_shape(s, win, key, "the menu", by_menu)


def shape_eye_on_base(s):
    """視点 > 視点数値設定 with 仰角 0 and 注視点 Ｚ 0 puts the eye on the base plane, which no
    line of sight meets in front of the eye: ツール > 基本形状入力 > 直方体 dragged out on the
    perspective makes nothing there, and only that drag is refused: the box mode stays, so the
    next drag, on the plan, draws the box without the box being chosen again."""
    proc, app, win = start(s, sample=False)
    dlg = open_dialog(s, app, win, ("視点", "視点数値設定"), "視点数値設定")
    # The look-at point first: the eye stays where it is and the angle follows; then the angle,
    # which brings the eye round to the look-at point's height.
    for name in ("注視点 Ｚ", "仰角"):
        c.type_into(s, s.wait_find(dlg, "text", name), "0")
    close_dialog(s, app, dlg, "OK")
    s.menu(win, "ツール", "基本形状入力", "直方体")
    c.settle(s)
    # The plan on the left, the perspective (パース図) on the right.
    panes = c.view_panes(s, win)
    t.check(len(panes) >= 2, "the window shows no perspective pane beside the plan")
    plan, perspective = panes[0], panes[-1]
    x0, y0 = c.at(plan, 0.3, 0.3)
    x1, y1 = c.at(plan, 0.6, 0.6)
    rect = (x0, y0, x1 - x0, y1 - y0)
    before = s.grab(*rect)[2]
    c.drag_out(s, c.at(perspective, 0.4, 0.7), c.at(perspective, 0.6, 0.85))
    c.drag_out(s, (x0, y0), (x1, y1))
    c.leave_mode(s, win)
    got, shade, how = drawn_outline(before, s.grab(*rect)[2], rect[2:])
    print("after the drag on the perspective, the plan's drag draws %s %s (%s)" % (shade, got, how))
    t.check(got == "rectangle",
            "直方体 dragged out on the perspective with the eye on the base plane ends the box "
            "mode: the next drag on the plan draws %s, not a box (%s)" % (got, how))


# ---- 編集: what the commands do to a box drawn on the sample's plan -----------------------------
def plan_region(s, win):
    plan = c.view_panes(s, win)[0]
    x0, y0 = c.at(plan, 0.3, 0.3)
    x1, y1 = c.at(plan, 0.45, 0.45)
    return plan, (x0, y0), (x1, y1), (x0 - 15, y0 - 15, x1 - x0 + 30, y1 - y0 + 30)


def near(a, b, limit=0.01):
    return changed_fraction(a, b) <= limit


def box_top_drawn(s, win):
    """A box drawn on the plan's region: gives its top as the plan draws it (inside its outline),
    and the pictures of that place before the box and with it. A file that holds the box is
    judged by drawing that place again."""
    plan, p0, p1, region = plan_region(s, win)
    top = (p0[0] + 8, p0[1] + 8, p1[0] - p0[0] - 16, p1[1] - p0[1] - 16)
    empty = s.grab(*top)[2]
    c.shape(s, win, "直方体", p0, p1)
    c.settle(s)
    box = s.grab(*top)[2]
    t.check(alike(empty, box) < 0.5, "the box drawn shows nowhere")
    return top, empty, box


def edit(s, key):
    # A row that takes a step back and forth judges the step back first: the step forth is seen
    # only once there is something to bring back.
    steps, judge, *first = EDITS[key]
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    pictures = {"empty": s.grab(*region)[2]}
    c.shape(s, win, "直方体", p0, p1)
    pictures["box"] = s.grab(*region)[2]
    t.check(not near(pictures["empty"], pictures["box"]), "the box drawn shows nowhere")
    for n, step in enumerate(steps):
        s.menu(win, "編集", *step)
        c.settle(s)
        if n < len(first):
            first[n](s, win, pictures, s.grab(*region)[2])
    now = s.grab(*region)[2]
    shares = {k: round(changed_fraction(v, now), 3) for k, v in pictures.items()}
    print("after 編集 > %s the region differs from %s" % (steps, shares))
    judge(s, win, pictures, now)


DRAWN = {"empty": "before the box", "box": "with the box", "moved": "with the box moved"}


def like(name, when="", other=None):
    """The plan draws what it drew before the box (or with it, or with it moved), up to the
    selection's marks: far closer to that picture than to the other."""
    other = other or ("box" if name == "empty" else "empty")

    def judge(s, win, pictures, now):
        mine, theirs = changed_fraction(pictures[name], now), changed_fraction(pictures[other], now)
        t.check(mine < 0.1 and mine * 4 < theirs,
                "%sthe plan does not draw what it drew %s (%.3f differs, %.3f from %s)" %
                (when, DRAWN[name], mine, theirs, other))
    return judge


def put_back(s, win, pictures, now):
    # The shape pasted after a cut lands where it was cut from: the plan draws the box again,
    # selected as it was once drawn, and not beside it.
    t.check(not near(pictures["empty"], now), "the box is gone from the plan")
    like("box", "after 切り取り and 貼り付け ")(s, win, pictures, now)
    t.check(status_texts(s, win), "the status bar is empty")


def moved_away(s, win, pictures, now):
    pictures["moved"] = now
    t.check(not near(pictures["box"], now, 0.1), "壁や他の物に沿わせる > 右へ leaves the box where it "
            "was drawn (%.3f differs)" % changed_fraction(pictures["box"], now))


EDITS = {
    # The box moved to the wall on its right, then the move taken back: the box stands where it
    # was drawn again, not gone with it.
    "undo": ((("壁や他の物に沿わせる", "右へ"), ("元に戻す",)), like("box", "after 元に戻す of the move "),
             moved_away),
    # The box drawn and moved, both steps taken back, then brought back one at a time: each
    # やり直し brings back the one step undone last, the box first where it was drawn.
    "redo": ((("壁や他の物に沿わせる", "右へ"), ("元に戻す",), ("元に戻す",), ("やり直し",), ("やり直し",)),
             like("moved", "after the second やり直し ", "box"), moved_away,
             like("box", "after 元に戻す of the move "), like("empty", "after 元に戻す of the box "),
             like("box", "after the first やり直し ", "moved")),
    "cut_paste": ((("切り取り",), ("貼り付け",)), put_back),
}


def redo_after_line_drag(s):
    """A box drawn on the plan and taken back by 元に戻す; then 直方体 dragged out along a level
    line elsewhere on the plan, which gives no box: やり直し still brings the box back where it
    was drawn."""
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    pictures = {"empty": s.grab(*region)[2]}
    c.shape(s, win, "直方体", p0, p1)
    c.settle(s)
    pictures["box"] = s.grab(*region)[2]
    t.check(not near(pictures["empty"], pictures["box"]), "the box drawn shows nowhere")
    s.menu(win, "編集", "元に戻す")
    c.settle(s)
    like("empty", "after 元に戻す of the box ")(s, win, pictures, s.grab(*region)[2])
    start_at = c.at(plan, 0.6, 0.75)
    c.shape(s, win, "直方体", start_at, (start_at[0] + 120, start_at[1]))
    c.idle(s, app)
    t.check(entry_state(s, win, ("編集", "やり直し"))[0],
            "after 直方体 dragged along a line やり直し is grey: the box taken back is lost")
    s.menu(win, "編集", "やり直し")
    c.settle(s)
    like("box", "after 直方体 dragged along a line and やり直し ")(s, win, pictures,
                                                          s.grab(*region)[2])


def removed(s, item, paste=False):
    """削除 or 切り取り with the second of two boxes selected: that box goes and the one drawn
    before it stays as it was drawn; a paste after 切り取り brings the same box back where it
    stood."""
    proc, app, win = start(s)
    plan, p0, p1, region = plan_region(s, win)
    # The other box below the selected one's region, in a region of the same size.
    dy = region[3] + 20
    other = (region[0], region[1] + dy, region[2], region[3])
    pictures = {"empty": s.grab(*region)[2]}
    beside = {"empty": s.grab(*other)[2]}
    c.shape(s, win, "直方体", (p0[0], p0[1] + dy), (p1[0], p1[1] + dy))
    c.shape(s, win, "直方体", p0, p1)
    c.settle(s)
    pictures["box"], beside["box"] = s.grab(*region)[2], s.grab(*other)[2]
    t.check(not near(pictures["empty"], pictures["box"]), "the box drawn shows nowhere")
    t.check(not near(beside["empty"], beside["box"]), "the box drawn first shows nowhere")
    steps = [item] + (["貼り付け"] if paste else [])
    for n, step in enumerate(steps):
        if n > 0:
            t.check(entry_state(s, win, ("編集", step))[0],
                    "after %s %s is grey: nothing was kept to paste" % (item, step))
        s.menu(win, "編集", step)
        c.settle(s)
        now, left = s.grab(*region)[2], s.grab(*other)[2]
        print("after 編集 > %s the region differs from %s, the other box's from %s" % (
            step, {k: round(changed_fraction(v, now), 3) for k, v in pictures.items()},
            {k: round(changed_fraction(v, left), 3) for k, v in beside.items()}))
        like("box", "after %s the other box: " % step)(s, win, beside, left)
        if n == 0:
            like("empty", "after %s " % item)(s, win, pictures, now)
        else:
            put_back(s, win, pictures, now)


# ---- 編集 on a box selected: what the item leaves in the menu it came from ------------------------
def undo_caption(s, win):
    return next((k for k in entry_states(s, win, "編集") if k.startswith("元に戻す")), "")


def box_selected(s, win):
    plan, p0, p1, region = plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    t.check(entry_state(s, win, ("編集", "削除"))[0], "the box drawn is not selected (削除 is grey)")
    return region


def deselect(s):
    """選択解除 with the dining set selected: the plan draws it as it was before it was selected
    (its frame and handles gone), and 削除 is grey."""
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]

    def picture():
        # The plan below its button bar (whose buttons follow the mode), the pointer away from it.
        s.move_to(plan[0] + plan[2] // 2, plan[1] + plan[3] + 60)
        c.idle(s, app)
        return s.grab(plan[0], plan[1] + 40, plan[2], plan[3] - 40)[2]
    unselected = picture()
    select_dining(s, win)
    marked = picture()
    s.menu(win, "編集", "選択解除")
    now = picture()
    marks, left = changed_fraction(unselected, marked), changed_fraction(unselected, now)
    print("selected, the plan differed from the unselected one by %.4f; after 選択解除 by %.4f" %
          (marks, left))
    t.check(marks > 0.001 and left < marks / 5, "after 選択解除 the plan still draws the dining "
            "set's selection (%.4f differing from the plan unselected, %.4f while selected)" %
            (left, marks))
    t.check(not entry_state(s, win, ("編集", "削除"))[0], "after 選択解除 削除 is still offered")


def lock(s):
    """A box drawn and dragged down the plan moves; once ロック is chosen the same drag leaves it
    where it stands, and the item is ticked."""
    proc, app, win = start(s)
    box_selected(s, win)
    plan, p0, p1, region = plan_region(s, win)
    t.check(not entry_state(s, win, ("編集", "ロック"))[1], "ロック is ticked before it is chosen")

    def dragged(centre):
        before = box_numbers(s, win, "Ｘ", "Ｙ")
        c.drag_out(s, centre, (centre[0], centre[1] + 40))
        return before, box_numbers(s, win, "Ｘ", "Ｙ")
    centre = ((p0[0] + p1[0]) // 2, (p0[1] + p1[1]) // 2)
    free = dragged(centre)
    s.menu(win, "編集", "ロック")
    c.settle(s)
    locked = dragged((centre[0], centre[1] + 40))
    print("the box dragged down the plan went from %s to %s; locked, from %s to %s" %
          (free + locked))
    t.check(free[0] != free[1], "the box drawn does not move when dragged (%s)" % (free[0],))
    t.check(locked[0] == locked[1], "after ロック the box dragged down the plan moves from %s to "
            "%s" % locked)
    t.check(entry_state(s, win, ("編集", "ロック"))[1], "the box chosen ロック is not ticked ロック")


def select_mode(s):
    """選択モード ends a making mode: its guidance shows, a drag over the empty plan makes no box
    and its item is ticked."""
    proc, app, win = start(s)
    s.menu(win, "ツール", "基本形状入力", "直方体")
    t.wait_until(lambda: any("直方体" in x for x in status_texts(s, win)), "the box's making mode")
    s.menu(win, "編集", "選択モード")
    c.at_rest(s, lambda: "形状を選択可能なモードに設定しました" in status_texts(s, win),
              "the selection mode's guidance in the status bar",
              lambda: "the status bar reading %s" % status_texts(s, win))
    # A drag over the plan's ground above the room (nothing there to select) now makes nothing.
    plan = c.view_panes(s, win)[0]
    p0, p1 = c.at(plan, 0.3, 0.06), c.at(plan, 0.45, 0.16)
    region = (p0[0] - 15, p0[1] - 15, p1[0] - p0[0] + 30, p1[1] - p0[1] + 30)
    before = s.grab(*region)[2]
    c.drag_out(s, p0, p1)
    left = changed_fraction(before, s.grab(*region)[2])
    print("after 選択モード a drag over the empty plan changed %.3f of it" % left)
    t.check(left < 0.01, "after 選択モード a drag over the empty plan still draws a box (%.3f of "
            "the region changed)" % left)
    t.check(entry_state(s, win, ("編集", "選択モード"))[1], "選択モード is not ticked")


def handles_centre(s, pane):
    """The centre of the selected box's green handles on the plan (the sample draws nothing else
    in that green)."""
    W, H, data = s.grab(*pane)
    xs = ys = n = 0
    for y in range(0, H, 2):
        for x in range(0, W, 2):
            i = (y * W + x) * 4
            if data[i + 1] > 150 and data[i] < 80 and data[i + 2] < 80:
                xs, ys, n = xs + x, ys + y, n + 1
    return (xs / n, ys / n) if n else None


# Each: the items chosen in turn with the box selected, and the word the undo item then names.
BOX_EDITS = {
    # The pasted copy, selected, lands one box beyond the copied one: right and up the plan.
    "copy_paste": ((("コピー",), ("貼り付け",)), "貼り付け", (1, -1)),
    # The aligned box moves on the plan towards the item's side (up the plan for +Y).
    "align_back": ((("壁や他の物に沿わせる", "奥へ"),), "配置", (0, -1)),
    "align_front": ((("壁や他の物に沿わせる", "手前へ"),), "配置", (0, 1)),
    "align_right": ((("壁や他の物に沿わせる", "右へ"),), "配置", (1, 0)),
    "align_left": ((("壁や他の物に沿わせる", "左へ"),), "配置", (-1, 0)),
    # Nothing hangs above the sample's room to meet: the program says so, and the box stays
    # at its height.
    "align_up": ((("壁や他の物に沿わせる", "上へ"),), ("box", "沿わせるものがないか、すでに沿っています"),
                 ("Ｚ", 0)),
    # The box comes down to what is below it: its Ｚ falls.
    "align_down": ((("壁や他の物に沿わせる", "下へ"),), "配置", ("Ｚ", -1)),
    # The window's keys for the same items, which their captions show.
    "align_back_key": ((("key", "ctrl+8"),), "配置", (0, -1)),
    "align_right_key": ((("key", "ctrl+KP_6"),), "配置", (1, 0)),
    "align_left_key": ((("key", "ctrl+4"),), "配置", (-1, 0)),
    "align_down_key": ((("key", "ctrl+1"),), "配置", ("Ｚ", -1)),
}


def height_moved(s, win, key, height):
    """Whether the box's Ｚ moved as the row says (down for -1, not at all for 0)."""
    now = box_numbers(s, win, "Ｚ")[0]
    print("the box's Ｚ went from %g to %g" % (height, now))
    way = BOX_EDITS[key][2][1]
    t.check(now < height if way < 0 else now == height,
            "after %s the box's Ｚ went from %g to %g" % (BOX_EDITS[key][0], height, now))


def box_edit(s, key):
    steps, word = BOX_EDITS[key][:2]
    proc, app, win = start(s)
    box_selected(s, win)
    plan = c.view_panes(s, win)[0]
    centre = handles_centre(s, plan)
    upright = len(BOX_EDITS[key]) > 2 and BOX_EDITS[key][2][0] == "Ｚ"
    height = box_numbers(s, win, "Ｚ")[0] if upright else None
    pictured = panes_picture(s, win)
    before = undo_caption(s, win)
    for i, step in enumerate(steps):
        if i:
            # An item that takes what the one before left (a paste after a copy) is offered by it.
            t.check(entry_state(s, win, ("編集",) + step)[0], "after %s %s is grey" %
                    (" > ".join(steps[i - 1]), " > ".join(step)))
        if step[0] == "key":
            c.held_key(s, step[1])
        else:
            s.menu(win, "編集", *step)
        c.settle(s)
    if isinstance(word, tuple):
        # The program at rest has said it in a box (a box moved after all would show in the
        # panes instead).
        c.idle(s, app)
        said = [c.box_text(s, b) for b in c.boxes(s, app)]
        moved = max(changed_fraction(a, b) for a, b in zip(pictured, panes_picture(s, win)))
        print("the program says %s; the panes changed by %.4f" % (said, moved))
        t.check(any(word[1] in x for x in said), "after %s the program says %s (the panes "
                "changed by %.4f)" % (steps, said, moved))
        c.answer_box(s, "OK", app)
        t.wait_until(lambda: not c.boxes(s, app), "the box to close")
        if upright:
            height_moved(s, win, key, height)
        return
    after = undo_caption(s, win)
    print("the undo item read %r and reads %r" % (before, after))
    t.check(word in after and after != before, "after %s the undo item reads %r, not one naming %s"
            % (steps, after, word))
    if upright:
        height_moved(s, win, key, height)
    elif len(BOX_EDITS[key]) > 2:
        dx, dy = BOX_EDITS[key][2]
        now = handles_centre(s, plan)
        print("the box's handles moved from %s to %s" % (centre, now))
        t.check(centre and now, "the box's handles are not on the plan")
        moved = ((now[0] - centre[0]) * dx + (now[1] - centre[1]) * dy)
        t.check(moved > 5, "after %s the selected box did not move towards %s on the plan "
                "(%.1f pixels)" % (steps, (dx, dy), moved))


# ---- what 編集 offers on the sample as it opens: nothing to undo, select or paste -------------
EDIT_AT_START = {"元に戻す": False, "やり直し": False, "切り取り": False, "コピー": False,
                 "リンクコピー": False, "貼り付け": False, "削除": False, "選択解除": False,
                 "選択モード": True, "壁穴開けモード": True}


def edit_at_start(s):
    proc, app, win = start(s)
    states = entry_states(s, win, "編集")
    offered = {k: next((v[0] for n, v in states.items() if n.startswith(k)), None)
               for k in EDIT_AT_START}
    print("編集 offers", offered)
    wrong = {k: v for k, v in offered.items() if v != EDIT_AT_START[k]}
    t.check(not wrong, "編集 at start offers %s (offered: True, grey: False)" % wrong)


# ---- ファイル > 上書き保存: the box drawn is in the file when it opens again --------------------
def save_over(s):
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    inside, empty, box = box_top_drawn(s, win)
    saved_before = c.file_state(path)
    s.menu(win, "ファイル", "上書き保存")
    c.at_rest(s, lambda: c.file_state(path) != saved_before, "the file to be written",
              lambda: "the file as it was, %d bytes" % saved_before[0])
    t.wait_file(path)
    # The model saved is unchanged: the quit asks only whether to end, not whether to save.
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    asked = t.wait_until(lambda: [c.box_text(s, b) for b in c.boxes(s, app)], "the quit's question")
    t.check(any("終了します。よろしいですか" in a for a in asked),
            "after 上書き保存 the quit asks %s" % asked)
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")
    proc, app, win = start(s, path, sample=False)
    c.settle(s)
    reopened = s.grab(*inside)[2]
    print("the reopened box's top is like the saved one's at %.3f, like the sample's at %.3f" %
          (alike(box, reopened), alike(empty, reopened)))
    t.check(alike(box, reopened) > 0.8 and alike(empty, reopened) < 0.5,
            "the reopened file does not draw the box where it was")


def save_level(s):
    """ファイル > 現在の階層を保存: the level shown, a box drawn in it, written to a file of its
    own, which opens with the box where it was."""
    proc, app, win = start(s)
    inside, empty, box = box_top_drawn(s, win)
    path = os.path.join(s.home, "level.k3d")
    s.menu(win, "ファイル", "現在の階層を保存")
    dlg = s.wait_window("現在の階層を保存", roles=("dialog", "file chooser"), app=app)
    print("the dialog holds:", c.box_text(s, dlg))
    # The name field is the one that proposes a file name.
    name = t.wait_until(lambda: next((f for f in s.find_all(dlg, "text")
                                      if c.text_of(f).strip().endswith(".k3d")), None),
                        "the field that proposes the file's name")
    c.type_into(s, name, path)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not t.showing(dlg), "the save dialog to close", timeout=10)
    t.wait_file(path)
    # The document itself was not saved: the quit asks, and is told not to.
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    asked = t.wait_until(lambda: [c.box_text(s, b) for b in c.boxes(s, app)], "the quit's question")
    print("the quit asks", asked)
    t.check(any("保存しますか" in a for a in asked),
            "the box drawn was saved only in the level's file, yet the quit asks %s" % asked)
    c.answer_box(s, "いいえ", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")
    proc, app, win = start(s, path, sample=False)
    c.settle(s)
    reopened = s.grab(*inside)[2]
    print("the level file's box top is like the drawn one's at %.3f, like the empty plan's at %.3f" %
          (alike(box, reopened), alike(empty, reopened)))
    t.check(alike(box, reopened) > 0.8 and alike(empty, reopened) < 0.5,
            "the level's file does not draw the box where it was")


# ---- 属性編集 > 映り込み設定: the gloss chosen is the part's, kept in its file -------------------
GLOSS = ("光沢（映り込み）なし", "光沢感 ： 弱め", "光沢感 ： 強め")


def framed_gloss(s, dlg):
    """The sample the chooser frames: its picture stands above its caption, and the frame is a
    red outline around the picture (the pictures hold no pure red). Every sample is captioned as
    the chooser names it, once the captions show."""
    def captions():
        return [t.label_of(a) for a in s.find_all(dlg, "label")]
    t.wait_until(lambda: sum(x in captions() for x in GLOSS) >= 2, "the samples' captions to show")
    t.check(all(x in captions() for x in GLOSS),
            "映り込み設定 captions its samples %s, not %s" % (captions(), list(GLOSS)))

    def reds():
        counts = []
        for caption in GLOSS:
            x, y, w, h = t.extents(s.wait_find(dlg, "label", caption))
            cx = x + w // 2
            # Its column is as wide as the picture, its frame a point outside it.
            hist = s.colours(cx - 51, max(0, y - 116), 103, 116, step=1)
            counts.append(sum(n for rgb, n in hist.items()
                              if rgb[0] > 200 and rgb[1] < 40 and rgb[2] < 40))
        return counts
    counts = t.wait_until(lambda: (lambda r: r if max(r) > 150 and sorted(r)[1] < 40 else None)(
        reds()), "one sample framed in 映り込み設定 (red points about each: %s)" % reds())
    return counts.index(max(counts))


def dining_selected(s, win):
    """The dining set selected, unless the status bar names it selected already."""
    if not any("ダイニング" in x for x in status_texts(s, win)):
        select_dining(s, win)


def saved_and_ended(s, proc, app, win, path):
    """上書き保存 writes the file at `path`, then the program ended."""
    saved_before = c.file_state(path)
    s.menu(win, "ファイル", "上書き保存")
    c.at_rest(s, lambda: c.file_state(path) != saved_before, "the file to be written",
              lambda: "the file as it was, %d bytes" % saved_before[0])
    t.wait_file(path)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")


def saved_and_opened(s, proc, app, win, path):
    """上書き保存, the program ended and started again on the file: what the model kept."""
    saved_and_ended(s, proc, app, win, path)
    return start(s, path, sample=False)


def part_kept(s, path, item, read, change, other, title=None, select=None, opened=None):
    """The model at `path` opened (or the program `opened` on it) and its dining set selected (or
    what `select` selects); the dialog of the menu `item` (titled as the item, or `title`) read
    at first, `change` made and OK; read again, `other` made and キャンセル; read again; and read
    once more in the model saved and opened again. Gives the four readings."""
    proc, app, win = opened or start(s, path, sample=False)
    title = title or item[-1]
    seen = []
    for step, button in ((change, "OK"), (other, "キャンセル"), (None, "キャンセル"),
                         (None, "キャンセル")):
        if len(seen) == 3:
            proc, app, win = saved_and_opened(s, proc, app, win, path)
        (select or dining_selected)(s, win)
        dlg = open_dialog(s, app, win, item, title)
        seen.append(read(dlg))
        if step:
            step(dlg, app)
        close_dialog(s, app, dlg, button)
    return seen


def choose_gloss(s, k):
    """A press on the picture above the sample's caption in 映り込み設定, until it is framed."""
    def act(dlg, app):
        x, y, w, h = t.extents(s.wait_find(dlg, "label", GLOSS[k]))
        s.click_at(x + w // 2, y - 50)
        t.wait_until(lambda: framed_gloss(s, dlg) == k, "the chooser to frame %s" % GLOSS[k])
    return act


def reflection(s):
    """The dining set selected, 映り込み設定's 光沢感 ： 強め chosen and OK: the chooser opened again
    frames it, and so it does for the model saved and opened again; 弱め chosen and キャンセル
    leaves 強め the part's."""
    seen = part_kept(s, c.copy_sample(s), ATTRIBUTES + ("映り込み設定",),
                     lambda dlg: framed_gloss(s, dlg), choose_gloss(s, 2), choose_gloss(s, 1))
    names = [GLOSS[k] for k in seen]
    print("映り込み設定 frames, at first, after OK on 強め, after キャンセル on 弱め, reopened:", names)
    t.check(seen == [0, 2, 2, 2], "the dining set's gloss as 映り込み設定 frames it: at first, after "
            "光沢感 ： 強め and OK, after 弱め and キャンセル, in the file saved and opened again %s" % names)


def sheet_reflection(s):
    """The dining set's sheet (属性編集 > プロパティ): its 映り込み(5)... hides it and opens
    映り込み設定; 光沢感 ： 強め and OK there bring the sheet back, and the sheet's OK gives the part
    that gloss (映り込み設定 of the menu frames it). Through the sheet again, 弱め and OK there, then
    the sheet's キャンセル: the part keeps 強め."""
    proc, app, win = start(s, c.copy_sample(s), sample=False)

    def framed():
        dining_selected(s, win)
        dlg = open_dialog(s, app, win, ATTRIBUTES + ("映り込み設定",), "映り込み設定")
        k = framed_gloss(s, dlg)
        close_dialog(s, app, dlg, "キャンセル")
        return k

    def through_sheet(k, button):
        dining_selected(s, win)
        props = open_dialog(s, app, win, ATTRIBUTES + ("プロパティ",), "パーツのプロパティ")
        s.click(s.wait_find(props, "push button", "映り込み(5)..."))
        dlg = s.wait_window("映り込み設定", roles=("dialog",), app=app)
        t.check(not t.showing(props), "the sheet stays shown while 映り込み設定 is open")
        choose_gloss(s, k)(dlg, app)
        close_dialog(s, app, dlg, "OK")
        props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        close_dialog(s, app, props, button)
        c.idle(s, app)

    seen = [framed()]
    through_sheet(2, "OK")
    seen.append(framed())
    through_sheet(1, "キャンセル")
    seen.append(framed())
    names = [GLOSS[k] for k in seen]
    print("映り込み設定 frames, at first, after the sheet's 強め and OK, after its 弱め and キャンセル:",
          names)
    t.check(seen == [0, 2, 2], "the dining set's gloss as 映り込み設定 frames it: at first, after "
            "the sheet's 映り込み(5)... 強め and OK, after its 弱め and キャンセル %s" % names)


# ---- 編集 > 動作設定: the end of a part's motion, kept with it ---------------------------------
def door_floor(s, win):
    """The part of the plan that draws the sample's room, where 扉's red board lies."""
    plan = c.view_panes(s, win)[0]
    drawing = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
    extent = room_extent(s, drawing)
    return (drawing[0] + extent[0], drawing[1] + extent[1], extent[2] - extent[0],
            extent[3] - extent[1])


def door_selected(s, win):
    """The part 扉 of the user's script selected by a click on its red board on the plan, unless
    the status bar names it selected already."""
    if any("扉" in x for x in status_texts(s, win)):
        return
    s.key("Escape")
    floor = door_floor(s, win)
    board = t.wait_until(lambda: red_extent(s, floor), "the script's red board on the plan")
    clicked_until_named(s, win, (floor[0] + (board[0] + board[2]) // 2,
                                 floor[1] + (board[1] + board[3]) // 2), "扉", "扉")


def door_script_read(s, **slide):
    """The sample with the user's scene script 扉 read in by スクリプトを開く: its part 扉 has a
    motion of its own (its board slides 0.5 m, or by `slide`, and stops). Gives the model's path
    and the program (process, application, main window) showing it."""
    import furnish
    path = c.copy_sample(s)
    script = os.path.join(s.home, "扉.qws")
    with open(script, "wb") as f:
        f.write(scene_script(motion=True, **slide))
    proc, app, win = start(s, path, sample=False)
    s.menu(win, "ファイル", "スクリプトを開く")
    furnish.choose_file(s, furnish.file_dialog(s, app), script, ("開く", "OK"))
    c.idle(s, app)
    return path, (proc, app, win)


def motion_end(s):
    """What reads the motion's end in the motion editor: its topmost list and the list's text."""
    def end_of(dlg):
        combos = sorted(s.find_all(dlg, "combo box"), key=lambda a: (t.extents(a)[1],
                                                                     t.extents(a)[0]))
        return combos[0], t.label_of(combos[0])
    return end_of


def choose_motion_end(s):
    """What chooses the motion's end `name` in the motion editor's list, as a user does."""
    end_of = motion_end(s)

    def choose(name):
        def act(dlg, app):
            combo = end_of(dlg)[0]
            s.click(combo)
            s.click(s.wait_find(combo, "list item", name))
            t.wait_until(lambda: end_of(dlg)[1] == name, "the motion's end to read %s" % name)
        return act
    return choose


def motion(s):
    """A part with a motion of its own, 扉 (a scene script of the user's read in by スクリプトを開く:
    its board slides 0.5 m and stops), selected; 動作設定 (the motion editor 軌跡・動作設定) with its
    end 動作終了後、停止 changed to 往復動作 and OK: the editor opened again shows 往復動作, and so it
    does for the model saved and opened again; 動作終了後、元に戻る chosen and キャンセル leaves
    往復動作 the part's."""
    path, opened = door_script_read(s)
    end_of, choose = motion_end(s), choose_motion_end(s)
    seen = part_kept(s, path, ("編集", "動作設定"), lambda dlg: end_of(dlg)[1], choose("往復動作"),
                     choose("動作終了後、元に戻る"), title="軌跡・動作設定", select=door_selected,
                     opened=opened)
    print("動作設定's motion end, at first, after OK on 往復動作, after キャンセル on 動作終了後、元に戻る, "
          "reopened:", seen)
    t.check(seen == ["動作終了後、停止", "往復動作", "往復動作", "往復動作"],
            "扉's motion end as 動作設定 shows it: at first, after 往復動作 and OK, after "
            "動作終了後、元に戻る and キャンセル, in the file saved and opened again %s" % seen)


def motion_deleted(s):
    """扉's motion (as in `motion`, its end 動作終了後、停止), saved with the model; 動作設定's
    編集 > 動作削除 answered はい closes the editor, and the program ended (はい to the box the quit
    shows) and started again on the file: 動作設定 on 扉 no longer shows that motion's end. Had
    the deletion left the model without a change to keep, the quit would only ask whether to
    end, and the file would keep the motion."""
    path, (proc, app, win) = door_script_read(s)
    end_of = motion_end(s)
    proc, app, win = saved_and_opened(s, proc, app, win, path)

    def shown_end(delete=False):
        door_selected(s, win)
        dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
        end = end_of(dlg)[1]
        if not delete:
            close_dialog(s, app, dlg, "キャンセル")
            return end
        s.menu(dlg, "編集", "動作削除")
        c.answer_box(s, "はい", app)
        t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                     "the motion editor to close after 動作削除")
        c.idle(s, app)
        return end

    before = shown_end(delete=True)
    t.check(before == "動作終了後、停止", "the saved model's 扉 shows the end %r in 動作設定" % before)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")
    proc, app, win = start(s, path, sample=False)
    after = shown_end()
    print("動作設定 on 扉 showed the end %s; after 動作削除 and the quit, opened again: %s" %
          (before, after))
    t.check(after != before, "after 動作設定's 動作削除 on 扉 and the program ended with はい, the "
            "model opened again still shows 扉's motion ending %s" % after)


def motion_left_for_another(s):
    """扉's motion (as in `motion`) in 動作設定: 往復動作 chosen, then "..." and another part
    chosen in パーツ選択, and the editor's OK: the editor opened again on 扉 shows 往復動作, the
    end chosen before its part was left."""
    path, (proc, app, win) = door_script_read(s)
    end_of = motion_end(s)
    door_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
    choose_motion_end(s)("往復動作")(dlg, app)
    s.click(s.wait_find(dlg, "push button", "..."))
    chooser = s.wait_window("パーツ選択", roles=("dialog",), app=app)
    others = [i for i in s.find_all(chooser, "list item", None) if "扉" not in t.label_of(i)]
    t.check(others, "パーツ選択 lists no part but 扉")
    print("パーツ選択 chooses", t.label_of(others[0]))
    s.click(others[0])
    close_dialog(s, app, chooser, "OK")
    close_dialog(s, app, s.wait_window("軌跡・動作設定", roles=("dialog",), app=app), "OK")
    door_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
    seen = end_of(dlg)[1]
    close_dialog(s, app, dlg, "キャンセル")
    print("動作設定 opened again on 扉 shows its end", seen)
    t.check(seen == "往復動作", "扉's motion end after 往復動作 chosen and the part left for another "
            "through ...: 動作設定 shows %r" % seen)


def motion_cancelled_on_path_page(s):
    """扉's motion (as in `motion`, its end 動作終了後、停止) given a row of a new path of
    軌跡作成(タイムスケール方式): a click below the row labels, 編集 > 追加 and 扉 chosen in
    パーツ選択. 動作設定 (the page) shows that motion; 往復動作 chosen there, then 軌跡設定 (the
    page, which takes the change into the motion) and キャンセル: 動作設定 on 扉 shows its end
    動作終了後、停止 again."""
    path, (proc, app, win) = door_script_read(s)
    end_of, choose = motion_end(s), choose_motion_end(s)
    title = "軌跡作成"
    dlg = open_dialog(s, app, win, ("ウォークスルー", "軌跡作成(タイムスケール方式)"), title)
    x, y, w, h = t.extents(s.wait_find(dlg, "label", "軌跡"))
    # The row labels stand right under their caption; the new path has no part row yet.
    s.click_at(x + w // 2, y + h + 8)
    c.settle(s, quiet=0.4)
    s.menu(dlg, "編集", "追加")
    chooser = s.wait_window("パーツ選択", roles=("dialog",), app=app)
    door = t.wait_until(lambda: next((i for i in s.find_all(chooser, "list item", None)
                                      if "扉" in t.label_of(i)), None), "パーツ選択 to list 扉")
    s.click(door)
    close_dialog(s, app, chooser, "OK")
    dlg = s.wait_window(title, roles=("dialog",), app=app)
    s.menu(dlg, "動作設定")
    c.settle(s, quiet=0.4)
    before = end_of(dlg)[1]
    choose("往復動作")(dlg, app)
    s.menu(dlg, "軌跡設定")
    c.settle(s, quiet=0.4)
    close_dialog(s, app, dlg, "キャンセル")
    door_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
    after = end_of(dlg)[1]
    close_dialog(s, app, dlg, "キャンセル")
    print("the new path's page 動作設定 showed 扉's end %s; 往復動作 chosen, 軌跡設定 and キャンセル, "
          "動作設定 shows %s" % (before, after))
    t.check(before == "動作終了後、停止", "the path's page 動作設定 shows 扉's end as %r" % before)
    t.check(after == before, "after 往復動作 was chosen on the path's page 動作設定, 軌跡設定 and "
            "キャンセル, 動作設定 on 扉 shows the end %r, not %r" % (after, before))

def motion_frozen_midway_centimetres(s):
    """扉 (as in `motion`, its board a 1 m square, but sliding 0.5 m across the plan in its
    second) with 設定 > 環境設定's ｾﾝﾁﾒｰﾄﾙ and OK; 扉 selected, 編集 > 建具を開閉する with 0.5 typed
    in its 表示時間(秒) and 設定: the plan draws the board half way along its slide, a quarter of
    its side from where it stood, as large as before."""
    import math
    path, (proc, app, win) = door_script_read(s, slide=(0.5, 0, 0))
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    s.click(s.wait_find(dlg, "radio button", "ｾﾝﾁﾒｰﾄﾙ"))
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    floor = door_floor(s, win)

    def board():
        if entry_state(s, win, ("編集", "選択解除"))[0]:
            s.menu(win, "編集", "選択解除")
        c.idle(s, app)
        return t.wait_until(lambda: red_extent(s, floor), "the script's red board on the plan")
    before = board()
    door_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "建具を開閉する(動作途中で止める)..."), "動作途中で止める")
    c.type_into(s, numeric_field(s, dlg, "表示時間(秒) :"), "0.5")
    s.click(s.wait_find(dlg, "push button", "設定"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    after = board()
    side = before[2] - before[0]
    moved = math.hypot((after[0] + after[2] - before[0] - before[2]) / 2,
                       (after[1] + after[3] - before[1] - before[3]) / 2)
    print("the board on the plan at %s, its side %d points; frozen at 0.5 s of its slide, at %s: "
          "moved %.1f points" % (before, side, after, moved))
    t.check(side >= 40 and abs(after[2] - after[0] - side) <= 4,
            "the board drawn %d points wide frozen mid-way, %d before" % (after[2] - after[0], side))
    t.check(abs(moved - side / 4) <= max(4, side * 0.06),
            "in centimetres, 扉 frozen at 0.5 s of its 0.5 m slide stands %.1f points from where "
            "it stood on the plan, not a quarter of its 1 m side (%.1f)" % (moved, side / 4))


def screen_still_within(s, quiet, bound):
    """Whether the screen stands still (but for a text caret's blink) for `quiet` seconds at some
    time within `bound` seconds."""
    import time
    last, still = s.grab()[2], time.monotonic()
    deadline = still + bound
    while time.monotonic() < deadline:
        time.sleep(0.2)
        now = s.grab()[2]
        if not t.still_but_caret(last, now, s.screen_w):
            last, still = now, time.monotonic()
        elif time.monotonic() - still >= quiet:
            return True
    return False


def motion_preview_left(s):
    """扉's motion (as in `motion`) in 動作設定 made 往復動作 repeated 再ｸﾘｯｸまで動作続行 and played by
    プレビュー: the board slides to and fro in the views. Then "..." and パーツ選択 closed by
    キャンセル, which leaves the editor without a part: the playing motion has stopped with the
    part it was left by, and the views come to rest."""
    path, (proc, app, win) = door_script_read(s)
    door_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
    choose_motion_end(s)("往復動作")(dlg, app)

    def repeat():
        combos = sorted(s.find_all(dlg, "combo box"), key=lambda a: (t.extents(a)[1],
                                                                     t.extents(a)[0]))
        return combos[1]
    s.click(repeat())
    s.click(s.wait_find(repeat(), "list item", "再ｸﾘｯｸまで動作続行"))
    t.wait_until(lambda: t.label_of(repeat()) == "再ｸﾘｯｸまで動作続行",
                 "the motion's repeat to read 再ｸﾘｯｸまで動作続行")
    c.idle(s, app)
    before = s.grab()[2]
    s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
    t.wait_until(lambda: s.grab()[2] != before, "the board to move on プレビュー")
    t.check(not screen_still_within(s, 1.5, 6),
            "the motion repeated until stopped stands still while it plays")
    s.click(s.wait_find(dlg, "push button", "..."))
    chooser = s.wait_window("パーツ選択", roles=("dialog",), app=app)
    close_dialog(s, app, chooser, "キャンセル")
    s.wait_window("軌跡・動作設定", roles=("dialog",), app=app)
    still = screen_still_within(s, 2, 20)
    print("after ... and パーツ選択's キャンセル the views came to rest:", still)
    t.check(still, "扉's motion goes on playing after its part was left through ... and パーツ選択's "
            "キャンセル, with no part left for プレビュー to stop")


def motion_grid(s, dlg):
    """The motion editor's grid of frames: the long low picture at the top of its page."""
    found = []
    for role in ("canvas", "drawing area", "image", "panel", "filler"):
        for a in s.find_all(dlg, role):
            x, y, w, h = t.extents(a)
            if w >= 150 and 8 <= h <= 30 and s.on_top(a, x + w // 2, y + h // 2):
                found.append((y, (x, y, w, h)))
    t.check(found, "the motion editor shows no grid of frames")
    return min(found)[1]


def marked_columns(s, grid):
    """The x (on the screen) of the middles of the marked runs along the grid's middle row: the
    columns its keys are marked in, neither white nor the black of its lines."""
    x0, y0, w, h = grid
    W, H, data = s.grab(x0, y0 + h // 2, w, 1)
    runs, start = [], None
    for x in range(W + 1):
        marked = False
        if x < W:
            b, g, r = data[x * 4], data[x * 4 + 1], data[x * 4 + 2]
            marked = not (r > 220 and g > 220 and b > 220) and r + g + b > 90
        if marked and start is None:
            start = x
        elif not marked and start is not None:
            runs.append(x0 + (start + x - 1) // 2)
            start = None
    return runs


def door_board_middle(s, win):
    """扉 selected; a function giving the middle of its red board in the upper part of the
    perspective (the motion editor opens over the pane's lower edge), None while none is seen."""
    door_selected(s, win)
    pers = c.view_panes(s, win)[-1]
    view = (pers[0], pers[1] + 30, pers[2], pers[3] * 2 // 3)

    def board_middle():
        box = red_extent(s, view)
        return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2) if box else None
    return board_middle


def board_moved(a, b):
    return abs(a[0] - b[0]) > 3 or abs(a[1] - b[1]) > 3


def motion_frame_left(s):
    """扉's motion (as in `motion`: its board rises 0.5 m) in 動作設定: a press on the grid at its
    last key shows the board raised in the perspective; then "..." and パーツ選択 closed by
    キャンセル, and the editor's OK: the board stands in the perspective where it stood before
    動作設定, not where the frame shown had put it."""
    path, (proc, app, win) = door_script_read(s)
    board_middle = door_board_middle(s, win)
    moved = board_moved
    before = t.wait_until(board_middle, "扉's red board in the perspective")
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
    grid = motion_grid(s, dlg)
    keys = t.wait_until(lambda: marked_columns(s, grid) or None, "the keys marked on the grid")
    print("the grid at", grid, "marks its keys at", keys)
    t.check(len(keys) >= 2, "the grid marks fewer than two keys of 扉's motion: %s" % keys)
    s.click_at(keys[-1], grid[1] + grid[3] // 2)
    shown = t.wait_until(lambda: (lambda m: m if m and moved(m, before) else None)(board_middle()),
                         "扉's board to be shown raised at the last key")
    print("扉's board in the perspective before 動作設定 at", before, "at the last key at", shown)
    s.click(s.wait_find(dlg, "push button", "..."))
    chooser = s.wait_window("パーツ選択", roles=("dialog",), app=app)
    close_dialog(s, app, chooser, "キャンセル")
    close_dialog(s, app, s.wait_window("軌跡・動作設定", roles=("dialog",), app=app), "OK")
    c.idle(s, app)
    after = t.wait_until(board_middle, "扉's red board in the perspective after OK")
    print("after OK at", after)
    t.check(not moved(after, before),
            "扉's board stands where the frame shown in 動作設定 put it after its part was left "
            "through ...: at %s, before at %s" % (after, before))


def motion_preview_back(s):
    """扉's motion (as in `motion`: its board rises 0.5 m in a second and stops) played by
    動作設定's プレビュー: once it has ended the perspective shows the board raised, where the
    motion stopped. プレビュー again runs the motion back from its end: once that has ended the
    board stands where it stood before 動作設定, not raised a second time."""
    path, (proc, app, win) = door_script_read(s)
    board_middle = door_board_middle(s, win)
    moved = board_moved
    before = t.wait_until(board_middle, "扉's red board in the perspective")
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")

    def played(what):
        shown = s.grab()[2]
        s.click(s.wait_find(dlg, "push button", "プレビュー", exact=False))
        t.wait_until(lambda: s.grab()[2] != shown, "the motion to play on %s" % what)
        # The play cursor steps along the grid until the motion has ended.
        c.idle(s, app)
        s.wait_find(dlg, "push button", "プレビュー", exact=False)
        return t.wait_until(board_middle, "扉's red board in the perspective after %s" % what)
    raised = played("プレビュー")
    print("扉's board in the perspective before 動作設定 at", before, "after プレビュー at", raised)
    t.check(moved(raised, before), "扉's board stands where it stood after プレビュー played its "
            "motion to the end: at %s" % (raised,))
    back = played("the second プレビュー")
    print("after the second プレビュー at", back)
    t.check(not moved(back, before),
            "the second プレビュー of 扉's motion, stopped at its end, left the board at %s, not "
            "back where it stood before 動作設定 at %s (raised after the first at %s)" %
            (back, before, raised))
    close_dialog(s, app, dlg, "キャンセル")


def motion_played_in_walk(s):
    """扉's motion (as in `motion`: its board rises 0.5 m in a second and stops) shown, from where
    a walk-through started and ended left the perspective, at its last key by a press on
    動作設定's grid, and the editor's キャンセル; then, with 環境設定's way to walk
    ドラッグ操作－クリックで動作開始、ダブルクリックでワープ, ウォークスルー > 開始 and a click on
    the board in the perspective plays the motion: once it has ended and the program is at
    rest, the perspective shows the board where the last key showed it, not where it stood."""
    path, (proc, app, win) = door_script_read(s)
    # A click plays a part's motion where the eye stands, rather than walking up to the part.
    dlg = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "ｳｫｰｸｽﾙｰ", exact=False))
    clicks = "ドラッグ操作－クリックで動作開始、ダブルクリックでワープ"
    combo = t.wait_until(lambda: next((b for b in s.find_all(dlg, "combo box")
                                       if s.on_top(b, *c.at(t.extents(b), 0.5, 0.5))), None),
                         "the walk-through's list of ways to walk")
    s.click(combo)
    s.click(s.wait_find(combo, "list item", clicks))
    t.wait_until(lambda: t.label_of(combo) == clicks, "the way to walk to read %s" % clicks)
    close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    # A walk-through started once leaves the perspective at the walker's eye, where the next
    # start puts it again: the last key is shown from there.
    walking(s, win, True)
    walking(s, win, False)
    c.idle(s, app)
    door_selected(s, win)
    pers = c.view_panes(s, win)[-1]
    # The upper part of the perspective: the editor opens over its lower edge.
    view = (pers[0], pers[1] + 30, pers[2], pers[3] * 2 // 3)

    def board():
        box = red_extent(s, view)
        return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2, box) if box else None

    def apart(a, b):
        return max(abs(a[0] - b[0]), abs(a[1] - b[1]))
    before = t.wait_until(board, "扉's red board in the perspective")
    dlg = open_dialog(s, app, win, ("編集", "動作設定"), "軌跡・動作設定")
    grid = motion_grid(s, dlg)
    keys = t.wait_until(lambda: marked_columns(s, grid) or None, "the keys marked on the grid")
    t.check(len(keys) >= 2, "the grid marks fewer than two keys of 扉's motion: %s" % keys)
    s.click_at(keys[-1], grid[1] + grid[3] // 2)
    end = t.wait_until(lambda: (lambda m: m if m and apart(m, before) > 8 else None)(board()),
                       "扉's board to be shown raised at the last key")
    close_dialog(s, app, dlg, "キャンセル")
    c.idle(s, app)
    back = t.wait_until(lambda: (lambda m: m if m and apart(m, before) <= 3 else None)(board()),
                        "扉's board back where it stood after the editor's キャンセル")
    walking(s, win, True)
    c.idle(s, app)
    start = t.wait_until(board, "扉's red board in the perspective while walking")
    t.check(apart(start, before) <= 3, "the walk-through's start moved the perspective: the "
            "board at %s, before at %s" % (start[2], before[2]))
    # A point of the board's own red near its top, clear of the chairs standing before it.
    W, H, data = s.grab(*view)
    box = start[2]

    def red(x, y):
        i = (y * W + x) * 4
        return data[i + 2] > 180 and data[i + 1] < 60 and data[i] < 60
    clear = [(x, y) for y in range(box[1] + 1, box[3]) for x in range(box[0] + 1, box[2])
             if all(red(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
    point = min(clear, key=lambda q: abs(q[0] - start[0]) + abs(q[1] - start[1]),
                default=None)
    t.check(point, "no point of 扉's board in the perspective stands clear: %s" % (box,))
    s.click_at(view[0] + point[0], view[1] + point[1])
    near = max(4, (end[2][2] - end[2][0]) * 0.06)

    def at_end():
        m = board()
        return m is not None and apart(m, end) <= near
    c.judged_at_rest(s, app, at_end, "after a click on 扉's board in the walk-through, the "
                     "perspective at rest does not show the board where its motion's end puts it, "
                     "%s (it stood at %s)" % (end[2], start[2]))
    c.idle(s, app)
    played = t.wait_until(board, "扉's red board in the perspective after its motion")
    print("扉's board in the perspective at %s; at the motion's last key at %s; after the editor's "
          "キャンセル at %s; played in the walk-through and at rest at %s" %
          (before[2], end[2], back[2], played[2]))
    t.check(apart(played, end) <= near,
            "扉's motion played by a click in the walk-through leaves its board at %s "
            "(its middle at %.0f, %.0f), not where the motion's end puts it, %s (%.0f, %.0f); it "
            "stood at %s" % (played[2], played[0], played[1], end[2], end[0], end[1], before[2]))


def motion_sounds(s):
    """扉's motion (as in `motion`) in 動作設定, 効果音あり ticked: 効果音設定... opens 効果音の設定,
    whose first field (往動作開始時) is empty; a wave file's name typed there, OK, and the editor's
    OK: the field shows the name when the dialog is opened again, and so it does for the model
    saved and opened again; another name typed and the sound dialog's キャンセル leaves the first."""
    path, opened = door_script_read(s)
    sound = os.path.join(s.home, "door-open.wav")
    other = os.path.join(s.home, "door-shut.wav")

    def sounds_dialog(dlg, app):
        s.menu(dlg, "設定")
        bar = s.wait_find(dlg, "menu bar")
        settings = s.look_for(lambda: s._menu_entry(bar, "設定"), "menu '設定'",
                              lambda: s.shown_instead(bar, None), timeout=10)
        entry = s.look_for(lambda: s._menu_entry(settings, "効果音設定"), "menu entry '効果音設定'",
                           lambda: s.menu_shown(settings), timeout=10)
        if not t.enabled(entry):
            # The sounds are offered once the motion has them switched on.
            s.click(s.look_for(lambda: s._menu_entry(settings, "効果音あり"),
                               "menu entry '効果音あり'", lambda: s.menu_shown(settings),
                               timeout=10))
            c.settle(s)
            s.menu(dlg, "設定", "効果音設定")
        else:
            s.click(entry)
        box = s.wait_window("効果音の設定", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        return box

    def first_field(box):
        fields = sorted(s.find_all(box, "text"), key=lambda a: (t.extents(a)[1], t.extents(a)[0]))
        return fields[0]

    def read(dlg):
        box = sounds_dialog(dlg, None)
        text = c.text_of(first_field(box))
        close_dialog(s, None, box, "キャンセル")
        return text

    def typed(name, button):
        def act(dlg, app):
            box = sounds_dialog(dlg, app)
            c.type_into(s, first_field(box), name)
            close_dialog(s, app, box, button)
        return act
    seen = part_kept(s, path, ("編集", "動作設定"), read, typed(sound, "OK"),
                     typed(other, "キャンセル"), title="軌跡・動作設定", select=door_selected,
                     opened=opened)
    print("効果音の設定's 往動作開始時, at first, after OK on a name, after キャンセル on another, "
          "reopened:", seen)
    t.check(seen == ["", sound, sound, sound],
            "扉's sound at the start of its forward movement as 効果音の設定 shows it: at first, "
            "after %r and OK, after %r and キャンセル, in the file saved and opened again %s"
            % (sound, other, seen))


# ---- 編集 > 動作伝播ルート設定: the parts a part's motion is passed on to, kept with it ------------
def route_parts(s, dlg):
    return [(i.name or "").strip() for i in s.find_all(dlg, "list item", None)]


def parts_chooser(s, app, dlg, button):
    """The parts chooser パーツ選択 that the dialog's `button` opens."""
    before = list(s.windows(app))
    s.click(s.wait_find(dlg, "push button", button, exact=False))
    return t.wait_until(lambda: next((w for w in s.windows(app) if w.name == "パーツ選択" and
                                      not any(t.same(w, b) for b in before)), None),
                        "the parts chooser")


def route(s):
    """The dining set selected, 動作伝播ルート設定 with the table added by 追加 (its parts chooser)
    and OK: the dialog opened again lists the table, and so it does for the model saved and
    opened again; a chair added and キャンセル is not kept."""
    def add(name):
        def act(dlg, app):
            chooser = parts_chooser(s, app, dlg, "追加")
            item = t.wait_until(lambda: next((i for i in s.find_all(chooser, "list item", None)
                                              if (i.name or "").split("|")[-1].strip() == name),
                                             None), "the chooser's %s" % name)
            s.click(item)
            ok = s.wait_find(chooser, "push button", "OK")
            t.wait_until(lambda: t.enabled(ok), "the chooser's OK once %s is chosen" % name)
            s.click(ok)
            t.wait_until(lambda: not any(t.same(w, chooser) for w in s.windows(app)),
                         "the chooser to close")
            t.wait_until(lambda: any(name in x for x in route_parts(s, dlg)),
                         "the route to list %s" % name)
        return act
    seen = part_kept(s, c.copy_sample(s), ("編集", "動作伝播ルート設定"),
                     lambda dlg: route_parts(s, dlg), add("テーブル"), add("チェア"),
                     title="動作伝播ルートの設定")
    print("動作伝播ルート設定 lists, at first, after OK on the table, after キャンセル on a chair, "
          "reopened:", seen)
    t.check(not seen[0] and all(len(x) == 1 and "テーブル" in x[0] for x in seen[1:]),
            "the dining set's route as 動作伝播ルート設定 lists it: at first, after the table added "
            "and OK, after a chair added and キャンセル, in the file saved and opened again %s" % seen)


def route_keyboard(s):
    """The dining set selected, 動作伝播ルート設定's 追加: in パーツ選択 the line above a chair's
    clicked, then Down to the chair's line and OK; the dialog's OK: the dialog opened again lists
    the chair, the line chosen last, and not the line clicked."""
    proc, app, win = start(s, c.copy_sample(s), sample=False)
    dining_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "動作伝播ルート設定"), "動作伝播ルートの設定")
    chooser = parts_chooser(s, app, dlg, "追加")
    lines = t.wait_until(lambda: s.find_all(chooser, "list item", None), "the chooser's lines")
    names = [(i.name or "").split("|")[-1].strip() for i in lines]
    at = next((k for k in range(1, len(names)) if names[k] == "チェア"), None)
    t.check(at is not None, "パーツ選択 lists no chair below another line: %s" % names)
    print("パーツ選択: the line %r clicked, then Down to %r" % (names[at - 1], names[at]))
    s.click(lines[at - 1])
    ok = s.wait_find(chooser, "push button", "OK")
    t.wait_until(lambda: t.enabled(ok), "the chooser's OK once a line is clicked")
    s.key("Down")
    t.wait_until(lambda: t.selected(lines[at]), "Down to choose the chair's line")
    s.click(ok)
    t.wait_until(lambda: not any(t.same(w, chooser) for w in s.windows(app)),
                 "the chooser to close")
    t.wait_until(lambda: route_parts(s, dlg), "the route to list a part")
    close_dialog(s, app, dlg, "OK")
    dining_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "動作伝播ルート設定"), "動作伝播ルートの設定")
    listed = route_parts(s, dlg)
    close_dialog(s, app, dlg, "キャンセル")
    print("動作伝播ルート設定 opened again lists", listed)
    t.check(len(listed) == 1 and "チェア" in listed[0],
            "the route after the chair's line chosen by Down and OK lists %s, not the chair"
            % listed)


# ---- 編集 > センサー設定: the sensors a part holds, kept with it ---------------------------------
def sensors_listed(s, dlg):
    return [(i.name or "").strip() for i in s.find_all(dlg, "list item", None)]


def sensor(s):
    """The dining set selected, センサー設定 with a sensor added by 追加 and OK: the dialog opened
    again lists it, and so it does for the model saved and opened again; a second one added and
    キャンセル is not kept."""
    def add(dlg, app):
        before = sensors_listed(s, dlg)
        s.click(s.wait_find(dlg, "push button", "追加"))
        t.wait_until(lambda: len(sensors_listed(s, dlg)) == len(before) + 1,
                     "the sensor list to grow by one on 追加")
        c.settle(s, quiet=0.4)
    seen = part_kept(s, c.copy_sample(s), ("編集", "センサー設定"), lambda dlg: sensors_listed(s, dlg),
                     add, add, title="センサーの設定")
    print("センサー設定 lists, at first, after 追加 and OK, after 追加 and キャンセル, reopened:", seen)
    t.check(not seen[0] and len(seen[1]) == 1 and seen[1] == seen[2] == seen[3],
            "the dining set's sensors as センサー設定 lists them: at first, after 追加 and OK, after "
            "追加 and キャンセル, in the file saved and opened again %s" % seen)


def sensor_tab(s):
    """センサー設定 with two sensors added and none chosen (the chosen one pressed again): Tab to
    追加 and Shift+Tab back into the list, then 削除: the focus coming into the list chose no
    sensor, so none is deleted, and OK keeps both."""
    proc, app, win = start(s, c.copy_sample(s), sample=False)
    dining_selected(s, win)
    dlg = open_dialog(s, app, win, ("編集", "センサー設定"), "センサーの設定")
    add = s.wait_find(dlg, "push button", "追加")
    delete = s.wait_find(dlg, "push button", "削除")
    for n in (1, 2):
        s.click(add)
        t.wait_until(lambda: len(sensors_listed(s, dlg)) == n, "the sensor list to hold %d" % n)
        c.settle(s, quiet=0.4)
    # A press on the chosen entry clears the choice; one on another entry chooses it first.
    for attempt in range(2):
        if not t.enabled(delete):
            break
        s.click(s.find_all(dlg, "list item", None)[0])
        c.settle(s, quiet=0.4)
    t.check(not t.enabled(delete), "a press on the chosen sensor leaves one chosen")
    before = sensors_listed(s, dlg)
    s.key("Tab")
    c.settle(s, quiet=0.4)
    s.key("shift+Tab")
    c.settle(s, quiet=0.4)
    s.click(delete)
    c.settle(s, quiet=0.4)
    after = sensors_listed(s, dlg)
    print("the sensors before Shift+Tab and 削除 %s, after %s" % (before, after))
    t.check(after == before, "Shift+Tab into the sensor list and 削除 deleted a sensor no one "
            "chose: %s before, %s after" % (before, after))
    close_dialog(s, app, dlg, "OK")
    dlg = open_dialog(s, app, win, ("編集", "センサー設定"), "センサーの設定")
    kept = sensors_listed(s, dlg)
    t.check(kept == before, "after OK the dining set holds the sensors %s, not %s" % (kept, before))
    close_dialog(s, app, dlg, "キャンセル")


# ---- 編集 > リンクファイルの設定: the files linked to a part are kept with it ----------------------
def linked_files(s, dlg):
    return [(i.name or "").strip() for i in s.find_all(dlg, "list item", None)]


def link_file(s):
    """The dining set selected, a file of the user's added in リンクファイルの設定 and OK: the
    dialog lists it again, and so it does for the model saved and opened again; a second file
    added and キャンセル is not kept."""
    files = []
    for name in ("仕様書.txt", "見積.txt"):
        files.append(os.path.join(s.home, name))
        with open(files[-1], "w", encoding="utf-8") as f:
            f.write("%s\n" % name)

    def add(name):
        def act(dlg, app):
            s.click(s.wait_find(dlg, "push button", "追加", exact=False))
            chooser = s.wait_window("ファイル選択", roles=("dialog", "file chooser"), app=app)
            c.type_into(s, s.wait_find(chooser, "text"), name)
            s.key("Return")
            t.wait_until(lambda: not t.showing(chooser), "the file chooser to close on Return")
            t.wait_until(lambda: name in linked_files(s, dlg), "the list to show %s (it shows %s)" %
                         (name, linked_files(s, dlg)))
        return act
    seen = part_kept(s, c.copy_sample(s), ("編集", "リンクファイルの設定"),
                     lambda dlg: linked_files(s, dlg), add(files[0]), add(files[1]))
    print("リンクファイルの設定 lists, at first, after OK, after キャンセル, reopened:", seen)
    t.check(seen == [[], [files[0]], [files[0]], [files[0]]],
            "the dining set's link files as リンクファイルの設定 lists them: at first, after %s added "
            "and OK, after %s added and キャンセル, in the file saved and opened again %s" %
            (os.path.basename(files[0]), os.path.basename(files[1]), seen))


# ---- 属性編集 > パーツの光源設定: the light a part carries is kept with it ------------------------
def part_lights(s):
    """The dining set selected, パーツの光源設定's 光源を持つ ticked and OK: the dialog opened again
    shows the part's light, and so it does for the model saved and opened again; the tick
    turned over and キャンセル leaves the part its light. Each time the dialog notes that the light
    set here affects point lights only (※点光源のみ影響します)."""
    def has_light(dlg):
        notes = [t.label_of(a) for a in s.find_all(dlg, "label")]
        t.check(any(x.startswith("※点光源のみ影響します") for x in notes),
                "パーツの光源設定 notes none of %s: not ※点光源のみ影響します" % notes)
        return t.checked(s.wait_find(dlg, "check box", "光源を持つ", exact=False))

    def turn(dlg, app):
        box = s.wait_find(dlg, "check box", "光源を持つ", exact=False)
        was = t.checked(box)
        s.click(box)
        t.wait_until(lambda: t.checked(box) != was, "光源を持つ to turn over")
    seen = part_kept(s, c.copy_sample(s), ATTRIBUTES + ("パーツの光源設定",), has_light, turn,
                     turn)
    print("パーツの光源設定's 光源を持つ, at first, after OK, after キャンセル, reopened:", seen)
    t.check(seen == [False, True, True, True],
            "the dining set's light as パーツの光源設定 shows it (光源を持つ): at first, after the tick "
            "and OK, after the tick turned over and キャンセル, in the file saved and opened again %s" %
            seen)


def unit_chosen(s, app, win, unit):
    """設定 > 環境設定's grid page with the display unit `unit` chosen and OK."""
    env = open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(env, "page tab", "グリッド", exact=False))
    s.click(s.wait_find(env, "radio button", unit))
    close_dialog(s, app, env, "OK")


def part_light_offset_in_unit(s):
    """The dining set given a point light by パーツの光源設定 (光源を持つ, 種類 点光源, and on
    位置・方向 an Ｘ of 500 with OK): after 設定 > 環境設定's ｾﾝﾁﾒｰﾄﾙ and OK the dialog opened again
    shows the light 50 from the part (its 500 mm in centimetres), and so it does for the model
    saved and opened again in centimetres."""
    import companions_more as cm
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    item, title = ATTRIBUTES + ("パーツの光源設定",), "パーツの光源設定"

    def opened():
        dining_selected(s, win)
        return open_dialog(s, app, win, item, title)

    def offset_x(dlg):
        s.click(s.wait_find(dlg, "page tab", "位置・方向", exact=False))
        c.settle(s)
        return numeric_field(s, dlg, t.label_of(s.wait_find(dlg, "label", "X:", exact=False)))

    def read():
        dlg = opened()
        value = number(c.text_of(offset_x(dlg)))
        close_dialog(s, app, dlg, "キャンセル")
        return value

    dlg = opened()
    has = s.wait_find(dlg, "check box", "光源を持つ", exact=False)
    if not t.checked(has):
        s.click(has)
        t.wait_until(lambda: t.checked(has), "光源を持つ to be ticked")
    kind = t.wait_until(lambda: next((b for b in s.find_all(dlg, "combo box")
                                      if "平行光源" in t.label_of(b)), None),
                        "the list of 種類 showing 平行光源")
    cm.choose_entry(s, kind, "点光源")
    c.type_into(s, offset_x(dlg), "500")
    s.key("Tab")
    c.settle(s)
    close_dialog(s, app, dlg, "OK")
    millimetres = read()
    unit_chosen(s, app, win, "ｾﾝﾁﾒｰﾄﾙ")
    centimetres = read()
    proc, app, win = saved_and_opened(s, proc, app, win, path)
    reopened = read()
    print("パーツの光源設定's Ｘ after 500 and OK: %g; after ｾﾝﾁﾒｰﾄﾙ %g; saved and opened again %g"
          % (millimetres, centimetres, reopened))
    t.check(abs(millimetres - 500) < 0.01, "パーツの光源設定 shows Ｘ %g after 500 and OK" %
            millimetres)
    t.check(abs(centimetres - 50) < 0.01 and abs(reopened - 50) < 0.01,
            "the light 500 mm from the dining set is %g from it after ｾﾝﾁﾒｰﾄﾙ and %g in the model "
            "saved and opened again, not 50 cm" % (centimetres, reopened))


def light_location_in_unit(s):
    """設定 > 光源設定's 追加 names a light 読書灯, 種類 点光源; on 位置・方向 a Ｚ of 2500 and OK. After
    設定 > 環境設定's ｾﾝﾁﾒｰﾄﾙ and OK the dialog opened again shows 読書灯 at Ｚ 250 (its 2500 mm
    in centimetres); 300 typed there and OK put it at 3000 mm, which the dialog shows after
    ﾐﾘﾒｰﾄﾙ."""
    import companions_more as cm
    proc, app, win = start(s)
    name = "読書灯"

    def height_field(dlg):
        s.click(s.wait_find(dlg, "list item", name))
        c.settle(s, quiet=0.4)
        s.click(s.wait_find(dlg, "page tab", "位置・方向", exact=False))
        c.settle(s)
        return numeric_field(s, dlg, t.label_of(s.wait_find(dlg, "label", "Z:", exact=False)))

    def typed(dlg, value):
        c.type_into(s, height_field(dlg), value)
        s.key("Tab")
        c.settle(s)
        close_dialog(s, app, dlg, "OK")
        c.idle(s, app)

    def read():
        dlg, _ = light_names(s, app, win)
        value = number(c.text_of(height_field(dlg)))
        return dlg, value

    dlg, _ = light_names(s, app, win)
    name_light(s, app, dlg, "追加", "新規作成", name)
    kind = t.wait_until(lambda: next((b for b in s.find_all(dlg, "combo box")
                                      if "平行光源" in t.label_of(b)), None),
                        "the list of 種類 showing 平行光源")
    cm.choose_entry(s, kind, "点光源")
    typed(dlg, "2500")
    dlg, millimetres = read()
    close_dialog(s, app, dlg, "キャンセル")
    unit_chosen(s, app, win, "ｾﾝﾁﾒｰﾄﾙ")
    dlg, centimetres = read()
    typed(dlg, "300")
    unit_chosen(s, app, win, "ﾐﾘﾒｰﾄﾙ")
    dlg, again = read()
    close_dialog(s, app, dlg, "キャンセル")
    print("光源設定's Ｚ of %s after 2500 and OK: %g; after ｾﾝﾁﾒｰﾄﾙ %g; after 300 there and "
          "ﾐﾘﾒｰﾄﾙ %g" % (name, millimetres, centimetres, again))
    t.check(abs(millimetres - 2500) < 0.01, "光源設定 shows Ｚ %g after 2500 and OK" % millimetres)
    t.check(abs(centimetres - 250) < 0.01, "the light typed at 2500 mm shows Ｚ %g after "
            "ｾﾝﾁﾒｰﾄﾙ, not 250 cm" % centimetres)
    t.check(abs(again - 3000) < 0.01, "the light typed at 300 cm shows Ｚ %g after ﾐﾘﾒｰﾄﾙ, "
            "not 3000 mm" % again)


def sunlight_check_height(s):
    """ツール > 日当たりチェック, the palette's check button (the picture right of its sunshine
    times), the guide 地点指定's OK and a click on the dining set in the plan: the dialog 地点指定
    asks the height of the point picked, in millimetres (mm beside its field); キャンセル. After
    設定 > 環境設定's ﾒｰﾄﾙ with OK the same steps ask the same number of millimetres."""
    proc, app, win = start(s)

    def palette():
        return c.on_top_now(s, win, "combo box", "東京")

    def asked():
        if palette() is None:
            s.menu(win, "ツール", "日当たりチェック")
        combo = t.wait_until(palette, "the daylight palette's 東京")
        c.idle(s, app)
        top = t.extents(combo)[1] - 80

        def pictures(size):
            return sorted({t.extents(a) for a in s.find_all(win, None, None)
                           if t.extents(a)[2:] == size and t.extents(a)[1] >= top})

        def check_button():
            found = pictures((83, 24))
            return found[0] if len(found) == 1 else None
        if check_button() is None:
            # The check is offered once a season is chosen.
            seasons = pictures((60, 49))
            t.check(len(seasons) == 3, "the palette shows %d season pictures" % len(seasons))
            sx, sy, sw, sh = seasons[1]
            s.click_at(sx + sw // 2, sy + sh // 2)
            c.idle(s, app)
        bx, by, bw, bh = t.wait_until(check_button, "the palette's check button")
        s.click_at(bx + bw // 2, by + bh // 2)
        guide = s.wait_window("地点指定", roles=("dialog",), app=app)
        close_dialog(s, app, guide, "OK")
        c.idle(s, app)
        s.click_at(*c.at(c.view_panes(s, win)[0], 0.475, 0.57))
        dlg = s.wait_window("地点指定", roles=("dialog",), app=app)
        c.settle(s, quiet=0.4)
        label = t.label_of(s.wait_find(dlg, "label", "高さ(", exact=False))
        height = number(c.text_of(numeric_field(s, dlg, label)))
        close_dialog(s, app, dlg, "キャンセル")
        # A right click on the plan gives the check up.
        s.click_at(*c.at(c.view_panes(s, win)[0], 0.475, 0.57), button=3)
        c.idle(s, app)
        return height

    millimetres = asked()
    unit_chosen(s, app, win, "ﾒｰﾄﾙ")
    metres = asked()
    print("地点指定 asks the height of the point picked on the dining set as %g; after ﾒｰﾄﾙ as %g"
          % (millimetres, metres))
    t.check(millimetres >= 300, "the point picked on the dining set is asked at the height %g mm"
            % millimetres)
    t.check(metres == millimetres, "after ﾒｰﾄﾙ 地点指定 asks the height of the same point as %g, "
            "not %g mm" % (metres, millimetres))


# ---- ファイル > フルスクリーン表示: the perspective shown over the whole screen --------------------
def colour_share(s, x, y, w, h):
    """The share of a rectangle's points in each colour bin (eight levels a channel)."""
    hist = {}
    for rgb, n in s.colours(x, y, w, h, step=4).items():
        key = (rgb[0] >> 5, rgb[1] >> 5, rgb[2] >> 5)
        hist[key] = hist.get(key, 0) + n
    total = sum(hist.values()) or 1
    return {k: n / total for k, n in hist.items()}


def colours_drawn(share, background):
    """`share` without the background's bin: the colours of what is drawn."""
    rest = {k: v for k, v in share.items() if k != background}
    total = sum(rest.values()) or 1
    return {k: v / total for k, v in rest.items()}


def shared(a, b):
    return sum(min(v, b.get(k, 0)) for k, v in a.items())


FULL_SCREEN = "フルスクリーン表示／３Ｄテレビ出力"


def full_screen(s):
    """フルスクリーン表示's first page cancelled leaves the window as it was; 次へ >> and
    フルスクリーン表示 show the perspective over the whole screen (its colours the perspective
    pane's, not the plan's), and Escape and キャンセル bring the window back."""
    proc, app, win = start(s)
    place = perspective_place(s, app, win)
    panes = c.view_panes(s, win)
    t.check(place is not None, "no pane follows the camera among %s" % panes)
    views = {"perspective": colour_share(s, *panes[place]),
             "plan": colour_share(s, *panes[1 - place])}
    # Both views stand on the same sky: what is drawn on it tells them apart.
    sky = max(views["perspective"], key=views["perspective"].get)
    views = {k: colours_drawn(v, sky) for k, v in views.items()}
    s.menu(win, "ファイル", "フルスクリーン表示")
    page = s.wait_window(FULL_SCREEN, roles=("dialog",), app=app)
    close_dialog(s, app, page, "キャンセル")
    t.wait_until(lambda: t.showing(win) and c.view_panes(s, win) == panes,
                 "the window and its panes back after the first page's キャンセル")
    s.menu(win, "ファイル", "フルスクリーン表示")
    page = s.wait_window(FULL_SCREEN, roles=("dialog",), app=app)
    s.click(s.wait_find(page, "push button", "次へ", exact=False))
    run = t.wait_until(lambda: next((w for w in s.windows(app) if w.getRoleName() == "dialog"
                                     and FULL_SCREEN in (w.name or "") and
                                     s.find(w, "push button", "フルスクリーン表示")), None),
                       "the page that starts the full-screen display")
    s.click(s.find(run, "push button", "フルスクリーン表示"))

    def covered():
        return not t.showing(run) and any(
            t.showing(w) and t.extents(w)[2:] == (t.SCREEN_W, t.SCREEN_H)
            for w in s.windows(app) if not t.same(w, run))
    t.wait_until(covered, "a window over the whole screen")
    c.idle(s, app)
    screen = colours_drawn(colour_share(s, 0, 0, t.SCREEN_W, t.SCREEN_H), sky)
    alike_views = {k: round(shared(screen, v), 3) for k, v in views.items()}
    s.screenshot("full-screen")
    print("the full screen shares its colours with the panes:", alike_views)
    s.key("Escape")
    again = t.wait_until(lambda: next((w for w in s.windows(app) if w.getRoleName() == "dialog"
                                       and FULL_SCREEN in (w.name or "") and t.showing(w)), None),
                         "the page again after Escape")
    close_dialog(s, app, again, "キャンセル")
    t.wait_until(lambda: t.showing(win), "the main window back after キャンセル")
    t.check(alike_views["perspective"] > 0.6 and
            alike_views["perspective"] > alike_views["plan"] + 0.2,
            "フルスクリーン表示 fills the screen with a picture whose colours are the perspective's "
            "by %.2f and the plan's by %.2f" % (alike_views["perspective"], alike_views["plan"]))



def stereo_page(s, app, win):
    """フルスクリーン表示 with ３Ｄモードで表示 on and 次へ >>: the stereo page, its two sliders in
    the order they stand (視差 above 奥行)."""
    s.menu(win, "ファイル", "フルスクリーン表示")
    page = s.wait_window(FULL_SCREEN, roles=("dialog",), app=app)
    box = s.wait_find(page, "check box", "３Ｄモードで表示")
    if not t.checked(box):
        s.click(box)
        t.wait_until(lambda: t.checked(box), "３Ｄモードで表示 to be on after its click")
    s.click(s.wait_find(page, "push button", "次へ", exact=False))
    stereo = t.wait_until(lambda: next((w for w in s.windows(app) if w.getRoleName() == "dialog"
                                        and FULL_SCREEN in (w.name or "") and t.showing(w)
                                        and s.find(w, "label", "視差")), None),
                          "the stereo page with its slider 視差")
    sliders = t.wait_until(lambda: (lambda found: found if len(found) == 2 else None)(
        s.find_all(stereo, "slider")), "the stereo page's two sliders")
    return stereo, sorted(sliders, key=lambda a: t.extents(a)[1])


def slider_at(slider):
    v = slider.queryValue()
    return v.currentValue, v.minimumValue, v.maximumValue


def stereo_settings(s):
    """The stereo page of フルスクリーン表示's 3D mode: 視差 moved to its right end (+1) and 奥行 to
    its left end (-2), then 次へ >> and the next page's キャンセル; started again, the page shows
    both sliders where they were left (the positions are the user's settings), where a first
    showing had them in the middle."""
    proc, app, win = start(s)
    stereo, (parallax, depth) = stereo_page(s, app, win)
    first = (slider_at(parallax), slider_at(depth))
    print("the stereo page first shows 視差 and 奥行 at (value, min, max)", first)
    t.check(first[0][0] == 0 and first[1][0] == 0,
            "a first showing of the stereo page does not put its sliders in the middle: %s" % (first,))
    for slider, key, end in ((parallax, "End", 2), (depth, "Home", 1)):
        s.click(slider)
        s.key(key)
        t.wait_until(lambda: slider_at(slider)[0] == slider_at(slider)[end],
                     "the slider to reach its end on %s (at %s)" % (key, slider_at(slider)))
    s.click(s.wait_find(stereo, "push button", "次へ", exact=False))
    run = t.wait_until(lambda: next((w for w in s.windows(app) if w.getRoleName() == "dialog"
                                     and FULL_SCREEN in (w.name or "") and t.showing(w) and
                                     s.find(w, "push button", "フルスクリーン表示")), None),
                       "the page that starts the full-screen display")
    close_dialog(s, app, run, "キャンセル")
    t.wait_until(lambda: t.showing(win), "the main window back after キャンセル")
    # The model is unchanged: the quit asks only whether to end.
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")
    proc, app, win = start(s)
    stereo, (parallax, depth) = stereo_page(s, app, win)
    again = (slider_at(parallax), slider_at(depth))
    print("started again, the stereo page shows 視差 and 奥行 at", again)
    close_dialog(s, app, stereo, "キャンセル")
    t.check(again[0][0] == again[0][2] and again[1][0] == again[1][1],
            "the stereo page started again shows 視差 at %s and 奥行 at %s, not where they were "
            "left (視差 at its right end, 奥行 at its left end)" % (again[0], again[1]))

# ---- ウォークスルー > 自動再生: the path chosen is walked to its end ------------------------------
def played_to_the_end(s, app, pane, before, what):
    """Waits for the perspective to leave `before` (the walk has begun) and then to come to rest
    (the path's end reached); gives its picture there."""
    try:
        t.wait_until(lambda: not near(before, pane_picture(s, pane), 0.005),
                     "the perspective to move once %s plays" % what, timeout=20)
    except t.ScenarioFailure:
        # A walk that stays where it starts is judged by where it rests.
        print("the perspective did not move once %s played" % what)
    c.idle(s, app, timeout=180)
    return pane_picture(s, pane)


def auto_play(s):
    """A path recorded on the walk palette and played by ウォークスルー > 再生開始: where it ends;
    自動再生 captions its list 再生する軌跡, and its キャンセル leaves the camera as it was; 自動再生
    of the tour around the house, then of the path recorded, each with 繰り返し再生 off and OK: the
    camera walks each and stops, the tour elsewhere, the path where 再生開始 ended it."""
    import palette_controls as pc
    proc, app, win = start(s)
    pane = pc.record_path(s, app, win, "Tour")
    recorded = pane_picture(s, pane)
    dlg = open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
    listed = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    captions = [t.label_of(a) for a in s.find_all(dlg, "label")]
    print("自動再生 lists", listed, "under the captions", captions)
    t.check(any(x.startswith("再生する軌跡") for x in captions),
            "自動再生 captions its list of paths by none of %s: not 再生する軌跡" % captions)
    close_dialog(s, app, dlg, "キャンセル")
    c.idle(s, app)
    cancelled = pane_picture(s, pane)
    s.menu(win, "ウォークスルー", "再生開始")
    ends = [played_to_the_end(s, app, pane, cancelled, "再生開始 of Tour")]
    for entry in (listed[0], "Tour"):
        dlg = open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
        s.click(s.wait_find(dlg, "list item", entry))
        again = s.wait_find(dlg, "check box", "繰り返し再生", exact=False)
        if t.checked(again):
            s.click(again)
            t.wait_until(lambda: not t.checked(again), "繰り返し再生 to be unticked")
        close_dialog(s, app, dlg, "OK")
        ends.append(played_to_the_end(s, app, pane, ends[-1], "自動再生 of %s" % entry))
    apart = [round(changed_fraction(a, b), 4) for a, b in
             ((recorded, cancelled), (ends[0], ends[1]), (ends[0], ends[2]))]
    print("the perspective after 自動再生's キャンセル differs from before it by %.4f; where 再生開始 "
          "of Tour stops differs from where 自動再生 of the tour stops by %.4f, of Tour by %.4f" %
          tuple(apart))
    t.check(apart[0] <= 0.005 and apart[1] > 0.05 and apart[2] <= 0.01,
            "the perspective after 自動再生's キャンセル differs from before it by %.4f; where 再生開始 "
            "of Tour stops differs from where 自動再生 of %s stops by %.4f, of Tour by %.4f" %
            (apart[0], listed[0], apart[1], apart[2]))


def auto_play_from_panel(s):
    """A path recorded on the walk palette and played by ウォークスルー > 自動再生 with the path
    chosen and 繰り返し再生 off: where it stops. The navigation panel's ウォークスルー > 自動再生
    opens the same dialog on that last choice: a few steps on from there, its OK at once walks the
    recorded path again and stops where the menu's walk stopped, not on the tour around the
    house."""
    import navi_each as ne
    import palette_controls as pc
    proc, app, win = start(s)
    # The panel open from the start, so the panes keep their place throughout.
    ne.show_panel(s, app, win)
    pane = pc.record_path(s, app, win, "Tour")
    ends = [pane_picture(s, pane)]

    def untick_repeat(dlg):
        again = s.wait_find(dlg, "check box", "繰り返し再生", exact=False)
        if t.checked(again):
            s.click(again)
            t.wait_until(lambda: not t.checked(again), "繰り返し再生 to be unticked")

    dlg = open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
    s.click(s.wait_find(dlg, "list item", "Tour"))
    untick_repeat(dlg)
    close_dialog(s, app, dlg, "OK")
    ends.append(played_to_the_end(s, app, pane, ends[-1], "自動再生 of Tour from the menu"))
    # A few steps on from there, so that only a walk of the path brings the camera back.
    pc.walk_forward(s, app, pane, ends[-1], 0.05)
    walked = pane_picture(s, pane)
    ne.choose(s, app, win, "ウォークスルー", "自動再生")
    dlg = s.wait_window("自動再生", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    untick_repeat(dlg)
    close_dialog(s, app, dlg, "OK")
    ends.append(played_to_the_end(s, app, pane, walked, "自動再生 from the navigation panel"))
    t.check(c.view_panes(s, win)[-1] == pane, "the perspective pane moved from %s to %s on the way"
            % (pane, c.view_panes(s, win)[-1]))
    apart = round(changed_fraction(ends[1], ends[2]), 4)
    print("where the navigation panel's 自動再生 stops differs from where the menu's 自動再生 of "
          "Tour stopped by %.4f (the steps on from there by %.4f)" %
          (apart, changed_fraction(ends[1], walked)))
    t.check(apart <= 0.01,
            "the navigation panel's 自動再生, taken with OK as it opened, stops %.4f away from "
            "where the menu's 自動再生 of Tour stopped: it walked another path than the one "
            "chosen last" % apart)


# ---- ウォークスルー > 軌跡作成(タイムスケール方式): the path named and kept by OK --------------------
def named_timeline_path(s, app, win, name):
    """軌跡作成(タイムスケール方式) opened and its new path's name (新規軌跡) typed over with
    `name`; gives the timeline's window."""
    form = open_dialog(s, app, win, ("ウォークスルー", "軌跡作成(タイムスケール方式)"), "軌跡作成")
    field = t.wait_until(lambda: next((f for f in s.find_all(form, "text")
                                       if "新規軌跡" in c.text_of(f)), None),
                         "the timeline's path name to read 新規軌跡")
    c.type_into(s, field, name)
    return form


def timeline_path(s):
    """軌跡作成(タイムスケール方式) opens the timeline on a new path (新規軌跡); named and OK, the
    model holds the path: 自動再生 lists it; another named and キャンセル is not kept."""
    proc, app, win = start(s)
    names = {"OK": "時間軸の道", "キャンセル": "取り消す道"}
    for button, name in names.items():
        form = named_timeline_path(s, app, win, name)
        close_dialog(s, app, form, button)
    dlg = open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
    listed = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    close_dialog(s, app, dlg, "キャンセル")
    print("自動再生 lists", listed)
    t.check(names["OK"] in listed and names["キャンセル"] not in listed,
            "after 軌跡作成(タイムスケール方式) with %s and OK, %s and キャンセル, 自動再生 lists %s" %
            (names["OK"], names["キャンセル"], listed))


def timeline_path_enter(s):
    """軌跡作成(タイムスケール方式) with the new path's name typed and ended by Enter: Enter only
    ends the typing, and OK keeps the path under that name (自動再生 lists it once). Had Enter
    chosen a path of the list, the timeline would ask whether to keep its changes (保存確認): a
    user who chose no other path answers いいえ, and the new path would be gone."""
    proc, app, win = start(s)
    name = "改行の道"
    form = named_timeline_path(s, app, win, name)
    s.key("Return")
    c.answer_if_asked(s, "保存確認", "いいえ")
    c.idle(s, app)
    close_dialog(s, app, form, "OK")
    dlg = open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
    listed = [t.label_of(a) for a in s.find_all(dlg, "list item")]
    close_dialog(s, app, dlg, "キャンセル")
    print("自動再生 lists", listed)
    t.check(listed.count(name) == 1,
            "after 軌跡作成(タイムスケール方式) with %s typed, Enter and OK, 自動再生 lists %s" %
            (name, listed))


def timeline_path_deleted_by_menu(s, app, win, name):
    """ウォークスルー > 軌跡編集 with the path `name` chosen in its list, and its 編集 > 軌跡削除
    answered はい: the timeline closes."""
    form = open_dialog(s, app, win, ("ウォークスルー", "軌跡編集"), "軌跡編集")
    combo = min(s.find_all(form, "combo box"), key=lambda a: t.extents(a)[1])
    if name not in c.text_of(combo):
        cx, cy, cw, ch = t.extents(combo)
        s.click_at(cx + cw - 6, cy + ch // 2)
        c.settle(s, quiet=0.4)
        s.click(s.wait_find(combo, "list item", name))
        c.idle(s, app)
    s.menu(form, "編集", "軌跡削除")
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: not any(t.same(w, form) for w in s.windows(app)),
                 "the timeline to close after 軌跡削除")
    c.idle(s, app)


def timeline_path_deleted(s):
    """A path made with 軌跡作成(タイムスケール方式) and saved with the model; 軌跡編集 opens it,
    its 編集 > 軌跡削除 answered はい deletes it, and the program ended (はい to the box the quit
    shows) and started again on the file: 自動再生 no longer lists the path. Had the deletion
    left the model without a change to keep, the quit would only ask whether to end, and the
    file would keep the path."""
    path = c.copy_sample(s)
    proc, app, win = start(s, path, sample=False)
    name = "消える道"
    form = named_timeline_path(s, app, win, name)
    close_dialog(s, app, form, "OK")
    proc, app, win = saved_and_opened(s, proc, app, win, path)

    def listed():
        dlg = open_dialog(s, app, win, ("ウォークスルー", "自動再生"), "自動再生")
        names = [t.label_of(a) for a in s.find_all(dlg, "list item")]
        close_dialog(s, app, dlg, "キャンセル")
        return names

    before = listed()
    t.check(name in before, "the saved model's 自動再生 lists %s (it lists %s)" % (name, before))
    timeline_path_deleted_by_menu(s, app, win, name)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end")
    proc, app, win = start(s, path, sample=False)
    after = listed()
    print("自動再生 lists, saved with the path:", before, "after 軌跡削除 and the quit:", after)
    t.check(name not in after, "after 軌跡編集's 軌跡削除 of %s and the program ended with はい, "
            "the model opened again still lists it in 自動再生: %s" % (name, after))


def walk_palette_paths(s, win):
    """The walk palette's path list (the one showing the sample's round walk), its entries read
    with the list opened by a click and closed by Escape."""
    combo = c.on_top_named(s, win, "combo box", ROUND_WALK)
    s.click(combo)
    t.wait_until(lambda: any(t.extents(i)[2] > 0 for i in s.find_all(combo, "list item")),
                 "the walk palette's path list")
    listed = [t.label_of(i) for i in s.find_all(combo, "list item")]
    s.key("Escape")
    c.settle(s, quiet=0.4)
    return listed


ROUND_WALK = "一周まわす"


def timeline_path_deleted_walking(s):
    """A path made with 軌跡作成(タイムスケール方式); walking, the walk palette lists it; 軌跡編集
    opened from the walk on that path and its 編集 > 軌跡削除 answered はい: back in the walk,
    the palette's path list offers it no more (chosen there, it would set the camera from a
    path that is gone)."""
    import toolbars
    proc, app, win = start(s)
    name = "歩いて消す道"
    close_dialog(s, app, named_timeline_path(s, app, win, name), "OK")
    toolbars.walking()(s, win)
    before = walk_palette_paths(s, win)
    t.check(name in before, "walking, the walk palette lists %s (it lists %s)" % (name, before))
    timeline_path_deleted_by_menu(s, app, win, name)
    after = walk_palette_paths(s, win)
    print("the walk palette listed", before, "and after 軌跡削除", after)
    t.check(name not in after, "after 軌跡編集's 軌跡削除 of %s, back in the walk, the walk "
            "palette's path list still offers it: %s" % (name, after))


def timeline_route(s):
    """A walk path made by clicks on the plan (軌跡01); ウォークスルー > 軌跡作成(タイムスケール方式)
    with 軌跡01 chosen in its path list: the plan draws the path between the points clicked, where
    it drew none while the timeline showed a new path; the timeline's キャンセル takes it away."""
    import toolbars
    proc, app, win = start(s)
    toolbars.walking()(s, win)
    toolbars.path_by_clicks(s, app, win, by_menu=True)
    plan = c.view_panes(s, win)[0]
    # The box asks the eye height to play the path at; the walk is ended after.
    close_dialog(s, app, s.wait_window("軌跡の再生", roles=("dialog",), app=app, exact=True), "OK")
    s.menu(win, "ウォークスルー", "終了")
    c.idle(s, app)
    x, y, w, h = plan
    # Along the first leg, between the first two points clicked, clear of both.
    strip = (x + int(0.35 * w), y + int(0.56 * h), int(0.1 * w), int(0.08 * h))
    form = open_dialog(s, app, win, ("ウォークスルー", "軌跡作成(タイムスケール方式)"), "軌跡作成")
    c.idle(s, app)
    bare = s.grab(*strip)[2]
    combo = min(s.find_all(form, "combo box"), key=lambda a: t.extents(a)[1])
    cx, cy, cw, ch = t.extents(combo)
    s.click_at(cx + cw - 6, cy + ch // 2)
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(combo, "list item", "軌跡01"))
    # Leaving the new path it had opened on, the timeline may ask whether to keep it.
    c.answer_if_asked(s, "保存確認", "いいえ")
    c.idle(s, app)
    drawn = s.grab(*strip)[2]
    s.click(s.wait_find(form, "push button", "キャンセル"))
    c.answer_if_asked(s, "保存確認", "いいえ")
    t.wait_until(lambda: not any(t.same(w, form) for w in s.windows(app)),
                 "the timeline to close on キャンセル")
    c.idle(s, app)
    gone = s.grab(*strip)[2]
    print("along the path's first leg the plan changed %.3f on 軌跡01; after キャンセル %.3f differs "
          "from before" % (changed_fraction(bare, drawn), changed_fraction(bare, gone)))
    # The path is a line a pixel wide across the strip: a sixtieth of it or so.
    t.check(changed_fraction(bare, drawn) > 0.008,
            "with 軌跡01 chosen in 軌跡作成(タイムスケール方式) the plan draws nothing along its "
            "first leg (%.3f changed)" % changed_fraction(bare, drawn))
    t.check(changed_fraction(bare, gone) < 0.003,
            "after the timeline's キャンセル the plan still draws %.3f of the path's first leg" %
            changed_fraction(bare, gone))


def path_row_cells(s, form):
    """The timeline's path row as a user reads it: the row of cells right of the 軌跡 label and
    one line above it, the cells parted by black lines. Gives the place of a cell and a reader of
    the cells that hold a key mark: those of the colour of cell 0, where the first key always
    lies (the cursor's cell, drawn in another colour, is never cell 0 here)."""
    label = next(a for a in s.find_all(form, "label") if t.label_of(a) == "軌跡")
    lx, ly, lw, lh = t.extents(label)
    y = ly - 8
    x0, width = lx + lw, 320
    w, h, data = s.grab(x0, y, width, 1)

    def rgb(i):
        return data[4 * i + 2], data[4 * i + 1], data[4 * i]
    black = [i for i in range(width) if max(rgb(i)) < 40]
    steps = [b - a for a, b in zip(black, black[1:])]
    cell = max(set(steps), key=steps.count)
    t.check(cell >= 3 and steps.count(cell) >= 20,
            "no row of cells above the timeline's 軌跡 label (black lines at %s)" % black[:20])
    # The first line ends cell 0: the cell's last pixel lies one before it.
    first = next(a for a, b in zip(black, black[1:]) if b - a == cell)
    left = x0 + first - (cell - 1)
    # Cells 0 to 32 (past the clicks' last one), which the row holds at any cell width up to 8.
    cells = 33

    def marked():
        _, _, row = s.grab(left, y, cell * cells, 1)

        def at(col):
            i = col * cell + (cell - 1) // 2
            return row[4 * i + 2], row[4 * i + 1], row[4 * i]
        return [col for col in range(cells) if at(col) == at(0)]
    return (lambda col: (left + col * cell + (cell - 1) // 2, y)), cell, marked


def new_path_timeline(s):
    """軌跡作成(タイムスケール方式) opened on a new path, whose row shows its two keys on cells 0 and
    8 (0 s and 2 s at four frames a second). Gives the program, the window, the dialog and the
    path row's cell places and key-mark reader (`path_row_cells`)."""
    proc, app, win = start(s)
    form = open_dialog(s, app, win, ("ウォークスルー", "軌跡作成(タイムスケール方式)"), "軌跡作成")
    c.idle(s, app)
    at, cell, marked = path_row_cells(s, form)
    before = marked()
    print("path row: cell width", cell, "key marks on cells", before)
    t.check(before == [0, 8], "the new path's row shows key marks on cells %s" % before)
    return app, win, form, at, marked


def action_drag_keeps_a_column(s):
    """扉 (as in `motion`) on a new path of 軌跡作成(タイムスケール方式) at 20 frames a second (設定 >
    ﾌﾚｰﾑ > 20ﾌﾚｰﾑ/秒): a click on the part rows' cell 9 (0.45 s), 編集 > 追加 and 扉 chosen in
    パーツ選択, then a click on that row's cell 21 (1.05 s) and 追加 again. At 4 frames a second
    the first action lies inside cell 1, the second in cell 4; the second dragged onto cell 1 stops
    a whole column (0.25 s) after the first, in cell 3 (0.75 s). Back at 20 frames a second the
    row shows the two actions on cells 9 and 15."""
    path, (proc, app, win) = door_script_read(s)
    form = open_dialog(s, app, win, ("ウォークスルー", "軌跡作成(タイムスケール方式)"), "軌跡作成")
    c.idle(s, app)

    def rate(name):
        s.menu(form, "設定", "ﾌﾚｰﾑ", name)
        c.idle(s, app)
    rate("20ﾌﾚｰﾑ/秒")
    at, cell, marked = path_row_cells(s, form)
    label = next(a for a in s.find_all(form, "label") if t.label_of(a) == "軌跡")
    lx, ly, lw, lh = t.extents(label)
    # The part rows begin just under the path row, a few pixels below the 軌跡 label's top.
    row_y = ly + 3 + 4

    def part_cell(col):
        return at(col)[0], row_y

    def add_at(col, choose=False):
        s.click_at(*part_cell(col))
        c.idle(s, app)
        s.menu(form, "編集", "追加")
        if choose:
            chooser = s.wait_window("パーツ選択", roles=("dialog",), app=app)
            door = t.wait_until(lambda: next((i for i in s.find_all(chooser, "list item", None)
                                              if "扉" in t.label_of(i)), None),
                                "パーツ選択 to list 扉")
            s.click(door)
            close_dialog(s, app, chooser, "OK")
        c.idle(s, app)

    def actions():
        """The part row's cells (0 to 32) that show an action's mark: on the white grid, the
        cells neither white nor the green of a motion's span alone (a mark alone, or over a
        span)."""
        _, _, row = s.grab(at(0)[0] - (cell - 1) // 2, row_y, cell * 33, 1)

        def colour(col):
            i = col * cell + (cell - 1) // 2
            return row[4 * i + 2], row[4 * i + 1], row[4 * i]
        return [col for col in range(33)
                if colour(col) not in ((255, 255, 255), (0, 255, 0))]
    add_at(9, choose=True)
    add_at(21)
    added = actions()
    rate("4ﾌﾚｰﾑ/秒")
    coarse = actions()
    print("the part row at 20 frames a second: cell width", cell, "action marks on cells", added,
          "; at 4 frames a second on cells", coarse)
    t.check(added == [9, 21] and coarse == [1, 4], "the actions added on cells 9 and 21 at 20 "
            "frames a second show on cells %s, and %s at 4 frames a second" % (added, coarse))
    c.drag_out(s, part_cell(4), part_cell(1))
    c.idle(s, app)
    # The cursor taken to an empty cell of the path row (0.5 s) leaves the part row its marks
    # alone.
    s.click_at(*at(2))
    c.idle(s, app)
    dragged = actions()
    rate("20ﾌﾚｰﾑ/秒")
    fine = actions()
    print("after the drag from cell 4 onto cell 1, action marks on cells", dragged,
          "; at 20 frames a second on cells", fine)
    t.check(fine == [9, 15], "after the action at 1.05 s was dragged onto the action at 0.45 s "
            "at 4 frames a second, the part row at 20 frames a second shows the actions on cells "
            "%s, not 9 and 15 (0.45 s and 0.75 s)" % fine)
    close_dialog(s, app, form, "キャンセル")


def timeline_cut(s):
    """軌跡作成(タイムスケール方式) on a new path of two keys (0 s and 2 s, the path row's cells
    0 and 8 at four frames a second): the range of the key at 2 s chosen by a click on its cell
    and a Shift+click four cells on, 切り取り (Ctrl+X) takes the key out, leaving the first key
    alone; a click on cell 16 and 貼り付け (Ctrl+V) puts the cut key there. A key added between
    them, 切り取り of the first key brings the other two earlier by its time."""
    app, win, form, at, marked = new_path_timeline(s)

    def click(col, shift=False):
        if shift:
            s.xdo("keydown", "shift")
        try:
            s.click_at(*at(col))
        finally:
            if shift:
                s.xdo("keyup", "shift")
        c.idle(s, app)

    def after(key):
        """The key pressed, then a click on an empty cell past the keys (which ends a range), so
        that the row shows the keys and that cursor alone: the cells with key marks."""
        s.key(key)
        c.idle(s, app)
        click(24)
        return marked()
    click(8)
    click(12, shift=True)
    cut = after("ctrl+x")
    print("after 切り取り of the range holding the key at 2 s, key marks on cells", cut)
    t.check(cut == [0], "after 切り取り of the range holding the key at 2 s the path row shows "
            "key marks on cells %s" % cut)
    click(16)
    pasted = after("ctrl+v")
    print("after 貼り付け on cell 16, key marks on cells", pasted)
    t.check(pasted == [0, 16], "after 貼り付け on cell 16 the path row shows key marks on cells %s"
            % pasted)
    # A key added on cell 8, the cursor taken from there to the first key by the arrow keys (its
    # own cell offers no 切り取り when clicked): 切り取り of the first key brings the two after it
    # two seconds earlier, and the row shows them there.
    click(8)
    s.key("ctrl+a")
    c.idle(s, app)
    click(8)
    for _ in range(8):
        s.key("Left")
    first = after("ctrl+x")
    print("after 切り取り of the first of three keys, key marks on cells", first)
    t.check(first == [0, 8], "after 切り取り of the first of the keys on cells 0, 8 and 16 the path "
            "row shows key marks on cells %s, not 0 and 8" % first)
    close_dialog(s, app, form, "キャンセル")
    c.answer_if_asked(s, "保存確認", "いいえ")


def timeline_add_delete(s):
    """軌跡作成(タイムスケール方式) on a new path of two keys (0 s and 2 s, the path row's cells 0
    and 8): a click on cell 4 and 追加 (Ctrl+A) put a key there, between the two; that key chosen
    again and 削除 (Delete) take it out, and the key at 2 s stays on cell 8 (the key before the
    deleted one takes its time over). Added again, 削除 of the first key (the cursor taken to it by
    the arrow keys) brings the two after it a second earlier, to cells 0 and 4, and the row shows
    them there; with only two keys left, 削除 on the last one leaves it."""
    app, win, form, at, marked = new_path_timeline(s)

    def on(col, key, click=True):
        """A click on the cell (unless the cursor stands there already), the key pressed, then a
        click on an empty cell past the keys, so that the row shows the keys and that cursor
        alone."""
        if click:
            s.click_at(*at(col))
            c.idle(s, app)
        s.key(key)
        c.idle(s, app)
        s.click_at(*at(24))
        c.idle(s, app)
        return marked()
    added = on(4, "ctrl+a")
    print("after 追加 on cell 4, key marks on cells", added)
    t.check(added == [0, 4, 8], "after 追加 on cell 4 the path row shows key marks on cells %s"
            % added)
    deleted = on(4, "Delete")
    print("after 削除 of the key on cell 4, key marks on cells", deleted)
    t.check(deleted == [0, 8], "after 削除 of the key on cell 4 the path row shows key marks on "
            "cells %s (the key at 2 s belongs on cell 8)" % deleted)
    again = on(4, "ctrl+a")
    t.check(again == [0, 4, 8], "after 追加 on cell 4 again the path row shows key marks on "
            "cells %s" % again)
    # The first key's cell offers no 削除 when clicked: the cursor is taken there from the
    # middle key's cell by the arrow keys.
    s.click_at(*at(4))
    c.idle(s, app)
    for _ in range(4):
        s.key("Left")
    first = on(0, "Delete", click=False)
    print("after 削除 of the first of three keys, key marks on cells", first)
    t.check(first == [0, 4], "after 削除 of the first of three keys the path row shows key marks "
            "on cells %s (the two after it come a second earlier, to cells 0 and 4)" % first)
    kept = on(4, "Delete")
    print("after 削除 of the last of two keys, key marks on cells", kept)
    t.check(kept == [0, 4], "after 削除 of the last of two keys the path row shows key marks on "
            "cells %s: a path keeps two keys" % kept)
    close_dialog(s, app, form, "キャンセル")
    c.answer_if_asked(s, "保存確認", "いいえ")


def alike(a, b, tolerance=24):
    """The share of pixels whose colours lie within `tolerance` on every channel."""
    same = total = 0
    for i in range(0, len(a), 16):
        total += 1
        if all(abs(a[i + k] - b[i + k]) <= tolerance for k in range(3)):
            same += 1
    return same / max(1, total)


if __name__ == "__main__":
    rows = {}
    rows.update({k: (lambda s, k=k: web_page(s, k)) for k in WEB_PAGES})
    rows["about"] = about
    rows["about_after_walk_box"] = about_after_walk_box
    rows["album"] = album
    rows.update({k: (lambda s, k=k: not_shipped(s, k)) for k in NOT_SHIPPED})
    rows.update({k: (lambda s, k=k: shows_after(s, k)) for k in SHOWS})
    rows["import_part"] = import_part
    rows["view_numbers"] = view_numbers
    rows["look_here"] = look_here
    rows["properties"] = properties
    rows["wall_preview_by_key"] = wall_preview_by_key
    rows["colour"] = colour
    rows["placing_point"] = placing_point
    rows["background"] = background
    rows["background_photo"] = background_photo
    rows["background_own_bitmap"] = background_own_bitmap
    rows["thumbnail_settings"] = thumbnail_settings
    rows["developer_keys_held"] = developer_keys_held
    rows["origin_setting"] = origin_setting
    rows["origin_turned"] = origin_turned
    rows["root_property"] = root_property
    rows["part_sheet_again"] = part_sheet_again
    rows["part_sheet_cancel_level_list"] = part_sheet_cancel_level_list
    rows["part_sheet_escape_unchecked"] = part_sheet_escape_unchecked
    rows["timeline_route"] = timeline_route
    rows["parts_tree"] = parts_tree
    rows["tree_waits_for_lights"] = tree_waits_for_lights
    rows["tree_display_items"] = tree_display_items
    rows["tree_latest"] = tree_latest
    rows["tree_drag_out"] = tree_drag_out
    rows["attribute_delete"] = attribute_delete
    rows["recent_file"] = recent_file
    rows["open_script"] = open_script
    rows["route"] = route
    rows["motion"] = motion
    rows["motion_sounds"] = motion_sounds
    rows["motion_left_for_another"] = motion_left_for_another
    rows["motion_cancelled_on_path_page"] = motion_cancelled_on_path_page
    rows["motion_preview_left"] = motion_preview_left
    rows["motion_frozen_midway_centimetres"] = motion_frozen_midway_centimetres
    rows["motion_played_in_walk"] = motion_played_in_walk
    rows["motion_frame_left"] = motion_frame_left
    rows["motion_preview_back"] = motion_preview_back
    rows["route_keyboard"] = route_keyboard
    rows["sensor"] = sensor
    rows["sensor_tab"] = sensor_tab
    rows.update({k: (lambda s, k=k: walk_method(s, k)) for k in WALK_METHODS})
    # The same commands as the bar's buttons, chosen from the menus: judged by what they make.
    import toolbars
    rows["lights"] = lambda s: toolbars.lights_dimmed(s, by_menu=True)
    rows["walk_path"] = lambda s: toolbars.walk_path(s, by_menu=True)
    import panel_controls
    rows["pass_through"] = lambda s: panel_controls.walk_pass_through(s, by_menu=True)
    import companions_more
    rows["polygon_plugin"] = lambda s: companions_more.polygon_outline(s, by_menu=True)
    rows["text_plugin"] = lambda s: companions_more.text_letters(s, by_menu=True)
    rows["section"] = section
    rows["two_points"] = two_points
    rows["child_part"] = child_part
    rows["colour_edit"] = lambda s: colour(s, "colour_edit")
    rows["favourite"] = favourite
    rows["placing_base"] = placing_base
    rows["new_shape_method"] = new_shape_method
    rows["texture"] = texture
    rows["texture_developer"] = lambda s: texture(s, ("設定メニュー", "テクスチャ設定"))
    rows["texture_escape"] = texture_escape
    rows["texture_page_by_keys"] = texture_page_by_keys
    rows["environment"] = environment
    rows["environment_unit_restarted"] = environment_unit_restarted
    rows["environment_escaped"] = environment_escaped
    rows["environment_unit_eye_height"] = environment_unit_eye_height
    rows["save_level"] = save_level
    rows["reflection"] = reflection
    rows["sheet_reflection"] = sheet_reflection
    rows["link_file"] = link_file
    rows["part_lights"] = part_lights
    rows["part_light_offset_in_unit"] = part_light_offset_in_unit
    rows["sunlight_check_height"] = sunlight_check_height
    rows["light_location_in_unit"] = light_location_in_unit
    rows["full_screen"] = full_screen
    rows["stereo_settings"] = stereo_settings
    rows["auto_play"] = auto_play
    rows["auto_play_from_panel"] = auto_play_from_panel
    rows["timeline_path"] = timeline_path
    rows["timeline_path_enter"] = timeline_path_enter
    rows["timeline_path_deleted"] = timeline_path_deleted
    rows["timeline_path_deleted_walking"] = timeline_path_deleted_walking
    rows["motion_deleted"] = motion_deleted
    rows["timeline_cut"] = timeline_cut
    rows["timeline_add_delete"] = timeline_add_delete
    rows.update({"split_centre": split_centre, "split_restarted": split_restarted,
                 "walk_end": walk_end, "levels": levels, "space_cycle": space_cycle, "draw_type_key": draw_type_key, "draw_type_view": draw_type_view,
                 "split_centre_key": lambda s: split_centre(s, "alt+0"),
                 "measure_key": lambda s: measure(s, by_key=True),
                 "levels_top_key": lambda s: levels(s, top_by_key=True),
                 "measure": measure, "reset_all": reset_all, "hide_part": hide_part,
                 "link_copy": link_copy})
    rows["bulk_change_offered"] = bulk_change_offered
    rows.update({k: (lambda s, k=k: toggle(s, k)) for k in list(TOGGLES) + list(TOGGLE_KEYS)})
    rows["wall_hole"] = wall_hole
    rows["ceiling_fixtures"] = ceiling_fixtures
    rows["ceiling_fixtures_new_model"] = ceiling_fixtures_new_model
    rows["perspective_correction_new_model"] = perspective_correction_new_model
    rows.update({k: (lambda s, k=k: mode(s, k)) for k in list(MODES) + list(MODE_KEYS)})
    rows.update({k: (lambda s, k=k: field_of_view(s, k)) for k in FIELDS_OF_VIEW})
    rows.update({k: (lambda s, k=k: walk_speed(s, k)) for k in SPEEDS})
    rows.update({k: (lambda s, k=k: look(s, k)) for k in LOOKS})
    rows.update({k: (lambda s, k=k: fit(s, k)) for k in FITS})
    rows["wheel_sideways"] = wheel_sideways
    rows.update({k: (lambda s, k=k: corner(s, k)) for k in CORNERS})
    rows["bottom_palette"] = bottom_palette
    rows["palette_room"] = palette_room
    rows.update({k: (lambda s, k=k: grey_at_start(s, k)) for k in GREY_AT_START})
    rows.update({k: (lambda s, k=k: split(s, k)) for k in SPLITS})
    rows.update({k: (lambda s, k=k: made_shape(s, k)) for k in SHAPES})
    rows["shape_eye_on_base"] = shape_eye_on_base
    rows.update({k: (lambda s, k=k: edit(s, k)) for k in EDITS})
    rows["redo_after_line_drag"] = redo_after_line_drag
    rows["delete"] = lambda s: removed(s, "削除")
    rows["cut"] = lambda s: removed(s, "切り取り", paste=True)
    rows.update({k: (lambda s, k=k: fixed_view(s, k)) for k in FIXED_VIEWS})
    rows.update({"edit_at_start": edit_at_start, "save_over": save_over, "deselect": deselect,
                 "lock": lock, "select_mode": select_mode})
    rows.update({k: (lambda s, k=k: box_edit(s, k)) for k in BOX_EDITS})
    rows.update({k: (lambda s, k=k: register_view(s, k)) for k in ("register_view", "delete_view")})
    rows["delete_view_unchosen"] = delete_view_unchosen
    rows["call_view"] = call_registered_view
    rows["action_drag_keeps_a_column"] = action_drag_keeps_a_column
    rows["round_walk_in_metres"] = round_walk_in_metres
    rows["exterior_wall_view_in_metres"] = exterior_wall_view_in_metres
    rows["easy_delete_cancelled"] = easy_delete_cancelled
    rows["other_view"] = other_view
    rows["add_to_level_list"] = add_to_level_list
    rows["add_to_level_list_saved"] = add_to_level_list_saved
    rows["walk_floor_tab_follows"] = walk_floor_tab_follows
    rows["hide_part_saved"] = hide_part_saved
    rows["walk_shows_hidden"] = walk_shows_hidden
    rows["draw_type_saved"] = draw_type_saved
    rows["tree_light_switch_saved"] = tree_light_switch_saved
    rows["tree_delete_keeps_selection"] = tree_delete_keeps_selection
    rows["floor_tab_fits"] = floor_tab_fits
    rows["import_dxf"] = import_dxf
    rows["main_menu_return"] = main_menu_return
    rows["import_part_dragged"] = import_part_dragged
    rows["lights_add_rename"] = lights_add_rename
    rows["zoom_click_undone"] = zoom_click_undone
    rows["parallel_zoom_click"] = parallel_zoom_click
    t.run(rows)
