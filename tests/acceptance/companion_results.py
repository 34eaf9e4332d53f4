"""What the picture arrangement gives back, judged by the picture it shows: an effect chosen on
the arrangement palette (ナビ > 画像 > イメージアレンジ) and アレンジ開始 pressed, the result window
shows the perspective's scene drawn anew in the effect's strokes."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402

import common as c  # noqa: E402
import furnish  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import tlaccept as t  # noqa: E402
import toolbars as tb  # noqa: E402

RESULT = "アレンジ結果"


def top_colour(hist):
    return max(hist, key=hist.get)


def share(hist, colour):
    return hist.get(colour, 0) / max(1, sum(hist.values()))


def result_picture(s, app, win, effect):
    """The result of `effect`: the arrangement started, the result window's picture grabbed, the
    window closed."""
    s.click(c.on_top_named(s, win, None, effect))
    c.idle(s, app)
    s.click(c.palette_cell(s, win, "アレンジ開始"))
    result = s.wait_window(RESULT, roles=("dialog",), app=app, exact=True, timeout=60)
    c.idle(s, app)
    # The picture: the window's largest drawn area.
    areas = sorted((t.extents(a) for a in s.find_all(result, None, None)
                    if t.extents(a)[2] >= 200 and t.extents(a)[3] >= 200),
                   key=lambda e: -e[2] * e[3])
    t.check(areas, "the window %r shows no picture after %s" % (RESULT, effect))
    rect = areas[0]
    picture = (rect, s.grab(*rect)[2], s.colours(*rect, step=2))
    close = s.wait_find(result, None, "閉じる")
    s.click(close)
    t.wait_until(lambda: not any(t.same(w, result) for w in s.windows(app)),
                 "the window %r to close on 閉じる" % RESULT)
    c.idle(s, app)
    return picture


def arrangement_effects(s):
    """Each of the three effects gives the perspective's scene back in strokes of its own: the
    perspective's plain background colour gives way, the scene's overall colour stays near, and
    no two effects give the same picture."""
    proc, app, win = menus.start(s)
    pers = c.view_panes(s, win)[-1]
    plain = s.colours(*pers, step=2)
    sky = top_colour(plain)
    scene = mean(plain)
    navi.open_panel(s, win)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "画像"), "the panel's group 画像"))
    c.idle(s, app)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "イメージアレンジ"), "イメージアレンジ"))
    c.idle(s, app)
    t.check(not [w for w in s.windows(app) if w.name == RESULT], "%r shows before" % RESULT)
    results = {}
    for effect in EFFECTS:
        rect, pixels, hist = result_picture(s, app, win, effect)
        print("%s: %s; the background colour %s covers %.2f (the perspective's %.2f); mean %s, "
              "the scene's %s" % (effect, rect, sky, share(hist, sky), share(plain, sky),
                                  mean(hist), scene))
        t.check(abs(rect[3] - pers[3]) <= 16, "the %s picture is %d high, the perspective %d" %
                (effect, rect[3], pers[3]))
        t.check(share(hist, sky) < share(plain, sky) / 2, "the %s picture keeps the perspective's "
                "plain background (%.2f of it, the perspective %.2f)" %
                (effect, share(hist, sky), share(plain, sky)))
        t.check(all(abs(a - b) < 80 for a, b in zip(mean(hist), scene)),
                "the %s picture's mean colour %s is not the scene's %s" % (effect, mean(hist), scene))
        results[effect] = (rect, pixels)
    for a in EFFECTS:
        for b in EFFECTS:
            if a < b:
                t.check(results[a][0] != results[b][0] or results[a][1] != results[b][1],
                        "%s and %s give the same picture" % (a, b))
                t.check(tb.differs(results[a][1], results[b][1], 0.05),
                        "%s and %s give nearly the same picture" % (a, b))


def result_buttons(s):
    """The result window's three buttons, found by the names a screen reader gives them: 画像を保存
    asks for a file name and writes the picture there, 印刷 opens the print dialog, 閉じる closes
    the window."""
    proc, app, win = menus.start(s)
    navi.open_panel(s, win)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "画像"), "the panel's group 画像"))
    c.idle(s, app)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "イメージアレンジ"), "イメージアレンジ"))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, None, EFFECTS[0]))
    c.idle(s, app)
    s.click(c.palette_cell(s, win, "アレンジ開始"))
    result = s.wait_window(RESULT, roles=("dialog",), app=app, exact=True, timeout=60)
    c.idle(s, app)
    named = {n: s.find(result, None, n) for n in ("画像を保存", "印刷", "閉じる")}
    print("the result window's buttons:", {n: bool(b) for n, b in named.items()})
    t.check(all(named.values()), "the window %r names no button %s" %
            (RESULT, [n for n, b in named.items() if not b]))

    s.click(named["画像を保存"])
    dlg = furnish.file_dialog(s, app)
    print("画像を保存 opened %r" % dlg.name)
    t.check("画像出力" in (dlg.name or ""), "画像を保存 opened %r, not 画像出力" % dlg.name)
    path = os.path.join(s.home, "arranged.bmp")
    furnish.choose_file(s, dlg, path, ("保存", "Save"))
    t.wait_file(path)
    saved = c.at_rest(s, lambda: [b for b in c.boxes(s, app) if "画像を保存しました" in c.box_text(s, b)],
                      "the box that says the picture was saved")
    c.answer_box(s, "OK", app)
    with open(path, "rb") as f:
        head = f.read(8)
    t.check(head.startswith(b"BM"), "the saved picture is no bitmap: %r" % head)
    print("the picture saved:", path, os.path.getsize(path), "bytes;", len(saved), "box")

    shown = [w.name for w in s.windows(app)]
    s.click(s.wait_find(result, None, "印刷"))
    printing = t.wait_until(lambda: next((w for w in s.windows(app) if w.name not in shown and
                                          "印刷" in (w.name or "")), None), "a print dialog")
    print("印刷 opened %r" % printing.name)
    s.key("Escape")
    t.wait_until(lambda: not t.showing(printing), "the print dialog to close on Escape")
    c.idle(s, app)

    s.click(s.wait_find(result, None, "閉じる"))
    t.wait_until(lambda: not any(t.same(w, result) for w in s.windows(app)),
                 "the window %r to close on 閉じる" % RESULT)


def mean(hist):
    n = sum(hist.values())
    return tuple(round(sum(col[i] * k for col, k in hist.items()) / n) for i in range(3))


EFFECTS = ("絵の具", "色鉛筆", "点描")
SCENARIOS = {"arrangement_effects": arrangement_effects, "result_buttons": result_buttons}

if __name__ == "__main__":
    t.run(SCENARIOS)
