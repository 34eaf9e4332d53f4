"""The autosave: with 設定 > 環境設定 > 保存 set to one minute, a model with a change not yet saved
is copied, after an idle minute, into the autosave folder under a dated name, the status bar says
so, and the document itself stays as it was: its file unwritten, the quit still asking to save.
The copy holds the model as it stood: opened, it draws the box drawn before the idle minute
where it was drawn."""

import os
import re
import shutil
import sys
import time

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import menus
import tlaccept as t

QUESTION = "終了する前に変更を保存しますか？"
NAME = re.compile(r"^自動保存_\d{8}_\d{6}\.K3D$")
# How long after a change the autosave copy of a one-minute interval may take, at most.
COPY_DUE = 200


def copies(s):
    folder = os.path.join(s.env["XDG_DATA_HOME"], "TESSALUXTEMP")
    return sorted(n for n in os.listdir(folder) if NAME.match(n)) if os.path.isdir(folder) else []


def one_minute(s, win):
    """設定 > 環境設定, its 保存 page: the interval box set to 1 and OK."""
    s.menu(win, "設定", "環境設定")
    dialog = s.wait_window("環境設定", roles=("dialog",))
    s.click(c.on_top_named(s, dialog, "page tab", "保存"))
    c.settle(s)
    box = t.wait_until(lambda: next((a for a in s.find_all(dialog, "text") if t.enabled(a)), None),
                       "the 保存 page's interval box")
    s.click(box)
    s.key("ctrl+a")
    s.type_text("1")
    s.click(s.wait_find(dialog, "push button", "OK"))
    t.wait_until(lambda: not any(w.name == "環境設定" for w in s.windows()),
                 "the environment dialog to close")


def idle_minute(s):
    path = c.copy_sample(s)
    before = c.file_state(path)
    proc, app, win = menus.start(s, path, sample=False)
    t.check(not copies(s), "autosave copies before any change: %s" % copies(s))
    one_minute(s, win)
    inside, empty, drawn = menus.box_top_drawn(s, win)
    # The program counts idle minutes on a timer of a minute: the copy is due within two, and
    # a busy machine may hold the timer back a while. Past COPY_DUE it has not come.
    due = time.monotonic() + COPY_DUE
    t.wait_until(lambda: copies(s), "an autosave copy", timeout=COPY_DUE + 30,
                 given_up=lambda: time.monotonic() > due and not copies(s) and
                 "no autosave copy %d s after the change, the interval being a minute (the "
                 "status bar reads %s)" % (COPY_DUE, menus.status_texts(s, win)))
    # The copy is told as it is written.
    saved = c.at_rest(s, lambda: [x for x in menus.status_texts(s, win) if "自動保存しました[" in x],
                      "the status bar to tell the autosave",
                      lambda: "the status bar reading %s" % menus.status_texts(s, win))
    print("the status bar reads", saved, "; the folder holds", copies(s))
    written = copies(s)
    t.check(len(written) == 1, "the autosave folder holds %s" % written)
    folder = os.path.join(s.env["XDG_DATA_HOME"], "TESSALUXTEMP")
    t.wait_file(os.path.join(folder, written[0]))
    # Kept aside, as a user would keep it before the program ends.
    kept = os.path.join(s.home, "autosaved.k3d")
    shutil.copyfile(os.path.join(folder, written[0]), kept)
    t.check(c.file_state(path) == before, "the autosave wrote the document's own file")
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    box = t.wait_until(lambda: next((b for b in c.boxes(s, app) if c.box_text(s, b)), None),
                       "a box after the quit")
    t.check(QUESTION in c.box_text(s, box),
            "after the autosave the quit asks %r, not whether to save" % c.box_text(s, box))
    s.click(s.wait_find(box, "push button", "いいえ"))
    t.wait_until(lambda: proc.poll() is not None, "the program to end after いいえ", timeout=30)
    proc, app, win = menus.start(s, kept, sample=False)
    c.settle(s)
    reopened = s.grab(*inside)[2]
    print("the copy's box top is like the one drawn at %.3f, like the model before it at %.3f" %
          (menus.alike(drawn, reopened), menus.alike(empty, reopened)))
    t.check(menus.alike(drawn, reopened) > 0.8 and menus.alike(empty, reopened) < 0.5,
            "the autosave copy opened does not draw the box where it was drawn before the idle "
            "minute")


def wait_for_copy(s, win):
    """The autosave copy of a change, due within COPY_DUE seconds of it; its name."""
    due = time.monotonic() + COPY_DUE
    t.wait_until(lambda: copies(s), "an autosave copy", timeout=COPY_DUE + 30,
                 given_up=lambda: time.monotonic() > due and not copies(s) and
                 "no autosave copy %d s after the change, the interval being a minute (the "
                 "status bar reads %s)" % (COPY_DUE, menus.status_texts(s, win)))
    written = copies(s)
    t.check(len(written) == 1, "the autosave folder holds %s" % written)
    t.wait_file(os.path.join(s.env["XDG_DATA_HOME"], "TESSALUXTEMP", written[0]))
    return written[0]


def after_crash(s):
    """A change autosaved, then the program ended at once (killed, as a crash ends it): the next
    start lists the autosave copy in the ファイル menu, and choosing it opens the model as it
    stood, the box drawn before the idle minute where it was drawn."""
    import signal
    path = c.copy_sample(s)
    proc, app, win = menus.start(s, path, sample=False)
    one_minute(s, win)
    inside, empty, drawn = menus.box_top_drawn(s, win)
    written = wait_for_copy(s, win)
    os.killpg(proc.pid, signal.SIGKILL)
    t.wait_until(lambda: proc.poll() is not None, "the program to end when killed", timeout=30)
    proc, app, win = menus.start(s)
    listed = [k for k in menus.entry_states(s, win, "ファイル") if written[:-4] in k]
    print("after the crash the ファイル menu lists %s for %s" % (listed, written))
    t.check(listed, "after the crash the ファイル menu lists no autosave copy %s: %s" %
            (written, list(menus.entry_states(s, win, "ファイル"))))
    before = s.grab(*inside)[2]
    s.menu(win, "ファイル", listed[0])
    # Opened as a model of no name of its own; judged by what it draws once the program rests.
    c.idle(s, app)
    reopened = s.grab(*inside)[2]
    print("choosing it changed %.3f of the place" % (1 - menus.alike(before, reopened)))
    print("the copy's box top is like the one drawn at %.3f, like the model before it at %.3f" %
          (menus.alike(drawn, reopened), menus.alike(empty, reopened)))
    t.check(menus.alike(drawn, reopened) > 0.8 and menus.alike(empty, reopened) < 0.5,
            "the autosave copy chosen after the crash does not draw the box where it was drawn")


if __name__ == "__main__":
    t.run({"idle_minute": idle_minute, "after_crash": after_crash})
