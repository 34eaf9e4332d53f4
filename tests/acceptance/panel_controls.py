"""The palettes' left-panel controls and folder tabs, each judged by its own effect as a user sees
it: a folder tab by the items it lists (the names of the installed library's files under that
folder), an option box by what a click on an item then shows, a command picture by the dialog it
opens by title, the texture panel's width button by the settings it shows and hides, the walk
palette's method pictures and pass-through box by the menu entry they tick, its eye-height field
by the perspective it draws."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402
import struct  # noqa: E402
import time  # noqa: E402

import common as c  # noqa: E402
import menus  # noqa: E402
import palettes as p  # noqa: E402
import palettes_more as pm  # noqa: E402
import tlaccept as t  # noqa: E402
import toolbars as tb  # noqa: E402

# The installed library's folders of each palette kind, and the kinds of files it lists.
LIBRARY = {"パーツ": ("PARTS", (".k3d",)), "テクスチャ": ("TEXTURE", (".bmp", ".ktb", ".jpg", ".png"))}


def folder_caption(folder):
    """The caption the installed library gives a tab folder: its tabname.txt, else the folder's
    name without its order number."""
    try:
        with open(os.path.join(folder, "tabname.txt"), encoding="cp932") as f:
            return f.readline().strip()
    except OSError:
        return os.path.basename(folder).lstrip("0123456789")


def tab_files(s, root, kinds, tab):
    """The paths of the files of `kinds` the installed library keeps under the folders of `tab`:
    the folders numbered for their order and captioned `tab`, at any depth below `root`."""
    base = os.path.join(s.data_dir, root)
    found = []
    for folder, dirs, files in os.walk(base):
        parts = os.path.relpath(folder, base).split(os.sep)
        if not any(p[:1].isdigit() and folder_caption(os.path.join(base, *parts[:i + 1])) == tab
                   for i, p in enumerate(parts)):
            continue
        found += [os.path.join(folder, f) for f in files if f.lower().endswith(kinds)]
    return found


def library_names(s, kind, tab):
    """The names of the items the installed library keeps under the folders of `tab`."""
    root, kinds = LIBRARY[kind]
    return {os.path.splitext(os.path.basename(f))[0] for f in tab_files(s, root, kinds, tab)}


def shown_strip(s, win):
    """The folder-tab strip of the palette a user sees: the one whose tabs are on top."""
    for strip in s.find_all(win, "page tab list"):
        for tab in s.find_all(strip, "page tab"):
            x, y, w, h = t.extents(tab)
            if w > 0 and s.on_top(tab, x + w // 2, y + h // 2):
                return strip
    t.fail("no folder tabs show on top")


def items_shown(s, win):
    """The captions of the palette's items a user sees on top: labels right of the left panel,
    below the folder tabs, in the order a user reads them (row by row, left to right)."""
    x0, y0, w0, h0 = p.left_panel(s, win)
    strip = shown_strip(s, win)
    top = t.extents(strip)[1] + t.extents(strip)[3]
    shown = []
    for a in s.find_all(win, "label"):
        try:
            x, y, w, h = t.extents(a)
            if x >= x0 + w0 and top <= y < y0 + h0 and w > 0 and t.label_of(a) and \
                    s.on_top(a, x + w // 2, y + h // 2):
                shown.append((y // 8, x, t.label_of(a)))
        except Exception:
            continue
    return [name for _, _, name in sorted(shown)]


def chosen_tabs(s, win):
    return [t.label_of(a) for a in s.find_all(shown_strip(s, win), "page tab") if t.checked(a)]


def choose_tab(s, app, win, tab):
    s.click(c.palette_tab(s, win, tab))
    t.wait_until(lambda: tab in chosen_tabs(s, win), "the tab %r to be chosen" % tab, timeout=15)
    c.idle(s, app)


def kind_tabs(kind, tabs):
    """Each folder tab of a kind lists the library's items of its own folders, and only those."""
    def row(s):
        proc, app, win = menus.start(s)
        s.click(pm.kind_tab(s, win, kind))
        c.idle(s, app)
        for tab in tabs:
            choose_tab(s, app, win, tab)
            shown = items_shown(s, win)
            names = library_names(s, kind, tab)
            t.check(shown, "the tab %r lists nothing; its folders hold %s" % (tab, sorted(names)[:12]))
            strangers = [x for x in shown if x not in names]
            print("%s > %s lists %s" % (kind, tab, shown))
            t.check(not strangers, "the tab %r lists %s, which are not its folder's items (%s)" %
                    (tab, strangers, sorted(names)[:12]))
    return row


def colour_tabs(s):
    """Each colour tab lists colours of its own: items shown, each a colour the tab's folders
    hold (a colour file keeps its colour's name after its picture), none the same list as the
    tab before."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    before = items_shown(s, win)
    for tab in ("木の色", "パステル", "ビビッド", "金属・ガラス"):
        choose_tab(s, app, win, tab)
        shown = items_shown(s, win)
        print("カラー > %s lists %s" % (tab, shown))
        t.check(shown, "the tab %r lists no colours" % tab)
        t.check(shown != before, "the tab %r lists what the tab before listed: %s" % (tab, shown))
        held = []
        for path in tab_files(s, "COLOR", (".qwc",), tab):
            with open(path, "rb") as f:
                held.append(f.read())
        strangers = [x for x in shown if not any(x.encode() in d for d in held)]
        t.check(not strangers, "the tab %r lists %s, which its folders' colour files do not hold"
                % (tab, strangers))
        before = shown


def property_window(s, app, title="パーツのプロパティ"):
    return next((w for w in s.windows(app) if w.name == title), None)


def property_box(kind, first, second, by="check box", double=False):
    """The panel's プロパティ表示 ticked (as at start): a click on an item of `kind` shows its
    properties; unticked (by a click on the box, or on its caption `by` "label"; a `double`
    click is one click there), a click on another item names it in the status bar and shows
    none."""
    title = "%sのプロパティ" % kind

    def row(s):
        proc, app, win = menus.start(s)
        if kind != "パーツ":
            s.click(pm.kind_tab(s, win, kind))
            c.idle(s, app)
        box = c.on_top_named(s, win, "check box", "プロパティ表示")
        t.check(t.checked(box), "プロパティ表示 is not ticked at start")
        s.click(c.palette_cell(s, win, first))
        c.at_rest(s, lambda: property_window(s, app, title),
                  "the window %r after a click on %s" % (title, first))
        s.click(box if by == "check box" else c.on_top_named(s, win, by, "プロパティ表示"),
                double=double)
        # Given up once the programs rest with the box still ticked: the click did not untick it.
        c.at_rest(s, lambda: not t.checked(box), "プロパティ表示 to be unticked by the click on its %s"
                  % ("caption" if by == "label" else "box"), timeout=10)
        t.wait_until(lambda: property_window(s, app, title) is None, "the properties to close",
                     timeout=15)
        s.click(c.palette_cell(s, win, second))
        t.wait_until(lambda: any(second in x for x in menus.status_texts(s, win)),
                     "the status bar to name the item clicked, %s" % second, timeout=15)
        c.idle(s, app)
        t.check(property_window(s, app, title) is None,
                "with プロパティ表示 unticked a click on %s still shows %r" % (second, title))
    return row


parts_property_box = property_box("パーツ", "2人掛けソファ", "1人掛けチェア")
parts_property_label = property_box("パーツ", "2人掛けソファ", "1人掛けチェア", by="label")
parts_property_label_double = property_box("パーツ", "2人掛けソファ", "1人掛けチェア", by="label",
                                           double=True)


def grain_across(s, band):
    """How often the picture's brightness steps along the rows of `band` (x, y, w, h) and down
    its columns: the wood's grain and seams crossed each way."""
    W, H, data = s.grab(*band)
    light = [[sum(data[(y * W + x) * 4:(y * W + x) * 4 + 3]) for x in range(W)] for y in range(H)]
    rows = sum(1 for r in light for a, b in zip(r, r[1:]) if abs(a - b) > 36)
    cols = sum(1 for x in range(W) for y in range(H - 1) if abs(light[y][x] - light[y + 1][x]) > 36)
    return rows, cols


def paste_settings(s):
    """The texture panel's 貼り付け設定: its 回転 set to 90° and キャンセル leaves the walnut dropped
    on the far wall lying as it lay; set to 90° and OK, the walnut dropped again lies turned: its
    planks' seams, which a square about the drop crossed along its rows (or down its columns),
    are crossed the other way."""
    import outputs_more as om
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pers = c.view_panes(s, win)[-1]
    # The far wall left of the lamp, above the chairs.
    at = c.at(pers, 0.43, 0.47)
    square = (at[0] - 15, at[1] - 15, 30, 30)

    def dropped():
        s.drag(c.palette_cell(s, win, pm.TEXTURE), *at)
        c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
        c.idle(s, app)
        return grain_across(s, square)

    def turned(button):
        s.click(p.require(s, win, "貼り付け設定"))
        dlg = s.wait_window("パレット設定－テクスチャ", roles=("dialog",), app=app, exact=True)
        om.choose(s, s.wait_field(dlg, "combo box", "回転", exact=False), "90°")
        s.click(s.wait_find(dlg, "push button", button))
        t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                     "パレット設定－テクスチャ to close on %s" % button)
        c.idle(s, app)

    def way(counts):
        rows, cols = counts
        return "along" if rows > 2 * cols else "down" if cols > 2 * rows else "neither"
    first = dropped()
    turned("キャンセル")
    kept = dropped()
    turned("OK")
    now = dropped()
    print("the walnut's seams cross the square (along its rows, down its columns) %s times; "
          "after 回転 90° and キャンセル %s, after OK %s" % (first, kept, now))
    t.check(way(first) != "neither", "the walnut dropped on the wall crosses the square %s "
            "times along and down: no planks laid one way" % (first,))
    t.check(kept == first, "after 貼り付け設定's 回転 90° and キャンセル the walnut dropped again "
            "crosses the square %s times along and down, %s before" % (kept, first))
    t.check(way(now) not in (way(first), "neither"), "after 貼り付け設定's 回転 90° and OK the "
            "walnut dropped again crosses the square %s times along and down (%s before): not "
            "turned" % (now, first))


def paste_settings_escape(s):
    """貼り付け設定 with its 倍率 on 手動 and 0 typed over 横 (which takes 1 to 30), left by Escape:
    the window goes and no range message comes for the count that was thrown away."""
    import outputs_more as om
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    s.click(p.require(s, win, "貼り付け設定"))
    dlg = s.wait_window("パレット設定－テクスチャ", roles=("dialog",), app=app, exact=True)
    om.choose(s, s.wait_field(dlg, "combo box", "倍率", exact=False), "手動")
    warned = c.typed_and_escaped(s, app, dlg, s.wait_field(dlg, "text", "横", exact=False), "0",
                                 "パレット設定－テクスチャ")
    t.check(not warned, "Escape in 貼り付け設定 with 0 typed over 横 showed the range message "
            "入力値範囲オーバー for a count that was thrown away")
    t.check(proc.poll() is None, "the program ended")


def tree_texture_drop(s):
    """In the window of a first start (800 x 600, where the parts tree's window reaches down to
    the palette), the sample's plan; the program started again on it: 貼り付け設定 with its 倍率
    on 手動, 対象 全体, 方法 入替え and サイズ指定, then OK; パーツ階層図 open, a chair's row pressed
    there and the walnut carried from the palette straight up into the tree, clear of the panes,
    and let go there; 上書き保存 and the file opened again: its plan draws the sample but for the
    chair, the pixels that differ taking the walnut's colour (the tree closed first by its
    パーツ階層図を閉じる: the file commands wait for it)."""
    dropped_on_tree_chair(s, across_plan=False)


def tree_texture_drop_across_plan(s):
    """The same in the window enlarged to the screen, the walnut carried from the palette up over
    the plan (where the room under the pointer shows it) and on into the tree, let go on its
    foot: the file saved and opened again draws the sample but for the chair, which alone takes
    the walnut; the room it passed over keeps its own look."""
    dropped_on_tree_chair(s, across_plan=True)


def tree_texture_drop_on_shape_across_plan(s):
    """The same with the target 形状: the chair opened whole in the tree and its seat's row under
    its model pressed, the walnut carried over the plan and let go on that row: the file saved
    and opened again draws the sample but for the chair's seat, which takes the walnut."""
    dropped_on_tree_chair(s, across_plan=True, on_shape=True)


def tree_texture_drop_after_texture_dialog(s):
    """The developer menu's テクスチャ設定 opened on the dining set and closed by キャンセル, then
    the walnut let go in the tree with a chair's row chosen: the file saved and opened again
    draws the sample but for the chair, in the walnut's colour."""
    dropped_on_tree_chair(s, across_plan=False, after_dialog=True)


def dropped_on_tree_chair(s, across_plan, on_shape=False, after_dialog=False):
    """The walnut let go in the parts tree with a chair's row chosen, the model saved and opened
    again: its plan draws the sample but for the chair, in the walnut's colour. Across the plan,
    the carried walnut passes over the plan pane on its way to the tree. On a shape, the walnut
    is let go on the row of a shape of the chair's model, pressed before the drag. After the
    dialog, the texture dialog was opened on the dining set and given up before the tree opened."""
    path = c.copy_sample(s)

    def main_window():
        if across_plan:
            s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
        return c.main_window(s, path, sample=False)

    def plan_of(proc, app, win):
        c.idle(s, app)
        picture = s.grab(*c.view_panes(s, win)[0])[2]
        s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
        c.answer_box(s, "はい", app)
        t.wait_until(lambda: proc.poll() is not None, "the program to end")
        return picture

    first = plan_of(*main_window())
    proc, app, win = main_window()
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    cell = c.palette_cell(s, win, pm.TEXTURE)
    cx, cy, cw, ch = t.extents(cell)

    def mean(data, at):
        n = max(1, len(at))
        return tuple(sum(data[i + k] for i in at) / n for k in range(3))
    thumb = s.grab(cx + cw // 4, cy + ch // 4, cw // 2, ch // 2)[2]
    walnut = mean(thumb, range(0, len(thumb), 4))
    replace_settings(s, app, win, "形状" if on_shape else "全体", True)
    if after_dialog:
        # The developer menu offered (バージョン情報 chosen with Ctrl, Shift and Alt held), the
        # dining set chosen on the plan, and its 設定メニュー > テクスチャ設定 opened on the dining
        # set and given up.
        menus.developer_menu(s, app, win)
        menus.select_dining(s, win)
        dlg = menus.open_dialog(s, app, win, ("設定メニュー", "テクスチャ設定"), "テクスチャ設定")
        menus.close_dialog(s, app, dlg, "キャンセル")
        c.idle(s, app)
    tree = menus.open_parts_tree(s, app, win)
    view = s.wait_find(tree, "tree")
    vx, vy, vw, vh = t.extents(view)
    x = min(cx + cw // 2, vx + vw - 10)
    panes = c.view_panes(s, win)
    t.check(vx + 10 < x and all(py + ph < cy for _, py, _, ph in panes),
            "the tree %s and the panes %s do not all stand above the palette's walnut %s" %
            ((vx, vy, vw, vh), panes, (cx, cy, cw, ch)))
    row = menus.tree_row(s, tree, "チェア")
    s.click(row)
    t.wait_until(lambda: t.selected(menus.tree_row(s, tree, "チェア")),
                 "the chair's row chosen in the tree")
    c.idle(s, app)
    bottom = vy + vh - 12
    if on_shape:
        # The chair opened whole; its model's row pressed lists the model's shapes, and the
        # seat's is pressed: the fifth, the white cushion the plan sees from above.
        s.key("KP_Multiply")
        c.idle(s, app)
        rows = menus.tree_rows(s, tree)
        at = rows.index(next(r for r in rows if r[1] == "チェア"))
        model = rows[at + 1]
        t.check(model[0] > rows[at][0], "nothing listed under the chair: %s" % rows)
        s.click(t.wait_until(lambda: next((a for a in s.find_all(tree, "table cell")
                                           if t.label_of(a) == model[1]), None),
                             "the chair's model row"))
        c.idle(s, app)
        rows = menus.tree_rows(s, tree)
        print("the parts tree lists", rows)
        at = rows.index(model)
        shape = rows[at + 1 + 4]
        t.check(shape[0] > model[0], "no shape listed under the chair's model: %s" % rows)
        cell = t.wait_until(lambda: next((a for a in s.find_all(tree, "table cell")
                                          if t.label_of(a) == shape[1]), None),
                            "the shape's row %r" % shape[1])
        s.click(cell)
        t.wait_until(lambda: t.selected(menus.tree_row(s, tree, shape[1])),
                     "the shape's row chosen in the tree")
        c.idle(s, app)
        rx, ry, rw, rh = t.extents(menus.tree_row(s, tree, shape[1]))
        x, bottom = min(max(x, rx + 4), rx + rw - 4), ry + rh // 2
    carry_into_tree(s, tree, view, (cx, cy, cw, ch), x, bottom, panes[0], across_plan, on_shape)
    c.idle(s, app)
    # The file commands wait for the tree window to close.
    s.menu(tree, "編集", "パーツ階層図を閉じる")
    t.wait_until(lambda: not any(w.name == "パーツ階層図" for w in s.windows(app)),
                 "the parts tree to close")
    c.idle(s, app)
    menus.saved_and_ended(s, proc, app, win, path)
    reopened = plan_of(*c.main_window(s, path, sample=False))
    changed = [i for i in range(0, len(reopened), 4) if reopened[i:i + 3] != first[i:i + 3]]
    share = len(changed) / max(1, len(reopened) // 4)
    was, now = mean(first, changed), mean(reopened, changed)
    gap = lambda a: sum(abs(u - v) for u, v in zip(a, walnut))
    print("the model saved after the walnut was let go on the tree's chair and opened again "
          "draws %.4f of the plan unlike the sample; those pixels were coloured %s, are %s, the "
          "walnut %s" % (share, was, now, walnut))
    t.check(0.0005 < share < 0.05 and gap(now) < gap(was) / 2,
            "the walnut let go on a chair's row in the parts tree (%s, 入替え, サイズ指定), the "
            "model saved and opened again: %.4f of its plan differs from the sample's, coloured "
            "%s (before %s, the walnut %s): the chair did not take the walnut" %
            ("形状" if on_shape else "全体", share, now, was, walnut))


def carry_into_tree(s, tree, view, cell, x, bottom, plan, across_plan, on_row):
    """The palette's `cell` (x, y, w, h) carried into the parts tree's `view` and let go at
    (`x`, `bottom`): on a row (`on_row`) or in the tree's empty foot."""
    cx, cy, cw, ch = cell
    # Carried straight up from the walnut and let go in the tree's empty foot (or on the shape's
    # row): from just above the palette the pointer goes on at once into the tree, so no pane
    # sees it pass.
    t.check(s.on_top(view, x, bottom), "the tree's foot at %s is not on top" % ((x, bottom),))
    s.move_to(cx + cw // 2, cy + ch // 2)
    s.xdo("mousedown", 1)
    for y in range(cy + ch // 2 - 8, cy - 1, -8):
        s.move_to(x, y)
        time.sleep(0.03)
    if across_plan:
        # Up over the plan, clear of the tree's window, where the room takes the walnut's
        # preview; then on into the tree.
        tx, ty, tw, th = t.extents(tree)
        over = [p for p in (c.at(plan, f, g) for f in (0.5, 0.7, 0.3, 0.85) for g in (0.5, 0.7))
                if not (tx <= p[0] < tx + tw and ty <= p[1] < ty + th)]
        t.check(over, "the plan %s lies wholly under the tree's window %s" %
                (plan, (tx, ty, tw, th)))
        px, py = over[0]
        steps = 12
        for i in range(1, steps + 1):
            s.move_to(x + (px - x) * i // steps, cy - 2 + (py - cy + 2) * i // steps)
            time.sleep(0.05)
        c.settle(s)
        for i in range(1, steps + 1):
            s.move_to(px + (x - px) * i // steps, py + (bottom - py) * i // steps)
            time.sleep(0.05)
    for y in ((bottom, bottom + 1) if on_row else (bottom, bottom - 4)):
        s.move_to(x, y)
        time.sleep(0.05)
    c.settle(s)
    s.xdo("mouseup", 1)


def replace_settings(s, app, win, target, sizes):
    """貼り付け設定 with its 倍率 on 手動, 対象 `target`, 方法 入替え and, with `sizes`, サイズ指定;
    then OK."""
    import outputs_more as om
    s.click(p.require(s, win, "貼り付け設定"))
    dlg = s.wait_window("パレット設定－テクスチャ", roles=("dialog",), app=app, exact=True)
    om.choose(s, s.wait_field(dlg, "combo box", "倍率", exact=False), "手動")
    c.idle(s, app)
    om.choose(s, s.wait_field(dlg, "combo box", "対象", exact=False), target)
    om.choose(s, s.wait_field(dlg, "combo box", "方法", exact=False), "入替え")
    if sizes:
        s.click(s.wait_find(dlg, "radio button", "サイズ指定", exact=False))
    c.idle(s, app)
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "パレット設定－テクスチャ to close on OK")


def tree_texture_replace_on_bare_shape(s):
    """入替え on a shape that has no texture yet: in the window enlarged to the screen, a box drawn
    on the sample's plan, 貼り付け設定 with 倍率 手動, 対象 形状, 方法 入替え and its repeat counts
    (1 by 1), パーツ階層図 open, the box's row under the top part's model pressed and the walnut
    carried over the plan into the tree and let go on it; the model saved and opened again. Then
    a fresh copy of the sample, the same box and settings, and the walnut let go on the box in the
    plan, saved and opened again: both plans draw the box's top alike, the walnut's planks laid
    once across it by the box method (入替え has no mapping of its own to keep)."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)

    def boxed(name, by_tree):
        path = c.copy_sample(s, name)
        proc, app, win = c.main_window(s, path, sample=False)
        top = menus.box_top_drawn(s, win)[0]
        c.idle(s, app)
        s.click(pm.kind_tab(s, win, "テクスチャ"))
        c.idle(s, app)
        replace_settings(s, app, win, "形状", False)
        cell = c.palette_cell(s, win, pm.TEXTURE)
        if by_tree:
            tree = menus.open_parts_tree(s, app, win)
            view = s.wait_find(tree, "tree")
            s.click(menus.tree_row(s, tree, "root"))
            c.idle(s, app)
            s.key("KP_Multiply")
            c.idle(s, app)
            rows = menus.tree_rows(s, tree)
            print("the parts tree lists", rows)
            # The top part's own model ("[n]") comes first under it, its one shape the box.
            t.check(len(rows) > 2 and rows[1][0] == 1 and rows[1][1].startswith("[") and
                    rows[2][0] == 2, "no model of the top part listed first: %s" % rows)
            shape = rows[2]
            s.click(menus.tree_row(s, tree, shape[1]))
            t.wait_until(lambda: t.selected(menus.tree_row(s, tree, shape[1])),
                         "the box's row chosen in the tree")
            c.idle(s, app)
            vx, vy, vw, vh = t.extents(view)
            rx, ry, rw, rh = t.extents(menus.tree_row(s, tree, shape[1]))
            x = min(max(vx + 10, rx + 4), rx + rw - 4)
            carry_into_tree(s, tree, view, t.extents(cell), x, ry + rh // 2,
                            c.view_panes(s, win)[0], True, True)
            c.idle(s, app)
            s.menu(tree, "編集", "パーツ階層図を閉じる")
            t.wait_until(lambda: not any(w.name == "パーツ階層図" for w in s.windows(app)),
                         "the parts tree to close")
        else:
            s.drag(cell, top[0] + top[2] // 2, top[1] + top[3] // 2)
            c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
        c.idle(s, app)
        menus.saved_and_ended(s, proc, app, win, path)
        proc, app, win = c.main_window(s, path, sample=False)
        c.idle(s, app)
        picture = s.grab(*top)[2]
        s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
        c.answer_box(s, "はい", app)
        t.wait_until(lambda: proc.poll() is not None, "the program to end")
        return picture

    by_tree = boxed("room_tree.k3d", True)
    by_plan = boxed("room_plan.k3d", False)
    n = max(1, len(by_plan) // 4)
    apart = sum(abs(a - b) for a, b in zip(by_tree, by_plan)) / (3 * n)
    spread = sum(abs(by_plan[i + k] - sum(by_plan[k::4]) / n)
                 for i in range(0, len(by_plan), 4) for k in range(3)) / (3 * n)
    print("the box's top: the tree's and the plan's drops differ by %.1f a channel on average; "
          "the plan's drop spreads %.1f about its mean" % (apart, spread))
    t.check(apart < 2 and spread > 4,
            "入替え on a box without a texture: the walnut let go on its row in the parts tree "
            "drew its top %.1f a channel apart on average from the walnut let go on it in the plan "
            "(whose planks spread %.1f about their mean)" % (apart, spread))

def seam_spacing(s, band):
    """The mean distance (pixels) between the dark seams of planks that cross `band` (x, y, w, h)
    from top to bottom: the columns darker by far than those a few pixels either side."""
    x0, y0, w, h = band
    W, H, data = s.grab(*band)
    column = [sum(sum(data[(y * W + x) * 4:(y * W + x) * 4 + 3]) for y in range(H)) / H
              for x in range(W)]
    seams = [x0 + i for i in range(5, W - 5)
             if (sum(column[i - 5:i - 2]) + sum(column[i + 3:i + 6])) / 6 - column[i] > 40 and
             column[i] == min(column[i - 2:i + 3])]
    return (seams[-1] - seams[0]) / (len(seams) - 1) if len(seams) > 1 else 0, seams


def tile_size(s):
    """The texture panel's paste size, right after the walnut was dropped on the far wall: its
    step 貼り付け倍率を上げる lays the walnut's planks on the wall wider apart, and 貼り付け倍率を下げる
    pressed twice lays them closer than they were dropped."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pers = c.view_panes(s, win)[-1]
    s.drag(c.palette_cell(s, win, pm.TEXTURE), *c.at(pers, 0.43, 0.47))
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)
    # A band across the far wall between the lamp's shade and the chairs' backs.
    x, y = c.at(pers, 0.35, 0.475)
    band = (x, y, int(pers[2] * 0.3), int(pers[3] * 0.03))
    dropped, seams = seam_spacing(s, band)
    print("the walnut dropped on the far wall lays its seams %.0f pixels apart (at %s)" %
          (dropped, seams))

    def stepped(name, times):
        for _ in range(times):
            s.click(c.on_top_named(s, win, None, name))
            c.idle(s, app)
        spacing, seams = seam_spacing(s, band)
        print("after %s x%d the seams lie %.0f pixels apart (at %s)" % (name, times, spacing, seams))
        return spacing
    larger = stepped("貼り付け倍率を上げる", 1)
    smaller = stepped("貼り付け倍率を下げる", 2)
    t.check(dropped > 0, "the walnut dropped on the far wall shows no two seams across the wall")
    t.check(larger > dropped, "after 貼り付け倍率を上げる the walnut's seams lie %.0f pixels apart, "
            "%.0f as dropped: not laid larger" % (larger, dropped))
    t.check(0 < smaller < dropped, "after 貼り付け倍率を下げる twice the walnut's seams lie %.0f "
            "pixels apart, %.0f as dropped: not laid smaller" % (smaller, dropped))


# The board of the user's own texture library: a plank of this real size (millimetres, square)
# that its file keeps as its paste setting, as a maker's texture keeps it.
BOARD_MM = 400.0


def board_library(s):
    """A texture library of the user's own: its category 見本 holds 板材.ktb, a light plank with a
    dark seam down its left edge, whose file keeps the paste setting "real size 400 × 400 mm" on
    the range 形状 by 直方体 along Ｚ軸 (the panel's own choices)."""
    root = os.path.join(s.home, "マイ素材")
    category = os.path.join(root, "01見本")
    os.makedirs(os.path.join(category, "01板"), exist_ok=True)
    with open(os.path.join(category, "tabname.txt"), "w", encoding="cp932") as f:
        f.write("見本\r\n")
    size, seam = 64, 4
    light, dark = (205, 170, 120), (40, 28, 16)
    row = b"".join(bytes(reversed(dark if x < seam else light)) for x in range(size))
    pixels = row * size
    picture = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54) + \
        struct.pack("<IiiHHIIiiII", 40, size, size, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) + pixels
    # The paste record: nothing kept fixed, range 2 (形状), method 3 (直方体), axis 0, size mode 1
    # (a real size in millimetres), width and height, then zeros.
    record = struct.pack("<6i2d", 1, 0, 2, 3, 0, 1, BOARD_MM, BOARD_MM) + bytes(28)
    # The attribute block behind the picture: its header, one tag (texture class, bytes, the
    # record's name) and the record.
    header = struct.pack("<4s5i2I", b"KTB\0", 1, 32, 1, 64, 1, 1, len(record))
    tag = struct.pack("<6id32s", 2, 4, 1, 0, len(record), 0, 0.0, "貼付方法".encode("cp932"))
    with open(os.path.join(category, "01板", "板材.ktb"), "wb") as f:
        f.write(picture + header + tag + record)
    return root + "/"


def board_seams(s, app, win):
    """板材 of the tab 見本 dragged onto the perspective's far wall: how far apart (pixels) its
    seams then lie across the wall."""
    pers = c.view_panes(s, win)[-1]
    s.drag(c.palette_cell(s, win, "板材"), *c.at(pers, 0.43, 0.47))
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)
    return far_wall_seams(s, win)


def far_wall_seams(s, win):
    """How far apart (pixels) the seams of the planks on the perspective's far wall lie, across a
    band between the lamp's shade and the chairs' backs; 0 with fewer than two seams."""
    pers = c.view_panes(s, win)[-1]
    x, y = c.at(pers, 0.3, 0.475)
    spacing, seams = seam_spacing(s, (x, y, int(pers[2] * 0.4), int(pers[3] * 0.03)))
    print("seams across the far wall at %s: %.1f pixels apart" % (seams, spacing))
    return spacing


def tile_real_size_in_centimetres(s):
    """A texture whose file keeps its real size (a 400 mm plank) is laid that size whatever the
    length unit: dropped from the texture palette on the far wall, its seams lie as far apart
    after 設定 > 環境設定's ｾﾝﾁﾒｰﾄﾙ with OK as they did in millimetres, and so they do in the model
    saved and opened again."""
    s.remember_library_folders("TextureLibDir",
                               [board_library(s), os.path.join(s.data_dir, "TEXTURE") + "/"])
    path = c.copy_sample(s)
    proc, app, win = menus.start(s, path, sample=False)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    choose_tab(s, app, win, "見本")
    t.wait_until(lambda: "板材" in items_shown(s, win), "the tab 見本 to list 板材")
    millimetres = board_seams(s, app, win)
    t.check(millimetres > 0, "板材 dropped on the far wall in millimetres shows no two seams "
            "across the wall")
    dlg = menus.open_dialog(s, app, win, ("設定", "環境設定"), "環境設定")
    s.click(s.wait_find(dlg, "page tab", "グリッド", exact=False))
    s.click(s.wait_find(dlg, "radio button", "ｾﾝﾁﾒｰﾄﾙ"))
    menus.close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    t.wait_until(lambda: "板材" in items_shown(s, win), "the tab 見本 to list 板材 in centimetres")
    centimetres = board_seams(s, app, win)
    print("板材's seams on the far wall: %.1f pixels apart in millimetres, %.1f in centimetres" %
          (millimetres, centimetres))
    t.check(abs(centimetres - millimetres) <= max(2.0, 0.1 * millimetres),
            "板材 (a %g mm plank) dropped on the far wall after ｾﾝﾁﾒｰﾄﾙ lays its seams %.1f pixels "
            "apart, where they lay %.1f apart in millimetres" % (BOARD_MM, centimetres, millimetres))
    proc, app, win = menus.saved_and_opened(s, proc, app, win, path)
    c.idle(s, app)
    kept = far_wall_seams(s, win)
    t.check(abs(kept - millimetres) <= max(2.0, 0.1 * millimetres),
            "the model saved after 板材 was dropped in centimetres and opened again lays its seams "
            "%.1f pixels apart on the far wall, where they lay %.1f apart in millimetres" %
            (kept, millimetres))


# The texture panel's four paste settings its width button shows: size, range, method, axis.
SETTINGS = ("自動", "形状", "直方体", "Ｚ軸")


def settings_shown(s, win):
    return [x for x in SETTINGS if c.on_top_now(s, win, "combo box", x) is not None]


def width_button(s, win):
    """The texture panel's width button: the tall, narrow picture at the panel's right edge,
    the first such picture right of the palette kinds' tabs."""
    wx, wy, ww, wh = t.extents(win)
    found = []
    for a in s.find_all(win, None, None):
        try:
            x, y, w, h = t.extents(a)
            if 0 < w <= 16 and h >= 80 and y > wy + wh // 2 and wx + 60 < x < wx + ww // 2 and \
                    s.on_top(a, x + w // 2, y + h // 2):
                found.append((x, a))
        except Exception:
            continue
    return min(found, key=lambda f: f[0])[1] if found else None


def texture_width(s):
    """The width button widens the texture panel to show its four paste settings, and narrows it
    again to hide them."""
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    t.check(not settings_shown(s, win), "the paste settings show before the width button: %s" %
            settings_shown(s, win))
    button = t.wait_until(lambda: width_button(s, win), "the texture panel's width button")
    s.click(button)
    c.idle(s, app)
    shown = settings_shown(s, win)
    t.check(len(shown) == 4, "after the width button the panel shows the paste settings %s, not "
            "%s" % (shown, SETTINGS))
    s.click(t.wait_until(lambda: width_button(s, win), "the width button of the wide panel"))
    c.idle(s, app)
    t.check(not settings_shown(s, win), "after the width button again the panel still shows the "
            "paste settings %s" % settings_shown(s, win))


# The walk palette's method pictures by the captions they draw, and the menu ウォークスルー > 方法's
# entries of the same methods.
# entries of the same methods (the menu lists four of the six), with the eye height (cm) of each
# method's built-in set that the palette's 目の高さ then reads.
METHODS = {"ウォーク": ("ウォークスルー", "150"), "子供": (None, "80"),
           "バリアフリー": ("バリアフリー", "100"), "バードビュー": ("バードビュー", "500"),
           "フライ": ("フライスルー", "500"), "カスタム": (None, "40")}


def method_picture(s, win, name):
    """The walk palette's method picture `name`, right of the palette kinds' tabs (the kind tab
    ウォーク reads as the walk method's picture does)."""
    wx = t.extents(win)[0]

    def find():
        for a in s.find_all(win, None, name):
            x, y, w, h = t.extents(a)
            if x > wx + 46 and w > 0 and s.on_top(a, x + w // 2, y + h // 2):
                return a
        return None
    return t.wait_until(find, "the walk palette's method picture %r on top" % name)


def walk_palette(s):
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    return proc, app, win


def walk_methods(s):
    """Each method picture of the walk palette chooses its method: the menu ticks it alone."""
    proc, app, win = walk_palette(s)
    ticked = tb.checked_entries(s, win, "ウォークスルー", "方法")
    print("ticked at start:", ticked)
    # The methods the menu ticks first, the one ticked at start last.
    order = sorted(METHODS, key=lambda m: METHODS[m][0] in ticked)
    eye = c.on_top_named(s, win, "text", "目の高さ")
    for picture in order:
        entry, height = METHODS[picture]
        s.click(method_picture(s, win, picture))
        c.idle(s, app)
        ticked = tb.checked_entries(s, win, "ウォークスルー", "方法")
        t.check(ticked == ([entry] if entry else []), "after the picture %s, ウォークスルー > 方法 "
                "ticks %s, not %s" % (picture, ticked, entry or "nothing"))
        t.check(c.text_of(eye) == height, "after the picture %s, 目の高さ reads %r, not the "
                "method's %s" % (picture, c.text_of(eye), height))


def walked_forward(s, app, win, what, far=True):
    """On the walk palette (which walks), the arrow key held over the perspective until the
    walker stops (the perspective still for two seconds while the key is down) or, with `far`,
    until the perspective differs from what it drew at the start in 40 % of its points; then the
    walk ended: the eye's place across the floor as 視点数値設定 then shows it."""
    # The walk palette walks: its plan bar is the walk's.
    tb.bar_button(s, win, "plan", "軌跡作成")
    c.idle(s, app)
    pers = c.view_panes(s, win)[-1]
    first = s.grab(*pers)[2]
    s.move_to(*c.at(pers, 0.5, 0.5))
    s.xdo("keydown", "Up")
    try:
        seen = {"last": first, "since": time.monotonic()}

        def stopped_or_far():
            now = s.grab(*pers)[2]
            if far and menus.changed_fraction(first, now) > 0.4:
                return "far"
            if now != seen["last"]:
                seen["last"], seen["since"] = now, time.monotonic()
                return None
            return "stopped" if time.monotonic() - seen["since"] >= 2.0 else None
        how = t.wait_until(stopped_or_far, "the walker to stop%s (%s)" %
                           (" or walk on" if far else "", what), timeout=120)
    finally:
        s.xdo("keyup", "Up")
    c.idle(s, app)
    tb.walk_ended(s, app, win)
    eye = c.camera_numbers(s, app, win)["eye"]
    print("%s: the walk %s, the eye at (%.0f, %.0f)" % (what, how, eye[0], eye[1]))
    return eye


def walk_pass_through(s, by_menu=False):
    """壁を通り抜ける on the walk palette (or the menu's, `by_menu`) ticks the menu's 壁を通り抜ける
    (the palette's), and lets the walker through what stands in its way: walking forward from
    where the walk starts, the walker stops against the first thing in its way with the box
    unticked (the dining set); from there, with the box ticked, it walks on through it (until the
    perspective differs in 40 % of its points from what it drew there, or it stops): 300 or more
    further, as 視点数値設定 shows the eye once each walk ends."""
    proc, app, win = walk_palette(s)
    entry = "壁を通り抜ける"
    t.check(entry not in tb.checked_entries(s, win, "ウォークスルー"), "%s is ticked at start" % entry)
    stopped = walked_forward(s, app, win, "with 壁を通り抜ける unticked", far=False)
    if by_menu:
        s.menu(win, "ウォークスルー", entry)
        c.idle(s, app)
    # The walk's end shows the parts palette; the walk palette walks on from where it stopped.
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    box = c.on_top_named(s, win, "check box", entry)
    if by_menu:
        # The walk judges the menu's item; the palette's box is to follow it too.
        mirrored = t.checked(box)
    else:
        s.click(box)
        t.wait_until(lambda: t.checked(box), "the box %s to tick" % entry, timeout=10)
        t.check(entry in tb.checked_entries(s, win, "ウォークスルー"),
                "the palette's box %s ticked leaves the menu's unticked" % entry)
    through = walked_forward(s, app, win, "with 壁を通り抜ける ticked")
    gone = ((through[0] - stopped[0]) ** 2 + (through[1] - stopped[1]) ** 2) ** 0.5
    t.check(gone > 300, "with the %s %s ticked the walker, stopped at (%.0f, %.0f), walks %.0f "
            "further" % ("menu's" if by_menu else "palette's", entry, stopped[0], stopped[1],
                         gone))
    if by_menu:
        t.check(mirrored, "the menu's %s ticked leaves the palette's box unticked" % entry)
    s.click(pm.kind_tab(s, win, "ウォーク"))
    c.idle(s, app)
    box = c.on_top_named(s, win, "check box", entry)
    s.click(box)
    t.wait_until(lambda: not t.checked(box), "the box %s to untick" % entry, timeout=10)
    t.check(entry not in tb.checked_entries(s, win, "ウォークスルー"),
            "the palette's box %s unticked leaves the menu's ticked" % entry)


# Length units of 設定 > 環境設定 > ｸﾞﾘｯﾄﾞ・単位・階層, with the millimetres in one of each.
WALK_UNITS = {"millimetres": ("ﾐﾘﾒｰﾄﾙ", 1), "metres": ("ﾒｰﾄﾙ", 1000)}


def walk_distance(unit):
    """設定 > 環境設定's length unit chosen and OK; on the walk palette 壁を通り抜ける ticked and the
    arrow key held over the perspective until it differs in 40 % of its points: from the camera
    the program starts with, the walker goes a few metres across the floor (a walk key steps
    hundreds of millimetres a tick) in metres as in millimetres, as 視点数値設定 shows the eye
    before and after the walk, in the unit chosen."""
    caption, per_unit = WALK_UNITS[unit]

    def row(s):
        proc, app, win = menus.start(s)
        menus.length_unit_chosen(s, app, win, caption)
        c.idle(s, app)
        start = [v * per_unit for v in c.camera_numbers(s, app, win)["eye"]]
        s.click(pm.kind_tab(s, win, "ウォーク"))
        c.idle(s, app)
        entry = "壁を通り抜ける"
        box = c.on_top_named(s, win, "check box", entry)
        if not t.checked(box):
            s.click(box)
            t.wait_until(lambda: t.checked(box), "the box %s to tick" % entry, timeout=10)
        end = [v * per_unit for v in walked_forward(s, app, win, "in %s" % unit)]
        gone = ((end[0] - start[0]) ** 2 + (end[1] - start[1]) ** 2) ** 0.5
        print("in %s the walk went from (%.0f, %.0f) to (%.0f, %.0f) mm: %.0f mm" %
              (unit, start[0], start[1], end[0], end[1], gone))
        t.check(300 <= gone <= 20000,
                "in %s the walk key held until the perspective changed walked the eye %.0f mm "
                "across the floor, from (%.0f, %.0f) to (%.0f, %.0f): not a few metres" %
                (unit, gone, start[0], start[1], end[0], end[1]))
    return row


def walk_eye_height(s):
    """The walk palette's 目の高さ typed in and entered, in the walk: the perspective is drawn from
    the new height (the field reads centimetres): from higher up, the floor ahead fills more of it
    (from lower down, less)."""
    proc, app, win = menus.start(s)
    s.menu(win, "ウォークスルー", "開始")
    tb.bar_button(s, win, "plan", "軌跡作成")
    c.idle(s, app)
    pers = c.view_panes(s, win)[-1]
    field = c.on_top_named(s, win, "text", "目の高さ")
    before = s.grab(*pers)[2]
    floor = menus.floor_share(s, pers)
    old = c.text_of(field)
    new = "400" if old != "400" else "1200"
    c.type_into(s, field, new)
    s.key("Return")
    c.idle(s, app)
    t.wait_until(lambda: tb.differs(s.grab(*pers)[2], before),
                 "the perspective to be drawn from the eye height %s (was %s)" % (new, old),
                 timeout=15)
    c.idle(s, app)
    t.check(c.text_of(field) == new, "目の高さ reads %r after %s was entered" % (c.text_of(field), new))
    now = menus.floor_share(s, pers)
    lower = float(new) < float(old)
    print("目の高さ %s, then %s: the floor fills %.3f, then %.3f of the perspective" %
          (old, new, floor, now))
    t.check(now < 0.85 * floor if lower else now > 1.15 * floor,
            "with 目の高さ %s after %s the floor fills %.3f of the perspective, %.3f before" %
            (new, old, now, floor))


# The walk palette's fields, left to right as the palette heads them.
WALK_FIELDS = ("目の高さ", "段差", "傾き", "画角")


def number(field):
    try:
        return float(c.text_of(field))
    except ValueError:
        return None


def beside(s, win, field, dy):
    """The picture a user sees right above (dy < 0) or below (dy > 0) a walk field: its step
    button."""
    x, y, w, h = t.extents(field)
    px, py = x + w // 2, (y - 8 if dy < 0 else y + h + 8)
    hit = s.hit(t.toplevel_of(field), px, py)
    t.check(hit is not None and t.extents(hit)[2] <= 30,
            "no step button %s the field at %s (a click there reaches %s)" %
            ("above" if dy < 0 else "below", (x, y, w, h), t.describe(hit)))
    return hit


def hold_until(s, button, changed, what):
    """The button pressed and held until `changed` shows, then released: a step button steps
    while it is held."""
    x, y, w, h = t.extents(button)
    s.move_to(x + w // 2, y + h // 2)
    s.xdo("mousedown", 1)
    try:
        t.wait_until(changed, what, timeout=10)
    finally:
        s.xdo("mouseup", 1)


def walk_steps(s):
    """Each walk field's step buttons, held: the one above raises the field's value, the one
    below lowers it again."""
    proc, app, win = walk_palette(s)
    for name in WALK_FIELDS:
        field = c.on_top_named(s, win, "text", name)
        start = number(field)
        # Each button is held until the field changes; then the way it went is judged.
        hold_until(s, beside(s, win, field, -1),
                   lambda: number(field) is not None and number(field) != start,
                   "%s to change from %s while its upper step button is held" % (name, start))
        c.idle(s, app)
        raised = number(field)
        t.check(raised > start, "%s went from %s to %s with its upper step button held" %
                (name, start, raised))
        hold_until(s, beside(s, win, field, +1),
                   lambda: number(field) is not None and number(field) != raised,
                   "%s to change from %s while its lower step button is held" % (name, raised))
        c.idle(s, app)
        print("%s: %s, %s after ▲, %s after ▼" % (name, start, raised, number(field)))
        t.check(number(field) < raised, "%s went from %s to %s with its lower step button held" %
                (name, raised, number(field)))


def slider_thumb(s, win, field):
    """The thumb of the slider left of a walk field: the small picture that moves along it."""
    fx, fy, fw, fh = t.extents(field)
    for a in s.find_all(win, "image"):
        x, y, w, h = t.extents(a)
        if 8 <= w <= 16 and 4 <= h <= 10 and fx - 24 <= x <= fx - 8 and abs(y - fy) <= 40 and \
                s.on_top(a, x + w // 2, y + h // 2):
            return a
    t.fail("no slider thumb left of the field at %s" % ((fx, fy, fw, fh),))


def walk_sliders(s):
    """Each walk field's slider: its thumb dragged up raises the field's value, dragged down
    lowers it."""
    proc, app, win = walk_palette(s)
    for name in WALK_FIELDS:
        field = c.on_top_named(s, win, "text", name)
        start = number(field)
        thumb = slider_thumb(s, win, field)
        x, y, w, h = t.extents(thumb)
        c.drag_out(s, (x + w // 2, y + h // 2), (x + w // 2, y + h // 2 - 12))
        c.idle(s, app)
        raised = number(field)
        t.check(raised is not None and raised > start, "%s went from %s to %r with its slider's "
                "thumb dragged up" % (name, start, c.text_of(field)))
        thumb = slider_thumb(s, win, field)
        x, y, w, h = t.extents(thumb)
        c.drag_out(s, (x + w // 2, y + h // 2), (x + w // 2, y + h // 2 + 12))
        c.idle(s, app)
        print("%s: %s, %s up, %s down" % (name, start, raised, number(field)))
        t.check(number(field) is not None and number(field) < raised, "%s went from %s to %r "
                "with its slider's thumb dragged down" % (name, raised, c.text_of(field)))


def family_entries(s, win):
    """The entries the parts panel's family combo lists, the list opened by a click and closed by
    Escape."""
    combo = c.on_top_named(s, win, "combo box", "すべてのパーツを表示")
    s.click(combo)
    t.wait_until(lambda: any(t.extents(i)[2] > 0 for i in s.find_all(combo, "list item")),
                 "the family combo's list")
    listed = [t.label_of(i) for i in s.find_all(combo, "list item")]
    return combo, listed


def member_registered(s, app, person, style):
    """家族の好み登録, once it shows: the member's name and the style she likes typed, and OK."""
    dlg = s.wait_window("家族の好み登録", roles=("dialog",), app=app, exact=True)
    fields = sorted(s.find_all(dlg, "text"), key=lambda a: t.extents(a)[1])
    t.check(len(fields) >= 2, "家族の好み登録 shows %d fields, not a name and a style" % len(fields))
    c.type_into(s, fields[0], person)
    c.type_into(s, fields[1], style)
    s.click(s.wait_find(dlg, "push button", "OK", exact=False))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "家族の好み登録 to close")
    c.idle(s, app)


def family_add(s, person="花子", style="ナチュラル"):
    """The parts panel's family combo: its entry １人追加... opens 家族の好み登録; the member named
    there with a style and OK is kept for this user: the program started again lists her
    recommendations (花子さんへのおすすめを表示) in the combo, which it did not list before."""
    import steps_more as m
    proc, app, win = menus.start(s)
    combo, before = family_entries(s, win)
    entry = "%sさんへのおすすめを表示" % person
    t.check(entry not in before, "the family combo lists %s before a member is added" % entry)
    t.check(not [w for w in s.windows(app) if w.name == "家族の好み登録"],
            "家族の好み登録 shows before the entry is chosen")
    s.click(t.wait_until(lambda: next((i for i in s.find_all(combo, "list item", "１人追加...")
                                       if t.extents(i)[2] > 0), None), "the entry １人追加..."))
    member_registered(s, app, person, style)
    m.quit_by_menu(s, proc, win)
    proc, app, win = menus.start(s)
    combo, after = family_entries(s, win)
    s.key("Escape")
    print("the family combo listed %s; started again it lists %s" % (before, after))
    t.check(entry in after, "after %s was added by 家族の好み登録, the program started again lists "
            "%s in the parts panel's family combo, no %s" % (person, after, entry))


def family_entry(s, combo, name):
    """Chooses the entry of that name in the family combo's open list."""
    s.click(t.wait_until(lambda: next((i for i in s.find_all(combo, "list item", name)
                                       if t.extents(i)[2] > 0), None), "the entry %s" % name))


def family_delete(s, person="花子", style="ナチュラル"):
    """The parts panel's family combo: a member added by １人追加... is listed with her
    recommendations; its entry 変更・削除... opens 家族の好み変更・削除, where she is chosen in the
    list, 削除 and 閉じる: the combo, built again, lists her recommendations no more."""
    proc, app, win = menus.start(s)
    entry = "%sさんへのおすすめを表示" % person
    combo, before = family_entries(s, win)
    family_entry(s, combo, "１人追加...")
    member_registered(s, app, person, style)
    combo, added = family_entries(s, win)
    t.check(entry in added, "after %s was added the family combo lists %s, no %s" %
            (person, added, entry))
    family_entry(s, combo, "変更・削除...")
    dlg = s.wait_window("家族の好み変更・削除", roles=("dialog",), app=app, exact=True)
    s.click(s.wait_find(dlg, "list item", person))
    s.click(s.wait_find(dlg, "push button", "削除"))
    s.click(s.wait_find(dlg, "push button", "閉じる"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "家族の好み変更・削除 to close")
    c.idle(s, app)
    combo, after = family_entries(s, win)
    s.key("Escape")
    print("the family combo listed %s, with %s %s, after 削除 %s" % (before, person, added, after))
    t.check(entry not in after, "after %s was deleted in 家族の好み変更・削除 the family combo "
            "still lists %s: %s" % (person, entry, after))


SCENARIOS = {
    "walk_steps": walk_steps,
    "walk_sliders": walk_sliders,
    "family_add": family_add,
    "family_delete": family_delete,
    "parts_tabs": kind_tabs("パーツ", ("ダイニング", "寝室", "書斎", "キッチン", "バス・トイレ", "照明",
                                      "ドア", "窓", "植物・小物", "エクステリア", "階段", "リビング")),
    "texture_tabs": kind_tabs("テクスチャ", ("壁紙", "ファブリック", "床材", "天井材", "外壁材", "屋根材",
                                           "敷材")),
    "colour_tabs": colour_tabs,
    "parts_property_box": parts_property_box,
    "parts_property_label": parts_property_label,
    "parts_property_label_double": parts_property_label_double,
    "paste_settings": paste_settings,
    "paste_settings_escape": paste_settings_escape,
    "tree_texture_drop": tree_texture_drop,
    "tree_texture_drop_across_plan": tree_texture_drop_across_plan,
    "tree_texture_drop_on_shape_across_plan": tree_texture_drop_on_shape_across_plan,
    "tree_texture_drop_after_texture_dialog": tree_texture_drop_after_texture_dialog,
    "tree_texture_replace_on_bare_shape": tree_texture_replace_on_bare_shape,
    "tile_size": tile_size,
    "tile_real_size_in_centimetres": tile_real_size_in_centimetres,
    "texture_width": texture_width,
    "walk_methods": walk_methods,
    "walk_pass_through": walk_pass_through,
    "walk_eye_height": walk_eye_height,
}
SCENARIOS.update({"walk_distance_" + unit: walk_distance(unit) for unit in WALK_UNITS})

if __name__ == "__main__":
    t.run(SCENARIOS)
