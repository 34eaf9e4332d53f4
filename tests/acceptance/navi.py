"""The navigation panel down the window's left edge: each group opens its entries, and each entry
opens its mode or dialog, which Escape or its close button then closes."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import time

import common as c
import tlaccept as t

# The groups as the panel shows them, with their entries.
GROUPS = {
    "exterior": ("外装", ["外装一括変更", "外壁材", "屋根材", "外観を回る"]),
    "interior": ("内装", ["内装一括変更", "壁紙", "床材", "天井材", "内観確認"]),
    "parts": ("パーツ配置", ["床に置く"]),
    "image": ("画像", ["照明と背景", "照明", "背景画像", "高品質レンダリング"]),
    "check": ("チェック", ["インテリア診断", "日当たりチェック", "斜線チェック"]),
    "walk": ("ウォークスルー", ["開始", "自動再生"]),
    "builder": ("ビルダー", ["ビルダーのページ"]),
}
# The pages the panel's entries show in the browser: the maker's own addresses, as a user knows
# them.
PAGES = {"ビルダーのページ": "https://www.vardello.co.jp/builder/"}
# The entries whose mode is a window of its own, a dialog or a box.
OWN_WINDOWS = ("背景画像", "高品質レンダリング", "インテリア診断", "斜線チェック", "自動再生")
# More points changed beside the panel than a control lighting up changes.
MODE_POINTS = 1000
CLOSE_BUTTONS = ("閉じる", "キャンセル", "終了", "OK", "いいえ")


def open_panel(s, win):
    """表示 > ナビを表示, unless the panel's groups already show on top."""
    if navi_entry(s, win, GROUPS["exterior"][0]) is None:
        s.menu(win, "表示", "ナビを表示")
    return t.wait_until(lambda: navi_entry(s, win, GROUPS["exterior"][0]),
                        "the navigation panel to open")


def navi_entry(s, win, caption):
    """The panel's entry of that caption that a user sees: at the window's left edge, on top."""
    wx = t.extents(win)[0]
    for a in s.find_all(win, None, caption):
        x, y, w, h = t.extents(a)
        if x - wx < 200 and w > 0 and h > 0 and a.getRoleName() not in ("menu item", "page tab") \
                and s.on_top(a, x + w // 2, y + h // 2):
            return a
    return None


def choose(s, app, win, group, entry):
    """The panel opened, its group `group` clicked, then its entry `entry`, as a user takes an
    entry of the panel."""
    open_panel(s, win)
    s.click(t.wait_until(lambda: navi_entry(s, win, group), "the panel's group %s" % group))
    c.idle(s, app)
    s.click(t.wait_until(lambda: navi_entry(s, win, entry), entry))
    c.idle(s, app)


def item_right(item):
    """The right edge of the navigation panel, as far as its entry `item` reaches."""
    x, y, w, h = t.extents(item)
    return min(max(x + w, 0), t.SCREEN_W)


def changed_beside(before, now, left):
    """How many points (every second one, each way) of two grabs of the whole screen differ
    right of `left`."""
    W = t.SCREEN_W
    count = 0
    for yy in range(0, t.SCREEN_H, 2):
        row = yy * W * 4
        if now[row + left * 4:row + W * 4] == before[row + left * 4:row + W * 4]:
            continue
        count += sum(1 for xx in range(left, W, 2)
                     if now[row + xx * 4:row + xx * 4 + 3] != before[row + xx * 4:row + xx * 4 + 3])
    return count


def other_windows(s, app, main):
    return [w for w in s.windows(app) if not t.same(w, main)]


def close_what_opened(s, app, win):
    """Escape, then a close button, on each window the entry opened; True when all closed."""
    for _ in range(4):
        opened = other_windows(s, app, win)
        if not opened:
            return True
        s.key("Escape")
        time.sleep(0.5)
        opened = other_windows(s, app, win)
        if not opened:
            return True
        for w in opened:
            for name in CLOSE_BUTTONS:
                b = s.find(w, "push button", name, exact=False)
                if b is not None:
                    try:
                        s.click(b)
                    except t.ScenarioFailure:
                        continue
                    time.sleep(0.5)
                    break
    return not other_windows(s, app, win)


def own_sign(entry):
    """The sign of the entry's own effect, as the scenarios of each entry read it."""
    import navi_each
    return next(row[3] for row in navi_each.ROWS.values() if row[1] == entry)


def run_group(s, key):
    group, entries = GROUPS[key]
    proc, app, win = c.main_window(s, sample=True)
    open_panel(s, win)
    report = []
    for entry in entries:
        before = s.grab()[2]
        titles_before = s.x_titles()
        opened_before = len(s.opened())
        # Opening a group chooses its first entry at once; the entry's click then chooses it
        # again, so what the group's click did counts for it.
        if navi_entry(s, win, entry) is None:
            head = t.wait_until(lambda: navi_entry(s, win, group), "the panel's group %r" % group)
            s.click(head)
            c.settle(s, timeout=15)
        item = t.wait_until(lambda: navi_entry(s, win, entry), "the entry %r under %r" % (entry, group),
                            timeout=10)
        sign = own_sign(entry)
        # Counted once the group is open: its click may have handed the page over already.
        if hasattr(sign, "before"):
            sign.before = len(s.opened())
        s.click(item)
        c.settle(s, timeout=15)
        # The entry's own palette, window or page, judged once the program is at rest.
        c.judged_at_rest(s, app, lambda: sign(s, app, win),
                         "%s is not there after the entry %r" % (sign.what, entry), least=10)
        opened = other_windows(s, app, win)
        pages = s.opened()[opened_before:]
        # The panel lights up the entry clicked whatever the entry does: what it did shows
        # beside the panel.
        # A tab or a button beside it lighting up is no mode of the entry's: the mode takes a
        # pane, a palette or the window's title.
        beside = changed_beside(before, s.grab()[2], item_right(item))
        changed = beside > MODE_POINTS or s.x_titles() != titles_before
        if entry in OWN_WINDOWS:
            t.check(opened, "the entry %r opened no window of its own (%d points changed beside "
                    "the panel)" % (entry, beside))
        t.check(opened or changed or pages, "the entry %r showed nothing (%d points changed "
                "beside the panel)" % (entry, beside))
        if entry in PAGES:
            t.check(PAGES[entry] in pages, "the entry %r handed the browser %s, not the page %s"
                    % (entry, pages, PAGES[entry]))
        report.append((entry, beside, [(w.getRoleName(), w.name) for w in opened] + pages))
        errors = [w for w in opened if "エラー" in (w.name or "") + c.box_text(s, w)]
        t.check(not errors, "the entry %r shows an error: %s" %
                (entry, [c.box_text(s, b) for b in errors]))
        t.check(close_what_opened(s, app, win), "what %r opened does not close: %s" %
                (entry, [(w.getRoleName(), w.name) for w in other_windows(s, app, win)]))
        t.check(proc.poll() is None, "the program ended after %r" % entry)
        c.settle(s)
    print("entries and what they opened:", report)


def image_arrange(s):
    """The picture arrangement is one of the 画像 group's entries, and opens."""
    proc, app, win = c.main_window(s, sample=True)
    open_panel(s, win)
    head = t.wait_until(lambda: navi_entry(s, win, "画像"), "the panel's group 画像")
    s.click(head)
    c.settle(s)
    item = navi_entry(s, win, "イメージアレンジ")
    shown = [t.label_of(a) for a in s.find_all(win, None, None)
             if t.label_of(a) and t.extents(a)[0] < 150 and t.extents(a)[2] > 100]
    t.check(item is not None, "the 画像 group has no entry イメージアレンジ; the panel shows %s" % shown)
    s.click(item)
    c.settle(s)
    # The arrangement is a palette of the window itself: its controls take the bottom panel.
    c.judged_at_rest(s, app, lambda: s.find(win, None, "アート効果"),
                     "no arrangement palette's アート効果 after イメージアレンジ", least=10)
    effect = s.find(win, None, "アート効果")
    x, y, w, h = t.extents(effect)
    t.check(s.on_top(effect, x + w // 2, y + h // 2),
            "the arrangement palette's アート効果 is covered")


def held_by_viewpoint_dialog(s):
    """While 視点 > 視点数値設定 is open the panel does not switch: a click on a group opens nothing;
    once the dialog is closed the same click opens the group."""
    proc, app, win = c.main_window(s, sample=True)
    open_panel(s, win)
    c.settle(s)
    group, entries = GROUPS["check"]
    t.check(navi_entry(s, win, entries[0]) is None, "the group %r shows its entries at start" % group)
    s.menu(win, "視点", "視点数値設定")
    c.at_rest(s, lambda: [w for w in other_windows(s, app, win) if "視点数値設定" in (w.name or "")],
              "the window 視点数値設定")
    c.settle(s)
    head = t.wait_until(lambda: navi_entry(s, win, group), "the panel's group %r beside the dialog" % group)
    s.click(head)
    c.idle(s, app)
    c.settle(s)
    t.check(navi_entry(s, win, entries[0]) is None,
            "the group %r opened while 視点数値設定 was open" % group)
    t.check(close_what_opened(s, app, win), "視点数値設定 does not close")
    c.settle(s)
    s.click(t.wait_until(lambda: navi_entry(s, win, group), "the panel's group %r" % group))
    t.wait_until(lambda: navi_entry(s, win, entries[0]),
                 "the entry %r once the dialog is closed" % entries[0])
    print("the panel stayed as it was under 視点数値設定 and opened %r after it" % group)


SCENARIOS = {k: (lambda s, k=k: run_group(s, k)) for k in GROUPS}
SCENARIOS["image_arrange"] = image_arrange
SCENARIOS["held_by_viewpoint_dialog"] = held_by_viewpoint_dialog

if __name__ == "__main__":
    t.run(SCENARIOS)
