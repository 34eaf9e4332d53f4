"""Two faults seen once each, repeated 20 times: the File menu's access key right after a box is
made and its mode left, and the panes' shading after a window part is dropped and the popularity
question answered いいえ."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import time

import common as c
import tlaccept as t

REPEATS = int(os.environ.get("TL_ACCEPT_REPEATS", "20"))


def file_menu_open(s, win):
    bar = s.wait_find(win, "menu bar")
    entry = s._menu_entry(bar, "ファイル")
    return any(t.showing(i) and t.extents(i)[2] > 0
               for i in s.find_all(entry, "menu item", None))


def alt_f_after_box(s):
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    failed = []
    for i in range(REPEATS):
        fx = 0.1 + 0.035 * i
        s.click(c.on_top_named(s, win, "push button", "直方体"))
        c.settle(s)
        c.drag_out(s, c.at(plan, fx, 0.75), c.at(plan, fx + 0.03, 0.8))
        # Half the time the mode is left by the toolbar's 選択, half by Escape.
        if i % 2 == 0:
            c.leave_mode(s, win)
        else:
            s.key("Escape")
            c.settle(s)
        s.key("alt+f")
        try:
            t.wait_until(lambda: file_menu_open(s, win), "the File menu", timeout=3)
        except t.ScenarioFailure:
            failed.append(i + 1)
            s.screenshot("alt_f_%d" % (i + 1))
        s.key("Escape")
        c.settle(s)
        t.check(proc.poll() is None, "the program ended at repetition %d" % (i + 1))
    print("Alt+F failed to open the File menu at repetitions %s of %d" % (failed, REPEATS))
    t.check(not failed, "Alt+F did not open the File menu after a box at repetitions %s" % failed)


def shading_checked(s, win):
    s.menu(win, "表示")
    item = t.wait_until(lambda: s._menu_entry(s._menu_entry(s.wait_find(win, "menu bar"), "表示"),
                                              "シェーディング表示"), "シェーディング表示")
    on = t.checked(item)
    s.key("Escape")
    c.settle(s)
    return on


def first_cell(s, win):
    """The caption of the first item the palette shows."""
    strip = c.palette_tab(s, win, "窓").parent
    sx, sy, sw, sh = t.extents(strip)
    labels = [a for a in s.find_all(win, "label") if t.label_of(a) and
              sy + sh <= t.extents(a)[1] < sy + sh + 30 and t.extents(a)[0] >= sx]
    t.check(labels, "the 窓 tab shows no item")
    return t.label_of(min(labels, key=lambda a: t.extents(a)[0]))


def window_drop_shading(s):
    failed = []
    lost_clicks = 0
    for i in range(REPEATS):
        started = time.monotonic()
        if i:
            s.fresh_user()
        s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
        proc, app, win = c.main_window(s, sample=True)
        pers = c.view_panes(s, win)[1]
        before = c.lit_colours(s.colours(*pers))
        s.click(c.palette_tab(s, win, "窓"))
        c.settle(s)
        part = first_cell(s, win)
        s.drag(c.palette_cell(s, win, part), *c.at(pers, 0.5, 0.4))
        box = t.wait_until(lambda: next((w for w in c.boxes(s, app)
                                         if "人気ランキング" in (w.name or "")), None),
                           "the popularity question", timeout=10)
        s.click(s.wait_find(box, "push button", "いいえ", exact=False))
        # The box closes on its first click: one still there 10 s after it did not take it.
        try:
            t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)),
                         "the question to close on いいえ", timeout=10)
        except t.ScenarioFailure:
            lost_clicks += 1
            c.answer_if_asked(s, "人気ランキング", "いいえ")
        c.settle(s)
        after = c.lit_colours(s.colours(*pers))
        # The menu's check is read when the pane looks wireframe (a shaded pane needs no look).
        wire = after < before * 0.5
        checked = shading_checked(s, win) if wire or i == 0 else True
        if wire and checked:
            failed.append(i + 1)
            s.screenshot("wireframe_%d" % (i + 1))
        print("repetition %d (%.0f s): %s dropped, colours %d -> %d, シェーディング表示 %s" %
              (i + 1, time.monotonic() - started, part, before, after,
               "checked" if checked else "not checked"), flush=True)
    print("the first click on いいえ went nowhere in %d of %d drops" % (lost_clicks, REPEATS))
    print("the panes stayed wireframe at repetitions %s of %d" % (failed, REPEATS))
    t.check(not failed, "the panes stayed wireframe with シェーディング表示 checked at repetitions %s"
            % failed)


def status_texts(s, win):
    """What the status bar shows, panel by panel."""
    texts = []
    for bar in s.find_all(win, "status bar"):
        texts += [t.label_of(a) for a in [bar] + s.find_all(bar, None, None) if t.label_of(a)]
    return texts


def changed_points(s, region, before):
    _, _, now = s.grab(*region)
    return sum(1 for i in range(0, len(now), 16) if now[i:i + 3] != before[i:i + 3])


def drop_question_first_click(s):
    """A new user's first drop of a part asks the popularity question; the question takes the
    first click on its answer, and the part is placed where it was dropped: the status bar names
    it, 元に戻す is offered and the plan draws it, also after the pointer moves on (seen: the
    question opened while the button was held took the release, the part hung at the pointer,
    元に戻す stayed grey and the next move said "形状作成を中止しました" and took the part away)."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = c.view_panes(s, win)[0]
    drop = c.at(plan, 0.55, 0.55)
    undo = c.on_top_named(s, win, "push button", "元に戻す")
    t.check(not t.enabled(undo), "元に戻す is offered before anything was done")
    s.click(c.palette_tab(s, win, "リビング"))
    c.settle(s)
    region = (drop[0] - 40, drop[1] - 40, 80, 80)
    before = s.grab(*region)[2]
    s.drag(c.palette_cell(s, win, "1人掛けチェア"), *drop)
    box = t.wait_until(lambda: next((w for w in c.boxes(s, app)
                                     if "人気ランキング" in (w.name or "")), None),
                       "the popularity question", timeout=10)
    s.click(s.wait_find(box, "push button", "いいえ", exact=False))
    try:
        t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)),
                     "the question to close", timeout=5)
    except t.ScenarioFailure:
        t.fail("the first click on いいえ left the popularity question open")
    c.settle(s)

    def placed(when):
        texts = status_texts(s, win)
        t.check(not any("形状作成を中止しました" in x for x in texts),
                "%s the status bar says the placing was given up: %s" % (when, texts))
        t.check(any("チェア" in x for x in texts),
                "%s the status bar names no chair: %s" % (when, texts))
        t.check(t.enabled(undo), "%s 元に戻す is grey: the drop is no step to undo" % when)
        drawn = changed_points(s, region, before)
        t.check(drawn > 20, "%s the plan shows no chair where it was dropped (%d points "
                "changed)" % (when, drawn))
    placed("after the question:")
    # The pointer moves on over the plan: the chair stays where it was dropped.
    s.move_to(drop[0] + 120, drop[1] - 90)
    s.move_to(drop[0] + 160, drop[1] - 60)
    c.settle(s)
    placed("after the pointer moved on:")


if __name__ == "__main__":
    t.run({"alt_f_after_box": alt_f_after_box, "window_drop_shading": window_drop_shading,
           "drop_question_first_click": drop_question_first_click})
