"""The parts and texture palettes' left panels: their search (keyword), favourites button and
the parts' family combo, each found by its name where a user sees it and used by a click."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import time

import common as c
import palettes_more as pm
import tlaccept as t


def palette_top(s, win):
    """The top of the palette: the tab strip of its item groups, the one of the kind shown (its
    first tab on top)."""
    def on_top(strip):
        tab = s.find(strip, "page tab", None)
        x, y, w, h = t.extents(tab) if tab else (0, 0, 0, 0)
        return bool(tab) and w > 0 and s.on_top(tab, x + w // 2, y + h // 2)
    strips = [a for a in s.find_all(win, "page tab list") if s.find(a, "page tab", "お気に入り")]
    t.check(strips, "the palette shows no tab strip with an お気に入り tab")
    return max(strips, key=lambda a: (on_top(a), t.extents(a)[1]))


def left_panel(s, win):
    """The rectangle between the palette kinds' tabs at the left edge and the items."""
    strip = palette_top(s, win)
    sx, sy, sw, sh = t.extents(strip)
    wx, wy, ww, wh = t.extents(win)
    bar = s.find(win, "status bar")
    bottom = t.extents(bar)[1] if bar else wy + wh
    return (wx + 46, sy, sx - wx - 46, bottom - sy)


def header_band_cut(s, win):
    """The light points of the left panel's header band that no control covers, for a panel whose
    band holds controls: there they can only be what is left of a caption that the controls cut.
    Returns (points, the controls standing on the band)."""
    x0, y0, w0, h0 = left_panel(s, win)
    top, bottom = y0 + 2, y0 + 18
    rects = []
    for a in s.find_all(win, None, None):
        x, y, w, h = t.extents(a)
        # The panel and its header picture span the band; they are what is drawn, not on it.
        if w <= 0 or h <= 0 or w >= w0 * 0.9:
            continue
        if y < bottom and y + h > top and x < x0 + w0 and x + w > x0:
            rects.append((x, y, w, h))
    W, H, pixels = s.grab()
    light = 0
    for yy in range(top, bottom):
        for xx in range(x0 + 1, x0 + w0 - 1):
            if any(rx <= xx < rx + rw and ry <= yy < ry + rh for rx, ry, rw, rh in rects):
                continue
            i = (yy * W + xx) * 4
            if min(pixels[i:i + 3]) > 200:
                light += 1
    return light, rects


def panel_control(s, win, name, role=None):
    """The control `name` inside the left panel that a user sees on top."""
    x0, y0, w0, h0 = left_panel(s, win)
    for a in s.find_all(win, role, name):
        x, y, w, h = t.extents(a)
        if w > 4 and h > 4 and x0 <= x + w // 2 < x0 + w0 and y0 <= y + h // 2 < y0 + h0 \
                and s.on_top(a, x + w // 2, y + h // 2):
            return a
    return None


def require(s, win, name, role=None):
    a = panel_control(s, win, name, role)
    if a is None:
        x0, y0, w0, h0 = left_panel(s, win)
        seen = sorted({t.label_of(b) for b in s.find_all(win, None, None)
                       if t.label_of(b) and x0 <= t.extents(b)[0] < x0 + w0 and
                       y0 <= t.extents(b)[1] < y0 + h0})
        t.fail("the palette's left panel shows no %r a user can click; it shows %s" % (name, seen))
    return a


def library_parts(s):
    """The installed library's parts: each part's caption (its file's name without the
    extension) and the folder it is kept in."""
    base = os.path.join(s.data_dir, "PARTS")
    return {os.path.splitext(f)[0]: os.path.relpath(folder, base)
            for folder, dirs, files in os.walk(base) for f in files if f.lower().endswith(".k3d")}


def keyword_search(s, word="ソファ", other="チェア"):
    """The parts panel's 検索: the word typed in the search dialog, the palette's 検索結果 tab lists
    the installed parts that the word names (each part whose name holds it among them) and none
    that it does not (a part named by `other` and kept outside the word's folders)."""
    # The palette lists as many parts as its width takes: a user whose window fills the screen.
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    parts = library_parts(s)
    named = sorted(n for n in parts if word in n)
    strangers = sorted(n for n, folder in parts.items() if other in n and word not in folder + n)
    t.check(named and strangers, "the installed library holds no parts named %s, or none named %s "
            "outside its folders" % (word, other))
    run_search(s, app, win, word)
    # The tab is chosen once the search has written its list; the palette then fills it.
    c.idle(s, app)
    found = pc_items(s, win)
    print("the search for %s lists: %s" % (word, found))
    missing = [n for n in named if n not in found]
    t.check(not missing, "the search for %s lists %s, without %s" % (word, found, missing))
    wrong = [n for n in found if n in strangers]
    t.check(not wrong, "the search for %s lists %s, which the word does not name" % (word, wrong))


def run_search(s, app, win, word):
    """The panel's 検索 with `word` typed in the search dialog; returns once the palette shows its
    検索結果 tab."""
    s.click(require(s, win, "検索"))
    dlg = t.wait_until(lambda: next((w for w in c.boxes(s, app)
                                     if s.find(w, "label", "検索語句", exact=False)), None),
                       "the search dialog")
    c.type_into(s, s.wait_find(dlg, "text"), word)
    s.click(s.wait_find(dlg, "push button", "検索", exact=False))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the search dialog to close")
    c.settle(s)
    strip = palette_top(s, win)
    tab = s.wait_find(strip, "page tab", "検索結果")
    t.wait_until(lambda: t.checked(tab), "the palette showing its 検索結果 tab")


def favourites(s, kind=None):
    """The panel's お気に入り button shows the palette's お気に入り tab. Without `kind`, the parts
    panel the sample opens on."""
    proc, app, win = c.main_window(s, sample=True)
    if kind:
        s.click(pm.kind_tab(s, win, kind))
        c.idle(s, app)
    # A user clicks once the palette shows its items.
    c.settle(s)
    before = [t.label_of(a) for a in s.find_all(palette_top(s, win), "page tab") if t.checked(a)]
    print("the strip's chosen tabs before the click:", before)
    t.check("お気に入り" not in before, "the お気に入り tab is chosen before the click")
    shown_before = pc_items(s, win)
    t.check(shown_before, "the palette lists no items before the click")
    s.click(require(s, win, "お気に入り"))

    def chosen():
        # The strip is looked up afresh each time: it takes its choice on a later turn of the
        # event loop, and the palette may rebuild its tabs meanwhile.
        return [t.label_of(a) for a in s.find_all(palette_top(s, win), "page tab") if t.checked(a)]

    def changed():
        x = chosen()
        return x if x and x != before else None

    c.at_rest(s, changed, "the strip's choice to change after the click on お気に入り",
              lambda: "the strip's choice %s" % chosen())
    c.idle(s, app)
    now = chosen()
    t.check(now == ["お気に入り"], "the favourites button chose the tab %s, not お気に入り" % now)
    # The installed favourites folders are empty: the items of the tab before are gone.
    shown = pc_items(s, win)
    t.check(not shown, "the お気に入り tab lists %s, which the empty favourites folder does not hold "
            "(the tab before listed %s)" % (shown, shown_before))


def pc_items(s, win):
    """The palette's items a user sees, read as its folder tabs' scenarios read them."""
    # That module uses this one: it is taken when a scenario runs, not when this one loads.
    import panel_controls as pc
    return pc.items_shown(s, win)


def family_combo(s):
    """The parts panel's family combo, opened by a click: for a user who has registered nobody, it
    offers showing every part, adding a member and changing or deleting one."""
    proc, app, win = c.main_window(s, sample=True)
    combo = require(s, win, "すべてのパーツを表示", "combo box")
    s.click(combo)
    t.wait_until(lambda: any(t.extents(i)[2] > 0 for i in s.find_all(combo, "list item")),
                 "the family combo's list")
    c.idle(s, app)
    entries = [t.label_of(i) for i in s.find_all(combo, "list item")]
    print("the family combo lists", entries)
    offered = [e for e in entries if e.strip("-")]
    t.check(offered == ["すべてのパーツを表示", "１人追加...", "変更・削除..."],
            "with nobody registered the family combo offers %s" % offered)
    s.key("Escape")


if __name__ == "__main__":
    t.run({"keyword_search": keyword_search, "favourites": favourites,
           "family_combo": family_combo,
           "texture_favourites": lambda s: favourites(s, "テクスチャ")})
