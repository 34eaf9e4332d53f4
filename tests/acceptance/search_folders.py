"""A folder of the user's added on 設定 > 環境設定 > 検索パス is where the program looks, at its next
start, for the pictures a model uses that are gone from where they were. The user keeps the
walnut of the texture palette on the dining room's far wall, saves the model, adds the folder
素材Ａ (a full-width capital, as a Japanese user names it) as a search folder, quits, and moves the
walnut picture into that folder. Started again and opened, the model shows its far wall in
walnut as it was saved, and no box asks for the picture."""

import os
import shutil
import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import furnish  # noqa: E402
import menus  # noqa: E402
import palette_kinds as pk  # noqa: E402
import palettes_more as pm  # noqa: E402
import quit_edits as qe  # noqa: E402
import tlaccept as t  # noqa: E402

# The picture of the walnut in the program folder, where the palette found it.
WALNUT = os.path.join("TEXTURE", "01床材", "01フローリング", "ウォールナット.bmp")
MISSING = "ビットマップファイルが見つかりません。"


def choose_folder(s, chooser, folder):
    """The folder chooser's tree: from the root down, each folder of the path clicked in turn;
    a folder a long list holds out of view is brought into view by typing its name."""
    for name in ["/"] + [p for p in folder.split(os.sep) if p]:
        if not c.on_top_now(s, chooser, None, name):
            s.type_text(name)
            c.settle(s)
        s.click(c.on_top_named(s, chooser, None, name))
        c.settle(s)


def add_search_folder(s, win, folder):
    """設定 > 環境設定, its 検索パス page: 追加..., the folder chosen, 追加, and OK."""
    s.menu(win, "設定", "環境設定")
    dialog = s.wait_window("環境設定", roles=("dialog",))
    s.click(c.on_top_named(s, dialog, "page tab", "検索パス"))
    c.settle(s)
    s.click(s.wait_find(dialog, "push button", "追加..."))
    chooser = s.wait_window("フォルダの変更", roles=("dialog",))
    choose_folder(s, chooser, folder)
    s.click(s.wait_find(chooser, "push button", "追加", exact=False))
    t.wait_until(lambda: not t.showing(chooser), "the folder chooser to close")
    c.settle(s)
    s.click(s.wait_find(dialog, "push button", "OK"))
    t.wait_until(lambda: not any(w.name == "環境設定" for w in s.windows()),
                 "the environment dialog to close")


def found_after_restart(s):
    folder = os.path.join(s.home, "素材Ａ")
    os.makedirs(folder)
    work = os.path.join(s.home, "work")
    os.makedirs(work)
    path = os.path.join(work, "room.k3d")
    proc, app, win = menus.start(s)
    add_search_folder(s, win, folder)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    pers = c.view_panes(s, win)[-1]
    before = s.grab()[2]
    s.drag(c.palette_cell(s, win, pm.TEXTURE), *c.at(pers, *pk.FAR_WALL))
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.idle(s, app)
    qe.deselect(s, win)
    c.idle(s, app)
    walnut = s.grab()[2]
    wall = pk.square(pers, *pk.FAR_WALL)
    t.check(pk.changed_share(before, walnut, wall) > 0.5, "the walnut did not reach the far wall")
    s.menu(win, "ファイル", "名前を付けて保存")
    furnish.choose_file(s, furnish.file_dialog(s, app), path, ("OK", "保存"))
    t.wait_file(path, session=s)
    c.settle(s)
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    t.wait_until(lambda: c.boxes(s, app), "the quit's question")
    c.answer_box(s, "はい", app)
    t.wait_until(lambda: proc.poll() is not None, "the program to end", timeout=30)

    # The user moves the picture into the folder named as a search folder.
    shutil.move(os.path.join(s.data_dir, WALNUT), os.path.join(folder, os.path.basename(WALNUT)))
    proc, app, win = menus.start(s, sample=False)
    s.menu(win, "ファイル", "開く")
    furnish.choose_file(s, furnish.file_dialog(s, app), path, ("開く", "OK"))
    c.idle(s, app)
    asked = [w for w in s.windows(app) if s.find(w, None, MISSING)]
    t.check(not asked, "the opened model asks for its walnut picture, the search folder %s "
            "being set" % folder)
    t.wait_until(lambda: "room" in (win.name or ""), "the title to name the opened file")
    c.settle(s)
    pers = c.view_panes(s, win)[-1]
    reopened = s.grab()[2]
    share = pk.changed_share(walnut, reopened, pk.square(pers, *pk.FAR_WALL))
    print("the far wall reopened differs from the saved one in %.2f of its points" % share)
    t.check(share < 0.1, "the far wall of the reopened model is not the walnut it was saved "
            "with (%.2f of its points differ)" % share)


if __name__ == "__main__":
    t.run({"found_after_restart": found_after_restart})
