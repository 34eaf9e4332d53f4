"""The edit handles of a selected part on the plan, dragged as a user drags them."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import tlaccept as t


def coloured(s, pane, test):
    """The points (x, y) of the pane whose colour (red, green, blue) passes `test`."""
    W, H, data = s.grab(*pane)
    x0, y0 = pane[0], pane[1]
    found = []
    for y in range(H):
        for x in range(W):
            i = (y * W + x) * 4
            if test(data[i + 2], data[i + 1], data[i]):
                found.append((x0 + x, y0 + y))
    return found


def frame_line(r, g, b):
    return r < 80 and g > 170 and b > 200


def turn_handle(r, g, b):
    return r > 200 and 120 < g < 220 and b < 80


# A square tile drawn well away from the drawing's origin (its middle twice its width off the
# origin in x and in y): read in, the part keeps that origin.
TILE_DXF = "".join("%s\n" % x for x in (
    0, "SECTION", 2, "ENTITIES", 0, "3DFACE", 8, 0,
    10, 450, 20, 450, 30, 0, 11, 750, 21, 450, 31, 0, 12, 750, 22, 750, 32, 0,
    13, 450, 23, 750, 33, 0, 0, "ENDSEC", 0, "EOF"))


def changed_extent(a, b, pane):
    """The extent (left, top, right, bottom) on the screen of the pane's points that read
    otherwise in the grabs a and b, every other point; None when none does."""
    W, H = pane[2], pane[3]
    xs, ys = [], []
    for y in range(0, H, 2):
        for x in range(0, W, 2):
            i = (y * W + x) * 4
            if max(abs(a[i + k] - b[i + k]) for k in range(3)) > 24:
                xs.append(pane[0] + x)
                ys.append(pane[1] + y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def tile_selected(s):
    """A drawing read in through 3次元DXFを読み込む, whose tile lies far from the drawing's origin:
    it stands selected on the plan. The program, the plan pane, the tile's frame (left, top,
    right, bottom) on the screen and the region round it."""
    import os
    import dxf_roundtrip as d
    path = os.path.join(s.home, "tile.dxf")
    with open(path, "w") as f:
        f.write(TILE_DXF)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    # Below the pane's bar, whose buttons the import may change.
    drawing = (plan[0], plan[1] + 30, plan[2], plan[3] - 30)
    before = s.grab(*drawing)[2]
    d.read_drawing(s, app, win, path)
    c.idle(s, app)
    tile = t.wait_until(lambda: changed_extent(before, s.grab(*drawing)[2], drawing),
                        "the tile drawn on the plan")
    print("the tile read in is drawn over %s of the plan" % (tile,))
    # The drawing read in is the part selected: its frame and handles stand over the tile (the
    # plan's own frame in that colour, round the pane, does not).
    around = (tile[0] - 12, tile[1] - 12, tile[2] - tile[0] + 24, tile[3] - tile[1] + 24)
    frame = t.wait_until(lambda: coloured(s, around, frame_line), "the tile's frame on the plan")
    xs, ys = [p[0] for p in frame], [p[1] for p in frame]
    return proc, app, win, plan, (min(xs), min(ys), max(xs), max(ys)), around


def part_values(s, app, win, names):
    """The selected part's プロパティ fields `names`, as numbers; the dialog closed by キャンセル."""
    import menus
    s.menu(win, *(menus.ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    values = [menus.number(c.text_of(s.wait_find(props, "text", n))) for n in names]
    menus.close_dialog(s, app, props, "キャンセル")
    return values


def turned_a_quarter(s, app, win, box, around):
    """The selected tile's turning handle at the frame's corner up and right dragged a quarter
    turn anticlockwise about the frame's middle, to its corner up and left: the RZ the part's
    プロパティ reads then (the sheet closed by キャンセル)."""
    import menus
    mid = ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)
    # The handle that turns about the vertical stands at the frame's corner up and right on the
    # plan.
    near = t.wait_until(lambda: [p for p in coloured(s, around, turn_handle)
                                 if abs(p[0] - box[2]) <= 8 and abs(p[1] - box[1]) <= 8],
                        "the tile's turning handle at its corner up and right")
    at = (round(sum(p[0] for p in near) / len(near)), round(sum(p[1] for p in near) / len(near)))
    vx, vy = at[0] - mid[0], at[1] - mid[1]
    # A quarter turn anticlockwise on the screen about the middle: (vx, vy) becomes (vy, -vx).
    to = (round(mid[0] + vy), round(mid[1] - vx))
    print("the tile's frame %s, its middle at %s, its turning handle at %s, dragged to %s" %
          (box, mid, at, to))
    t.check(vx > 20 and vy < -20, "the turning handle found at %s does not stand up and right of "
            "the tile's middle %s" % (at, mid))
    c.drag_out(s, at, to)
    c.idle(s, app)
    s.menu(win, *(menus.ATTRIBUTES + ("プロパティ",)))
    props = s.wait_window("パーツのプロパティ", roles=("dialog",), app=app)
    c.settle(s, quiet=0.4)
    turned = menus.number(c.text_of(s.wait_find(props, "text", "RZ(C):")))
    s.click(s.wait_find(props, "push button", "キャンセル"))
    print("after the drag the tile's part reads RZ %g" % turned)
    return turned


def quarter_turn(s):
    """A drawing read in through 3次元DXFを読み込む, whose tile lies far from the drawing's
    origin, stands selected on the plan; its turning handle at the frame's corner up and right is
    dragged a quarter turn anticlockwise about the frame's middle, to its corner up and left: the
    part's プロパティ reads RZ 90, the angle the pointer swept about the tile, not the one it swept
    about the part's origin."""
    proc, app, win, plan, box, around = tile_selected(s)
    turned = turned_a_quarter(s, app, win, box, around)
    t.check(abs(turned - 90) <= 3, "a quarter turn of the turning handle about the tile's middle "
            "turns its part to RZ %g, not 90" % turned)
    t.check(proc.poll() is None, "the program ended")


def lock_cancelled(s):
    """The tile read in and selected, its プロパティ opened, ロック ticked and キャンセル pressed:
    the part is as it was, not locked, and its turning handle dragged a quarter turn turns it to
    RZ 90."""
    import menus
    proc, app, win, plan, box, around = tile_selected(s)
    menus.switch_cancelled(s, app, win, "ロック(L)")
    c.idle(s, app)
    turned = turned_a_quarter(s, app, win, box, around)
    t.check(abs(turned - 90) <= 3, "after ロック and キャンセル a quarter turn of the turning handle "
            "turns the tile's part to RZ %g, not 90" % turned)


def arrow_steps(s):
    """The tile read in stands selected and the plan has the keys (a click on the tile): each
    arrow key moves the part by a step in the plan's own axes, Right along X and Up along Y,
    Left and Down back, and Shift takes a fifth of that step (a tenth of the grid interval for
    half of it); the part's プロパティ reads X and Y after each key."""
    proc, app, win, plan, box, around = tile_selected(s)
    mid = ((box[0] + box[2]) // 2, (box[1] + box[3]) // 2)
    s.click_at(*mid)
    c.idle(s, app)
    at = part_values(s, app, win, ("X:", "Y:"))
    print("the tile's part at X %g, Y %g" % tuple(at))
    moves = []
    for key in ("Right", "Up", "shift+Right", "Left", "Down"):
        # The plan has the keys again once the dialog has closed.
        s.key(key)
        c.idle(s, app)
        now = part_values(s, app, win, ("X:", "Y:"))
        moves.append((key, now[0] - at[0], now[1] - at[1]))
        print("%s moves the part by X %g, Y %g" % moves[-1])
        at = now
    step = moves[0][1]
    t.check(step > 0, "Right moves the part by %g along X, not a step to the right" % step)
    expected = {"Right": (step, 0), "Up": (0, step), "shift+Right": (step / 5, 0),
                "Left": (-step, 0), "Down": (0, -step)}
    wrong = ["%s by (%g, %g), not (%g, %g)" % ((k, dx, dy) + expected[k])
             for k, dx, dy in moves
             if abs(dx - expected[k][0]) > 0.01 * step or abs(dy - expected[k][1]) > 0.01 * step]
    t.check(not wrong, "the arrow keys on the plan move the selected part: " + "; ".join(wrong))
    t.check(proc.poll() is None, "the program ended")


# A colour of the model's own whose palette cell the drag ends on.
COLOUR = "ラグ"


def drop_on_palette(s):
    """The sample's dining room, selected by a click on its table on the plan, is dragged off the
    plan and let go over the bottom palette: it is deleted, as 編集 > 削除 deletes it, and in one
    undo step: 元に戻す once puts it back where it stood."""
    import palettes_more as pm
    import quit_edits as qe
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    # Below the pane's bar.
    drawing = (plan[0], plan[1] + 30, plan[2], plan[3] - 30)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.settle(s)
    cell = c.palette_cell(s, win, COLOUR)
    cx, cy, cw, ch = t.extents(cell)
    c.leave_mode(s, win)
    c.idle(s, app)
    opened = s.grab(*drawing)[2]
    qe.select_part(s, win, plan)
    c.drag_out(s, c.at(plan, *qe.PART), (cx + cw // 2, cy + ch // 2))
    c.idle(s, app)
    dropped = s.grab(*drawing)[2]
    gone = changed_extent(opened, dropped, drawing)
    print("let go over the palette, the plan changed over %s" % (gone,))
    t.check(gone is not None, "the room let go over the palette is still drawn as it was")
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    qe.deselect(s, win)
    c.idle(s, app)
    moved = changed_extent(opened, s.grab(*drawing)[2], drawing)
    t.check(moved is None, "after one 元に戻す the room does not stand where it stood: the plan "
            "differs over %s from the plan as opened" % (moved,))
    qe.select_part(s, win, plan)
    s.menu(win, "編集", "削除")
    c.idle(s, app)
    apart = changed_extent(dropped, s.grab(*drawing)[2], drawing)
    t.check(apart is None, "the plan after the room was let go over the palette differs over %s "
            "from the plan after 元に戻す and 編集 > 削除" % (apart,))
    t.check(proc.poll() is None, "the program ended")


def let_go_above_palette(s):
    """The sample's dining room, selected by a click on its table on the plan, is dragged down to
    just above the bottom palette, still on the plan, and let go there: it is moved, not deleted.
    The plan shows it at its new place, not as 編集 > 削除 leaves the plan without it."""
    import quit_edits as qe
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    # Below the pane's bar.
    drawing = (plan[0], plan[1] + 30, plan[2], plan[3] - 30)
    c.leave_mode(s, win)
    c.idle(s, app)
    opened = s.grab(*drawing)[2]
    # The plan without the room, as 編集 > 削除 leaves it; 元に戻す puts the room back.
    qe.select_part(s, win, plan)
    s.menu(win, "編集", "削除")
    c.idle(s, app)
    without = s.grab(*drawing)[2]
    t.check(changed_extent(opened, without, drawing) is not None,
            "編集 > 削除 left the plan as it was opened")
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    qe.deselect(s, win)
    c.idle(s, app)
    qe.select_part(s, win, plan)
    start = c.at(plan, *qe.PART)
    # A few pixels above the pane's lower edge, where the palette begins.
    end = (start[0], plan[1] + plan[3] - 8)
    c.drag_out(s, start, end)
    c.idle(s, app)
    released = s.grab(*drawing)[2]
    moved = changed_extent(opened, released, drawing)
    print("let go above the palette, the plan changed over %s" % (moved,))
    t.check(moved is not None, "the room let go above the palette is still drawn where it stood")
    kept = changed_extent(without, released, drawing)
    t.check(kept is not None, "the room let go on the plan just above the palette is gone: the "
            "plan is the plan 編集 > 削除 leaves")
    t.check(proc.poll() is None, "the program ended")


def part_let_go_on_tabs(s):
    """A chair of the parts palette dragged onto the plan follows the pointer there; carried on
    over the palette's tabs and let go there, it is not placed: the plan shows the room as it was
    opened, the chair gone with the drag."""
    import time
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    # Below the pane's bar.
    drawing = (plan[0], plan[1] + 30, plan[2], plan[3] - 30)
    s.click(c.palette_tab(s, win, "リビング"))
    c.settle(s)
    cell = c.palette_cell(s, win, "1人掛けチェア")
    tx, ty, tw, th = t.extents(c.palette_tab(s, win, "リビング"))
    c.idle(s, app)
    opened = s.grab(*drawing)[2]
    cx, cy, cw, ch = t.extents(cell)

    def steps(a, b):
        for i in range(1, 11):
            s.move_to(a[0] + (b[0] - a[0]) * i // 10, a[1] + (b[1] - a[1]) * i // 10)
            time.sleep(0.03)

    start, over, tab = (cx + cw // 2, cy + ch // 2), c.at(plan, 0.55, 0.55), (tx + tw // 2, ty + th // 2)
    s.move_to(*start)
    s.xdo("mousedown", 1)
    try:
        steps(start, over)
        t.wait_until(lambda: changed_extent(opened, s.grab(*drawing)[2], drawing),
                     "the chair to follow the pointer onto the plan", timeout=10)
        steps(over, tab)
    finally:
        s.xdo("mouseup", 1)
    c.idle(s, app)
    left = changed_extent(opened, s.grab(*drawing)[2], drawing)
    t.check(left is None, "the chair let go over the palette's tabs is still drawn on the plan "
            "over %s" % (left,))
    t.check(proc.poll() is None, "the program ended")


SCENARIOS = {"quarter_turn": quarter_turn, "lock_cancelled": lock_cancelled,
             "arrow_steps": arrow_steps,
             "drop_on_palette": drop_on_palette, "let_go_above_palette": let_go_above_palette,
             "part_let_go_on_tabs": part_let_go_on_tabs}

if __name__ == "__main__":
    t.run(SCENARIOS)
