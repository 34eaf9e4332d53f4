"""The parts and texture panels' search controls, each judged by the list a user then sees: the
parts panel's 人気順に表示 by the order a search's result list takes from the ranking the
popularity service gave this user, and the texture panel's プロパティ表示 by the properties a
click on a texture shows."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import gzip  # noqa: E402
import os  # noqa: E402

import common as c  # noqa: E402
import palettes as p  # noqa: E402
import palettes_more as pm  # noqa: E402
import panel_controls as pc  # noqa: E402
import steps_more as m  # noqa: E402
import tlaccept as t  # noqa: E402

# Where the installer's values send the program's online requests.
ONLINE = r"Software\Vardello\3D Tessalux\Online"


def listed(s, win):
    return pc.items_shown(s, win)


def library_files(s, kind, tab=None):
    """The installed library's files of `kind` (below the folders captioned `tab` when given), by
    the caption the palette gives each: its name without the extension."""
    root, kinds = pc.LIBRARY[kind]
    base = os.path.join(s.data_dir, root)
    found = {}
    for folder, dirs, files in os.walk(base):
        parts = os.path.relpath(folder, base).split(os.sep)
        if tab is not None and not any(
                x[:1].isdigit() and pc.folder_caption(os.path.join(base, *parts[:i + 1])) == tab
                for i, x in enumerate(parts)):
            continue
        found.update((os.path.splitext(f)[0], f) for f in files if f.lower().endswith(kinds))
    return found


def ranking_file(path, counts):
    """The popularity service's counts file as its download leaves it: gzip text of the number
    of lines, NAME,COUNT lines in the system's code page and the end mark."""
    lines = ["%d" % len(counts)] + ["%s,%d" % (n, k) for n, k in counts.items()] + ["EOD"]
    with gzip.open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


def popularity_sort(kind, word):
    """人気順に表示 ticked on the panel of `kind`: the search's result list comes in the order of
    the counts the ranking service gave this user (who agreed to take part at the first drop of
    one of the results); unticked, in the search's own order again."""
    def row(s):
        ranking = os.path.join(s.root, "pop.csv.gz")
        port, requests = m.start_webservice(s, "popularity", {"pop.csv.gz": {"file": ranking}})
        m.write_values(s, ONLINE, {"DataCenterLoginHost": "127.0.0.1:%d" % port,
                                   "DataCenterHost": "127.0.0.1:%d" % port})
        proc, app, win = c.main_window(s, sample=True)
        if kind != "パーツ":
            s.click(pm.kind_tab(s, win, kind))
            c.idle(s, app)
        box = c.on_top_named(s, win, "check box", "人気順に表示")
        t.check(not t.checked(box), "人気順に表示 is ticked at start")
        p.run_search(s, app, win, word)
        t.wait_until(lambda: len(listed(s, win)) >= 2,
                     "two or more items among the search results for %s" % word)
        c.idle(s, app)
        plain = listed(s, win)
        print("the search lists:", plain)
        # The service ranks the list's last item first, its first last.
        files = library_files(s, kind)
        counts = {files[name].upper(): 10 * (i + 1) for i, name in enumerate(plain)}
        ranked = list(reversed(plain))
        ranking_file(ranking, counts)
        panes = c.view_panes(s, win)
        # A part goes onto the plan, a texture onto a surface the perspective shows.
        target = c.at(panes[0], 0.5, 0.5) if kind == "パーツ" else c.at(panes[-1], 0.5, 0.45)
        c.drop_part(s, win, plain[0], *target, popularity="はい")
        t.wait_until(lambda: any(r["path"].endswith("/pop.csv.gz") for r in requests()),
                     "the ranking to be fetched from the popularity service after はい")
        t.wait_until(lambda: not c.boxes(s, app), "the ranking's download to end", timeout=60)
        c.idle(s, app)
        t.check(listed(s, win) == plain, "the drop changed the result list: %s" % listed(s, win))
        sort_box_orders(s, app, win, box, "the result list",
                        ((True, ranked, "the ranking's order"),
                         (False, plain, "the search's own order")))
    return row


def sort_box_orders(s, app, win, box, shown, steps):
    """人気順に表示 clicked once for each step (ticked, order, what the order is): the list then
    shown is in that order."""
    for tick, order, what in steps:
        s.click(box)
        t.wait_until(lambda: t.checked(box) == tick,
                     "人気順に表示 to %s" % ("tick" if tick else "untick"), timeout=10)
        # The box takes the click before the palette lists its items again.
        c.idle(s, app)
        now = listed(s, win)
        t.check(now == order, "with 人気順に表示 %s %s is %s, not in %s %s" %
                ("ticked" if tick else "unticked", shown, now, what, order))


def texture_search(s, word="ファブリック"):
    """The texture panel's 検索: the palette's 検索結果 tab lists the texture files (the library's
    catalogued textures, with their product attributes) of the folder tab the word names."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    expected = sorted(n for n, f in library_files(s, "テクスチャ", word).items()
                      if f.lower().endswith(".ktb"))
    t.check(expected, "the installed library holds no texture files under %s" % word)
    p.run_search(s, app, win, word)
    # The tab is chosen once the search has written its list; the palette then fills it.
    c.idle(s, app)
    found = sorted(listed(s, win))
    boxes = [c.box_text(s, b) for b in c.boxes(s, app)]
    t.check(found == expected, "the search for %s lists %s, not %s; the boxes say %s" %
            (word, found, expected, boxes))


def search_typed(s, app, win, word):
    """検索 with `word` typed over the search dialog's word box, and its 検索 pressed: the words of
    earlier searches are the box's drop-down list, not what the typing completes to. Returns the
    result list the palette then shows."""
    s.click(p.require(s, win, "検索"))
    dlg = t.wait_until(lambda: next((w for w in c.boxes(s, app)
                                     if s.find(w, "label", "検索語句", exact=False)), None),
                       "the search dialog")
    field = s.wait_find(dlg, "text")
    c.type_over(s, field, word)
    print("the box holds %r" % c.text_of(field))
    s.click(s.wait_find(dlg, "push button", "検索", exact=False))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)), "the search dialog to close")
    c.settle(s)
    tab = s.wait_find(p.palette_top(s, win), "page tab", "検索結果")
    t.wait_until(lambda: t.checked(tab), "the palette showing its 検索結果 tab")
    c.idle(s, app)
    return listed(s, win)


def search_prefix(s, earlier="テーブル", typed="テ"):
    """A search for `typed`, the start of a word searched before: it finds what that start finds
    (parts whose names hold it but not the earlier word, サボテン), not the earlier word's
    results again."""
    proc, app, win = c.main_window(s, sample=True)
    first = search_typed(s, app, win, earlier)
    print("the search for %s lists %s" % (earlier, first))
    t.check(first, "the search for %s lists nothing" % earlier)
    second = search_typed(s, app, win, typed)
    print("the search for %s lists %s" % (typed, second))
    t.check(any(typed in x and earlier not in x for x in second),
            "the search for %s lists %s, no part whose name holds %s without %s (the search for "
            "%s listed %s)" % (typed, second, typed, earlier, earlier, first))


def choose_family(s, combo, entry):
    """The family combo opened by a click and its entry `entry` clicked."""
    s.click(combo)
    item = t.wait_until(lambda: next((i for i in s.find_all(combo, "list item", entry)
                                      if t.extents(i)[2] > 0), None),
                        "the family combo's entry %s" % entry)
    s.click(item)


def textures_of_style(s, files, style):
    """The captions among `files` (caption: file name) of the textures whose files name `style`
    among their attributes."""
    base = os.path.join(s.data_dir, "TEXTURE")
    styled = set()
    for folder, dirs, names in os.walk(base):
        for f in names:
            stem = os.path.splitext(f)[0]
            if files.get(stem) == f:
                with open(os.path.join(folder, f), "rb") as data:
                    if style.encode("cp932") in data.read():
                        styled.add(stem)
    return styled


def texture_family(s, word="ファブリック", person="花子", style="ナチュラル"):
    """The texture panel's family combo: a member registered with the style she likes and chosen
    narrows the search's result list to the textures of that style; すべてのテクスチャを表示 gives
    the whole list back."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    p.run_search(s, app, win, word)
    t.wait_until(lambda: len(listed(s, win)) >= 2, "the search results for %s" % word)
    c.idle(s, app)
    plain = listed(s, win)
    styled = textures_of_style(s, library_files(s, "テクスチャ", word), style)
    expected = [x for x in plain if x in styled]
    t.check(expected and len(expected) < len(plain),
            "the results %s hold no proper part of %s textures (%s)" % (plain, style, sorted(styled)))
    family_steps(s, app, win, person, style, "the result list",
                 (("%sさんへのおすすめを表示" % person, lambda now: now == expected, expected),
                  ("すべてのテクスチャを表示", lambda now: now == plain, plain)))


def family_steps(s, app, win, person, style, shown, steps):
    """The texture panel's family combo: `person` liking `style` registered through １人追加...,
    then each step (entry, judge, what) chosen: the list shown then passes judge."""
    combo = c.on_top_named(s, win, "combo box", "すべてのテクスチャを表示")
    choose_family(s, combo, "１人追加...")
    pc.member_registered(s, app, person, style)
    # Built again after the wizard, the combo shows everything until a member is chosen.
    combo = c.on_top_named(s, win, "combo box", "すべてのテクスチャを表示")
    for entry, judge, what in steps:
        choose_family(s, combo, entry)
        # The combo shows the entry chosen once it has taken it; the palette then lists again.
        combo = c.on_top_named(s, win, "combo box", entry)
        c.idle(s, app)
        now = listed(s, win)
        t.check(judge(now), "with %s chosen %s is %s, not %s" % (entry, shown, now, what))


def library_tab(s, app, win, caption):
    """The palette's folder tab `caption` clicked; it shows once chosen."""
    tab = t.wait_until(lambda: next((a for a in s.find_all(p.palette_top(s, win), "page tab", caption)
                                     if t.extents(a)[2] > 0), None), "the folder tab %s" % caption)
    s.click(tab)
    t.wait_until(lambda: t.checked(tab), "the palette showing its %s tab" % caption)
    c.idle(s, app)


def catalogue_order(files):
    """Captions in the order of the catalogue's names: the file names, ASCII letters in upper
    case, byte by byte."""
    def key(caption):
        name = files[caption]
        return "".join(ch.upper() if "a" <= ch <= "z" else ch for ch in name).encode("utf-8")
    return key


def library_popularity(s, caption="リビング"):
    """人気順に表示 on a folder tab of the parts library: ticked, the tab's first page lists the
    first of its parts in the ranking's order (by name while this user has no ranking);
    unticked, in the library's own order again, each sub-folder in turn."""
    # The palette lists as many parts as its width takes: a user whose window fills the screen.
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    proc, app, win = c.main_window(s, sample=True)
    library_tab(s, app, win, caption)
    plain = listed(s, win)
    files = library_files(s, "パーツ", caption)
    print("the tab's first page lists:", plain)
    t.check(plain and set(plain) <= set(files), "the tab %s lists %s, not parts of the library's %s"
            % (caption, plain, sorted(files)))
    # The page shows as many items whatever their order: the first of the whole tab by name.
    ranked = sorted(files, key=catalogue_order(files))[:len(plain)]
    t.check(ranked != plain, "the tab %s lists its parts by name already: %s" % (caption, plain))
    box = c.on_top_named(s, win, "check box", "人気順に表示")
    t.check(not t.checked(box), "人気順に表示 is ticked at start")
    sort_box_orders(s, app, win, box, "the tab %s's first page" % caption,
                    ((True, ranked, "the ranking's order"),
                     (False, plain, "the library's own order")))


def library_family(s, caption="ファブリック", person="花子", style="ナチュラル"):
    """The texture panel's family combo on a folder tab of the texture library: a member
    registered with the style she likes and chosen narrows the tab to the textures of that style;
    すべてのテクスチャを表示 gives the whole tab back."""
    proc, app, win = c.main_window(s, sample=True)
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.idle(s, app)
    library_tab(s, app, win, caption)
    plain = listed(s, win)
    files = library_files(s, "テクスチャ", caption)
    t.check(sorted(plain) == sorted(files), "the tab %s lists %s, not the library's %s" %
            (caption, plain, sorted(files)))
    styled = textures_of_style(s, files, style)
    t.check(styled and len(styled) < len(plain),
            "the tab %s holds no proper part of %s textures (%s)" % (plain, style, sorted(styled)))
    family_steps(s, app, win, person, style, "the tab %s's list" % caption,
                 (("%sさんへのおすすめを表示" % person,
                   lambda now: sorted(now) == sorted(styled), sorted(styled)),
                  ("すべてのテクスチャを表示", lambda now: now == plain, plain)))


SCENARIOS = {
    "texture_search": texture_search,
    "parts_popularity": popularity_sort("パーツ", "ソファ"),
    "texture_popularity": popularity_sort("テクスチャ", "ファブリック"),
    "texture_property_box": pc.property_box("テクスチャ", "オーク", "メープル"),
    "texture_family": texture_family,
    "search_prefix": search_prefix,
    "library_popularity": library_popularity,
    "library_family": library_family,
}

if __name__ == "__main__":
    t.run(SCENARIOS)
