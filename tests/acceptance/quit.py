"""Quitting after an edit, with each answer of the save question: はい saves and ends, いいえ ends
and leaves the file as it was, キャンセル keeps the program open with the edit."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c
import tlaccept as t

QUESTION = "終了する前に変更を保存しますか？"


def quit_after_edit(s, answer):
    path = c.copy_sample(s)
    before = c.file_state(path)
    proc, app, win = c.main_window(s, path)
    plan = c.view_panes(s, win)[0]
    unedited = s.grab(*plan)[2]
    c.make_box(s, win, 90, 300)
    edited = s.grab(*plan)[2]
    s.menu(win, "ファイル", "%sの終了" % c.PRODUCT)
    box = c.at_rest(s, lambda: next((b for b in c.boxes(s, app) if QUESTION in c.box_text(s, b)),
                                    None), "the save question",
                    lambda: "the boxes %s" % [c.box_text(s, b) for b in c.boxes(s, app)],
                    timeout=15)
    s.click(s.wait_find(box, "push button", answer))
    if answer == "キャンセル":
        # The cancelled quit is over once the question has gone and the program is at rest.
        t.wait_until(lambda: not any(t.same(b, box) for b in c.boxes(s, app)),
                     "the save question to close on キャンセル")
        c.idle(s, app)
        t.check(proc.poll() is None, "the program ended though the quit was cancelled")
        t.check(not c.boxes(s, app), "a box stays after キャンセル: %s" %
                [c.box_text(s, b) for b in c.boxes(s, app)])
        t.check(c.PRODUCT in " ".join(s.x_titles()), "the main window is gone after キャンセル")
        t.check(c.file_state(path) == before, "the model file changed though nothing was saved")
        # The edit is still there to undo.
        undo = s.find(win, "push button", "元に戻す")
        t.check(undo is not None and t.enabled(undo), "the edit is lost after キャンセル")
        return
    t.wait_until(lambda: proc.poll() is not None, "the program to end after %s" % answer, timeout=30)
    t.check(not any(c.PRODUCT in x for x in s.x_titles()), "a window of the program stays")
    after = c.file_state(path)
    if answer == "はい":
        t.check(after != before, "the model file was not saved")
        # Opened again, the model shows the box: the plan differs from the unedited model's
        # where the edit changed it.
        proc, app, win = c.main_window(s, path)
        c.idle(s, app)
        reopened = s.grab(*plan)[2]
        step = 4 * 3
        changed = [i for i in range(0, len(edited), step) if edited[i:i + 3] != unedited[i:i + 3]]
        kept = sum(1 for i in changed if reopened[i:i + 3] != unedited[i:i + 3])
        t.check(len(changed) > 20, "the box made no change to the plan (%d points)" % len(changed))
        t.check(kept >= len(changed) * 0.5,
                "the reopened model does not show the box saved with はい: of the %d points the "
                "edit changed in the plan, %d differ from the unedited model" % (len(changed), kept))
    else:
        t.check(after == before, "the model file changed though いいえ was answered")


SCENARIOS = {"yes": lambda s: quit_after_edit(s, "はい"),
             "no": lambda s: quit_after_edit(s, "いいえ"),
             "cancel": lambda s: quit_after_edit(s, "キャンセル")}

if __name__ == "__main__":
    t.run(SCENARIOS)
