"""The companions the main window starts: each reached from its menu or toolbar, each showing its
window (judged by the window list and the accessibility tree, never by the program's own word)."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import time

import common as c
import tlaccept as t


def new_windows(s, before):
    return [x for x in s.x_titles() if x not in before]


def wait_companion(s, main_pid, what, pages, timeout=30):
    """Waits for a window of another program than the main one, or a page handed to the
    desktop's browser beyond the `pages` it had before the user's action; returns what showed."""

    def other():
        if len(s.opened()) > pages:
            return "the browser: %s" % s.opened()[pages:]
        for a in s.apps():
            try:
                if a.get_process_id() != main_pid:
                    for w in s.windows(a):
                        return "%s: %s" % (a.name, w.name)
            except Exception:
                continue
        return None
    return t.wait_until(other, what, timeout)


# Each companion: how a user starts it (a menu path, or a toolbar button by its tip).
COMPANIONS = {
    "glyph_by_menu": ("menu", ("ツール", "基本形状入力", "３Ｄ文字プラグイン")),
    "glyph_by_toolbar": ("button", "３Ｄ文字生成"),
    "polygon_by_menu": ("menu", ("ツール", "基本形状入力", "３Ｄ多角形プラグイン")),
    "polygon_by_toolbar": ("button", "３Ｄ多角形"),
    "curtain_wizard": ("menu", ("ツール", "基本形状入力", "カーテン・ブラインド")),
    "data_center": ("menu", ("ファイル", "パーツを読み込む", "データセンターに接続")),
    "support_page": ("button", "サポート情報ページ"),
}

# The pages a companion is the browser with: the maker's own addresses, as a user knows them.
PAGES = {"support_page": "https://www.vardello.co.jp/support/",
         "data_center": "https://datacenter.vardello.co.jp/datacenter/"}
# The companion's own program, as the desktop names it, and the title of its window.
PROGRAMS = {"glyph_by_menu": ("glyphplug", "３Ｄ文字"), "glyph_by_toolbar": ("glyphplug", "３Ｄ文字"),
            "polygon_by_menu": ("polyplug", "３Ｄ多角形"),
            "polygon_by_toolbar": ("polyplug", "３Ｄ多角形"),
            "curtain_wizard": ("drapewiz", "カーテン作成")}
# The pages a companion opens on when it is started with nothing selected: the curtain wizard,
# given no window, introduces itself, and after 次へ asks for the window to hang the curtain at,
# among its library's windows (the folders of drapewiz/PARTS/Window in the program folder, a tab
# each).
FIRST_PAGES = {"curtain_wizard": ("窓のデザインに合わせて、オリジナルカーテンを作成します。",
                                  "窓イメージの設定", "drapewiz/PARTS/Window")}


def page_texts(s, app):
    """What the program's windows read, once it is at rest."""
    c.idle(s, app)
    return [x for x in (t.label_of(a) for w in s.windows(app) for a in s.find_all(w, None, None))
            if x]


def first_page(s, program, opening, heading, library):
    """Once the companion is at rest its window reads `opening`; after its 次へ it reads
    `heading` and offers a tab for each folder of `library` (a folder of the program folder)."""
    import os
    app = t.wait_until(lambda: next((a for a in s.apps() if a.name == program), None),
                       "%s on the accessibility bus" % program)
    texts = page_texts(s, app)
    print("%s opens on %s" % (program, texts[:12]))
    t.check(opening in texts, "%s opens on a page without %r: %s" % (program, opening, texts[:12]))
    forward = next((b for w in s.windows(app) for b in s.find_all(w, "push button", "次へ",
                                                                  exact=False)), None)
    t.check(forward is not None, "%s's first page has no 次へ" % program)
    s.click(forward)
    t.wait_until(lambda: opening not in page_texts(s, app), "%s's next page" % program)
    texts = page_texts(s, app)
    tabs = sorted(t.label_of(a) for w in s.windows(app) for a in s.find_all(w, "page tab"))
    folders = sorted(f for f in os.listdir(os.path.join(s.data_dir, library))
                     if os.path.isdir(os.path.join(s.data_dir, library, f)))
    print("then on %s; its tabs %s, the folders of %s %s" % (texts[:12], tabs, library, folders))
    t.check(heading in texts, "%s's second page is without %r: %s" % (program, heading, texts[:12]))
    t.check(tabs and all(any(f in tab or tab in f for f in folders) for tab in tabs),
            "%s's page offers the tabs %s for the folders %s of %s" % (program, tabs, folders,
                                                                      library))


def start_companion(s, key):
    how, what = COMPANIONS[key]
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    # Counted before the action: the page may reach the browser before the wait begins.
    pages = len(s.opened())
    if how == "menu":
        s.menu(win, *what)
    else:
        s.click(c.on_top_named(s, win, "push button", what))
    shown = wait_companion(s, proc.pid, "a companion's window after %s" %
                           (" > ".join(what) if how == "menu" else "the button %s" % what), pages)
    print(key, "showed", shown)
    if key in PROGRAMS:
        program, title = PROGRAMS[key]
        t.check(shown.startswith(program + ": ") and title in shown,
                "%s showed %s, not the window %r of %s" % (key, shown, title, program))
    if key in FIRST_PAGES:
        first_page(s, PROGRAMS[key][0], *FIRST_PAGES[key])
    if key in PAGES:
        t.check(PAGES[key] in s.opened()[pages:], "the browser was handed %s, not the page %s" %
                (s.opened()[pages:], PAGES[key]))


if __name__ == "__main__":
    t.run({k: (lambda s, k=k: start_companion(s, k)) for k in COMPANIONS})
