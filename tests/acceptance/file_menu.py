"""The File menu as a new model finds it: after ファイル > 新規作成 it shows the items the start
made available, greys the outputs that need something drawn, and offers them again once a shape
is there."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True


import common as c
import tlaccept as t

# The File menu's own entries after a new model: shown or not. The start makes the save of the
# current level and the board program's entry available; the VRML save stays hidden.
FILE_ENTRIES = (("新規作成", True), ("名前を付けて保存...", True), ("現在の階層を保存...", True),
                ("VRML97保存...", False), ("メール送信...", True), ("Vexboを起動...", True))
# エクスポート's entries: shown, and offered on an empty model and once it holds a box. The
# outputs of the drawn model follow the high-quality output, which needs a shape.
EXPORTS = (("パーツリスト出力...", True, True, True),
           ("面積・パーツ集計出力...", True, True, True),
           ("レンダリング用ファイル出力...", True, False, True),
           ("CADデータ出力", True, False, True),
           ("3D DXF形式で保存...", False, None, None),
           ("DIDUDO形式で保存...", False, None, None),
           ("スマートフォンで見る／Roomcast...", True, False, True),
           ("Google Earth形式で保存...", False, None, None))


def open_file_menu(s, win):
    bar = s.wait_find(win, "menu bar")
    entry = t.wait_until(lambda: s._menu_entry(bar, "ファイル"), "the menu ファイル", timeout=10)
    s.click(entry)
    t.wait_until(lambda: s._menu_entry(entry, "新規作成"), "the File menu to open", timeout=10)
    return entry


def shown_entries(s, menu):
    """What the open menu lists: each entry's text and whether it is offered (not grey)."""
    return {t.menu_text(e): t.enabled(e) for e in s.find_all(menu, None)
            if e.getRoleName() in ("menu item", "menu") and t.menu_text(e)}


def settled_entries(s, menu):
    """What the open menu lists once it has finished opening: the same on two readings."""
    last = [None]

    def same():
        now = shown_entries(s, menu)
        was, last[0] = last[0], now
        return now if now and now == was else None
    return t.wait_until(same, "the menu's entries to settle", interval=0.3)


def close_menus(s, win):
    for _ in range(3):
        s.key("Escape")
    c.settle(s)


def exports_shown(s, win):
    file_menu = open_file_menu(s, win)
    export = t.wait_until(lambda: s._menu_entry(file_menu, "エクスポート"), "エクスポート",
                          timeout=10)
    s.click(export)
    t.wait_until(lambda: s._menu_entry(export, "パーツリスト出力"), "the export menu to open",
                 timeout=10)
    entries = settled_entries(s, export)
    close_menus(s, win)
    return entries


def check_exports(entries, column, state):
    wrong = []
    for row in EXPORTS:
        name, shown, offered = row[0], row[1], row[column]
        if (name in entries) != shown:
            wrong.append("%s %s" % (name, "missing" if shown else "shown"))
        elif shown and entries[name] != offered:
            wrong.append("%s %s" % (name, "grey" if offered else "offered"))
    t.check(not wrong, "%s the export menu disagrees: %s (it lists %s)" % (state, wrong, entries))


def after_new(s):
    """ファイル > 新規作成, then the File menu and its export entries; a box drawn, and the
    export entries again."""
    proc, app, win = c.main_window(s, sample=True)
    s.menu(win, "ファイル", "新規作成")
    c.settle(s)
    t.check(not c.boxes(s, app), "a new model over the unchanged sample asks: %s" %
            [c.box_text(s, b) for b in c.boxes(s, app)])
    file_menu = open_file_menu(s, win)
    entries = settled_entries(s, file_menu)
    close_menus(s, win)
    print("the File menu lists", entries)
    wrong = [name for name, shown in FILE_ENTRIES if (name in entries) != shown]
    t.check(not wrong, "after a new model the File menu disagrees on %s" % wrong)
    exports = exports_shown(s, win)
    print("the export menu of the empty model lists", exports)
    check_exports(exports, 2, "with nothing drawn")
    plan = c.view_panes(s, win)[0]
    c.shape(s, win, "直方体", c.at(plan, 0.3, 0.3), c.at(plan, 0.5, 0.5))
    exports = exports_shown(s, win)
    print("with a box the export menu lists", exports)
    check_exports(exports, 3, "with a box drawn")


if __name__ == "__main__":
    t.run({"after_new": after_new})
