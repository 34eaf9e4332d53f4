"""A colour file whose name the user's copy spells with its extension in capitals (a file brought
from another machine, "….QWC") edited on the colour palette: 編集, a new hue and OK write that very
file, and no second file of the colour beside it."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os  # noqa: E402

import common as c  # noqa: E402
import menus  # noqa: E402
import palette_controls as pcl  # noqa: E402
import palettes_more as pm  # noqa: E402
import panel_controls as pc  # noqa: E402
import tlaccept as t  # noqa: E402

TAB, FOLDER = "木の色", "02木の色"


def held(folder):
    """The colour files of `folder` (any case of ".qwc") with what each holds."""
    found = {}
    for f in os.listdir(folder):
        if f.lower().endswith(".qwc"):
            with open(os.path.join(folder, f), "rb") as fh:
                found[f] = fh.read()
    return found


def capital_extension(s):
    """The first colour file of the tab 木の色 renamed, before the start, to end in ".QWC"; the
    colour it holds chosen on the tab, 編集, its 色あい typed as 210 and OK: the tab's folder holds
    the same files by the same names, the ".QWC" file written with the new colour, and no file
    of that name in lower case beside it."""
    folder = os.path.join(s.data_dir, "COLOR", FOLDER)
    first = pcl.colour_files(s, FOLDER)[0]
    capital = first[:-4] + ".QWC"
    os.rename(os.path.join(folder, first), os.path.join(folder, capital))
    before = held(folder)
    proc, app, win = menus.start(s)
    s.click(pm.kind_tab(s, win, "カラー"))
    c.idle(s, app)
    pc.choose_tab(s, app, win, TAB)
    shown = pc.items_shown(s, win)
    # A colour file keeps the colour's name after its picture.
    name = next((n for n in shown if n.encode() in before[capital]), None)
    t.check(name, "the tab %s lists %s, not the colour of %s" % (TAB, shown, capital))
    s.click(c.palette_cell(s, win, name))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, None, "編集"))
    dlg = s.wait_window("色編集 - 色ファイルを編集", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_field(dlg, "text", "色あい"), "210")
    s.key("Tab")
    c.settle(s, quiet=0.4)
    s.click(s.wait_find(dlg, "push button", "OK"))
    asked = c.answer_if_asked(s, "確認", "はい")
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the dialog to close")
    c.idle(s, app)
    after = held(folder)
    added = sorted(set(after) - set(before))
    gone = sorted(set(before) - set(after))
    print("編集 of %s (%s) and OK%s: files added %s, gone %s; %s %s" %
          (name, capital, " (asked to write over a file)" if asked else "", added, gone,
           capital, "written" if after.get(capital) != before[capital] else "as it was"))
    t.check(not added and not gone, "編集 of the colour %s held in %s and OK leaves the tab's "
            "folder with the files %s added and %s gone" % (name, capital, added, gone))
    t.check(after[capital] != before[capital], "編集 of the colour %s with a new 色あい and OK "
            "leaves its file %s as it was" % (name, capital))


if __name__ == "__main__":
    t.run({"capital_extension": capital_extension})
