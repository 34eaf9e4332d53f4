"""What the program writes out: pictures of the views in every format the save dialog offers."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import re
import subprocess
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


def dxf(s, unit=None):
    """ファイル > エクスポート > CADデータ出力 > 平面図, saved as DXF; with `unit`, after
    設定 > 環境設定's 長さの単位 was set to it."""
    proc, app, win = c.main_window(s, sample=True)
    if unit:
        import menus
        menus.length_unit_chosen(s, app, win, unit)
    s.menu(win, "ファイル", "エクスポート", "CADデータ出力", "平面図")
    dlg = s.wait_window("CADデータ出力", roles=("dialog",))
    kind = s.wait_find(dlg, "combo box")
    t.check("DXF" in t.label_of(kind), "the CAD export offers %r, not DXF" % t.label_of(kind))
    path = os.path.join(s.home, "plan.dxf")
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "保存"))
    t.wait_file(path)
    with open(path, "rb") as f:
        head = f.read(4096)
    t.check(b"SECTION" in head and b"ENTITIES" in open(path, "rb").read(),
            "plan.dxf holds no DXF sections and entities")
    # The drawing is the plan: its walls span the room's width and depth.
    import outputs_table as ot
    layers, size = ot.dxf_layers(path, "躯体")
    wide, deep = sorted(size, reverse=True)
    print("plan.dxf: layers %s, walls %.0f x %.0f" % (layers, wide, deep))
    t.check(ot.near(wide, ot.ROOM_MM[0], 0.12) and ot.near(deep, ot.ROOM_MM[1], 0.12),
            "plan.dxf's walls span %.0f x %.0f mm, the room's plan %.0f x %.0f" %
            (wide, deep, ot.ROOM_MM[0], ot.ROOM_MM[1]))


def dxf_in_metres(s):
    """The plan exported while the window shows metres: the file, in its own millimetres, spans
    the room as it does when the window shows millimetres."""
    dxf(s, "ﾒｰﾄﾙ")


def print_pdf(s):
    """ファイル > 印刷 > パース図を印刷 to the PDF printer, into a file named in the print dialog:
    the picture it prints is the perspective pane's, more like it than like the plan's."""
    import outputs_more as om
    import outputs_table as ot
    proc, app, win = c.main_window(s, sample=True)
    plan, pane = c.view_panes(s, win)[0], c.view_panes(s, win)[-1]
    plan_rgb, screen = ot.screen_rgb(s, plan), ot.screen_rgb(s, pane)
    s.menu(win, "ファイル", "印刷", "パース図を印刷")
    dlg = s.wait_window("パース図を印刷", roles=("dialog",))
    printer = s.wait_find(dlg, "combo box")
    t.check("PDF" in t.label_of(printer), "the printer offered is %r" % t.label_of(printer))
    s.click(s.wait_find(dlg, "push button", "印刷"))
    qt_print = s.wait_window("印刷", roles=("dialog",), exact=True)
    path = os.path.join(s.home, "view.pdf")
    c.type_into(s, s.wait_find(qt_print, "text", "出力ファイル名", exact=False), path)
    s.click(s.wait_find(qt_print, "push button", "印刷", exact=False))
    t.wait_file(path, min_size=200)
    t.check(t.file_magic(path) == "pdf", "view.pdf is no PDF: %s" % t.file_magic(path))
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    t.check(out.returncode == 0 and "Pages:" in out.stdout, "the PDF does not read: %s" % out.stderr)
    printed = om.printed_picture(path, tuple(pane[2:]))
    like = ot.likeness(printed, screen, pane[2:], pane[2:])
    like_plan = ot.likeness(printed, plan_rgb, pane[2:], plan[2:])
    print("the printed picture is like the perspective pane at %.2f, like the plan at %.2f" %
          (like, like_plan))
    t.check(like >= 0.6 and like > like_plan + 0.15, "the printed picture is like the "
            "perspective pane at %.2f, like the plan at %.2f" % (like, like_plan))


def mail(s):
    """ファイル > メール送信 without a mail program: the desktop's opener gets a mail message
    with a subject and the model attached, and the attachment is there."""
    from urllib.parse import parse_qs, unquote, urlsplit
    proc, app, win = c.main_window(s, sample=True)
    s.menu(win, "ファイル", "メール送信")
    dlg = s.wait_window("メール送信", roles=("dialog",))
    s.click(s.wait_find(dlg, "push button", "OK"))
    message = c.at_rest(s, lambda: next((u for u in s.opened() if u.startswith("mailto:")), None),
                        "a mail message handed to the desktop",
                        lambda: "the desktop given %s" % s.opened())
    print("message:", unquote(message))
    fields = parse_qs(urlsplit(message).query)
    t.check(fields.get("subject"), "the message has no subject")
    attached = fields.get("attach", [])
    t.check(attached, "the message attaches nothing")
    t.check(all(os.path.isfile(a) for a in attached), "the attachment %s is not there" % attached)


if __name__ == "__main__":
    t.run({"pictures": pictures, "dxf": dxf, "dxf_in_metres": dxf_in_metres, "print_pdf": print_pdf,
           "mail": mail})
