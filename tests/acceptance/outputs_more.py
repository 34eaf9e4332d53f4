"""What the program writes out, judged by other programs' readers: the CAD export's DXF files by
ezdxf, the printed PDF by poppler, the videos by ffprobe."""

import json
import os
import subprocess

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
    t.check(proc.poll() is None, "the program ended")


def print_to_pdf(s, win, entry, dialog_title, path):
    """ファイル > 印刷 > `entry`, then the print dialog's file output into `path`."""
    s.menu(win, "ファイル", "印刷", entry)
    dlg = s.wait_window(dialog_title, roles=("dialog",))
    s.click(s.wait_find(dlg, "push button", "印刷"))
    qt_print = s.wait_window("印刷", roles=("dialog",), exact=True)
    c.type_into(s, s.wait_find(qt_print, "text", "出力ファイル名", exact=False), path)
    s.click(s.wait_find(qt_print, "push button", "印刷", exact=False))
    t.wait_file(path, min_size=200)


def print_pdf_drawn(s):
    """The perspective printed to a PDF file: poppler reads it and its page shows a picture."""
    proc, app, win = c.main_window(s, sample=True)
    path = os.path.join(s.home, "view.pdf")
    print_to_pdf(s, win, "パース図を印刷", "パース図を印刷", path)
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


def print_plan_pdf(s):
    """The plan printed by 平面図・立面図を印刷 to a PDF file: poppler reads it and its page
    shows the drawing's lines."""
    proc, app, win = c.main_window(s, sample=True)
    path = os.path.join(s.home, "plan.pdf")
    print_to_pdf(s, win, "平面図・立面図を印刷", "平面図・立面図を印刷", path)
    subprocess.run(["pdftoppm", "-r", "40", "-png", "-f", "1", "-l", "1", path,
                    os.path.join(s.artifacts, "page")])
    ink, colours = m.pdf_page_ink(path, resolution=60)
    print("page 1: %.2f%% ink in %d colours" % (100 * ink, colours))
    t.check(ink > 0.002, "the printed plan is blank (%.3f%% not white)" % (100 * ink))


def ffprobe(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_format", "-show_streams", "-count_frames",
                          "-of", "json", path], capture_output=True, text=True)
    t.check(out.returncode == 0, "ffprobe does not read %s: %s" % (path, out.stderr))
    return json.loads(out.stdout)


if __name__ == "__main__":
    t.run({"dxf_views": dxf_views, "print_pdf_drawn": print_pdf_drawn,
           "print_plan_pdf": print_plan_pdf})
