"""What the companions and the navigation's palettes give back, judged by its content: the
picture arrangement's result saved by its window's 画像を保存, and printed by its 印刷, is the
picture the window shows, not the perspective it was made from; the lights-and-background
palette's 夕 dropped on the perspective lights the scene as evening (warmer and darker than as
opened), and 元に戻す takes it back."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402

import common as c  # noqa: E402
import companion_results as cr  # noqa: E402
import furnish  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import outputs_more as om  # noqa: E402
import outputs_table as ot  # noqa: E402
import tlaccept as t  # noqa: E402


def arranged(s):
    """The first effect arranged from the sample's perspective: the program, the main window, the
    perspective's pixels before, the result window, the rectangle of its picture and the
    picture's pixels as the screen shows them."""
    proc, app, win = menus.start(s)
    pers = c.view_panes(s, win)[-1]
    navi.choose(s, app, win, "画像", "イメージアレンジ")
    plain = ot.screen_rgb(s, pers)
    s.click(c.on_top_named(s, win, None, cr.EFFECTS[0]))
    c.idle(s, app)
    s.click(c.palette_cell(s, win, "アレンジ開始"))
    result = s.wait_window(cr.RESULT, roles=("dialog",), app=app, exact=True, timeout=60)
    c.idle(s, app)
    areas = sorted((t.extents(a) for a in s.find_all(result, None, None)
                    if t.extents(a)[2] >= 200 and t.extents(a)[3] >= 200),
                   key=lambda e: -e[2] * e[3])
    t.check(areas, "the window %r shows no picture" % cr.RESULT)
    rect = areas[0]
    return app, win, pers, plain, result, rect, ot.screen_rgb(s, rect)


def result_saved(s):
    """The first effect arranged; the result window's picture read off the screen; 画像を保存 as a
    bitmap: ImageMagick reads a picture of the shown one's size, the shown picture point by
    point, and plainly less alike the perspective it was made from."""
    app, win, pers, plain, result, rect, shown = arranged(s)
    s.click(s.wait_find(result, None, "画像を保存"))
    dlg = furnish.file_dialog(s, app)
    path = os.path.join(s.home, "arranged.bmp")
    furnish.choose_file(s, dlg, path, ("保存", "Save"))
    t.wait_file(path)
    c.at_rest(s, lambda: [b for b in c.boxes(s, app) if "画像を保存しました" in c.box_text(s, b)],
              "the box that says the picture was saved")
    c.answer_box(s, "OK", app)
    kind, w, h, saved = ot.read_picture(path)
    size = (rect[2], rect[3])
    like_shown = ot.likeness(saved, shown, (w, h), size)
    like_plain = ot.likeness(saved, plain, (w, h), (pers[2], pers[3]))
    apart = off(saved, shown) if (w, h) == size else float("inf")
    print("the saved %s is %dx%d (the window shows %dx%d); alike the shown picture %.2f (its "
          "points %.1f apart on the mean), the perspective %.2f" %
          (kind, w, h, size[0], size[1], like_shown, apart, like_plain))
    t.check(kind.startswith("BMP"), "画像を保存 as .bmp wrote %s" % kind)
    t.check(abs(w - size[0]) <= 16 and abs(h - size[1]) <= 16,
            "the saved picture is %dx%d, the window shows %dx%d" % (w, h, size[0], size[1]))
    t.check(like_shown > 0.97 and apart < 2 and like_shown > like_plain + 0.1,
            "the saved picture is alike the result shown at %.2f (its points %.1f apart on the "
            "mean), the perspective at %.2f" % (like_shown, apart, like_plain))


def warmth(rgb):
    """The mean red less blue, and the mean brightness, of RGB rows."""
    n = max(1, len(rgb) // 3)
    r, b = sum(rgb[0::3]) / n, sum(rgb[2::3]) / n
    return r - b, sum(rgb) / (3 * n)


def evening_preset(s):
    """ナビ > 画像 > 照明と背景, its item 夕 dragged onto the perspective: the perspective is drawn
    warmer (red over blue) and darker than as opened; 編集 > 元に戻す draws it as opened again."""
    proc, app, win = menus.start(s)
    pers = c.view_panes(s, win)[-1]
    navi.choose(s, app, win, "画像", "照明と背景")
    pers = c.view_panes(s, win)[-1]
    opened = ot.screen_rgb(s, pers)
    s.drag(c.palette_cell(s, win, "夕"), *c.at(pers, 0.5, 0.5))
    c.idle(s, app)
    evening = ot.screen_rgb(s, pers)
    s.menu(win, "編集", "元に戻す")
    c.idle(s, app)
    undone = ot.screen_rgb(s, pers)
    (w0, l0), (w1, l1) = warmth(opened), warmth(evening)
    back = ot.likeness(undone, opened, pers[2:], pers[2:], tolerance=8)
    print("as opened: red less blue %.1f, brightness %.1f; after 夕: %.1f, %.1f; after 元に戻す "
          "alike the opened picture at %.2f" % (w0, l0, w1, l1, back))
    t.check(w1 > w0 + 15 and l1 < l0, "after 夕 the perspective's red less blue is %.1f, its "
            "brightness %.1f (as opened %.1f, %.1f): not an evening's light" % (w1, l1, w0, l0))
    t.check(back > 0.95, "after 元に戻す the perspective is alike the one as opened at %.2f" % back)


def off(a, b):
    """The mean difference of two RGB pictures of one size, channel by channel (every fourth
    pixel)."""
    n = min(len(a), len(b)) // 3
    return sum(abs(a[i * 3 + k] - b[i * 3 + k]) for i in range(0, n, 4) for k in range(3)) / \
        max(1, 3 * (n // 4))


def result_printed(s):
    """The first effect arranged; the result window's 印刷 into a PDF file: poppler takes out a
    picture which, drawn at the shown one's size, is the shown picture point by point, and
    plainly less alike the perspective it was made from."""
    app, win, pers, plain, result, rect, shown = arranged(s)
    s.click(s.wait_find(result, None, "印刷"))
    dlg = s.wait_window("印刷", roles=("dialog",), exact=True)
    path = os.path.join(s.home, "arranged.pdf")
    c.type_into(s, s.wait_find(dlg, "text", "出力ファイル名", exact=False), path)
    s.click(s.wait_find(dlg, "push button", "印刷", exact=False))
    t.wait_file(path, min_size=200)
    size = (rect[2], rect[3])
    printed = om.printed_picture(path, size)
    like_shown = ot.likeness(printed, shown, size, size)
    like_plain = ot.likeness(printed, plain, size, (pers[2], pers[3]))
    # Point by point: a painted background alike all over would let a picture turned round
    # pass the share of alike points.
    apart = off(printed, shown)
    print("the printed picture, drawn at %dx%d, is alike the shown result at %.2f, the "
          "perspective at %.2f; its points lie %.1f apart from the shown one's on the mean" %
          (size[0], size[1], like_shown, like_plain, apart))
    t.check(like_shown > 0.97 and apart < 2 and like_shown > like_plain + 0.15,
            "the printed picture is alike the result shown at %.2f (its points %.1f apart on the "
            "mean), the perspective at %.2f" % (like_shown, apart, like_plain))


SCENARIOS = {"result_saved": result_saved, "result_printed": result_printed,
             "evening_preset": evening_preset}

if __name__ == "__main__":
    t.run(SCENARIOS)
