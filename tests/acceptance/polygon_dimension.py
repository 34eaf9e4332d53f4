"""The polygon plug-in's drawing tools on the screen: the dimension tool, which after the two
measured points shows the dimension at the pointer while the user places its line, horizontal
above the points and vertical beside them, with its length in the status bar; the text tool,
which asks for its text and places it; a point typed as an offset from the last one; a drawn
figure copied for the office-layout product; and the grid settings of the tools menu, whose pitch
the grid and the status bar take on."""

import struct
import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import tlaccept as t
from companions_more import polygon_tool, status_texts, window_of
from outputs_table import clipboard


def prompt(s, win, text):
    return lambda: any(text in p for p in status_texts(s, win))


def until_shown(s, win, find, what):
    """What `find` gives once it shows, given up once the programs stand at rest without it: the
    failure names what the plug-in's status bar reads instead."""
    return s.look_for(find, what, lambda: "the status bar reading %s" % status_texts(s, win))


def until_prompt(s, win, text, what, shown=True):
    """Waits until the status bar's prompt holds `text` (no longer holds it, when not `shown`),
    as `until_shown` waits."""
    holds = prompt(s, win, text)
    until_shown(s, win, lambda: holds() == shown, what)


def dark(data, width, x, y):
    i = (y * width + x) * 4
    return data[i] + data[i + 1] + data[i + 2] < 200


def changed(before, now, width, x, y):
    i = (y * width + x) * 4
    return before[i:i + 3] != now[i:i + 3]


def new_dark_runs(s, before, box, horizontal, lines, span, test=None):
    """The lines (rows when `horizontal`, else columns) of `box` near `lines` that are dark
    over nearly all of `span` now and were not in the picture `before` (with `test`, whose
    pixels pass it against the picture before)."""
    x0, y0, w, h = box
    _, _, now = s.grab(x0, y0, w, h)
    found = []
    for line in lines:
        cells = [(p, line) if horizontal else (line, p) for p in range(span[0], span[1])]
        cells = [(px - x0, py - y0) for px, py in cells]
        if not all(0 <= px < w and 0 <= py < h for px, py in cells):
            continue
        if test:
            if sum(test(before, now, w, px, py) for px, py in cells) >= 0.9 * len(cells):
                found.append(line)
            continue
        was = sum(dark(before, w, px, py) for px, py in cells)
        is_ = sum(dark(now, w, px, py) for px, py in cells)
        if is_ >= 0.9 * len(cells) and was < 0.5 * len(cells):
            found.append(line)
    return found


def working_dimension(s):
    proc, _, plug_win = polygon_tool(s, "寸法線入力")
    x, y, w, h = t.extents(plug_win)
    box = (x, y, w, h)
    p0 = (x + int(w * 0.30), y + int(h * 0.65))
    p1 = (x + int(w * 0.55), y + int(h * 0.45))

    s.click_at(*p0)
    until_prompt(s, plug_win, "終点", "the prompt for the second point")
    s.click_at(*p1)
    until_prompt(s, plug_win, "寸法線の位置", "the prompt for the dimension line's place")
    c.settle(s)
    before = s.grab(*box)[2]

    # Above the two points: a horizontal dimension line at the pointer, from the first point's
    # column to the second's (the grid may move it by a few pixels).
    above = (x + int(w * 0.42), y + int(h * 0.25))
    s.move_to(*above)
    c.settle(s)
    rows = new_dark_runs(s, before, box, True, range(above[1] - 20, above[1] + 21),
                         (p0[0] + 15, p1[0] - 15))
    texts = status_texts(s, plug_win)
    print("above the points: dimension line rows %s; the status bar reads %s" % (rows, texts))
    if not rows:
        s.screenshot("above")
    t.check(rows, "no dimension line shows at the pointer above the points")
    t.check(any(p.replace(",", "").isdigit() for p in texts),
            "the status bar shows no length while the line is placed: %s" % texts)

    # Beside them: a vertical one, from the second point's row to the first's.
    beside = (x + int(w * 0.75), y + int(h * 0.55))
    s.move_to(*beside)
    c.settle(s)
    columns = new_dark_runs(s, before, box, False, range(beside[0] - 20, beside[0] + 21),
                            (p1[1] + 15, p0[1] - 15))
    print("beside the points: dimension line columns %s" % columns)
    if not columns:
        s.screenshot("beside")
    t.check(columns, "no vertical dimension line shows at the pointer beside the points")

    # The third click places it: the line stays when the pointer leaves.
    s.click_at(*beside)
    until_prompt(s, plug_win, "寸法線の位置", "the dimension tool to finish", shown=False)
    s.move_to(x + int(w * 0.42), y + int(h * 0.25))
    c.settle(s)
    kept = new_dark_runs(s, before, box, False, columns, (p1[1] + 15, p0[1] - 15))
    t.check(kept, "the placed dimension's line is gone from the view")
    t.check(proc.poll() is None, "the program ended")


def text_and_typed_offset(s):
    """The text tool asks for its text, and a click places it; then a line started by a click
    and continued by "+" with an offset typed in the coordinate dialog runs that far."""
    proc, plug_app, plug_win = polygon_tool(s, "文字入力")
    dlg = s.wait_window("文字", app=plug_app, roles=("dialog",), exact=True)
    c.settle(s)
    c.type_into(s, s.wait_find(dlg, "text"), "ABC")
    s.click(s.wait_find(dlg, "push button", "OK"))
    until_prompt(s, plug_win, "文字の位置", "the prompt for the text's place")
    x, y, w, h = t.extents(plug_win)
    box = (x, y, w, h)
    spot = (x + int(w * 0.4), y + int(h * 0.5))
    c.settle(s)
    _, _, before = s.grab(*box)
    s.click_at(*spot)
    until_prompt(s, plug_win, "文字の位置", "the text tool to finish", shown=False)
    c.settle(s)
    _, _, now = s.grab(*box)
    ink = sum(changed(before, now, w, px - x, py - y)
              for px in range(spot[0] - 80, spot[0] + 80) for py in range(spot[1] - 40, spot[1] + 40))
    print("the text changed %d pixels round the click" % ink)
    t.check(ink > 20, "no text shows where the user clicked")

    s.click(s.wait_find(plug_win, "check box", "補助線入力"))
    start = (x + int(w * 0.3), y + int(h * 0.7))
    s.click_at(*start)
    until_prompt(s, plug_win, "次の点", "the prompt for the next point")
    c.settle(s)
    _, _, before = s.grab(*box)
    s.key("KP_Add")
    entry = s.wait_window("相対座標値入力", app=plug_app, roles=("dialog",), exact=True)
    c.settle(s)
    c.type_into(s, s.find_all(entry, "text")[0], "5000")
    s.click(s.wait_find(entry, "push button", "OK"))
    t.wait_until(lambda: not s.windows(plug_app) or all(
        w.name != "相対座標値入力" for w in s.windows(plug_app)), "the coordinate dialog to close")
    s.key("Return")
    until_prompt(s, plug_win, "次の点", "the line to be finished", shown=False)
    c.settle(s)
    # 5000 mm to the right at the plug-in's first scale of 100 mm a pixel: 50 pixels.
    rows = new_dark_runs(s, before, box, True, range(start[1] - 6, start[1] + 7),
                         (start[0] + 8, start[0] + 42), test=changed)
    print("the typed offset drew the rows %s" % rows)
    if not rows:
        s.screenshot("offset")
    t.check(rows, "no line runs the typed 5000 mm to the right of the click")
    t.check(proc.poll() is None, "the program ended")


def drawn_rectangle(s, plug_win, corner):
    """Hides the grid and draws a rectangle with the polygon tool from `corner` (its upper left)
    to 0.6 of the window's width and height; returns the window's extents."""
    s.click(s.wait_find(plug_win, "check box", "グリッド表示On/Off"))
    c.settle(s)
    x, y, w, h = t.extents(plug_win)
    for px, py in (corner, (x + int(w * 0.6), corner[1]), (x + int(w * 0.6), y + int(h * 0.6)),
                   (corner[0], y + int(h * 0.6))):
        s.click_at(px, py)
        until_prompt(s, plug_win, "次の点", "the prompt for the next point")
    s.key("Return")
    until_prompt(s, plug_win, "次の点", "the rectangle to be closed", shown=False)
    return x, y, w, h


def handle_drag(s):
    """The rectangle's upper edge clicked selects it; its upper-left handle dragged up and to
    the left takes that corner along: the outline then runs from the new place."""
    proc, plug_app, plug_win = polygon_tool(s, "多角形入力")
    x0, y0, w0, h0 = t.extents(plug_win)
    corner = (x0 + int(w0 * 0.4), y0 + int(h0 * 0.3))
    x, y, w, h = drawn_rectangle(s, plug_win, corner)
    box = (x, y, w, h)
    s.click_at(x + int(w * 0.5), corner[1])
    c.settle(s)
    _, _, before = s.grab(*box)
    to = (corner[0] - 60, corner[1] - 40)
    s.move_to(*corner)
    s.xdo("mousedown", 1)
    for i in range(1, 13):
        s.move_to(corner[0] + (to[0] - corner[0]) * i // 12, corner[1] + (to[1] - corner[1]) * i // 12)
    s.xdo("mouseup", 1)
    c.settle(s)
    _, _, now = s.grab(*box)

    def handle_at(px, py):
        """A yellow handle square shows round the point."""
        for yy in range(py - 3, py + 4):
            for xx in range(px - 3, px + 4):
                i = ((yy - y) * w + (xx - x)) * 4
                if now[i + 2] > 200 and now[i + 1] > 200 and now[i] < 80:
                    return True
        return False

    # The dragged corner's handle is at the new place; the other corners stayed.
    places = {"dragged": to, "upper right": (x + int(w * 0.6), corner[1]),
              "lower left": (corner[0], y + int(h * 0.6))}
    shown = {name: handle_at(*at) for name, at in places.items()}
    print("handles shown:", shown)
    t.check(all(shown.values()), "the corner did not follow its handle alone: %s" % shown)
    t.check(proc.poll() is None, "the program ended")


def copy_for_the_other_product(s):
    """A drawn rectangle selected and copied with Ctrl+C is offered on the clipboard under the
    type the office-layout product pastes from, "YB_Native": a copy (kind 1) of one figure, in
    the payload's version 2."""
    proc, plug_app, plug_win = polygon_tool(s, "多角形入力")
    x0, y0, w0, h0 = t.extents(plug_win)
    corner = (x0 + int(w0 * 0.4), y0 + int(h0 * 0.3))
    x, y, w, h = drawn_rectangle(s, plug_win, corner)
    s.click_at(x + int(w * 0.5), corner[1])
    c.settle(s)
    s.key("ctrl+c")
    payload = c.at_rest(s, lambda: clipboard(s, "YB_Native", timeout=2),
                        "the drawing's payload offered as YB_Native",
                        lambda: "the clipboard offering nothing as YB_Native")
    version, _, _, kind, count = struct.unpack_from("<5i", payload)
    print("payload: %d bytes, version %d, kind %d, %d figure(s)" % (len(payload), version, kind,
                                                                    count))
    t.check(version == 2 and kind == 1 and count == 1,
            "the payload is no copy of the one figure: version %d, kind %d, %d figure(s)"
            % (version, kind, count))
    t.check(proc.poll() is None, "the program ended")


def snap_to_corner(s):
    """With the grid hidden and snapping on, a line begun a few pixels beside a corner of a drawn
    rectangle begins on the corner itself."""
    proc, plug_app, plug_win = polygon_tool(s, "多角形入力")
    x0, y0, w0, h0 = t.extents(plug_win)
    corner = (x0 + int(w0 * 0.4), y0 + int(h0 * 0.3))
    x, y, w, h = drawn_rectangle(s, plug_win, corner)
    box = (x, y, w, h)
    s.click(s.wait_find(plug_win, "check box", "補助線入力"))
    c.settle(s)
    _, _, before = s.grab(*box)
    s.click_at(corner[0] - 4, corner[1] - 3)
    until_prompt(s, plug_win, "次の点", "the prompt for the line's next point")
    s.click_at(corner[0] - 64, corner[1] - 3)
    s.key("Return")
    until_prompt(s, plug_win, "次の点", "the line to be finished", shown=False)
    c.settle(s)
    _, _, now = s.grab(*box)

    def changed_in(row):
        return sum(changed(before, now, w, px - x, row - y)
                   for px in range(corner[0] - 20, corner[0] - 7))

    clicked_row, corner_rows = changed_in(corner[1] - 3), changed_in(corner[1]) + changed_in(
        corner[1] - 1)
    print("changed pixels beside the corner: %d on the clicked row, %d on the corner's rows"
          % (clicked_row, corner_rows))
    if corner_rows < 8:
        s.screenshot("snap")
    t.check(clicked_row < 6 and corner_rows >= 8,
            "the line begins where it was clicked, not on the rectangle's corner")
    t.check(proc.poll() is None, "the program ended")


def grid_ink(s, box):
    """How many pixels of a block in the view's middle are off the view's background: the grid
    lines (and the two axes, the same before and after)."""
    x, y, w, h = box
    _, _, data = s.grab(x, y, w, h)
    block = [tuple(data[(row * w + px) * 4:(row * w + px) * 4 + 3])
             for row in range(h // 2 - 40, h // 2 + 40) for px in range(w // 2 - 150, w // 2 + 150)]
    ground = max(set(block), key=block.count)
    return sum(1 for col in block if col != ground)


def grid_settings(s):
    """ツール > グリッド設定: the box shows the grid's pitch, refuses one below 10 with the range
    message and stays open, and takes 500: the status bar shows the new pitch and the grid
    lines come twice as close (and solid, the pitch being under 11 pixels now)."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(c.on_top_named(s, win, "push button", "３Ｄ多角形"))
    plug_app, plug_win = t.wait_until(lambda: window_of(s, proc.pid, ""),
                                      "the polygon plug-in's window")
    c.settle(s)
    panes = c.pane_regions(s, plug_win)
    box = panes[0][1] if panes else t.extents(plug_win)
    shown = [p for p in status_texts(s, plug_win) if p.startswith("ｸﾞﾘｯﾄﾞ:")]
    print("the status bar shows %s" % shown)
    t.check(shown and shown[0].endswith("mm"), "the status bar shows no grid pitch: %s" % shown)
    pitch = shown[0][len("ｸﾞﾘｯﾄﾞ:"):-2]
    before = grid_ink(s, box)

    s.menu(plug_win, "ツール", "グリッド設定")
    dlg = s.wait_window("グリッド設定", app=plug_app, roles=("dialog",), exact=True)
    c.settle(s)
    field = s.find_all(dlg, "text")[0]
    t.check(c.text_of(field) == pitch,
            "the box shows the pitch %r, the status bar %r" % (c.text_of(field), pitch))
    c.type_into(s, field, "9.99")
    s.click(s.wait_find(dlg, "push button", "OK"))
    refusal = c.at_rest(s, lambda: next((b for b in s.windows(plug_app)
                                         if "までの数値を入力してください" in c.box_text(s, b)),
                                        None), "the range message",
                        lambda: "the boxes %s" % [c.box_text(s, b) for b in c.boxes(s, plug_app)])
    print("the refusal reads: %s" % c.box_text(s, refusal))
    t.check("10 から 100000 まで" in c.box_text(s, refusal), "the range is not 10 to 100000")
    s.click(s.wait_find(refusal, "push button", "OK"))
    t.wait_until(lambda: refusal not in s.windows(plug_app), "the range message to close")
    c.settle(s)
    t.check(any(w.name == "グリッド設定" for w in s.windows(plug_app)),
            "the grid settings closed on a refused pitch")
    c.type_into(s, field, "500")
    s.click(s.wait_find(dlg, "push button", "OK"))
    until_shown(s, plug_win, lambda: "ｸﾞﾘｯﾄﾞ:500mm" in status_texts(s, plug_win),
                "the status bar to show the new pitch")
    c.settle(s)
    after = grid_ink(s, box)
    print("grid pixels in the view's middle: %d at %s mm, %d at 500 mm" % (before, pitch, after))
    t.check(before > 0 and after >= 1.6 * before,
            "the grid did not take the new pitch: %d grid pixels, were %d" % (after, before))
    t.check(proc.poll() is None, "the program ended")


if __name__ == "__main__":
    t.run({"working_dimension": working_dimension, "text_and_typed_offset": text_and_typed_offset,
           "snap_to_corner": snap_to_corner, "handle_drag": handle_drag,
           "copy_for_the_other_product": copy_for_the_other_product,
           "grid_settings": grid_settings})
