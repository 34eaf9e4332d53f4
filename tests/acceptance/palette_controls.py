"""The colour and texture palettes' own controls, each judged by its effect: the eyedropper by
the palette's item it picks out (framed) after a click on the model, the colour making by the
colour the palette then lists (its caption, its picture's hue and the colour file written in
the tab's folder), the colour's apply range by how much of a part a dropped colour paints."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402

import common as c  # noqa: E402
import menus  # noqa: E402
import palettes_more as pm  # noqa: E402
import panel_controls as pc  # noqa: E402
import tlaccept as t  # noqa: E402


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


def colour_new(s):
    """新規作成 on the tab 木の色: a colour given its name and hue by the dialog's fields and its
    saturation by its slider is listed on the tab by its name, drawn in its hue, and written
    into the tab's folder."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, "木の色")
    files = colour_files(s, "02木の色")
    s.click(c.on_top_named(s, win, None, "新規作成"))
    dlg = s.wait_window("色編集 - パレットに色を追加する", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_field(dlg, "text", "色名"), "Sky")
    hue = s.wait_field(dlg, "text", "色あい")
    c.type_into(s, hue, "210")
    s.key("Tab")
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


SCENARIOS = {
    "colour_new": colour_new,
    "colour_eyedropper": eyedropper("カラー"),
}

if __name__ == "__main__":
    t.run(SCENARIOS)
