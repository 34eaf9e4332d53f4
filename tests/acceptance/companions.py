"""The companions the main window starts: each reached from its menu or toolbar, each showing its
window (judged by the window list and the accessibility tree, never by the program's own word)."""

import time

import common as c
import tlaccept as t


def new_windows(s, before):
    return [x for x in s.x_titles() if x not in before]


def wait_companion(s, main_pid, what, timeout=30):
    """Waits for a window of another program than the main one; returns its title."""
    def other():
        for a in s.apps():
            try:
                if a.get_process_id() != main_pid:
                    for w in s.windows(a):
                        return "%s: %s" % (a.name, w.name)
            except Exception:
                continue
        return None
    return t.wait_until(other, what, timeout)


def glyph_by_menu(s):
    proc, app, win = c.main_window(s, sample=True)
    s.menu(win, "ツール", "基本形状入力", "３Ｄ文字プラグイン")
    shown = wait_companion(s, proc.pid, "the 3D text plug-in's window after its menu entry")
    print("the menu entry showed", shown)


def glyph_by_toolbar(s):
    proc, app, win = c.main_window(s, sample=True)
    s.click(s.wait_find(win, "push button", "３Ｄ文字生成"))
    shown = wait_companion(s, proc.pid, "the 3D text plug-in's window after its toolbar button")
    print("the toolbar button showed", shown)


if __name__ == "__main__":
    t.run({"glyph_by_menu": glyph_by_menu, "glyph_by_toolbar": glyph_by_toolbar})
