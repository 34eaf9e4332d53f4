"""A ".d3u" model of the user's opened over the sample room through ファイル > 開く opens into a
new, unnamed document: 上書き保存 then asks for a name and writes the file named there, and
neither the room's file nor the ".d3u" file is written over."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import shutil

import common as c
import furnish as f
import tlaccept as t


def state(path):
    return os.stat(path).st_mtime_ns, c.file_state(path)


def unnamed(s):
    proc, app, win = c.main_window(s, sample=True)
    room = s.sample()
    # The user's unit model: the room kept under a ".d3u" name.
    unit = os.path.join(s.home, "unit.d3u")
    shutil.copyfile(room, unit)
    before = {path: state(path) for path in (room, unit)}
    s.menu(win, "ファイル", "開く")
    f.choose_file(s, f.file_dialog(s, app), unit, ("開く", "OK"))
    # The open runs while the dialog closes; at rest, the window shows what it opened.
    c.idle(s, app)
    s.screenshot("unit_open")

    s.menu(win, "ファイル", "上書き保存")
    c.idle(s, app)
    written = [os.path.basename(p) for p, was in before.items() if state(p) != was]
    t.check(not written, "上書き保存 after opening unit.d3u wrote over %s" % written)
    saved = os.path.join(s.home, "unit_saved.k3d")
    f.choose_file(s, f.file_dialog(s, app), saved, ("保存", "OK"))
    t.wait_file(saved)
    c.idle(s, app)
    with open(saved, "rb") as out:
        t.check(out.read(2) == b"BM", "the file 上書き保存 wrote is no model file")
    written = [os.path.basename(p) for p, was in before.items() if state(p) != was]
    t.check(not written, "the save after opening unit.d3u wrote over %s" % written)


if __name__ == "__main__":
    t.run({"unnamed": unnamed})
