"""The outputs table: every file, print and copy the program puts out, each reached as a user
reaches it (the menu, keys and clicks at what is on top, the dialogs filled in by keys) and each
judged by a reader of the program it is made for: the pictures by ImageMagick, the CAD drawings
by ezdxf and by the JW_CAD format's own layout, the spreadsheet by openpyxl, the prints by
poppler, the clipboard by what a program pasting from it is given."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402
import struct  # noqa: E402
import subprocess  # noqa: E402
import time  # noqa: E402
import zlib  # noqa: E402

import common as c  # noqa: E402
import menus  # noqa: E402
import outputs_more as om  # noqa: E402
import tlaccept as t  # noqa: E402

# The six views the picture save and the clipboard copy offer, each with the split of the view
# area that shows that view alone.
VIEWS = (("パース図", "パース図のみ"), ("上面図", "上面図のみ"), ("正面図", "正面図のみ"),
         ("背面図", "背面図のみ"), ("右側面図", "右側面図のみ"), ("左側面図", "左側面図のみ"))
# The rows' names for the six views.
VIEW_KEYS = ("perspective", "plan", "front", "back", "right", "left")
SPLIT = ("表示", "画面分割・切替")
# The picture formats by the endings the save dialog's type list offers.
FORMATS = {"bmp": "BMP", "jpg": "JPEG", "jpeg": "JPEG", "png": "PNG", "tif": "TIFF", "tiff": "TIFF"}
# The sample room as its plan's dimensions read: 4.5 m by 3.6 m inside, 2.4 m high.
ROOM_MM = (4500.0, 3600.0, 2400.0)


def start(s):
    """The sample room in a window as large as the screen."""
    return start_on(s, s.sample())


def start_on(s, model):
    """The model file `model` opened in a window as large as the screen."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    return c.main_window(s, model)


def show_alone(s, win, split_item):
    """表示 > 画面分割・切替 > `split_item`: the view area shows that one view; its pane."""
    s.menu(win, *(SPLIT + (split_item,)))
    t.wait_until(lambda: len(c.view_panes(s, win)) == 1, "the view area to show %s" % split_item)
    c.settle(s)
    return c.view_panes(s, win)[0]


# ---- pictures as a picture reader reads them ------------------------------------------------
def read_picture(path):
    """What ImageMagick reads in a picture file: its format, width, height and RGB pixels."""
    out = subprocess.run(["identify", "-format", "%m %w %h\n", path], capture_output=True, text=True)
    t.check(out.returncode == 0 and out.stdout.strip(),
            "ImageMagick does not read %s: %s" % (os.path.basename(path), out.stderr.strip()))
    kind, w, h = out.stdout.splitlines()[0].split()
    raw = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgb:-"], capture_output=True)
    t.check(raw.returncode == 0, "ImageMagick does not decode %s" % os.path.basename(path))
    return kind, int(w), int(h), raw.stdout


def screen_rgb(s, region):
    """The screen's pixels in a region, as RGB rows like a decoded picture's."""
    _, _, data = s.grab(*region)
    out = bytearray(len(data) // 4 * 3)
    out[0::3] = data[2::4]
    out[1::3] = data[1::4]
    out[2::3] = data[0::4]
    return bytes(out)


def likeness(a, b, size_a, size_b, tolerance=40, step=3):
    """The share of sampled points whose colours lie within `tolerance` on every channel, the two
    pictures laid over each other by their centres (a pane and its picture may differ by a
    frame of a pixel or two)."""
    (wa, ha), (wb, hb) = size_a, size_b
    w, h = min(wa, wb), min(ha, hb)
    ox_a, oy_a, ox_b, oy_b = (wa - w) // 2, (ha - h) // 2, (wb - w) // 2, (hb - h) // 2
    same = total = 0
    for y in range(2, h - 2, step):
        ra, rb = ((y + oy_a) * wa + ox_a) * 3, ((y + oy_b) * wb + ox_b) * 3
        for x in range(2, w - 2, step):
            i, j = ra + x * 3, rb + x * 3
            total += 1
            if abs(a[i] - b[j]) <= tolerance and abs(a[i + 1] - b[j + 1]) <= tolerance and \
                    abs(a[i + 2] - b[j + 2]) <= tolerance:
                same += 1
    return same / max(1, total)


def shades(rgb):
    return len({rgb[i:i + 3] for i in range(0, len(rgb) - 2, 3 * 5)})


def save_picture(s, win, view, path, size=None):
    """ファイル > イメージ保存 > `view`: the file name typed, the size typed when given; returns
    the size the dialog asked for."""
    s.menu(win, "ファイル", "イメージ保存", view)
    dlg = s.wait_window("イメージ保存", roles=("dialog",))
    width = s.wait_field(dlg, "spin button", "幅")
    height = s.wait_field(dlg, "spin button", "高さ")
    if size:
        c.type_into(s, width, str(size[0]))
        c.type_into(s, height, str(size[1]))
    asked = (int(float(c.text_of(width))), int(float(c.text_of(height))))
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_file(path, session=s)
    t.wait_until(lambda: not t.showing(dlg), "the picture dialog to close", timeout=10)
    c.settle(s)
    return asked


def pictures(s, ending):
    """Each of the six views saved as a picture with the ending `ending`: ImageMagick reads the
    format the ending names, at the size the dialog asked, and the picture is the view the
    screen shows when the view area shows that view alone; the six pictures differ. The
    perspective is saved once more at a size typed into the dialog."""
    proc, app, win = start(s)
    seen = {}
    for view, alone in VIEWS:
        pane = show_alone(s, win, alone)
        screen = screen_rgb(s, pane)
        path = os.path.join(s.home, "%s.%s" % (alone, ending))
        asked = save_picture(s, win, view, path)
        kind, w, h, rgb = read_picture(path)
        like = likeness(rgb, screen, (w, h), pane[2:])
        print("%s: %s %dx%d (asked %dx%d), %d shades, like the pane %s at %.2f" %
              (view, kind, w, h, asked[0], asked[1], shades(rgb), pane, like))
        t.check(t.file_magic(path) == FORMATS[ending].lower().replace("jpeg", "jpeg"),
                "%s saved as .%s begins as %s" % (view, ending, t.file_magic(path)))
        t.check(kind.startswith(FORMATS[ending]), "ImageMagick reads %s's .%s picture as %s" %
                (view, ending, kind))
        t.check((w, h) == asked, "%s: the dialog asked %dx%d, the picture is %dx%d" %
                (view, asked[0], asked[1], w, h))
        t.check(shades(rgb) >= 3, "%s's picture shows %d shades: blank" % (view, shades(rgb)))
        t.check(like >= 0.75, "%s's picture is not the view the screen shows alone (%.2f alike)" %
                (view, like))
        for other, (o_rgb, o_size) in seen.items():
            t.check(likeness(rgb, o_rgb, (w, h), o_size, tolerance=8) < 0.97,
                    "the picture of %s is the picture of %s" % (view, other))
        seen[view] = (rgb, (w, h))
    # A size typed into the dialog is the picture's.
    show_alone(s, win, "パース図のみ")
    path = os.path.join(s.home, "typed.%s" % ending)
    asked = save_picture(s, win, "パース図", path, size=(400, 300))
    kind, w, h, rgb = read_picture(path)
    print("typed 400x300: %s %dx%d, %d shades" % (kind, w, h, shades(rgb)))
    t.check(asked == (400, 300), "the dialog holds %dx%d after 400 and 300 were typed" % asked)
    t.check((w, h) == (400, 300) and kind.startswith(FORMATS[ending]),
            "the perspective typed as 400x300 .%s is a %s of %dx%d" % (ending, kind, w, h))
    t.check(shades(rgb) >= 8, "the 400x300 perspective shows %d shades" % shades(rgb))


# ---- the clipboard, as a program pasting from it is given it ----------------------------------
def clipboard(s, target="image/png", timeout=None):
    """What a program on this display is given when it pastes `target` from the clipboard: the
    owner's data through the X selection CLIPBOARD (large data in increments); None when the
    clipboard offers no such data."""
    from Xlib import X, display as xdisplay
    d = xdisplay.Display(s.env["DISPLAY"])
    try:
        w = d.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                          event_mask=X.PropertyChangeMask)
        selection, prop = d.intern_atom("CLIPBOARD"), d.intern_atom("TL_ACCEPT_PASTE")
        incr = d.intern_atom("INCR")
        if d.get_selection_owner(selection) == X.NONE:
            return None
        w.convert_selection(selection, d.intern_atom(target), prop, X.CurrentTime)
        d.flush()
        deadline = time.monotonic() + (10 if timeout is None else timeout)

        def event(kind):
            while time.monotonic() < deadline:
                while d.pending_events():
                    e = d.next_event()
                    if e.type == kind and (kind != X.PropertyNotify or
                                           (e.atom == prop and e.state == X.PropertyNewValue)):
                        return e
                time.sleep(0.02)
            return None
        note = event(X.SelectionNotify)
        if note is None or note.property == X.NONE:
            return None
        got = w.get_full_property(prop, X.AnyPropertyType, sizehint=1 << 20)
        if got is None:
            return None
        if got.property_type != incr:
            w.delete_property(prop)
            d.flush()
            return bytes(got.value)
        # In increments: each deletion asks for the next piece; an empty piece ends it.
        data = bytearray()
        w.delete_property(prop)
        d.flush()
        while True:
            t.check(event(X.PropertyNotify) is not None, "the clipboard's data stopped coming")
            piece = w.get_full_property(prop, X.AnyPropertyType, sizehint=1 << 20)
            w.delete_property(prop)
            d.flush()
            if piece is None or not piece.value:
                return bytes(data)
            data += bytes(piece.value)
    finally:
        d.close()


def copy_view(s, index):
    """編集 > 図面をクリップボードへコピー > the view: the picture pasted from the clipboard is the
    view the screen shows alone, at its pane's size."""
    view, alone = VIEWS[index]
    proc, app, win = start(s)
    pane = show_alone(s, win, alone)
    screen = screen_rgb(s, pane)
    t.check(clipboard(s, timeout=3) is None, "the clipboard holds a picture before the copy")
    s.menu(win, "編集", "図面をクリップボードへコピー", view)
    png = c.at_rest(s, lambda: clipboard(s), "a picture on the clipboard",
                    lambda: "the clipboard without a picture")
    path = os.path.join(s.artifacts, "pasted.png")
    with open(path, "wb") as f:
        f.write(png)
    kind, w, h, rgb = read_picture(path)
    like = likeness(rgb, screen, (w, h), pane[2:])
    print("%s: pasted %s %dx%d, pane %s, %d shades, %.2f alike" %
          (view, kind, w, h, pane, shades(rgb), like))
    t.check(abs(w - pane[2]) <= 4 and abs(h - pane[3]) <= 4,
            "the copy of %s is %dx%d, its pane %dx%d" % (view, w, h, pane[2], pane[3]))
    t.check(shades(rgb) >= 3, "the copy of %s shows %d shades: blank" % (view, shades(rgb)))
    t.check(like >= 0.75, "the copy of %s is not the view the screen shows (%.2f alike)" %
            (view, like))
    # The views the copy is not: each other view alone draws another picture than the copy.
    for other, other_alone in VIEWS:
        if other == view:
            continue
        o_pane = show_alone(s, win, other_alone)
        o_like = likeness(rgb, screen_rgb(s, o_pane), (w, h), o_pane[2:])
        t.check(o_like < like - 0.05 or o_like < 0.6,
                "the copy of %s is as like %s (%.2f) as its own view (%.2f)" %
                (view, other, o_like, like))


# ---- CAD drawings ---------------------------------------------------------------------------
def cad_dialog(s, win, view):
    s.menu(win, "ファイル", "エクスポート", "CADデータ出力", view)
    dlg = s.wait_window("CADデータ出力", roles=("dialog",))
    combos = sorted(s.find_all(dlg, "combo box"), key=lambda a: t.extents(a)[1])
    t.check(len(combos) >= 2, "the CAD dialog shows %d combo boxes" % len(combos))
    return dlg, combos[0], combos[1]


def export_cad(s, win, view, path, kind="DXF", unit="mm", numbered=False):
    """ファイル > エクスポート > CADデータ出力 > `view`, in the format and unit chosen, the layers
    named by what they hold or by number."""
    dlg, kind_combo, unit_combo = cad_dialog(s, win, view)
    om.choose(s, kind_combo, kind)
    if kind == "DXF":
        om.choose(s, unit_combo, unit)
        box = s.wait_find(dlg, "check box", LAYER_NUMBERS)
        if t.checked(box) != numbered:
            s.click(box)
            t.wait_until(lambda: t.checked(box) == numbered, "the layer box to follow")
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "保存"))
    t.wait_file(path)
    c.settle(s)


# The CAD dialog's box that names the layers by number.
LAYER_NUMBERS = "レイヤー名を番号にする"


def dxf_layers(path, layer=None):
    """The layers ezdxf finds entities on, and the extent of those on `layer` (all when None)."""
    import ezdxf
    from ezdxf import bbox
    doc = ezdxf.readfile(path)
    errors = [str(x.message) for x in doc.audit().errors]
    t.check(not errors, "ezdxf's audit of %s: %s" % (os.path.basename(path), errors[:3]))
    msp = doc.modelspace()
    layers = {}
    for e in msp:
        layers[e.dxf.layer] = layers.get(e.dxf.layer, 0) + 1
    chosen = [e for e in msp if layer is None or e.dxf.layer == layer]
    box = bbox.extents(chosen)
    size = (box.size.x, box.size.y) if box.has_data else (0.0, 0.0)
    return layers, size


def near(value, wanted, share):
    return abs(value - wanted) <= share * wanted


def cad_plan_dxf(s):
    """The plan as DXF: its walls on the layer 躯体, listed in the file's layer table, or on 300
    when the layers are named by number; the walls' extent is the room's size in millimetres,
    and a thousandth of it in metres."""
    proc, app, win = start(s)
    mm, metres, numbered = (os.path.join(s.home, n) for n in ("mm.dxf", "m.dxf", "numbered.dxf"))
    export_cad(s, win, "平面図", mm, unit="mm")
    export_cad(s, win, "平面図", metres, unit="m")
    export_cad(s, win, "平面図", numbered, unit="mm", numbered=True)
    import ezdxf
    table = [layer.dxf.name for layer in ezdxf.readfile(mm).layers]
    layers, size_mm = dxf_layers(mm, "躯体")
    print("mm: layers %s (table %s), walls %.0f x %.0f" % (layers, table, *size_mm))
    t.check("躯体" in layers and "躯体" in table,
            "the plan's walls are on no layer 躯体: %s" % layers)
    _, size_m = dxf_layers(metres, "躯体")
    print("m: walls %.3f x %.3f" % size_m)
    n_layers, n_size = dxf_layers(numbered, "300")
    print("numbered: layers %s, walls %.0f x %.0f" % (n_layers, *n_size))
    t.check("300" in n_layers and "躯体" not in n_layers,
            "the layers named by number are %s, not 300" % n_layers)
    wide, deep = sorted(size_mm, reverse=True)
    t.check(near(wide, ROOM_MM[0], 0.12) and near(deep, ROOM_MM[1], 0.12),
            "the plan's walls span %.0f x %.0f mm, the room is %.0f x %.0f" %
            (wide, deep, ROOM_MM[0], ROOM_MM[1]))
    t.check(all(near(a * 1000, b, 0.01) for a, b in zip(size_m, size_mm)),
            "in metres the walls span %s, in millimetres %s" % (size_m, size_mm))
    t.check(near(n_size[0], size_mm[0], 0.01) and near(n_size[1], size_mm[1], 0.01),
            "the numbered layers' walls span %s, the named ones %s" % (n_size, size_mm))


def cad_elevations_dxf(s):
    """The four elevations as DXF: each is as wide as the room's side it faces (east and west
    its depth, south and north its width) and as high as its walls, and its lines lie on what
    the pane showing that elevation alone draws, more than on any other view's."""
    proc, app, win = start(s)
    shown = cad_view_pictures(s, win)
    spans = {}
    for i, view in enumerate(om.CAD_VIEWS[1:]):
        path = os.path.join(s.home, "elevation%d.dxf" % i)
        export_cad(s, win, view, path)
        layers, size = dxf_layers(path, "躯体")
        spans[view] = size
        print("%s: layers %s, walls %.0f x %.0f" % (view, layers, *size))
        t.check("躯体" in layers, "%s has no walls on 躯体: %s" % (view, layers))
        judge_cad_view(path, view, shown)
    for view, (w, h) in spans.items():
        side = ROOM_MM[1] if view in ("東立面図", "西立面図") else ROOM_MM[0]
        t.check(near(w, side, 0.12), "%s is %.0f mm wide, its side of the room %.0f" % (view, w, side))
        t.check(near(h, ROOM_MM[2], 0.15), "%s is %.0f mm high, the walls %.0f" % (view, h, ROOM_MM[2]))


def save_as_proposed(s, win, view):
    """ファイル > エクスポート > CADデータ出力 > `view`, saved under the name the dialog proposes,
    as it stands. Returns the dialog and the file it names."""
    dlg, _, _ = cad_dialog(s, win, view)
    path = c.text_of(s.wait_find(dlg, "text"))
    t.check(os.path.isabs(path) and path.endswith(".dxf"),
            "the dialog proposes %r, not a DXF file in a folder" % path)
    s.click(s.wait_find(dlg, "push button", "保存"))
    return dlg, path


# The panes that draw each view of the CAD export alone: the plan from above, the east
# elevation as the right side (north to the right), the west as the left, the south as the
# front, the north as the back.
CAD_PANES = dict(zip(om.CAD_VIEWS, ("上面図のみ", "右側面図のみ", "左側面図のみ", "正面図のみ",
                                    "背面図のみ")))


def drawn_box(W, H, rgb, margin=24):
    """The box around what a pane draws that is not its blue ground or grid (the room, light or
    dark), inside a margin that leaves out the pane's bar and the marks at its edges."""
    xs, ys = [], []
    for y in range(margin + 16, H - margin, 2):
        for x in range(margin, W - margin, 2):
            i = (y * W + x) * 3
            if rgb[i + 2] < rgb[i] + 40:
                xs.append(x)
                ys.append(y)
    t.check(xs, "the pane draws nothing on its ground")
    return min(xs), min(ys), max(xs), max(ys)


def pane_edges(W, H, rgb, box):
    """The points of a pane, about the box, where the colour steps to the next point right or
    down: the outlines the pane draws."""
    l, top, r, b = box
    found = set()
    for y in range(max(0, top - 2), min(H - 1, b + 3)):
        for x in range(max(0, l - 2), min(W - 1, r + 3)):
            i = (y * W + x) * 3
            for j in (i + 3, i + W * 3):
                if max(abs(rgb[i + k] - rgb[j + k]) for k in range(3)) > 40:
                    found.add((x, y))
                    break
    return found


def drawing_lines(path):
    """The lines of a DXF drawing as ezdxf reads them: (x0, y0, x1, y1) in the drawing's units."""
    import ezdxf
    return [(e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y)
            for e in ezdxf.readfile(path).modelspace() if e.dxftype() == "LINE"]


def drawing_on_pane(lines, pane):
    """How well a drawing's lines lay over what a pane draws: the drawing's extent stretched
    over the box of what the pane draws (its y upwards), the share of the lines' points that lie
    within two points of an outline the pane draws, the share of the pane's outlines within two
    points of a line, and how near the drawing's width to height is to the box's: the least of
    the three (1 where the drawing is the pane's view)."""
    W, H, rgb = pane
    box = drawn_box(W, H, rgb)
    edges = pane_edges(W, H, rgb, box)
    xs = [v for ln in lines for v in (ln[0], ln[2])]
    ys = [v for ln in lines for v in (ln[1], ln[3])]
    if not xs or not edges:
        return 0.0
    x0, y0 = min(xs), min(ys)
    wide, high = max(xs) - x0, max(ys) - y0
    if wide <= 0 or high <= 0:
        return 0.0
    l, top, r, b = box
    sx, sy = (r - l) / wide, (b - top) / high
    points = set()
    for a, c0, e, f in lines:
        n = int(max(abs(e - a) * sx, abs(f - c0) * sy)) + 1
        for k in range(n + 1):
            u = k / n
            points.add((round(l + (a + (e - a) * u - x0) * sx),
                        round(b - (c0 + (f - c0) * u - y0) * sy)))

    def near(p, within):
        return any((p[0] + dx, p[1] + dy) in within for dx in range(-2, 3) for dy in range(-2, 3))
    on_pane = sum(near(p, edges) for p in points) / len(points)
    covered = sum(near(p, points) for p in edges) / len(edges)
    shape = (wide / high) / ((r - l) / max(1, b - top))
    return min(on_pane, covered, min(shape, 1 / shape))


def cad_view_pictures(s, win):
    """Each CAD view as the pane showing it alone draws it: (width, height, RGB) by view."""
    shown = {}
    for view, alone in CAD_PANES.items():
        pane = show_alone(s, win, alone)
        shown[view] = (pane[2], pane[3], screen_rgb(s, pane))
    return shown


def judge_lines(lines, view, shown, name):
    """The lines of the drawing `name` are `view` as its pane draws it, more than any other
    view."""
    alike = {v: drawing_on_pane(lines, pane) for v, pane in shown.items()}
    ranked = sorted(alike, key=alike.get, reverse=True)
    print("%s (%s, %d lines) lies on the panes: %s" % (
        view, name, len(lines), ", ".join("%s %.2f" % (v, alike[v]) for v in ranked)))
    others = max(a for v, a in alike.items() if v != view)
    t.check(alike[view] >= 0.7 and alike[view] > others + 0.03,
            "the drawing written for %s lies on the pane %s at %.2f, on %s at %.2f: not the "
            "view the panes draw" % (view, CAD_PANES[view], alike[view], ranked[0],
                                     alike[ranked[0]]))


def judge_cad_view(path, view, shown):
    """The drawing in `path` is `view` as its pane draws it, more than any other view, and its
    walls span the room's plan (the plan) or the room's side and height (an elevation)."""
    judge_lines(drawing_lines(path), view, shown, os.path.basename(path))
    _, (w, h) = dxf_layers(path, "躯体")
    if view == om.CAD_VIEWS[0]:
        wanted = ROOM_MM[:2]
        w, h = sorted((w, h), reverse=True)
    else:
        wanted = (ROOM_MM[1] if view in ("東立面図", "西立面図") else ROOM_MM[0], ROOM_MM[2])
    t.check(near(w, wanted[0], 0.12) and near(h, wanted[1], 0.15),
            "the drawing written for %s spans %.0f x %.0f mm, the room's %.0f x %.0f" %
            (view, w, h, *wanted))


def cad_views_proposed(s):
    """Each view of CADデータ出力 saved under the name its dialog proposes, as it stands: the
    model's name in the user's documents folder, the same for every view. From the second view
    on that file is there: the question comes first; いいえ (to the first elevation) keeps the
    plan as it was written and brings the dialog back on that name, はい writes the view in its
    place. Each drawing written, read by ezdxf, is its view as the pane showing it alone draws
    it, and spans the room's plan or side. A new model, never saved, proposes 無題 there."""
    proc, app, win = start(s)
    shown = cad_view_pictures(s, win)
    proposed = os.path.join(s.home, "Documents", "sample_room.dxf")

    def state(path):
        return (os.stat(path).st_mtime_ns, os.path.getsize(path)) if os.path.exists(path) else None

    for n, view in enumerate(om.CAD_VIEWS):
        before = state(proposed)
        dlg, path = save_as_proposed(s, win, view)
        print("%s: the dialog proposes %s" % (view, path))
        t.check(path == proposed, "%s's dialog proposes %r, not the model's name in the "
                "documents folder, %r" % (view, path, proposed))
        if n == 0:
            t.wait_file(path)
        else:
            # The question, or (when none is asked) the file written again.
            def asked_or_written():
                if any("上書き" in c.box_text(s, b) for b in c.boxes(s, app)):
                    return "asked"
                return "written" if state(path) != before else None
            seen = t.wait_until(asked_or_written, "a question before %s replaces the drawing "
                                "there" % view)
            t.check(seen == "asked", "%s replaced the drawing there without a question" % view)
            if n == 1:
                c.answer_box(s, "いいえ", app)

                # The dialog back for another name, or (when いいえ replaced it) the file
                # written again.
                def back_or_written():
                    if state(path) != before:
                        return "written"
                    if any("上書き" in c.box_text(s, b) for b in c.boxes(s, app)):
                        return None
                    return next((w for w in s.windows(app) if w.getRoleName() == "dialog"
                                 and "CADデータ出力" in (w.name or "")), None)
                dlg = t.wait_until(back_or_written, "the CAD dialog back after いいえ")
                t.check(dlg != "written" and state(path) == before,
                        "after いいえ the drawing there was written again")
                again = c.text_of(s.wait_find(dlg, "text"))
                c.settle(s)
                t.check(again == path, "after いいえ the dialog proposes %r, not %r again" %
                        (again, path))
                judge_cad_view(path, om.CAD_VIEWS[0], shown)
                s.click(s.wait_find(dlg, "push button", "保存"))
            c.answer_box(s, "はい", app)
            t.wait_until(lambda: state(path) != before, "%s written over the drawing" % view)
        c.settle(s)
        judge_cad_view(path, view, shown)
    # A model never saved proposes 無題 in the same folder.
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ")
    c.settle(s)
    show_alone(s, win, "上面図のみ")
    plan, p0, p1, region = menus.plan_region(s, win)
    c.shape(s, win, "直方体", p0, p1)
    c.settle(s)
    dlg, _, _ = cad_dialog(s, win, "平面図")
    untitled = c.text_of(s.wait_find(dlg, "text"))
    print("a new model's dialog proposes", untitled)
    t.check(untitled == os.path.join(s.home, "Documents", "無題.dxf"),
            "a new model's dialog proposes %r, not 無題 in the documents folder" % untitled)
    s.click(s.wait_find(dlg, "push button", "キャンセル"))
    t.wait_until(lambda: not t.showing(dlg), "the CAD dialog to close", timeout=10)


def read_jwcad(path):
    """The JW_CAD file's layout checked field by field: four header lines of 200 bytes, the
    record counts and the text area's size in them, the fixed tables, the line and text records
    and the layer-name table filling the file to its end. Returns the lines, texts and layers."""
    with open(path, "rb") as f:
        data = f.read()
    t.check(len(data) >= 2389 + 2304, "%s holds %d bytes: no JW_CAD drawing" % (path, len(data)))
    lines = [data[i * 200:(i + 1) * 200] for i in range(4)]
    t.check(all(x.endswith(b"\n") for x in lines), "a JW_CAD header line is not 200 bytes")
    t.check(lines[0].startswith(b"jw_cad(c)data......."),
            "the file begins %r, not jw_cad's mark" % lines[0][:20])

    def fields(line):
        return line.split(b"\0")[0].decode("ascii").split(",")
    head2, head4 = fields(lines[1]), fields(lines[3])
    t.check(len(head2) == 32, "header line 2 has %d fields" % len(head2))
    n_lines, n_arcs, n_texts, n_points = (int(x) for x in head2[:4])
    t.check(head4[0].startswith("656D:") and head4[1].startswith("656D:"),
            "header line 4 names no text area: %r" % head4[:2])
    area = int(head4[1][5:], 16) - int(head4[0][5:], 16)
    t.check(data[800:1709] == b"\0" * 909, "the bytes after the header are not zero")
    scales = struct.unpack_from("<16H", data, 1797)
    t.check(scales == (100,) * 16, "the layer groups' scales are %s" % (scales,))
    t.check(data[1829:2373] == b"\1" * 544 and data[2373:2389] == bytes(range(0, 256, 16)),
            "the fixed tables before the records are not jw_cad's")
    end = 2389 + 22 * n_lines + 32 * n_arcs + 24 * n_texts + area + 12 * n_points + 2304
    t.check(end == len(data), "the header's %d lines, %d texts and %d bytes of text make a file "
            "of %d bytes, not %d" % (n_lines, n_texts, area, end, len(data)))
    segments = [struct.unpack_from("<4f3B", data, 2389 + 22 * i) for i in range(n_lines)]
    table = data[-2304:]
    names = [table[i:i + 8].decode("cp932", errors="replace").strip(" \0") for i in range(0, 2304, 8)]
    used = {names[seg[6]] for seg in segments}
    return segments, n_texts, used


def cad_plan_jwcad(s):
    """The plan as JW_CAD: the file reads by the format's layout; its lines lie on the walls'
    layer 躯体 and, at the paper factor a reader multiplies by, span the room."""
    proc, app, win = start(s)
    path = os.path.join(s.home, "plan.jww")
    export_cad(s, win, "平面図", path, kind="JW_CAD")
    segments, texts, layers = read_jwcad(path)
    factor = 297 / 518 * 100
    xs = [v for seg in segments for v in (seg[0], seg[2])]
    ys = [v for seg in segments for v in (seg[1], seg[3])]
    size = ((max(xs) - min(xs)) * factor, (max(ys) - min(ys)) * factor) if xs else (0, 0)
    print("JW_CAD: %d lines, %d texts, layers %s, span %.0f x %.0f mm" %
          (len(segments), texts, layers, *size))
    t.check(segments, "the JW_CAD plan holds no line")
    t.check("躯体" in layers, "the JW_CAD plan's lines are on the layers %s, not 躯体" % layers)
    wide, deep = sorted(size, reverse=True)
    t.check(near(wide, ROOM_MM[0], 0.25) and near(deep, ROOM_MM[1], 0.25),
            "the JW_CAD plan spans %.0f x %.0f mm, the room is %.0f x %.0f" %
            (wide, deep, ROOM_MM[0], ROOM_MM[1]))


def cad_elevations_jwcad(s):
    """The four elevations as JW_CAD: each file reads by the format's layout, its lines on the
    walls' layer 躯体 lie on what the pane showing that elevation alone draws, more than on any
    other view's, and at the paper factor a reader multiplies by span the room's side and
    height."""
    proc, app, win = start(s)
    shown = cad_view_pictures(s, win)
    factor = 297 / 518 * 100
    for i, view in enumerate(om.CAD_VIEWS[1:]):
        path = os.path.join(s.home, "elevation%d.jww" % i)
        export_cad(s, win, view, path, kind="JW_CAD")
        segments, texts, layers = read_jwcad(path)
        t.check(segments and "躯体" in layers,
                "the JW_CAD %s holds %d lines on the layers %s" % (view, len(segments), layers))
        judge_lines([seg[:4] for seg in segments], view, shown, os.path.basename(path))
        xs = [v for seg in segments for v in (seg[0], seg[2])]
        ys = [v for seg in segments for v in (seg[1], seg[3])]
        w, h = (max(xs) - min(xs)) * factor, (max(ys) - min(ys)) * factor
        side = ROOM_MM[1] if view in ("東立面図", "西立面図") else ROOM_MM[0]
        print("%s: %d lines, span %.0f x %.0f mm" % (view, len(segments), w, h))
        t.check(near(w, side, 0.25) and near(h, ROOM_MM[2], 0.25),
                "the JW_CAD %s spans %.0f x %.0f mm, the room's side %.0f x %.0f" %
                (view, w, h, side, ROOM_MM[2]))


# ---- the rendering file -----------------------------------------------------------------------
def read_scene(path):
    """The rendering file's envelope and chunks: its mark, version and length, then each chunk's
    tag, length and checksum, to the end chunk. Returns the chunks by tag."""
    with open(path, "rb") as f:
        data = f.read()
    t.check(data[:8] == b"KX3DMODL", "the rendering file begins %r" % data[:8])
    version, length = struct.unpack_from("<II", data, 8)
    t.check(16 + length == len(data), "the file says %d bytes follow, %d do" % (length, len(data) - 16))
    chunks, at = [], 16
    while at < len(data):
        tag, n = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        t.check(at + 12 + n <= len(data), "the chunk %r runs past the file's end" % tag)
        crc = struct.unpack_from("<I", data, at + 8 + n)[0]
        t.check(zlib.crc32(data[at:at + 8 + n]) == crc, "the chunk %r fails its checksum" % tag)
        chunks.append((tag.decode("latin-1"), data[at + 8:at + 8 + n]))
        at += 12 + n
        if tag == b"END ":
            break
    t.check(at == len(data), "bytes follow the end chunk")
    return version, chunks


def rendering_file(s):
    """ファイル > エクスポート > レンダリング用ファイル出力, a box drawn on the sample first: the scene
    file's chunks all check out, the model and the render settings are in it, and the picture to
    render has the perspective pane's size. The scene is a model file with the render settings
    added: opened in the program, it draws the box where it was drawn (the model as it is being
    edited)."""
    import shutil
    import steps_more
    proc, app, win = start(s)
    pane = max(c.view_panes(s, win), key=lambda p: p[2] * p[3])
    top, empty, box = menus.box_top_drawn(s, win)
    s.menu(win, "ファイル", "エクスポート", "レンダリング用ファイル出力")
    dlg = s.wait_window("ファイルを保存", roles=("dialog",))
    path = os.path.join(s.home, "scene.qwb")
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "OK"))
    # The status bar says when the file is written.
    t.wait_until(lambda: any("ファイル出力を終了しました" in x for x in menus.status_texts(s, win)),
                 "the status bar to say the rendering file is written")
    version, chunks = read_scene(path)
    tags = [tag for tag, _ in chunks]
    print("version %d, chunks %s" % (version, tags))
    t.check(tags[0] == "HEAD" and tags[-1] == "END ", "the chunks run %s" % tags)
    t.check("RNDR" in tags, "the rendering file holds no render settings: %s" % tags)
    body = dict(chunks)["RNDR"]
    values = struct.unpack_from("<I7i", body)
    print("render settings: version, level, width, height, ... =", values, "pane", pane)
    width, height = values[2], values[3]
    t.check(abs(width - pane[2]) <= 4 and abs(height - pane[3]) <= 4,
            "the scene is to be rendered at %dx%d, the perspective pane is %dx%d" %
            (width, height, pane[2], pane[3]))
    t.check(sum(len(b) for tag, b in chunks if tag not in ("HEAD", "RNDR", "END ")) > 1000,
            "the rendering file holds no model")
    # The scene opened as a model file.
    model = os.path.join(s.home, "scene.k3d")
    shutil.copy(path, model)
    steps_more.quit_by_menu(s, proc, win, unsaved=True)
    proc, app, win = start_on(s, model)
    reopened = s.grab(*top)[2]
    print("the scene opened draws the box's top like the box at %.3f, like the sample at %.3f" %
          (menus.alike(box, reopened), menus.alike(empty, reopened)))
    t.check(menus.alike(box, reopened) > 0.8 and menus.alike(empty, reopened) < 0.5,
            "the scene, opened, does not draw the box drawn before it was written")


def rendering_file_refused_name(s):
    """ファイル > エクスポート > レンダリング用ファイル出力 onto a scene file the user already has:
    いいえ to 上書きしますか brings the save dialog back with that name, and OK there, then はい,
    writes the scene into that file (and no untitled file beside it)."""
    path = os.path.join(s.home, "scene.qwb")
    with open(path, "wb") as f:
        f.write(b"an older scene")
    proc, app, win = start(s)
    s.menu(win, "ファイル", "エクスポート", "レンダリング用ファイル出力")
    dlg = s.wait_window("ファイルを保存", roles=("dialog",))
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.check(c.answer_if_asked(s, "確認", "いいえ"), "no question whether to overwrite %r" % path)
    dlg = s.wait_window("ファイルを保存", roles=("dialog",))
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.check(c.answer_if_asked(s, "確認", "はい"),
            "OK on the dialog that came back did not ask to overwrite %r again" % path)
    t.wait_until(lambda: any("ファイル出力を終了しました" in x for x in menus.status_texts(s, win)),
                 "the status bar to say the rendering file is written")
    version, chunks = read_scene(path)
    print("version %d, chunks %s" % (version, [tag for tag, _ in chunks]))
    others = sorted(n for n in os.listdir(s.home) if n.endswith(".qwb") and n != "scene.qwb")
    t.check(not others, "the scene went to %s besides %r" % (others, path))


def rendering_file_renderer(s):
    """ファイル > エクスポート > レンダリング用ファイル出力 with 保存後に結果を表示する ticked: the local
    renderer of the program folder (a stand-in that notes the arguments it is given) is run on
    the file just written, named as the user typed it (a blank and quotes in the name), at the
    perspective pane's size."""
    noted = os.path.join(s.root, "renderer-arguments.txt")
    renderer = os.path.join(s.data_dir, "zezavazu.exe")
    with open(renderer, "w") as f:
        f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%%s\\n' \"$a\"; done > '%s.part'\n"
                "mv '%s.part' '%s'\n" % (noted, noted, noted))
    os.chmod(renderer, 0o755)
    proc, app, win = start(s)
    pane = max(c.view_panes(s, win), key=lambda p: p[2] * p[3])
    s.menu(win, "ファイル", "エクスポート", "レンダリング用ファイル出力")
    dlg = s.wait_window("ファイルを保存", roles=("dialog",))
    path = os.path.join(s.home, 'living "A".qwb')
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "check box", "保存後に結果を表示する"))
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: os.path.exists(noted), "the local renderer to be run", timeout=60)
    with open(noted, encoding="utf-8") as f:
        args = f.read().splitlines()
    print("the renderer was given", args, "the perspective pane is", pane)
    t.check(os.path.isfile(path), "no rendering file was written at %r" % path)
    t.check(len(args) == 5 and args[1] == "-w" and args[3] == "-h",
            "the renderer was given %r, not the file and -w and -h" % args)
    t.check(args[0] == path, "the renderer was given the file %r, the file written is %r" %
            (args[0], path))
    t.check(abs(int(args[2]) - pane[2]) <= 4 and abs(int(args[4]) - pane[3]) <= 4,
            "the renderer is to render %sx%s, the perspective pane is %dx%d" %
            (args[2], args[4], pane[2], pane[3]))


# ---- the parts list, as the spreadsheet program and a CSV reader read it ----------------------
STANDINS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "standins")
# What the properties dialog is given for the dining set: its series (the parts list's name),
# model number and price.
DINING = ("ダイニングセット", "DS-1280", "12,800")


def handed_folder(s):
    """The folder where the stand-ins of the desktop's programs keep what they were handed."""
    folder = os.path.join(s.root, "handed")
    os.makedirs(folder, exist_ok=True)
    s.env["TL_ACCEPT_HANDED"] = folder
    return folder


def register_spreadsheet(s):
    """The desktop's spreadsheet program (the stand-in) registered for workbooks, as its
    installer registers it in the classes root."""
    reg = os.path.join(s.root, "spreadsheet.reg")
    command = '"%s" "%%1"' % os.path.join(STANDINS, "spreadsheet")
    with open(reg, "w") as f:
        f.write("REGEDIT4\n\n[HKEY_CLASSES_ROOT\\.xls]\n@=\"Accept.Sheet\"\n\n"
                "[HKEY_CLASSES_ROOT\\Accept.Sheet\\shell\\open\\command]\n@=\"%s\"\n" %
                command.replace("\\", "\\\\").replace('"', '\\"'))
    out = subprocess.run([os.path.join(s.bin_dir, "tlregedit"), "import", reg], env=s.env,
                         capture_output=True, text=True)
    t.check(out.returncode == 0, "the spreadsheet program was not registered: " + out.stderr)


def mark_for_totals(s, win):
    """The dining set's properties: its series, model number and price typed in, and 集計対象にする
    ticked."""
    menus.select_dining(s, win)
    s.menu(win, "編集", "属性編集", "プロパティ")
    dlg = s.wait_window("パーツのプロパティ", roles=("dialog",))
    for caption, value in zip(("シリーズ", "型番", "金額"), DINING):
        c.type_into(s, s.wait_field(dlg, "text", caption), value)
    box = s.wait_find(dlg, "check box", "集計対象にする", exact=False)
    if not t.checked(box):
        s.click(box)
        t.wait_until(lambda: t.checked(box), "集計対象にする to be ticked", timeout=10)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not t.showing(dlg), "the properties dialog to close", timeout=10)
    c.settle(s)


def parts_list_dialog(s, win, output):
    s.menu(win, "ファイル", "エクスポート", "パーツリスト出力")
    dlg = s.wait_window("パーツリスト出力", roles=("dialog",))
    option = s.wait_find(dlg, "radio button", output)
    s.click(option)
    t.wait_until(lambda: t.checked(option), "%s to be chosen" % output, timeout=10)
    return dlg


def parts_list_sheet(s):
    """パーツリスト出力 to the spreadsheet program: the workbook it is handed holds, on the
    template's first sheet, the dining set's line from row 10, column B (name, model number,
    price, count and the amount formula) and the sum formula under it and in D7; openpyxl
    reads it."""
    folder = handed_folder(s)
    register_spreadsheet(s)
    proc, app, win = start(s)
    mark_for_totals(s, win)
    dlg = parts_list_dialog(s, win, "MS-Excel起動")
    template = c.text_of(s.wait_find(dlg, "text"))
    print("the template offered:", template)
    s.click(s.wait_find(dlg, "push button", "OK"))
    handed = t.wait_until(lambda: [n for n in os.listdir(folder) if n.endswith(".xlsx")],
                          "a workbook handed to the spreadsheet program")
    import openpyxl
    book = openpyxl.load_workbook(os.path.join(folder, handed[0]))
    sheet = book.worksheets[0]
    print("sheets %s; rows 7-12:" % book.sheetnames)
    for row in sheet.iter_rows(min_row=7, max_row=12, min_col=2, max_col=6, values_only=True):
        print("  ", row)
    t.check(template.endswith("集計表.xlsx"), "the dialog offers the template %r" % template)
    heading = [sheet.cell(9, col).value for col in range(2, 7)]
    print("the template's heading row:", heading)
    t.check(heading[0] == "名称", "the sheet's heading row 9 reads %r" % heading)
    name, number, price = DINING
    line = [sheet.cell(10, col).value for col in range(2, 7)]
    t.check(line[0] == name and line[1] == number,
            "row 10 names %r %r, not the dining set %r %r" % (line[0], line[1], name, number))
    t.check(line[2] == 12800 and line[3] == 1,
            "row 10 gives the price %r and count %r, not 12800 and 1" % (line[2], line[3]))
    t.check(line[4] == "=D10*E10", "the amount cell holds %r, not =D10*E10" % line[4])
    t.check(sheet.cell(11, 2).value is None, "a second line follows: %r" % sheet.cell(11, 2).value)
    total = "=SUM(F10:F10)"
    t.check(sheet.cell(12, 6).value == total and sheet.cell(7, 4).value == total,
            "the sums hold %r and %r, not %s" % (sheet.cell(12, 6).value, sheet.cell(7, 4).value,
                                                 total))


def parts_list_master_chosen(s):
    """パーツリスト出力 to the spreadsheet program with its report master chosen by 参照: the
    chooser 帳票マスター選択 opens in the program folder's sample folder, so the template's name
    typed alone (集計表.xlsx) picks the template installed there, and the workbook handed to the
    spreadsheet program is filled on it: its heading row 9 reads 名称 and the dining set's line
    stands in row 10."""
    import furnish
    folder = handed_folder(s)
    register_spreadsheet(s)
    proc, app, win = start(s)
    mark_for_totals(s, win)
    dlg = parts_list_dialog(s, win, "MS-Excel起動")
    s.click(s.wait_find(dlg, "push button", "参照", exact=False))
    chooser = s.wait_window("帳票マスター選択", roles=("dialog", "file chooser"))
    furnish.choose_file(s, chooser, "集計表.xlsx", ("開く", "Open", "OK"))
    c.idle(s, app)
    chosen = c.text_of(s.wait_find(dlg, "text"))
    print("the report master chosen:", chosen)
    s.click(s.wait_find(dlg, "push button", "OK"))
    handed = t.wait_until(lambda: [n for n in os.listdir(folder) if n.endswith(".xlsx")],
                          "a workbook handed to the spreadsheet program after %r was chosen"
                          % chosen)
    import openpyxl
    sheet = openpyxl.load_workbook(os.path.join(folder, handed[0])).worksheets[0]
    heading = [sheet.cell(9, col).value for col in range(2, 7)]
    line = [sheet.cell(10, col).value for col in range(2, 4)]
    print("the handed workbook's row 9: %s; row 10: %s" % (heading, line))
    t.check(heading[0] == "名称", "the workbook made on %r has the heading row %r, not the "
            "template's" % (chosen, heading))
    t.check(line == list(DINING[:2]), "row 10 names %r, not the dining set" % line)


def parts_list_csv(s):
    """パーツリスト出力 as CSV: the header 名称,品番,金額,数量 and the dining set's line, its
    price without the comma, read by Python's CSV reader in the system's code page."""
    import csv
    proc, app, win = start(s)
    mark_for_totals(s, win)
    dlg = parts_list_dialog(s, win, "CSV形式で出力")
    path = os.path.join(s.home, "parts.csv")
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_file(path)
    with open(path, "rb") as f:
        raw = f.read()
    rows = list(csv.reader(raw.decode("cp932").splitlines()))
    print("parts.csv:", rows)
    t.check(raw.endswith(b"\r\n"), "the CSV lines do not end in CR LF")
    t.check(rows and rows[0] == ["名称", "品番", "金額", "数量"], "the CSV header is %r" % rows[:1])
    name, number, price = DINING
    t.check(rows[1:] == [[name, number, "12800", "1"]],
            "the CSV lists %r, not the dining set once" % rows[1:])


def parts_list_text(s):
    """パーツリスト出力 as テキスト出力: the heading of fixed-width columns (名称, 品番, 金額, 備考
    and 数量) and the dining set's line, each field in its columns of bytes of the system's code
    page, the price without its comma."""
    proc, app, win = start(s)
    mark_for_totals(s, win)
    dlg = parts_list_dialog(s, win, "テキスト出力")
    path = os.path.join(s.home, "parts.txt")
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_file(path)
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    print("parts.txt:", [x.decode("cp932") for x in lines])
    head = lines[0].decode("cp932")
    t.check([head[0:48].rstrip(), head[48:96].rstrip(), head[96:112].rstrip(),
             head[112:256].rstrip(), head[256:]] == ["名称", "品番", "金額", "備考", "数量"],
            "the heading's columns read %r" % head)
    line = lines[1]
    fields = [line[a:b].decode("cp932").strip() for a, b in
              ((1, 49), (51, 99), (101, 117), (119, 263), (265, len(line)))]
    name, number, price = DINING
    t.check(fields == [name, number, "12800", "", "1"],
            "the dining set's line holds %r in its columns" % fields)
    t.check(lines[2:] == [b""], "more lines follow: %r" % lines[2:])

# ---- the totals: the floor-plan program's work ------------------------------------------------
def totals_without_floor_plan(s):
    """面積・パーツ集計出力 started from the 3D window alone: the tally belongs to the floor-plan
    program, which the suite does not ship, and the box says so instead of only failing."""
    proc, app, win = start(s)
    s.menu(win, "ファイル", "エクスポート", "面積・パーツ集計出力")
    box = t.wait_until(lambda: next(iter(c.boxes(s, app)), None), "the totals' answer")
    text = c.box_text(s, box)
    print("the box says:", text)
    t.check("面積・パーツ集計出力に失敗しました" in text, "the box says %r" % text)
    t.check("間取り" in text, "the box does not say the floor-plan program does the tally: %r" % text)
    c.answer_box(s, "OK", app)


# ---- mail, handed to the desktop's mail program -------------------------------------------------
def install_mailer(s):
    """The stand-in mail program installed as the desktop's handler of mail addresses, as a
    mail program's package and the user's choice of it leave it."""
    apps = os.path.join(s.env["XDG_DATA_HOME"], "applications")
    os.makedirs(apps, exist_ok=True)
    with open(os.path.join(apps, "accept-mailer.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Accept Mailer\nExec=%s %%u\n"
                "MimeType=x-scheme-handler/mailto;\n" % os.path.join(STANDINS, "mailer"))
    with open(os.path.join(s.env["XDG_CONFIG_HOME"], "mimeapps.list"), "w") as f:
        f.write("[Default Applications]\nx-scheme-handler/mailto=accept-mailer.desktop\n")


def mail_program(s):
    """ファイル > メール送信 with a mail program set up, a box drawn on the sample first: the mail
    program gets a message with a subject and the model attached; the attachment it read unpacks
    (lhasa) to a model file of the sample's size, and that file opened in the program draws the
    box where it was drawn: the model as it was being edited, not as it was last saved."""
    from urllib.parse import parse_qs, unquote, urlsplit
    import steps_more
    folder = handed_folder(s)
    install_mailer(s)
    proc, app, win = start(s)
    top, empty, box = menus.box_top_drawn(s, win)
    s.menu(win, "ファイル", "メール送信")
    dlg = s.wait_window("メール送信", roles=("dialog",))
    s.click(s.wait_find(dlg, "push button", "OK"))
    log = os.path.join(folder, "handed.log")
    c.at_rest(s, lambda: os.path.exists(log), "a message handed to the mail program",
              lambda: "no message handed to the mail program")
    with open(log) as f:
        message = f.read().splitlines()[0]
    print("the mail program was handed:", unquote(message))
    t.check(message.startswith("mailto:"), "the mail program was handed %r" % message)
    fields = parse_qs(urlsplit(message).query)
    t.check(fields.get("subject"), "the message has no subject")
    copies = t.wait_until(lambda: [n for n in os.listdir(folder) if n.startswith("attached-")],
                          "the attachment read by the mail program", timeout=10)
    attached = os.path.join(folder, copies[0])
    # The model goes packed as the mail dialog offers by default: lhasa unpacks it.
    if attached.lower().endswith(".lzh"):
        into = os.path.join(s.root, "unpacked")
        os.makedirs(into)
        out = subprocess.run(["lhasa", "xqfw=%s" % into, attached], capture_output=True, text=True)
        t.check(out.returncode == 0, "lhasa does not unpack the attachment: %s" % out.stderr)
        inside = os.listdir(into)
        t.check(len(inside) == 1, "the attachment holds %s" % inside)
        attached = os.path.join(into, inside[0])
    with open(attached, "rb") as f:
        model = f.read()
    with open(s.sample(), "rb") as f:
        sample = f.read()
    print("attached %s: %d bytes; the sample %d bytes" % (os.path.basename(attached), len(model),
                                                          len(sample)))
    t.check(b"KX3DMODL" in model[:1 << 20], "the attachment holds no model file")
    t.check(len(model) > len(sample) // 4, "the attached model holds %d bytes, the sample %d" %
            (len(model), len(sample)))
    t.check(not [u for u in s.opened() if u.startswith("mailto:")],
            "the message went to the web browser, not the mail program")
    # The attachment opened as its receiver opens it: the program started on it.
    steps_more.quit_by_menu(s, proc, win, unsaved=True)
    proc, app, win = start_on(s, attached)
    reopened = s.grab(*top)[2]
    print("the attachment opened draws the box's top like the box at %.3f, like the sample at "
          "%.3f" % (menus.alike(box, reopened), menus.alike(empty, reopened)))
    t.check(menus.alike(box, reopened) > 0.8 and menus.alike(empty, reopened) < 0.5,
            "the model attached, opened, does not draw the box drawn before the mail")


# ---- the elevations of an output range, printed ---------------------------------------------
RANGE_NAME = "窓側"


def range_section(s, win):
    """The step guide's first step of a new output range: on the plan the near line's two ends
    across the room and a point the far line runs through; returns the guide."""
    guide = s.wait_window("出力範囲登録", roles=("dialog",))
    plan = c.view_panes(s, win)[0]
    for fx, fy in ((0.05, 0.72), (0.95, 0.72), (0.5, 0.25)):
        s.click_at(*c.at(plan, fx, fy))
        c.settle(s, quiet=0.4)
    return guide


def guide_button(s, guide, caption, step):
    """The step guide's button `caption` (次へ> or <戻る) once it is offered, pressed, and the
    step it leads to drawn; `step` names that step for the failure message."""
    button = t.wait_until(lambda: next((b for b in s.find_all(guide, "push button", caption)
                                        if t.enabled(b)), None),
                          "%s offered for %s" % (caption, step), timeout=10)
    s.click(button)
    c.settle(s)


def define_range(s, app, win):
    """The output range's steps as the step guide leads them: the section on the plan (its third
    point leads on to the view step), 次へ past the view and the trim steps, then the range named and registered; returns the range list
    dialog it goes back to."""
    guide = range_section(s, win)
    for step in ("the trim step", "the register page"):
        guide_button(s, guide, "次へ>", step)
    register = t.wait_until(lambda: next((w for w in s.windows(app) if w.name == "出力範囲登録"
                                          and s.find(w, "push button", "登録(E)")), None),
                            "the page that registers the range")
    c.type_into(s, s.wait_find(register, "text"), RANGE_NAME)
    s.click(s.wait_find(register, "push button", "登録(E)"))
    return s.wait_window("立面図の出力範囲", roles=("dialog",))


def print_range(s, app, win, listing, name):
    """The range chosen in the list and printed through the print dialog into a PDF file, which
    poppler reads: a page showing the elevation's picture, the room seen across the range (from
    the near line drawn across the room toward the far one, the way the front looks): most like
    the front the View menu shows alone, of the four elevations."""
    item = s.wait_find(listing, "list item", RANGE_NAME)
    s.click(item)
    s.click(s.wait_find(listing, "push button", "印刷・出力", exact=False))
    dlg = s.wait_window("平面図・立面図を印刷", roles=("dialog",))
    chosen = s.wait_field(dlg, "combo box", "出力図面")
    print("the print dialog prints", t.label_of(chosen))
    t.check(t.label_of(chosen) == RANGE_NAME, "the print dialog prints %r, not the range %r" %
            (t.label_of(chosen), RANGE_NAME))
    path = os.path.join(s.home, name)
    om.print_into_file(s, dlg, path)
    subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", path,
                    os.path.join(s.artifacts, "page")])
    ink, colours = om.m.pdf_page_ink(path, resolution=40)
    pictures = om.pdf_image_sizes(path)
    print("page 1: %.2f%% ink in %d colours; pictures %s" % (100 * ink, colours, pictures))
    # At the dialog's scale (1/100) the room's pale walls take a small share of an A4 page.
    t.check(pictures and ink > 0.0005, "the printed range holds no picture (%s, %.3f%% ink)" %
            (pictures, 100 * ink))
    t.check(colours >= 16, "the printed range shows %d colours: no picture of the room" % colours)
    # The picture printed is the room seen across the range, from its near line toward its far
    # one: drawn at the size of the room in each elevation the View menu shows alone, it is most
    # like the front, which looks the same way.
    shown = {}
    for item in om.ELEVATIONS_ALONE:
        pane = show_alone(s, win, item)
        e = om.drawn_extent(s, pane)
        size = (e[2] - e[0], e[3] - e[1])
        shown[item] = (size, screen_rgb(s, (pane[0] + e[0], pane[1] + e[1]) + size))
    alike = {item: likeness(om.printed_picture(path, size), rgb, size, size)
             for item, (size, rgb) in shown.items()}
    ranked = sorted(alike, key=alike.get, reverse=True)
    print("the printed range is like %s" % ", ".join("%s %.2f" % (k, alike[k]) for k in ranked))
    t.check(ranked[0] == "正面図のみ" and alike[ranked[0]] >= 0.6 and
            alike[ranked[0]] > alike[ranked[1]] + 0.15,
            "the printed range is like %s: not the room seen across the range as the front "
            "draws it" % ", ".join("%s %.2f" % (k, alike[k]) for k in ranked))


def print_range_elevation(s):
    """ファイル > 印刷 > 範囲指定立面図を印刷: the guide's first page, then 出力範囲の設定... in the
    print dialog leads through a new range's steps; the range registered is printed."""
    proc, app, win = start(s)
    s.menu(win, "ファイル", "印刷", "範囲指定立面図を印刷")
    about = s.wait_window("範囲指定立面図出力", roles=("dialog",))
    s.click(s.wait_find(about, "push button", "次へ", exact=False))
    dlg = s.wait_window("平面図・立面図を印刷", roles=("dialog",))
    s.click(s.wait_find(dlg, "push button", "出力範囲の設定...", exact=False))
    print_range(s, app, win, define_range(s, app, win), "range.pdf")


def print_range_settings(s):
    """ファイル > 印刷 > 立面図の出力範囲: the range list, 登録 of a new range through its steps,
    and the range printed from the list."""
    proc, app, win = start(s)
    listing = range_list(s, win)
    t.check(not s.find(listing, "list item", RANGE_NAME), "the new model lists a range already")
    s.click(s.wait_find(listing, "push button", "登録(R)"))
    print_range(s, app, win, define_range(s, app, win), "ranges.pdf")


def range_list(s, win):
    """ファイル > 印刷 > 立面図の出力範囲, past the guide's first page: the range list."""
    s.menu(win, "ファイル", "印刷", "立面図の出力範囲")
    about = s.wait_window("範囲指定立面図出力", roles=("dialog",))
    s.click(s.wait_find(about, "push button", "次へ", exact=False))
    return s.wait_window("立面図の出力範囲", roles=("dialog",))


def range_kept_at_quit(s):
    """A range registered on a model opened from its file is kept with the model: the list
    closed and the program quit, the question answered はい, the model opened again lists the
    range."""
    import steps_more
    path = c.copy_sample(s)
    proc, app, win = start_on(s, path)
    listing = range_list(s, win)
    s.click(s.wait_find(listing, "push button", "登録(R)"))
    listing = define_range(s, app, win)
    t.check(s.find(listing, "list item", RANGE_NAME), "the range registered is not listed")
    s.click(s.wait_find(listing, "push button", "キャンセル"))
    t.wait_until(lambda: not t.showing(listing), "the range list to close", timeout=10)
    c.settle(s)
    steps_more.quit_by_menu(s, proc, win, unsaved=True)
    proc, app, win = start_on(s, path)
    listing = range_list(s, win)
    kept = [t.label_of(i) for i in s.find_all(listing, "list item", None)]
    print("the model opened again lists the ranges", kept)
    t.check(RANGE_NAME in kept, "the range registered before the quit is gone from the model "
            "opened again (it lists %s)" % kept)



# ---- the plan and its elevations, printed -------------------------------------------------------
def page_grey(path):
    """Page 1 of a PDF as poppler draws it in grey at 30 dots an inch: (width, height, bytes)."""
    import re
    out = subprocess.run(["pdftoppm", "-r", "30", "-gray", "-f", "1", "-l", "1", path],
                         capture_output=True)
    head = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", out.stdout)
    t.check(out.returncode == 0 and head, "poppler does not draw %s" % os.path.basename(path))
    w, h = int(head.group(1)), int(head.group(2))
    return w, h, out.stdout[head.end():head.end() + w * h]


def print_plan_views(s):
    """ファイル > 印刷 > 平面図・立面図を印刷 with each drawing its 出力図面 offers (the plan and
    the four elevations), printed to PDF files: poppler draws each page with the drawing's
    lines on it, and no two drawings print the same page."""
    proc, app, win = start(s)
    pages = {}
    for n, entry in enumerate(("平面図", "立面図1", "立面図2", "立面図3", "立面図4")):
        s.menu(win, "ファイル", "印刷", "平面図・立面図を印刷")
        dlg = s.wait_window("平面図・立面図を印刷", roles=("dialog",))
        om.choose(s, s.wait_field(dlg, "combo box", "出力図面"), entry)
        # Plain letters: a loaded machine can garble the typing of the drawings' names.
        path = os.path.join(s.home, "drawing%d.pdf" % n)
        om.print_into_file(s, dlg, path)
        t.wait_until(lambda: not t.showing(dlg), "the print dialog to close", timeout=10)
        c.settle(s)
        ink, colours = om.m.pdf_page_ink(path, resolution=40)
        pages[entry] = page_grey(path)
        print("%s: %.2f%% ink in %d colours" % (entry, 100 * ink, colours))
        t.check(ink > 0.001, "the printed %s is blank (%.3f%% not white)" % (entry, 100 * ink))
    names = list(pages)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            (wa, ha, pa), (wb, hb, pb) = pages[a], pages[b]
            differ = sum(1 for x, y in zip(pa, pb) if abs(x - y) > 40) / max(1, len(pa))
            t.check((wa, ha) != (wb, hb) or differ > 0.0005,
                    "%s prints the page %s prints (%.4f differs)" % (a, b, differ))


if __name__ == "__main__":
    rows = {}
    rows.update({"pictures_" + e: (lambda s, e=e: pictures(s, e)) for e in FORMATS})
    rows.update({"clipboard_" + k: (lambda s, i=i: copy_view(s, i)) for i, k in enumerate(VIEW_KEYS)})
    rows.update({"cad_plan_dxf": cad_plan_dxf, "cad_elevations_dxf": cad_elevations_dxf,
                 "cad_views_proposed": cad_views_proposed,
                 "cad_plan_jwcad": cad_plan_jwcad, "cad_elevations_jwcad": cad_elevations_jwcad, "rendering_file": rendering_file,
                 "rendering_file_renderer": rendering_file_renderer,
                 "rendering_file_refused_name": rendering_file_refused_name,
                 "parts_list_sheet": parts_list_sheet, "parts_list_csv": parts_list_csv,
                 "parts_list_text": parts_list_text,
                 "parts_list_master_chosen": parts_list_master_chosen,
                 "totals_without_floor_plan": totals_without_floor_plan,
                 "mail_program": mail_program, "print_range_elevation": print_range_elevation,
                 "print_range_settings": print_range_settings,
                 "range_kept_at_quit": range_kept_at_quit,
                 "print_plan_views": print_plan_views})
    t.run(rows)
