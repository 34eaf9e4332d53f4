"""The Japanese program speaks Japanese where a user reads the shipped library and sample: the
texture palette's captions and the sample model's comment."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import re

import common as c
import palettes_more as pm
import tlaccept as t

# A caption made only of these is a file name, not a name a Japanese user reads.
FILE_NAME = re.compile(r"[A-Za-z0-9_]+(\.[A-Za-z0-9]+)?")
# Kana and kanji.
JAPANESE = re.compile(r"[\u3040-\u30ff\u3400-\u9fff]")
# Tabs of lists, not of the shipped folders.
LIST_TABS = ("履歴", "お気に入り", "検索結果", "使用中")


def texture_strip(s, win):
    """The tab strip at the palette's top that a user sees: each palette kind has its own, and
    the others lie hidden under it."""
    def find():
        for strip in s.find_all(win, "page tab list"):
            tab = s.find(strip, "page tab", "お気に入り")
            if tab is not None:
                x, y, w, h = t.extents(tab)
                if w > 0 and s.on_top(tab, x + w // 2, y + h // 2):
                    return strip
        return None
    return t.wait_until(find, "the texture palette's tab strip on top")


def folder_tabs(s, strip):
    """The names of the strip's tabs of shipped folders."""
    return [t.label_of(a) for a in s.find_all(strip, "page tab") if t.label_of(a) not in LIST_TABS]


def cell_captions(s, win, strip):
    """The captions over the palette's cells that show: the labels below the tab strip, right of
    the palette's left panel, above the status bar."""
    sx, sy, sw, sh = t.extents(strip)
    bar = s.find(win, "status bar")
    bottom = t.extents(bar)[1] if bar else t.SCREEN_H
    found = []
    for a in s.find_all(win, "label"):
        x, y, w, h = t.extents(a)
        text = t.label_of(a).strip()
        if text and w > 0 and x >= sx and sy + sh <= y < bottom:
            found.append(text)
    return found


def every_caption(s, win, strip):
    """The captions of a tab's every cell: the palette shows a row at a time, and a click low
    on its scroll bar shows the next."""
    bar = s.find(win, "scroll bar")
    seen, page = [], cell_captions(s, win, strip)
    for _ in range(20):
        seen += [x for x in page if x not in seen]
        if bar is None:
            break
        x, y, w, h = t.extents(bar)
        s.click_at(x + w // 2, y + h - 5)
        c.settle(s)
        following = cell_captions(s, win, strip)
        if following == page:
            break
        page = following
    return seen


def texture_captions(s):
    """Every folder tab of the texture palette captions its textures with Japanese names."""
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.settle(s)
    strip = texture_strip(s, win)
    tabs = t.wait_until(lambda: folder_tabs(s, strip), "the texture palette's folder tabs")
    seen = {}
    for name in tabs:
        tab = c.on_top_named(s, strip, "page tab", name)
        # Left on the tab: a tab of sub-folders opens their list at its right end.
        s.click(tab, offset=(8, t.extents(tab)[3] // 2))
        c.settle(s)
        seen[name] = every_caption(s, win, strip)
        print("%s: %s" % (name, " ".join(seen[name])))
    empty = [name for name, names in seen.items() if not names]
    t.check(not empty, "the texture palette's tabs %s show no captioned texture" % empty)
    captions = [x for names in seen.values() for x in names]
    print("%d textures in %d tabs" % (len(captions), len(seen)))
    english = sorted({x for x in captions if FILE_NAME.fullmatch(x)})
    t.check(not english, "the texture palette captions %d textures with file names in English "
            "letters: %s" % (len(english), english))
    t.check(all(JAPANESE.search(x) for x in captions),
            "texture captions without Japanese: %s" % [x for x in captions if not JAPANESE.search(x)])


def sample_comment(s):
    """The sample model's comment, which 名前を付けて保存 shows for the model, is Japanese."""
    proc, app, win = c.main_window(s, sample=True)
    s.menu(win, "ファイル", "名前を付けて保存")
    dlg = s.wait_window("名前を付けて保存", roles=("dialog", "file chooser"), app=app)
    field = s.wait_field(dlg, "text", "コメント")
    comment = c.text_of(field).strip()
    print("the sample model's comment: %r" % comment)
    # The product's own name may stand in Latin letters.
    words = [w for w in re.findall(r"[A-Za-z]{2,}", comment) if w not in ("Tessaline", "Tessalux")]
    t.check(comment, "the sample model has no comment")
    t.check(JAPANESE.search(comment) and not words,
            "the sample model's comment is in English: %r" % comment)
    s.click(s.wait_find(dlg, "push button", "キャンセル", exact=False))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "the save dialog to close", timeout=10)


if __name__ == "__main__":
    t.run({"texture_captions": texture_captions, "sample_comment": sample_comment})
