"""What the program writes out: pictures of the views in every format the save dialog offers."""

import os
import re
import time

import common as c
import tlaccept as t

# The picture formats by the file name endings a user types.
MAGIC = {"bmp": "bmp", "jpg": "jpeg", "jpeg": "jpeg", "png": "png", "gif": "gif", "tif": "tiff",
         "tiff": "tiff"}


def open_picture_dialog(s, win):
    s.menu(win, "ファイル", "イメージ保存", "パース図")
    return s.wait_window("イメージ保存", roles=("dialog",))


def offered_formats(s, app, dlg):
    """The file name endings the file chooser behind 参照 offers, read from its type list."""
    s.click(s.wait_find(dlg, "push button", "参照", exact=False))
    chooser = t.wait_until(
        lambda: next((w for w in s.windows(app) if w.getRoleName() in ("dialog", "file chooser")
                      and not t.same(w, dlg) and s.find(w, "combo box") is not None), None),
        "the file chooser")
    kinds = [t.label_of(a) for a in s.find_all(chooser, "combo box")]
    # Every entry of the type list, not only the one it shows.
    for combo in s.find_all(chooser, "combo box"):
        kinds += [t.label_of(i) for i in s.find_all(combo, "list item", showing_only=False)]
    s.click(s.wait_find(chooser, "push button", "キャンセル"))
    t.wait_until(lambda: not any(t.same(w, chooser) for w in s.windows(app)),
                 "the file chooser to close", timeout=10)
    endings = []
    for kind in kinds:
        for e in re.findall(r"\*\.([A-Za-z0-9]+)", kind):
            if e.lower() not in endings:
                endings.append(e.lower())
    return endings


def pictures(s):
    proc, app, win = c.main_window(s, sample=True)
    dlg = open_picture_dialog(s, win)
    endings = offered_formats(s, app, dlg)
    t.check(endings, "the picture's file chooser offers no format")
    s.click(s.wait_find(dlg, "push button", "キャンセル"))
    written = {}
    for ending in endings:
        dlg = open_picture_dialog(s, win)
        path = os.path.join(s.home, "view.%s" % ending)
        c.type_into(s, s.wait_find(dlg, "text"), path)
        s.click(s.wait_find(dlg, "push button", "OK"))
        c.answer_if_asked(s, "イメージ保存", "はい", wait=1.0)
        t.wait_file(path)
        written[ending] = t.file_magic(path)
        c.settle(s)
    print("offered:", endings, "written:", written)
    wrong = {e: m for e, m in written.items() if MAGIC.get(e) != m}
    t.check(not wrong, "pictures saved under these endings hold other formats: %s" % wrong)


if __name__ == "__main__":
    t.run({"pictures": pictures})
