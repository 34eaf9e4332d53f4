"""What the program writes out, judged by other programs' readers: the CAD export's DXF files by
ezdxf, the printed PDF by poppler, the videos by ffprobe."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import json
import os
import subprocess
import time

import common as c
import steps_more as m
import tlaccept as t

# The CAD export's views, as its menu names them.
CAD_VIEWS = ("平面図", "東立面図", "西立面図", "南立面図", "北立面図")


def export_cad(s, win, view, path):
    """ファイル > エクスポート > CADデータ出力 > `view`, saved under `path`."""
    s.menu(win, "ファイル", "エクスポート", "CADデータ出力", view)
    dlg = s.wait_window("CADデータ出力", roles=("dialog",))
    c.type_into(s, s.wait_find(dlg, "text"), path)
    s.click(s.wait_find(dlg, "push button", "保存"))
    t.wait_file(path)
    c.settle(s)


def judge_dxf(path):
    """What ezdxf finds in a DXF file: its audit's errors and the drawing's entities."""
    import ezdxf
    from ezdxf import recover
    try:
        doc = ezdxf.readfile(path)
    except Exception as e:  # a reader that refuses the file is the verdict itself
        # The recovering reader says what was wrong.
        try:
            _, auditor = recover.readfile(path)
            detail = [str(x.message) for x in auditor.errors][:5]
        except Exception as e2:
            detail = [str(e2)]
        t.fail("ezdxf does not read %s: %s %s" % (os.path.basename(path), e, detail))
    auditor = doc.audit()
    errors = [str(x.message) for x in auditor.errors]
    kinds = {}
    for e in doc.modelspace():
        kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1
    if kinds:
        from ezdxf import bbox
        box = bbox.extents(doc.modelspace())
        size = box.size if box.has_data else None
        if size is None or size.x <= 0 or size.y <= 0:
            errors.append("the drawing has no extent (%s)" % size)
    return errors, kinds


def dxf_views(s):
    """Each view of the CAD export, saved as DXF, reads in ezdxf without audit errors and holds a
    drawing."""
    proc, app, win = c.main_window(s, sample=True)
    verdicts = {}
    for i, view in enumerate(CAD_VIEWS):
        path = os.path.join(s.home, "view%d.dxf" % i)
        export_cad(s, win, view, path)
        errors, kinds = judge_dxf(path)
        verdicts[view] = (errors, kinds)
        print(view, "entities:", kinds, "audit errors:", errors)
    bad = {v: e for v, (e, _) in verdicts.items() if e}
    t.check(not bad, "ezdxf's audit finds errors: %s" % bad)
    empty = [v for v, (_, k) in verdicts.items() if not k]
    t.check(not empty, "these views' DXF files hold no drawing: %s" % empty)
    # Each drawing is its view's: the plan's walls span the room's width and depth, each
    # elevation's the room's side it faces and the walls' height.
    import outputs_table as ot
    width, depth, high = ot.ROOM_MM
    for i, view in enumerate(CAD_VIEWS):
        _, (w, h) = ot.dxf_layers(os.path.join(s.home, "view%d.dxf" % i), "躯体")
        if i == 0:
            w, h = sorted((w, h), reverse=True)
        wanted = (width, depth) if i == 0 else \
            (depth if view in ("東立面図", "西立面図") else width, high)
        print("%s: walls %.0f x %.0f, the room's %.0f x %.0f" % (view, w, h, *wanted))
        t.check(ot.near(w, wanted[0], 0.12) and ot.near(h, wanted[1], 0.15),
                "%s's walls span %.0f x %.0f mm, the room's %s %.0f x %.0f" %
                (view, w, h, "plan" if i == 0 else "side", *wanted))
    t.check(proc.poll() is None, "the program ended")


def print_into_file(s, dlg, path):
    """The program's print dialog `dlg` confirmed, then the desktop's print dialog's file
    output into `path`."""
    s.click(s.wait_find(dlg, "push button", "印刷"))
    qt_print = s.wait_window("印刷", roles=("dialog",), exact=True)
    c.type_into(s, s.wait_find(qt_print, "text", "出力ファイル名", exact=False), path)
    s.click(s.wait_find(qt_print, "push button", "印刷", exact=False))
    t.wait_file(path, min_size=200, session=s)


def print_to_pdf(s, win, entry, dialog_title, path):
    """ファイル > 印刷 > `entry`, then the print dialog's file output into `path`."""
    s.menu(win, "ファイル", "印刷", entry)
    print_into_file(s, s.wait_window(dialog_title, roles=("dialog",)), path)


def printed_picture(path, size):
    """The largest picture a PDF file holds, as poppler takes it out, drawn at `size`: its RGB
    pixels."""
    import glob
    prefix = path + "-picture"
    out = subprocess.run(["pdfimages", "-png", path, prefix], capture_output=True, text=True)
    t.check(out.returncode == 0, "pdfimages does not read the PDF: %s" % out.stderr)
    found = glob.glob(prefix + "*.png")
    t.check(found, "the PDF holds no picture")
    biggest = max(found, key=os.path.getsize)
    raw = subprocess.run(["convert", biggest, "-resize", "%dx%d!" % size, "-depth", "8", "rgb:-"],
                         capture_output=True)
    t.check(raw.returncode == 0 and len(raw.stdout) == size[0] * size[1] * 3,
            "ImageMagick does not draw the printed picture at %dx%d" % size)
    return raw.stdout


def picture_placement(path):
    """The pixels an inch across and down at which the largest picture of a PDF file is placed
    on its page, as poppler lists it."""
    out = subprocess.run(["pdfimages", "-list", path], capture_output=True, text=True)
    t.check(out.returncode == 0, "pdfimages does not list the PDF: %s" % out.stderr)
    rows = []
    for line in out.stdout.splitlines()[2:]:
        f = line.split()
        if len(f) >= 14 and f[2] == "image":
            rows.append((int(f[3]) * int(f[4]), (int(f[12]), int(f[13]))))
    t.check(rows, "the PDF holds no picture")
    return max(rows)[1]


def print_pdf_drawn(s, opened=None):
    """The perspective printed to a PDF file: poppler reads it, its page shows a picture, and
    that picture is the perspective the screen shows alone (more like it than like the plan
    shown alone). The print dialog is opened by ファイル > 印刷 > パース図を印刷, or by `opened` (a
    function of the session and the window)."""
    import outputs_table as ot
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    plan = ot.show_alone(s, win, "上面図のみ")
    plan_rgb = ot.screen_rgb(s, plan)
    pane = ot.show_alone(s, win, "パース図のみ")
    screen = ot.screen_rgb(s, pane)
    path = os.path.join(s.home, "view.pdf")
    if opened:
        opened(s, win)
        print_into_file(s, s.wait_window("パース図を印刷", roles=("dialog",)), path)
    else:
        print_to_pdf(s, win, "パース図を印刷", "パース図を印刷", path)
    printed = printed_picture(path, tuple(pane[2:]))
    like = ot.likeness(printed, screen, pane[2:], pane[2:])
    like_plan = ot.likeness(printed, plan_rgb, pane[2:], plan[2:])
    print("the printed picture, drawn at the pane's size, is like the perspective at %.2f, like "
          "the plan at %.2f" % (like, like_plan))
    t.check(like >= 0.6 and like > like_plan + 0.15, "the printed picture is like the perspective "
            "the screen shows alone at %.2f, like the plan at %.2f" % (like, like_plan))
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    t.check(info.returncode == 0, "pdfinfo does not read the PDF: %s" % info.stderr)
    print(info.stdout)
    subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", path,
                    os.path.join(s.artifacts, "page")])
    ink, colours = m.pdf_page_ink(path)
    print("page 1: %.1f%% ink in %d colours" % (100 * ink, colours))
    t.check(ink > 0.05, "the printed page is almost blank (%.2f%% not white)" % (100 * ink))
    # A picture of the room has shades; a page of text or a frame has a few colours.
    t.check(colours >= 16, "the printed page shows only %d colours: no picture" % colours)


def pdf_image_sizes(path):
    """The pixel sizes of the pictures a PDF file holds."""
    out = subprocess.run(["pdfimages", "-list", path], capture_output=True, text=True)
    t.check(out.returncode == 0, "pdfimages does not read the PDF: %s" % out.stderr)
    sizes = []
    for line in out.stdout.splitlines()[2:]:
        f = line.split()
        if len(f) > 4 and f[3].isdigit() and f[4].isdigit():
            sizes.append((int(f[3]), int(f[4])))
    return sizes


def print_size_fields(s):
    """パース図を印刷 as a screen reader reads it: the printer by its caption プリンタ and the
    output size's fields by theirs, 幅 and 高さ; the size typed there is the printed picture's."""
    proc, app, win = c.main_window(s, sample=True)
    s.menu(win, "ファイル", "印刷", "パース図を印刷")
    dlg = s.wait_window("パース図を印刷", roles=("dialog",))
    printer = s.wait_field(dlg, "combo box", "プリンタ")
    t.check("PDF" in t.label_of(printer), "the printer offered is %r" % t.label_of(printer))
    for caption, value in (("幅", "320"), ("高さ", "240")):
        c.type_into(s, s.wait_field(dlg, "text", caption), value)
    path = os.path.join(s.home, "sized.pdf")
    print_into_file(s, dlg, path)
    sizes = pdf_image_sizes(path)
    print("the PDF holds pictures of", sizes)
    t.check((320, 240) in sizes, "the printed picture is not 320 x 240: %s" % sizes)


def print_plan_pdf(s):
    """The plan printed by 平面図・立面図を印刷 to a PDF file: poppler reads it and its page
    shows the drawing; its picture, drawn at the size of the room on the plan shown alone, is
    that room as the plan draws it (more like it than like the perspective's middle)."""
    import menus
    import outputs_table as ot
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    pers = ot.show_alone(s, win, "パース図のみ")
    plan = ot.show_alone(s, win, "上面図のみ")
    e = menus.room_extent(s, plan)
    size = (e[2] - e[0], e[3] - e[1])
    room = ot.screen_rgb(s, (plan[0] + e[0], plan[1] + e[1]) + size)
    path = os.path.join(s.home, "plan.pdf")
    print_to_pdf(s, win, "平面図・立面図を印刷", "平面図・立面図を印刷", path)
    middle = (pers[0] + (pers[2] - size[0]) // 2, pers[1] + (pers[3] - size[1]) // 2)
    ot.show_alone(s, win, "パース図のみ")
    pers_rgb = ot.screen_rgb(s, middle + size)
    printed = printed_picture(path, size)
    like, like_pers = ot.likeness(printed, room, size, size), ot.likeness(printed, pers_rgb, size,
                                                                          size)
    print("the printed picture, drawn at the room's size, is like the room on the plan at %.2f, "
          "like the perspective's middle at %.2f" % (like, like_pers))
    t.check(like >= 0.6 and like > like_pers + 0.15, "the printed plan is like the room the plan "
            "draws at %.2f, like the perspective's middle at %.2f" % (like, like_pers))
    subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", path,
                    os.path.join(s.artifacts, "page")])
    ink, colours = m.pdf_page_ink(path, resolution=60)
    print("page 1: %.2f%% ink in %d colours" % (100 * ink, colours))
    t.check(ink > 0.002, "the printed plan is blank (%.3f%% not white)" % (100 * ink))



def print_plan_scale_after_new(s):
    """平面図・立面図を印刷 with 縮尺 1/ 50 prints the plan; after 新規作成 and the same room opened
    again, the dialog as it opens prints it at its first scale, 1/100: the printed picture is
    placed half as large (twice the pixels an inch) as at 1/50."""
    import furnish as f
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    half = os.path.join(s.home, "plan50.pdf")
    s.menu(win, "ファイル", "印刷", "平面図・立面図を印刷")
    dlg = s.wait_window("平面図・立面図を印刷", roles=("dialog",))
    c.type_into(s, s.wait_field(dlg, "text", "縮尺 1/"), "50")
    print_into_file(s, dlg, half)
    t.wait_until(lambda: not t.showing(dlg), "the print dialog to close", timeout=10)
    c.settle(s)
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.settle(s)
    s.menu(win, "ファイル", "開く")
    f.choose_file(s, f.file_dialog(s, app), s.sample(), ("開く", "OK"))
    t.wait_until(lambda: "sample_room.k3d" in (win.name or ""), "the title to name the room")
    c.settle(s)
    first = os.path.join(s.home, "plan100.pdf")
    print_to_pdf(s, win, "平面図・立面図を印刷", "平面図・立面図を印刷", first)
    at_half, at_first = picture_placement(half), picture_placement(first)
    print("the plan's picture is placed at %s pixels an inch at 1/50 and at %s after 新規作成"
          % (at_half, at_first))
    ratio = at_first[0] / max(1, at_half[0])
    t.check(1.8 <= ratio <= 2.2, "after 新規作成 the plan is printed at %.2f times the pixels an "
            "inch of the 1/50 print, not at 1/100 (twice)" % ratio)

# The View menu's single elevations, and the print dialog's elevations.
ELEVATIONS_ALONE = ("正面図のみ", "背面図のみ", "左側面図のみ", "右側面図のみ")
PRINTED_ELEVATIONS = ("立面図1", "立面図2", "立面図3", "立面図4")


def drawn_extent(s, pane, margin=24):
    """The box around what an elevation pane draws that is not its blue ground or grid (the
    room's walls, light or dark), inside a margin that leaves out the pane's bar, its axis mark
    and the origin's marks at its edges: (left, top, right, bottom) in the pane."""
    W, H, data = s.grab(*pane)
    xs, ys = [], []
    for y in range(margin + 16, H - margin, 2):
        for x in range(margin, W - margin, 2):
            i = (y * W + x) * 4
            if data[i] < data[i + 2] + 40:
                xs.append(x)
                ys.append(y)
    t.check(xs, "the pane at %s draws nothing on its ground" % (pane,))
    return min(xs), min(ys), max(xs), max(ys)


def print_elevations_pdf(s):
    """Each elevation 平面図・立面図を印刷 offers (立面図1 to 4) printed to a PDF file: its picture,
    drawn at the size of the room in each elevation the View menu shows alone, is most like one
    of them, each print another: the four prints are the four elevations the panes draw."""
    import outputs_table as ot
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    shown = {}
    for item in ELEVATIONS_ALONE:
        pane = ot.show_alone(s, win, item)
        e = drawn_extent(s, pane)
        size = (e[2] - e[0], e[3] - e[1])
        shown[item] = (size, ot.screen_rgb(s, (pane[0] + e[0], pane[1] + e[1]) + size))
    best = {}
    for n, entry in enumerate(PRINTED_ELEVATIONS, 1):
        s.menu(win, "ファイル", "印刷", "平面図・立面図を印刷")
        dlg = s.wait_window("平面図・立面図を印刷", roles=("dialog",))
        choose(s, s.wait_field(dlg, "combo box", "出力図面"), entry)
        # A name of plain letters: each character without a key of its own is typed through a
        # remapped key, which a loaded machine can garble three times running.
        path = os.path.join(s.home, "elevation%d.pdf" % n)
        print_into_file(s, dlg, path)
        t.wait_until(lambda: not t.showing(dlg), "the print dialog to close", timeout=10)
        c.settle(s)
        # The page, for a look when the scenario fails.
        subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", path,
                        os.path.join(s.artifacts, entry)])
        alike = {item: ot.likeness(printed_picture(path, size), rgb, size, size)
                 for item, (size, rgb) in shown.items()}
        ranked = sorted(alike, key=alike.get, reverse=True)
        print("%s printed is like %s" % (entry, ", ".join("%s %.2f" % (k, alike[k])
                                                           for k in ranked)))
        t.check(alike[ranked[0]] >= 0.6 and alike[ranked[0]] > alike[ranked[1]] + 0.05,
                "the printed %s is like no one elevation the panes draw: %s" %
                (entry, {k: round(v, 2) for k, v in alike.items()}))
        best[entry] = ranked[0]
    t.check(len(set(best.values())) == len(best),
            "the printed elevations are each most like %s: not the four elevations" % best)


def ffprobe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_format", "-show_streams", "-count_frames",
                          "-of", "json", path], capture_output=True, text=True)
    t.check(out.returncode == 0, "ffprobe does not read %s: %s" % (path, out.stderr))
    return json.loads(out.stdout)


def record_walk(s, win, name="walk1"):
    """A walk path recorded as a user records one: the walk started, its recording started, a
    few seconds of walking forward and aside by the arrow keys and a fine turn, the recording
    stopped and the path named. Returns the perspective pane and its pictures where the walk began and where it
    ended."""
    import outputs_table as ot
    s.menu(win, "ウォークスルー", "開始")
    c.settle(s)
    s.menu(win, "ウォークスルー", "記録開始")
    panes = c.view_panes(s, win)
    pane = panes[-1]
    c.settle(s)
    began = ot.screen_rgb(s, pane)
    s.move_to(*c.at(pane, 0.5, 0.5))
    for key, seconds in (("Up", 2.0), ("Left", 1.0)):
        s.xdo("keydown", key)
        time.sleep(seconds)
        s.xdo("keyup", key)
    c.settle(s)
    # The walk stops at the table and at the wall long before its keys are let go, and the
    # recording drops the still end: the path ends with its last move. A video's frames stop
    # short of the path's end (the end itself is not written, and the dialog's end is the
    # path's length cut to a tenth of a second), so a last move as large as the step to the
    # wall would put the last frame anywhere on it. The walk ends with the fine turn of the
    # digit 6, let go once the pane shows it: the last move is a turn of a few degrees, and the
    # last frame shows where the walk ended.
    before = ot.screen_rgb(s, pane)
    s.xdo("keydown", "6")
    t.wait_until(lambda: ot.screen_rgb(s, pane) != before, "the fine turn to turn the perspective")
    s.xdo("keyup", "6")
    c.settle(s)
    ended = ot.screen_rgb(s, pane)
    s.menu(win, "ウォークスルー", "記録停止")
    dlg = s.wait_window("軌跡名称", roles=("dialog",))
    c.type_into(s, s.wait_find(dlg, "text"), name)
    s.click(s.wait_find(dlg, "push button", "登録"))
    c.settle(s)
    return pane, began, ended


def choose(s, combo, entry):
    """Opens a combo box by a click and clicks its entry `entry`."""
    if t.label_of(combo) == entry:
        return
    s.click(combo)
    item = t.wait_until(lambda: next((i for i in s.find_all(combo, "list item", entry)
                                      if t.extents(i)[2] > 0), None),
                        "the entry %r of the combo box" % entry, timeout=10)
    s.click(item)
    t.wait_until(lambda: t.label_of(combo) == entry, "the combo box to show %r" % entry, timeout=10)


def video(s, kind, opened=None):
    """A recorded walk put out by 動画ファイル出力 in the format `kind` (AVI or WMV): ffprobe reads
    the file, and it holds a video stream of the dialog's size with frames of the room in it,
    which follow the walk (its last frame unlike its first). The dialog is
    opened by ウォークスルー > 動画ファイル出力, or by `opened` (a function of the session, the
    program and the window, in a window as large as the screen)."""
    if opened:
        s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    pane, began, ended = record_walk(s, win)
    if opened:
        opened(s, app, win)
    else:
        s.menu(win, "ウォークスルー", "動画ファイル出力")
    dlg = s.wait_window("動画ファイル出力", roles=("dialog",))
    combos = sorted(s.find_all(dlg, "combo box"), key=lambda a: t.extents(a)[1])
    t.check(len(combos) >= 2, "the video dialog shows %d combo boxes" % len(combos))
    print("path %r, format %r" % (t.label_of(combos[0]), t.label_of(combos[1])))
    choose(s, combos[1], kind)
    path = os.path.join(s.home, "walk.%s" % kind.lower())
    c.type_into(s, s.wait_find(dlg, "text"), path)
    width = s.find(dlg, "spin button", "幅(W):")
    height = s.find(dlg, "spin button", "高さ(H):")
    if kind == "WMV":
        t.check(width and height, "the video dialog shows no size fields")
        # An odd width and height, which Windows Media keeps as they are asked.
        c.type_into(s, width, "451")
        c.type_into(s, height, "391")
    asked = tuple(int(float(c.text_of(x) or 0)) for x in (width, height)) if width and height else None
    s.click(s.wait_find(dlg, "push button", "OK"))
    # The program says when the video is done.
    done = t.wait_until(lambda: next((b for b in c.boxes(s, app) if not t.same(b, dlg)
                                      and "ビデオ出力" in c.box_text(s, b) + (b.name or "")), None)
                        or next((b for b in c.boxes(s, app) if not t.same(b, dlg)), None),
                        "the end of the video output", timeout=90)
    text = c.box_text(s, done)
    print("the program said:", done.name, text)
    t.check("終了" in text, "the video output ends with %r" % text)
    c.answer_box(s, "OK", app)
    t.wait_file(path, min_size=1000)
    # The first and last frames and the walk's pictures, for a look when the scenario fails.
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-i", path, "-frames:v", "1",
                    os.path.join(s.artifacts, "first-frame.png")])
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-sseof", "-0.5", "-i", path, "-update", "1",
                    os.path.join(s.artifacts, "last-frame.png")])
    for name, rgb in (("walk-began", began), ("walk-ended", ended)):
        subprocess.run(["convert", "-size", "%dx%d" % tuple(pane[2:]), "-depth", "8", "rgb:-",
                        os.path.join(s.artifacts, name + ".png")], input=rgb)
    probe = ffprobe(path)
    streams = [x for x in probe.get("streams", []) if x.get("codec_type") == "video"]
    print("ffprobe:", probe.get("format", {}).get("format_name"),
          [(x.get("codec_name"), x.get("width"), x.get("height"), x.get("nb_read_frames"))
           for x in streams])
    t.check(streams, "%s holds no video stream" % os.path.basename(path))
    # The container is the one chosen: AVI for .avi, the ASF container of Windows Media for .wmv.
    container = probe.get("format", {}).get("format_name", "")
    wanted = {"AVI": "avi", "WMV": "asf"}[kind]
    t.check(wanted in container.split(","),
            "the %s output is a %r file, not %s" % (kind, container, wanted))
    v = streams[0]
    frames = int(v.get("nb_read_frames") or 0)
    t.check(frames >= 2, "the video holds %d frames" % frames)

    def frame(n):
        return subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-vf", "select=eq(n\\,%d)" % n,
                               "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                              capture_output=True).stdout
    # The middle frame shows the room: shades, not one colour.
    raw = frame(frames // 2)
    shades = len({raw[i:i + 3] for i in range(0, len(raw) - 2, 3 * 7)})
    print("the middle frame shows %d colours" % shades)
    t.check(shades >= 32, "the video's middle frame shows only %d colours" % shades)
    # The frames follow the walk, which went forward and turned: its last frame shows the room
    # from elsewhere than its first.
    first, last = frame(0), frame(frames - 1)
    moved = sum(1 for i in range(0, min(len(first), len(last)) - 2, 3 * 5)
                if sum(abs(first[i + k] - last[i + k]) for k in range(3)) > 60)
    share = moved / max(1, min(len(first), len(last)) // 15)
    print("the last frame differs from the first in %.2f of its points" % share)
    t.check(share > 0.1, "the video's last frame differs from its first in %.3f of its points: "
            "the frames do not follow the walk" % share)
    # The frames run the walk's course: the first is the perspective where the walk began,
    # the last where it ended, each drawn at the pane's size (the video's own size aside).
    import outputs_table as ot
    size = (v["width"], v["height"])

    def at_pane(raw):
        out = subprocess.run(["convert", "-size", "%dx%d" % size, "-depth", "8", "rgb:-",
                              "-resize", "%dx%d!" % tuple(pane[2:]), "-depth", "8", "rgb:-"],
                             input=raw, capture_output=True).stdout
        t.check(len(out) == pane[2] * pane[3] * 3, "ImageMagick does not draw a frame at %dx%d" %
                tuple(pane[2:]))
        return out
    alike = {(f, w): ot.likeness(at_pane(raw), shot, pane[2:], pane[2:])
             for f, raw in (("first", first), ("last", last))
             for w, shot in (("began", began), ("ended", ended))}
    print("the frames against the perspective where the walk began and ended:",
          {"%s~%s" % k: round(a, 2) for k, a in alike.items()})
    for f, w, other in (("first", "began", "ended"), ("last", "ended", "began")):
        t.check(alike[f, w] > alike[f, other] + 0.05,
                "the video's %s frame is like the perspective where the walk %s at %.2f, where "
                "it %s at %.2f: the frames do not run the walk's course" %
                (f, w, alike[f, w], other, alike[f, other]))
    if kind == "WMV":
        # Nothing of the picture is cut: the video is the size asked, column for column.
        t.check((v["width"], v["height"]) == asked,
                "the dialog asked for %d x %d, the video is %d x %d" %
                (asked[0], asked[1], v["width"], v["height"]))
    elif asked:
        # The codecs round the size to their block (even sizes, or whole blocks of eight).
        t.check(abs(v["width"] - asked[0]) < 8 and abs(v["height"] - asked[1]) < 8,
                "the dialog asked for %d x %d, the video is %d x %d" %
                (asked[0], asked[1], v["width"], v["height"]))


def rendered_picture_saved(s):
    """The rendering client's ファイル > イメージ保存, the rendered picture saved under a name typed
    in its dialog, once as a bitmap and once as a JPEG: ImageMagick reads each in the format its
    name asks for, at the size of the picture the rendering service made, and point by point
    that picture (the JPEG within its loss)."""
    import companions_more as cm
    import furnish
    import outputs_table as ot
    client_app, proc, requests = cm.render(s)
    frame = t.wait_until(lambda: next((w for w in s.windows(client_app)
                                       if w.getRoleName() == "frame"), None),
                         "the rendering client's window")
    _, mw, mh, made = ot.read_picture(os.path.join(s.root, "result.bmp"))
    for name, kind, least in (("rendered.bmp", "BMP", 0.99), ("rendered.jpg", "JPEG", 0.9)):
        s.menu(frame, "ファイル", "イメージ保存")
        path = os.path.join(s.home, name)
        furnish.choose_file(s, furnish.file_dialog(s, client_app), path, ("保存", "Save"))
        t.wait_file(path)
        c.at_rest(s, lambda: [b for b in c.boxes(s, client_app)
                              if "イメージ保存を完了しました" in c.box_text(s, b)],
                  "the box that says the picture was saved")
        c.answer_box(s, "OK", client_app)
        got, w, h, rgb = ot.read_picture(path)
        like = ot.likeness(rgb, made, (w, h), (mw, mh), tolerance=24, step=1)
        print("%s: %s %dx%d (the service's picture %dx%d), alike it at %.3f" %
              (name, got, w, h, mw, mh, like))
        t.check(got.startswith(kind), "イメージ保存 as %s wrote %s" % (name, got))
        t.check((w, h) == (mw, mh), "the picture saved as %s is %dx%d, the rendered one %dx%d" %
                (name, w, h, mw, mh))
        t.check(like >= least, "the picture saved as %s is alike the rendered one at %.3f only" %
                (name, like))


if __name__ == "__main__":
    t.run({"rendered_picture_saved": rendered_picture_saved, "dxf_views": dxf_views, "print_pdf_drawn": print_pdf_drawn,
           "print_plan_pdf": print_plan_pdf,
           "print_plan_scale_after_new": print_plan_scale_after_new, "print_elevations_pdf": print_elevations_pdf, "print_size_fields": print_size_fields,
           "video_avi": lambda s: video(s, "AVI"), "video_wmv": lambda s: video(s, "WMV")})
