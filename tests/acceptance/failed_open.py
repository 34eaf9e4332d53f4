"""A damaged model opened over the sample room, through ファイル > 開く and through a hand-off from
another program: once the failure is told, the title, the panes and the document agree on the
empty model that the failed open left, with nothing to undo and nothing to save."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os

import common as c
import furnish as f
import tlaccept as t

FAILURE = "ファイルのオープンに失敗しました。"


def damaged_copy(s):
    """The sample room cut in half, as a copy broken off mid-way leaves it."""
    with open(s.sample(), "rb") as src:
        data = src.read()
    path = os.path.join(s.home, "damaged.k3d")
    with open(path, "wb") as out:
        out.write(data[:len(data) // 2])
    return path


def by_menu(s, app, win, path):
    s.menu(win, "ファイル", "開く")
    f.choose_file(s, f.file_dialog(s, app), path, ("開く", "OK"))


def by_hand_off(s, app, win, path):
    s.start("tldde", path)


def failed_open(s, how):
    proc, app, win = c.main_window(s, sample=True)
    panes = c.view_panes(s, win)
    room = [s.grab(*p)[2] for p in panes[:2]]
    how(s, app, win, damaged_copy(s))
    box = c.at_rest(s, lambda: next((b for b in c.boxes(s, app) if FAILURE in c.box_text(s, b)),
                                    None), "the failure to be told",
                    lambda: "the boxes %s" % [c.box_text(s, b) for b in c.boxes(s, app)])
    s.click(s.wait_find(box, "push button", "OK", exact=False))
    t.wait_until(lambda: not c.boxes(s, app), "the failure's box to close")
    c.idle(s, app)
    shown = [s.grab(*p)[2] for p in panes[:2]]
    title = win.name or ""
    s.screenshot("after_failure")
    faults = []
    # The model the failed open left is a fresh one: nothing to undo ...
    undo = s.find(win, "push button", "元に戻す")
    if undo is None or t.enabled(undo):
        faults.append("after the failed open 元に戻す is %s" %
                      ("not found" if undo is None else "offered"))
    # ... and nothing to save: a new model, made from the menu, asks no question. What it draws
    # is what an empty model looks like.
    s.menu(win, "ファイル", "新規作成")
    if c.answer_if_asked(s, "保存", "いいえ", wait=1.5):
        faults.append("after the failed open 新規作成 asks whether to save the model")
    c.idle(s, app)
    empty = [s.grab(*p)[2] for p in panes[:2]]
    for name, now, new, before in zip(("plan", "perspective"), shown, empty, room):
        t.check(new != before, "a new model draws the %s as the sample room did" % name)
        if now != new:
            faults.append("after the failed open the %s does not draw the empty model (it "
                          "still draws the sample room: %s)" % (name, now == before))
    if "無題" not in title:
        faults.append("after the failed open the title reads %r" % title)
    t.check(not faults, "; ".join(faults))

if __name__ == "__main__":
    t.run({"menu": lambda s: failed_open(s, by_menu),
           "hand_off": lambda s: failed_open(s, by_hand_off)})
