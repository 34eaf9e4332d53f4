"""Windows that a user closes with Escape, and that open whole on the screen."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import time

import common as c
import tlaccept as t

# Scenario: how the window opens (a menu path), and whether Escape closes it: a window with a
# cancel button is cancelled by Escape; one without (a guide, the parts tree) stays open, its
# close box being the way out.
WINDOWS = {
    "view_numbers": (("視点", "視点数値設定"), True),
    "lights": (("設定", "光源設定"), True),
    "interior_check": (("ツール", "インテリア診断"), False),
    "parts_tree": (("ツール", "パーツ階層図"), False),
    # A dialog that closes with Escape today: shows the keys reach the windows.
    "background": (("設定", "背景設定"), True),
}


def opened_window(s, app, main, before):
    for w in s.windows(app):
        if not t.same(w, main) and not any(t.same(w, b) for b in before):
            return w
    return None


def escape_closes(s, key):
    path, closes = WINDOWS[key]
    # A user whose main window fills the screen, as most have it.
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    before = [w for w in s.windows(app) if not t.same(w, win)]
    s.menu(win, *path)
    w = c.at_rest(s, lambda: opened_window(s, app, win, before), "the window of %s" % " > ".join(path))
    c.settle(s)
    title = w.name
    x, y, width, height = t.extents(w)
    print("opened %r at %s" % (title, (x, y, width, height)))
    t.check(x >= 0 and y >= 0 and x + width <= t.SCREEN_W and y + height <= t.SCREEN_H,
            "the window %r at %s reaches past the screen's edge (%dx%d)" %
            (title, (x, y, width, height), t.SCREEN_W, t.SCREEN_H))
    # A user first clicks into the window, so the keys go to it.
    if CLICK_FIRST:
        s.click_at(x + 4, y + 4)
    time.sleep(0.3)
    s.key("Escape")

    def gone():
        return not any(t.same(o, w) for o in s.windows(app)) or not t.showing(w)
    if closes:
        c.judged_at_rest(s, app, gone, "Escape leaves the window %r open" % title)
    else:
        # The window has taken the key once the program is at rest: it is still there.
        c.idle(s, app)
        time.sleep(0.5)
        c.idle(s, app)
        t.check(not gone(), "Escape closed the window %r, which has no cancel button" % title)
    t.check(proc.poll() is None, "the program ended")


CLICK_FIRST = False
SCENARIOS = {k: (lambda s, k=k: escape_closes(s, k)) for k in WINDOWS}

CANCELLED = "形状作成を中止しました"


def status_texts(s, win):
    bar = s.find(win, "status bar")
    return [t.label_of(a) for a in s.find_all(bar, None, None) if t.label_of(a)] if bar else []


def plan_dragged(s, app, win):
    """A drag across a spot of the plan; the plan's picture once the program is at rest."""
    plan = c.view_panes(s, win)[0]
    x, y = c.at(plan, 0.15, 0.7)
    c.drag_out(s, (x, y), (x + 80, y + 60))
    c.idle(s, app)
    return s.grab(*plan)[2]


def creation_only(s):
    """In the main window Escape ends a box being drawn, and the status bar says so: a drag on
    the plan then does what it does under 選択 in a session that never began the box (it draws no
    box)."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    # Escape goes back to 選択: the same drag there, in a session that never began a box.
    c.leave_mode(s, win)
    plain = plan_dragged(s, app, win)
    s.stop()
    proc, app, win = c.main_window(s, sample=True)
    s.click(c.on_top_named(s, win, "push button", "直方体"))
    c.settle(s)
    t.check(not any(CANCELLED in x for x in status_texts(s, win)),
            "the status bar says a box was given up before Escape")
    s.key("Escape")
    c.judged_at_rest(s, app, lambda: any(CANCELLED in x for x in status_texts(s, win)),
                     "after Escape the status bar does not say the box was given up")
    import menus
    share = menus.changed_fraction(plain, plan_dragged(s, app, win))
    print("the drag after Escape draws the plan %.3f otherwise than in a session without the box"
          % share)
    t.check(share < 0.01, "after Escape the drag on the plan draws %.1f %% otherwise than it does "
            "where no box was begun" % (share * 100))


SCENARIOS["creation_only"] = creation_only

if __name__ == "__main__":
    t.run(SCENARIOS)
