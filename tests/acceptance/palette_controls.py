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


def walk_button(s, win, tip):
    return c.on_top_named(s, win, None, tip)


def record_path(s, app, win, name="Tour"):
    """A walk path recorded on the walk palette: 記録開始, a walk forward with the arrow key held,
    再生停止, the path named in the box that asks for it and registered."""
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    s.click(walk_button(s, win, "記録開始"))
    t.wait_until(lambda: any("記録中" in x for x in menus.status_texts(s, win)),
                 "the status bar to tell the walk is being recorded", timeout=15)
    pers = c.view_panes(s, win)[-1]
    s.move_to(*c.at(pers, 0.5, 0.5))
    before = s.grab(*pers)[2]
    s.xdo("keydown", "Up")
    try:
        t.wait_until(lambda: tb.differs(s.grab(*pers)[2], before, 0.05),
                     "the perspective to walk forward while the arrow key is held", timeout=15)
    finally:
        s.xdo("keyup", "Up")
    c.idle(s, app)
    s.click(walk_button(s, win, "再生停止"))
    box = s.wait_window("軌跡名称", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_find(box, "text"), name)
    s.click(s.wait_find(box, "push button", "登録"))
    t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)), "the name box to close")
    c.idle(s, app)
    return pers


def walk_record(s):
    """A path recorded and named on the walk palette is the palette's path, and the walk menu
    offers to play it (grey before)."""
    proc, app, win = menus.start(s)
    t.check(not menus.entry_state(s, win, ("ウォークスルー", "再生開始"))[0],
            "ウォークスルー > 再生開始 is offered before a path is recorded")
    record_path(s, app, win)
    def path_shown():
        """The walk palette's path combo (inside the part read as 軌跡) showing the path."""
        for part in s.find_all(win, None, "軌跡"):
            for combo in [part] + s.find_all(part, "combo box"):
                if combo.getRoleName() == "combo box" and "Tour" in (c.text_of(combo) + (combo.name or "")):
                    return True
        return False
    t.wait_until(path_shown, "the path combo 軌跡 to show the path Tour", timeout=15)
    t.check(menus.entry_state(s, win, ("ウォークスルー", "再生開始"))[0],
            "ウォークスルー > 再生開始 is grey with the path Tour recorded")
    t.check(t.enabled(walk_button(s, win, "再生開始")), "再生開始 is grey with a path recorded")


def walk_play(s):
    """再生開始 plays the recorded path back from its start: the perspective leaves where the walk
    ended; 再生停止 ends the playback, and 再生開始 is offered again."""
    proc, app, win = menus.start(s)
    pers = record_path(s, app, win)
    ended = s.grab(*pers)[2]
    play = walk_button(s, win, "再生開始")
    t.wait_until(lambda: t.enabled(play), "再生開始 to be offered", timeout=15)
    s.click(play)
    t.wait_until(lambda: tb.differs(s.grab(*pers)[2], ended, 0.05),
                 "the perspective to play the path back from its start", timeout=15)
    s.click(walk_button(s, win, "再生停止"))
    t.wait_until(lambda: t.enabled(walk_button(s, win, "再生開始")),
                 "再生開始 to be offered again after 再生停止", timeout=15)


SCENARIOS = {
    "walk_record": walk_record,
    "walk_play": walk_play,
    "colour_new": colour_new,
    "colour_eyedropper": eyedropper("カラー"),
}

if __name__ == "__main__":
    t.run(SCENARIOS)
