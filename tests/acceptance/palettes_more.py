"""The palettes beyond their left panel's plain buttons: the palette kinds' tabs by their names; the
texture palette's tile slider, found by its tool tip (the tile size it stands at) and moved by its
arrows and its thumb; the search that asks the data center too, on a machine that cannot reach
it."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import socket
import time

import common as c
import palettes as p
import steps_more as m
import tlaccept as t

# The tile sizes the slider steps through, smallest first (its tool tip shows the one it is at).
TILE_SIZES = ("0.5倍", "0.75倍", "自動", "1.25倍", "1.5倍", "2倍", "3倍", "4倍", "5倍")
# A texture of the shipped library, by its caption in the palette.
TEXTURE = "ウォールナット"


# The palette kinds' tabs down the palette's left edge, top to bottom, as their pictures read.
KINDS = ("パーツ", "テクスチャ", "カラー", "ウォーク")


def kind_tab(s, win, name):
    """The palette kind's tab `name` at the palette's left edge, found by its name."""
    wx, wy, ww, wh = t.extents(win)

    def find():
        for a in s.find_all(win, None, name):
            x, y, w, h = t.extents(a)
            if abs(x - wx) <= 2 and 0 < w < 60 and y > wy + wh // 2 and \
                    s.on_top(a, x + w // 2, y + h // 2):
                return a
        return None
    return t.wait_until(find, "the palette kind's tab %r at the palette's left edge" % name)


def tile_controls(s, win):
    """The tile slider's pieces, each showing the size in its tool tip: (track, thumb, arrows)."""
    pieces = [a for a in s.find_all(win, None, None) if (a.description or "") in TILE_SIZES]
    t.check(pieces, "no control of the texture palette tells a tile size in its tool tip")
    track = max(pieces, key=lambda a: t.extents(a)[2])
    thumbs = [a for a in pieces if 0 < t.extents(a)[2] <= 8]
    arrows = sorted((a for a in pieces if 8 < t.extents(a)[2] <= 20), key=lambda a: t.extents(a)[0])
    return track, thumbs, arrows


def size_shown(s, win):
    track, _, _ = tile_controls(s, win)
    return track.description


def tile_slider(s):
    """The texture palette's tile slider stands in the panel's header band cutting no caption; once a
    texture is dropped on the model its left arrow steps the tile size up by one and its thumb
    dragged to the left makes the tiles larger still."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(kind_tab(s, win, "テクスチャ"))
    c.settle(s)
    track, thumbs, arrows = tile_controls(s, win)
    x, y, w, h = t.extents(track)
    hit = s.hit(t.toplevel_of(track), x + w // 2, y + h // 2)
    t.check(s.on_top(track, x + w // 2, y + h // 2),
            "the tile slider is not on top where it stands: a click there reaches %s at %s" %
            (t.describe(hit), t.extents(hit)))
    t.check(len(s.colours(x, y, w, h, step=1)) >= 4, "the tile slider's place is not drawn")
    cut, _ = p.header_band_cut(s, win)
    t.check(cut == 0, "the texture panel's header band shows %d light points beside its controls: "
            "a caption the slider and the range button cut" % cut)
    # The slider sizes the texture dropped last: before a drop it offers nothing to move.
    t.check(not thumbs and not arrows, "the tile slider offers its thumb and arrows before any "
            "texture was dropped")
    panes = c.view_panes(s, win)
    pers = panes[-1]
    s.drag(c.palette_cell(s, win, TEXTURE), *c.at(pers, 0.5, 0.45))
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.settle(s)
    track, thumbs, arrows = t.wait_until(
        lambda: (lambda r: r if r[1] and r[2] else None)(tile_controls(s, win)),
        "the tile slider's thumb and arrows after the drop")
    before = track.description
    print("after the drop the slider stands at %s" % before)
    # The wall the texture was dropped on, about the drop: its wood's grain and its tiles' seams
    # cross a band there fewer times the larger the tiles are drawn.
    dx, dy = c.at(pers, 0.5, 0.45)
    band = (dx - pers[2] // 8, dy - 4, pers[2] // 4, 8)
    c.idle(s, app)
    edges = [grain_edges(s, band)]
    s.click(arrows[0])
    c.idle(s, app)
    edges.append(grain_edges(s, band))
    stepped = size_shown(s, win)
    t.check(TILE_SIZES.index(stepped) == TILE_SIZES.index(before) + 1,
            "the left arrow took the size from %s to %s" % (before, stepped))
    thumb = thumbs[0]
    tx, ty, tw, th = t.extents(thumb)
    s.drag(thumb, tx + tw // 2 - 12, ty + th // 2)
    c.idle(s, app)
    edges.append(grain_edges(s, band))
    dragged = size_shown(s, win)
    print("sizes: %s, then %s by the arrow, %s by the thumb; the wall's grain crosses the band "
          "%s times" % (before, stepped, dragged, edges))
    t.check(TILE_SIZES.index(dragged) > TILE_SIZES.index(stepped),
            "the thumb dragged to the left took the size from %s to %s" % (stepped, dragged))
    t.check(edges[2] < 0.8 * edges[0] and edges[1] <= edges[0],
            "with the tiles at %s, %s and %s the wall's grain crosses a band about the drop %s "
            "times: the texture is not drawn larger" % (before, stepped, dragged, edges))


def grain_edges(s, band):
    """How many times the brightness steps by more than 12 from one pixel to the next along the
    rows of `band`."""
    W, H, data = s.grab(*band)
    steps = 0
    for y in range(H):
        row = [sum(data[(y * W + x) * 4:(y * W + x) * 4 + 3]) for x in range(W)]
        steps += sum(1 for a, b in zip(row, row[1:]) if abs(a - b) > 36)
    return steps


def shown_palette_tabs(s, win):
    """The folder tabs a user sees on top at the palette's top edge."""
    wx, wy, ww, wh = t.extents(win)
    tabs = []
    for a in s.find_all(win, "page tab"):
        x, y, w, h = t.extents(a)
        if w > 0 and h > 0 and y > wy + wh // 2 and s.on_top(a, x + w // 2, y + h // 2):
            tabs.append(t.label_of(a))
    return tabs


def kind_tabs(s):
    """The palette kinds' tabs are found by the names their pictures read, and each shows its
    palette: the kind's own header and folder tabs."""
    proc, app, win = c.main_window(s, sample=True)

    def palette_tabs():
        return shown_palette_tabs(s, win)

    shown = {}
    faces = {}  # the pixels of each kind's tab, by the kind chosen
    names = ("テクスチャ", "カラー", "パーツ")
    for name in names:
        s.click(kind_tab(s, win, name))
        c.settle(s)
        shown[name] = palette_tabs()
        print("%s shows the tabs %s" % (name, shown[name]))
        for other in names:
            rect = t.extents(kind_tab(s, win, other))
            faces[(other, name)] = s.grab(*rect)[2]
            colours = len(s.colours(*rect, step=1))
            t.check(colours >= 6, "the kind tab %s shows no caption: %d colours where it is drawn"
                    % (other, colours))
    # A chosen kind's tab looks chosen: drawn otherwise than while another kind is chosen.
    for name in names:
        others = [x for x in names if x != name]
        t.check(all(faces[(name, name)] != faces[(name, x)] for x in others),
                "the kind tab %s looks the same chosen and not chosen" % name)
    t.check(len({tuple(shown[k]) for k in ("テクスチャ", "カラー", "パーツ")}) == 3,
            "the kind tabs show the same palette: %s" % shown)
    t.check("リビング" in shown["パーツ"], "パーツ shows no parts folders: %s" % shown["パーツ"])
    s.click(kind_tab(s, win, "ウォーク"))
    t.wait_until(lambda: not palette_tabs(), "the walk palette, which has no folder tabs, to "
                 "show in place of the parts")


def closed_port():
    """A loopback port nothing listens on: a data center that cannot be reached."""
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    port = sock.getsockname()[1]
    sock.close()
    return port


def net_search(s, win, app, word):
    """The parts panel's 検索 for `word` with インターネットからも検索する ticked, and the login a
    user gives the data center; the login box."""
    s.click(p.require(s, win, "検索"))
    dlg = t.wait_until(lambda: next((w for w in c.boxes(s, app)
                                     if s.find(w, "label", "検索語句", exact=False)), None),
                       "the search dialog")
    c.type_into(s, s.wait_find(dlg, "text"), word)
    net = s.wait_find(dlg, "check box", "インターネットからも検索する", exact=False)
    if not t.checked(net):
        s.click(net)
    t.wait_until(lambda: t.checked(net), "the data center's check box to tick", timeout=10)
    s.click(s.wait_find(dlg, "push button", "検索", exact=False))
    login = s.wait_window("データセンターへログイン", roles=("dialog",))
    c.type_into(s, s.wait_find(login, "text"), "user@example.jp")
    s.click(s.wait_find(login, "password text"))
    s.type_text("secret1")
    s.click(s.wait_find(login, "push button", "ログイン"))
    return login


def data_center_search(s):
    """The palette's 検索 with インターネットからも検索する ticked, the data center out of reach:
    the data center's login comes, its failure is told in a box, and the palette still shows what
    the search found on the machine."""
    port = closed_port()
    m.write_values(s, r"Software\Vardello\3D Tessalux\Online",
                   {"DataCenterLoginHost": "127.0.0.1:%d" % port,
                    "DataCenterHost": "127.0.0.1:%d" % port})
    # The palette lists as many parts as its width takes: a user whose window fills the screen.
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    login = net_search(s, win, app, "ソファ")
    told = c.at_rest(s, lambda: next((b for b in c.boxes(s, app)
                                      if "接続できません" in c.box_text(s, b)), None),
                     "a box that tells the data center is out of reach",
                     lambda: "the boxes %s" % [c.box_text(s, b) for b in c.boxes(s, app)],
                     timeout=60)
    print("the program says:", c.box_text(s, told))
    s.click(s.wait_find(told, "push button", "OK", exact=False))
    c.settle(s)
    # The login stays for another try; the user gives up.
    if any(t.same(w, login) for w in s.windows(app)):
        s.click(s.wait_find(login, "push button", "キャンセル"))
    t.wait_until(lambda: not c.boxes(s, app), "every box of the search to close", timeout=30)
    c.settle(s)
    t.check(proc.poll() is None, "the program ended")
    tab = s.wait_find(p.palette_top(s, win), "page tab", "検索結果")
    t.wait_until(lambda: t.checked(tab), "the palette showing its 検索結果 tab")
    # Once the palette has filled the tab, it lists every installed part the word names.
    c.idle(s, app)
    named = sorted(n for n in p.library_parts(s) if "ソファ" in n)
    t.check(named, "the installed library holds no parts named ソファ")
    found = p.pc_items(s, win)
    print("found on the machine:", found)
    missing = [n for n in named if n not in found]
    t.check(not missing, "after the data center failed the search lists %s, without the "
            "installed %s" % (found, missing))


def kind_keys(s):
    """Alt with 1, 2 or 3 shows the palette of the parts, the textures or the colours, the one
    its kind tab shows; Alt with 4 shows the walk palette, which has no folder tabs."""
    proc, app, win = c.main_window(s, sample=True)
    names = ("パーツ", "テクスチャ", "カラー")
    by_tab = {}
    for name in names[::-1]:
        s.click(kind_tab(s, win, name))
        c.settle(s)
        by_tab[name] = shown_palette_tabs(s, win)
    t.check(len({tuple(v) for v in by_tab.values()}) == 3, "the kind tabs show the same "
            "palette: %s" % by_tab)

    def alt(digit):
        c.held_key(s, "alt+" + digit)
        c.idle(s, app)
    # From the parts palette the clicks left, each key shows another kind's palette.
    for digit, name in (("2", "テクスチャ"), ("3", "カラー"), ("1", "パーツ")):
        alt(digit)
        shown = c.at_rest(s, lambda: shown_palette_tabs(s, win) == by_tab[name] or None,
                          "Alt+%s to show the %s palette" % (digit, name),
                          lambda: "the palette shows the tabs %s" % shown_palette_tabs(s, win))
        print("Alt+%s shows the %s palette: %s" % (digit, name, shown))
    alt("4")
    c.at_rest(s, lambda: not shown_palette_tabs(s, win) or None,
              "Alt+4 to show the walk palette, which has no folder tabs",
              lambda: "the palette shows the tabs %s" % shown_palette_tabs(s, win))
    t.check(proc.poll() is None, "the program ended")


if __name__ == "__main__":
    t.run({"tile_slider": tile_slider, "kind_tabs": kind_tabs, "kind_keys": kind_keys,
           "data_center_search": data_center_search})
