"""The toolbars' buttons: the main toolbar along the top, the modelling toolbar down the right of
the panes and the bars on the panes themselves. Each row finds its button by its tool tip, brings
the window to where the button does something (the sample model open, a shape made where the
button works on one), clicks it and judges what that button alone does: the dialog it opens by
its title, the mode it enters by the menu item it checks or the status bar's words, the layout of
the panes, the drawing of a pane where the model changed, the page the browser is given."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import companions_more  # noqa: E402
import menus  # noqa: E402
import navi  # noqa: E402
import outputs_more  # noqa: E402
import tlaccept as t  # noqa: E402



# ---- where the buttons are -------------------------------------------------------------------
def bars(s, win):
    return [(t.extents(b), b) for b in s.find_all(win, "tool bar")]


def bar_button(s, win, bar, tip):
    """The button of that tip on `bar`: "main" (the top of the window), "modelling" (the tall bar
    at the panes' right), "plan" or "perspective" (the bar on that pane)."""
    panes = c.view_panes(s, win)

    def inside(e, pane):
        return pane[0] <= e[0] < pane[0] + pane[2] and pane[1] - 40 <= e[1] < pane[1] + pane[3]

    def pick():
        found = bars(s, win)
        if bar == "main":
            chosen = [min(found, key=lambda f: f[0][1])]
        elif bar == "modelling":
            chosen = [max(found, key=lambda f: f[0][3])]
        elif bar == "any pane":
            chosen = [f for f in found if f[0][3] < 40 and f[0][1] > min(g[0][1] for g in found)]
        else:
            pane = panes[0] if bar == "plan" else panes[-1]
            chosen = [f for f in found if inside(f[0], pane) and f[0][3] < 40]
        for _, b in chosen:
            for a in s.find_all(b, "push button", tip):
                x, y, w, h = t.extents(a)
                if w > 0 and s.on_top(a, x + w // 2, y + h // 2):
                    return a
        return None
    return t.wait_until(pick, "the %s bar's button %r on top" % (bar, tip))


def press(s, win, bar, tip):
    b = bar_button(s, win, bar, tip)
    t.check(t.enabled(b), "the %s bar's button %r is grey" % (bar, tip))
    s.click(b)
    c.settle(s)


def start(s, model=None):
    s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
    if model is None:
        return c.main_window(s, sample=True)
    return c.main_window(s, model)


# ---- what a user reads -----------------------------------------------------------------------
def status_texts(s, win):
    bar = s.find(win, "status bar")
    return [t.label_of(a) for a in s.find_all(bar, None, None) if t.label_of(a)] if bar else []


def checked_entries(s, win, top, *sub):
    """The checked entries of the menu `top` (or of its submenu `sub`) as a user reads them: the
    menu opened by clicks, then closed by Escape."""
    s.menu(win, top, *sub)
    bar = s.wait_find(win, "menu bar")
    menu = t.wait_until(lambda: s._menu_entry(bar, top), "menu %r" % top, timeout=10)
    for name in sub:
        menu = t.wait_until(lambda: s._menu_entry(menu, name), "menu entry %r" % name, timeout=10)
    entries = t.wait_until(lambda: s.find_all(menu, None, None), "the menu %r to open" % top,
                           timeout=10)
    found = [t.menu_text(a) for a in entries
             if "menu item" in a.getRoleName() and t.checked(a)]
    for _ in range(len(sub) + 1):
        s.key("Escape")
    t.wait_until(lambda: not s.find_all(menu, None, None), "the menu %r to close" % top,
                 timeout=10)
    c.settle(s, quiet=0.4)
    return found


def pane_picture(s, pane):
    return s.grab(*pane)[2]


def differs(a, b, share=0.002):
    """Whether two grabs of one place differ in more than `share` of their pixels."""
    n = len(a) // 4
    diff = sum(1 for i in range(0, len(a), 16) if a[i:i + 3] != b[i:i + 3])
    return diff > share * n / 4


def pane_after(s, pane, before, what, change=True, share=0.002):
    """Waits until the pane's drawing differs from (or, with `change` false, is again)
    `before`, in more than `share` of its pixels."""
    def ok():
        now = pane_picture(s, pane)
        return differs(now, before, share) == change
    t.wait_until(ok, what, timeout=15)
    c.settle(s)


def pane_at_rest(s, app, pane, before, what, change=True, share=0.002):
    """The pane's drawing judged once the program is at rest: it differs from (or, with `change`
    false, is again) `before` in more than `share` of its pixels."""
    c.judged_at_rest(s, app, lambda: differs(pane_picture(s, pane), before, share) == change,
                     what)


# ---- kinds of rows ---------------------------------------------------------------------------
def enters_mode(bar, tip, status):
    """A making or viewing mode, judged by what the status bar asks the user to do next."""
    def row(s):
        proc, app, win = start(s)
        t.check(not any(status in x for x in status_texts(s, win)),
                "the status bar reads %r before the click" % status)
        press(s, win, bar, tip)
        c.at_rest(s, lambda: any(status in x for x in status_texts(s, win)),
                  "the status bar to read %r after %r" % (status, tip),
                  lambda: "the status bar reading %s" % status_texts(s, win), timeout=15)
    return row


def checks_entry(bar, tip, entry, *menu, prepare=None, on=True, then=None):
    """A mode or setting, judged by the menu entry that stands for it: checked after the click
    and not before (with `on` false, the other way round); with `then`, also by what it does
    (a function of the session, the program and its window that acts in the mode and judges)."""
    def row(s):
        proc, app, win = start(s)
        if prepare:
            prepare(s, win)
        before = checked_entries(s, win, *menu)
        where = " > ".join(menu + (entry,))
        t.check((entry in before) != on, "%s is %s before the click" %
                (where, "checked" if on else "not checked"))
        press(s, win, bar, tip)
        after = checked_entries(s, win, *menu)
        print("checked in %s: %s, then %s" % (" > ".join(menu), before, after))
        t.check((entry in after) == on, "after %r, %s is %s (checked: %s)" %
                (tip, where, "not checked" if on else "still checked", after))
        if then:
            then(s, app, win)
    return row


def grid_shown(shown):
    """The plan's grid lines there (or gone), as the grid display's menu row reads them."""
    def judge(s, *rest):
        win = rest[-1]
        lines = menus.grid_lines(s, win)
        print("grid line points above the room:", lines)
        t.check(lines > 100 if shown else lines < 10, "the plan shows %d grid line points above "
                "the room%s" % (lines, "" if shown else " after グリッド表示 was turned off"))
    return judge


def first(bar, tip):
    return lambda s, win: press(s, win, bar, tip)


def walking(then=None):
    """ウォークスルー > 開始: the plan's bar becomes the walk's."""
    def prepare(s, win):
        s.menu(win, "ウォークスルー", "開始")
        bar_button(s, win, "plan", "軌跡作成")
        c.settle(s)
        if then:
            press(s, win, "plan", then)
    return prepare


def opens_window(bar, tip, title, roles=("dialog", "alert", "file chooser", "frame", "window"),
                 prepare=None, says=None):
    """A dialog of the program, judged by its title (and what it says, where it is a box)."""
    def row(s):
        proc, app, win = start(s)
        if prepare:
            prepare(s, win)
        t.check(title not in [w.name for w in s.windows(app)],
                "a window %r shows before the click" % title)
        press(s, win, bar, tip)
        w = s.wait_window(title, roles=roles, app=app, exact=True)
        text = c.box_text(s, w)
        print("%r opened the %s %r: %s" % (tip, w.getRoleName(), w.name, text[:200]))
        t.check(says is None or says in text, "the box %r does not say %r: %s" % (title, says, text))
    return row


def opens_page(bar, tip, address):
    """A page handed to the desktop's browser, judged by its address."""
    def row(s):
        proc, app, win = start(s)
        pages = len(s.opened())
        press(s, win, bar, tip)
        shown = c.at_rest(s, lambda: s.opened()[pages:], "a page after %r" % tip,
                          lambda: "the browser given %s" % s.opened())
        t.check(shown == [address], "%r gave the browser %s, not %s" % (tip, shown, address))
    return row


# ---- the perspective bar's camera modes: a drag on the perspective, and the camera it leaves ----
def vsub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def vlen(a):
    return sum(x * x for x in a) ** 0.5


def sight(numbers):
    """The camera's eye and the unit direction it looks in, from its numbers."""
    target = (numbers["注視点 Ｘ"], numbers["注視点 Ｙ"], numbers["注視点 Ｚ"])
    d = vsub(target, numbers["eye"])
    return numbers["eye"], tuple(x / max(vlen(d), 1e-9) for x in d)


def lines_meet(a, b):
    """Where two sight lines come nearest: the distance between them there and how far in front
    of each eye that lies."""
    (p, u), (q, v) = sight(a), sight(b)
    w = vsub(p, q)
    uv = sum(x * y for x, y in zip(u, v))
    wu, wv = sum(x * y for x, y in zip(w, u)), sum(x * y for x, y in zip(w, v))
    den = 1 - uv * uv
    if den < 1e-9:
        return float("inf"), 0.0, 0.0
    s_, t_ = (uv * wv - wu) / den, (wv - uv * wu) / den
    gap = vlen(vsub(tuple(pi + s_ * ui for pi, ui in zip(p, u)),
                    tuple(qi + t_ * vi for qi, vi in zip(q, v))))
    return gap, s_, t_


def turned(a, b):
    """How far the camera's heading turned, in degrees within (-180, 180]."""
    return (b["方向"] - a["方向"] + 180) % 360 - 180


def camera_dragged(kind, by):
    """A drag by `by` from the perspective's middle in the mode of `kind`, judged by the camera
    視点数値設定 shows before and after it:
    - "pan" (移動): the eye and the look-at point moved alike, across the line of sight and
      against the drag (what lay under the pointer follows it); heading, elevation, distance
      and angle kept;
    - "approach" (ズーム): the eye walked along its line of sight towards the look-at point,
      which stays, by a hundredth of the distance per pixel dragged up; the angles kept;
    - "look" (見回す): the eye kept, the heading turned (clockwise, seen from above, for a drag
      to the right);
    - "orbit" (回転): the eye carried round a point of its old line of sight that it still looks
      at, the heading turned as for 見回す and the distance to that point kept."""
    def judge(s, app, win):
        before = c.camera_numbers(s, app, win)
        pane = c.view_panes(s, win)[-1]
        first = pane_picture(s, pane)
        start = c.at(pane, 0.5, 0.5)
        c.drag_out(s, start, (start[0] + by[0], start[1] + by[1]))
        pane_after(s, pane, first, "the perspective to be drawn anew after the drag")
        after = c.camera_numbers(s, app, win)
        d = before["距離"]
        eye_moved = vsub(after["eye"], before["eye"])
        target = [(n["注視点 Ｘ"], n["注視点 Ｙ"], n["注視点 Ｚ"]) for n in (before, after)]
        target_moved = vsub(target[1], target[0])
        turn, rise = turned(before, after), after["仰角"] - before["仰角"]
        gap, ahead_before, ahead_after = lines_meet(before, after)
        print("the camera %s, then %s" % ({k: round(v, 1) for k, v in before.items() if k != "eye"},
                                           {k: round(v, 1) for k, v in after.items() if k != "eye"}))
        what = ("a drag by %s in the mode of %s moves the eye %.0f, the look-at point %.0f "
                "(distance %.0f, then %.0f), turns the heading %.1f°, the elevation %.1f°, the "
                "angle from %.1f° to %.1f°" % (by, kind, vlen(eye_moved), vlen(target_moved), d,
                                               after["距離"], turn, rise, before["画角"],
                                               after["画角"]))
        print(what)
        t.check(abs(after["画角"] - before["画角"]) < 0.1, what)
        if kind == "pan":
            import math
            a = math.radians(before["方向"])
            across = eye_moved[0] * -math.sin(a) + eye_moved[1] * math.cos(a)
            print("the eye moved %.0f across the line of sight (right of the view positive)"
                  % across)
            what += ", %.0f of it across the line of sight, to the right" % across
            t.check(abs(turn) < 0.5 and abs(rise) < 0.5 and abs(after["距離"] - d) < 0.01 * d and
                    vlen(vsub(eye_moved, target_moved)) < 0.01 * d and vlen(eye_moved) > 0.02 * d
                    and (across < 0) == (by[0] > 0), what)
        elif kind == "approach":
            expected = 1 - 0.01 * -by[1]
            print("the distance became %.3f of itself; %.3f expected" % (after["距離"] / d,
                                                                       expected))
            t.check(abs(turn) < 0.5 and abs(rise) < 0.5 and vlen(target_moved) < 0.01 * d and
                    abs(after["距離"] / d - expected) < 0.03, what)
        elif kind == "look":
            t.check(vlen(eye_moved) < 0.01 * d and abs(turn) > 3 and (turn < 0) == (by[0] > 0),
                    what)
        else:
            print("the sight lines meet %.0f apart, %.0f and %.0f ahead of the eyes" %
                  (gap, ahead_before, ahead_after))
            t.check(abs(turn) > 3 and (turn < 0) == (by[0] > 0) and vlen(eye_moved) > 0.05 * d and
                    gap < 0.02 * d and
                    ahead_before > 0 and abs(ahead_after - ahead_before) < 0.02 * d, what)
    return judge


def walk_ended(s, app, win):
    """ウォークスルー > 終了: the plan's bar is the plan's again (視点数値設定 is offered again)."""
    s.menu(win, "ウォークスルー", "終了")
    c.at_rest(s, lambda: c.on_top_now(s, win, "push button", "軌跡作成") is None,
              "the walk's 軌跡作成 to leave the plan's bar")
    c.idle(s, app)


def stands_and_looks(bar, prepare=None, finish=None):
    """立つ位置と見る方向を決める: its guide, then OK; a click on the plan where to stand and another
    where to look: 視点数値設定 shows the camera looking level, its heading the plan's direction
    from the second click to the first (right is east, up is north). With `finish` (a step of
    the session, the program and its window), the camera is read after it: the end of a walk,
    during which 視点数値設定 is not offered."""
    def row(s):
        import math
        proc, app, win = start(s)
        before = c.camera_numbers(s, app, win)
        if prepare:
            prepare(s, win)
        press(s, win, bar, "立つ位置と見る方向を決める")
        guide = s.wait_window("２点指示視点設定", roles=("dialog", "alert", "frame", "window"),
                              app=app, exact=True)
        s.click(s.wait_find(guide, "push button", "OK"))
        t.wait_until(lambda: not t.showing(guide), "the guide to close on OK")
        c.settle(s)
        plan = c.view_panes(s, win)[0]
        stand, look = c.at(plan, 0.35, 0.6), c.at(plan, 0.6, 0.35)
        s.click_at(*stand)
        c.settle(s)
        s.click_at(*look)
        c.idle(s, app)
        if finish:
            finish(s, app, win)
        after = c.camera_numbers(s, app, win)
        heading = math.degrees(math.atan2(look[1] - stand[1], stand[0] - look[0]))
        print("the camera before %s, after %s; the clicks' heading %.1f°" %
              ({k: round(v, 1) for k, v in before.items() if k != "eye"},
               {k: round(v, 1) for k, v in after.items() if k != "eye"}, heading))
        t.check(abs(after["仰角"]) < 1 and abs((after["方向"] - heading + 180) % 360 - 180) < 2,
                "after the two clicks the camera looks from elevation %.1f°, heading %.1f°, not "
                "level from %.1f°" % (after["仰角"], after["方向"], heading))
    return row


def walk_camera_drag(s):
    """カメラドラッグ while walking (after the walk bar's スクロール): the mode ticked, and a drag on
    the walk's plan by (50, -60) pixels carries the walker by as much as a box dragged out over
    the same pixels is wide and deep: the camera's 注視点 that 視点数値設定 shows once the walk
    ends, against the one it showed after a walk ended without the drag."""
    proc, app, win = start(s)
    # The walk puts the eye down on the floor at its height: the camera to compare with is the
    # one a walk leaves.
    walking()(s, win)
    walk_ended(s, app, win)
    before = menus.camera_target(s, app, win)
    walking(then="スクロール")(s, win)
    press(s, win, "plan", "カメラドラッグ")
    ticked = checked_entries(s, win, "表示")
    t.check("カメラドラッグモード" in ticked, "after the walk bar's カメラドラッグ, 表示 ticks %s" % ticked)
    plan = c.view_panes(s, win)[0]
    a = c.at(plan, 0.5, 0.5)
    c.drag_out(s, a, (a[0] + 50, a[1] - 60))
    c.idle(s, app)
    walk_ended(s, app, win)
    after = menus.camera_target(s, app, win)
    s.menu(win, "設定", "グリッド吸着")
    c.settle(s, quiet=0.4)
    p0 = c.at(plan, 0.3, 0.08)
    c.shape(s, win, "直方体", p0, (p0[0] + 50, p0[1] + 60))
    wide, deep = menus.box_numbers(s, win, "幅", "奥行")
    moved = (after[0] - before[0], after[1] - before[1])
    print("the camera's 注視点 after a walk: %s, after a walk with the drag: %s; a box over the "
          "same pixels is %g x %g" % (before, after, wide, deep))
    t.check(abs(moved[0] - wide) <= 0.05 * wide and abs(moved[1] - deep) <= 0.05 * deep,
            "in the walk's カメラドラッグ a drag on the plan by (50, -60) pixels moves the camera's "
            "注視点 by (%g, %g), where a box over those pixels is %g wide and %g deep" %
            (moved + (wide, deep)))


def scrolls_below_bar(s, app, win):
    """スクロールモード(2D) while walking: a drag on the plan right and down by (120, 80) draws the
    room's left and top edges as far right and down, the room as tall (read below the pane's
    bar, whose light buttons the walk's plan shows inside the pane)."""
    plan = c.view_panes(s, win)[0]
    below = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
    before = menus.room_extent(s, below)
    start = c.at(plan, 0.5, 0.5)
    c.drag_out(s, start, (start[0] + 120, start[1] + 80))
    c.idle(s, app)
    after = menus.room_extent(s, below)
    moved = (after[0] - before[0], after[1] - before[1])
    print("the room on the plan lay at %s and lies at %s" % (before, after))
    t.check(abs(menus.height(after) - menus.height(before)) <= 6 and abs(moved[0] - 120) <= 12 and
            abs(moved[1] - 80) <= 12,
            "a drag by (120, 80) on the walk's plan in スクロールモード moves the room by (%d, %d) "
            "and draws it %d pixels tall instead of %d" % (moved[0], moved[1],
                                                          menus.height(after),
                                                          menus.height(before)))


def lays_out_as(bar, tip, item, other):
    """A layout of the panes, judged by the panes' places and what each draws: after the layout
    `other` chosen by the menu, the button lays out the panes where 表示 > 画面分割・切替 > `item`
    lays them, each drawing what it draws there."""
    def row(s):
        proc, app, win = start(s)
        s.menu(win, *(menus.SPLIT + (item,)))
        c.idle(s, app)
        right = [(p, pane_picture(s, p)) for p in c.view_panes(s, win)]
        s.menu(win, *(menus.SPLIT + (other,)))
        c.idle(s, app)
        t.check([p for p, _ in right] != c.view_panes(s, win), "%s lays out the panes as %s" %
                (other, item))
        press(s, win, bar, tip)
        c.idle(s, app)
        now = c.view_panes(s, win)
        t.check(now == [p for p, _ in right], "after %r the panes lie at %s, where %s lays them "
                "at %s" % (tip, now, item, [p for p, _ in right]))
        shares = [menus.changed_fraction(picture, pane_picture(s, p)) for p, picture in right]
        print("after %r the panes %s differ by %s from what %s draws" %
              (tip, [p for p, _ in right], ["%.3f" % x for x in shares], item))
        t.check(all(x < 0.02 for x in shares), "after %r the panes differ by %s from what %s "
                "draws in them" % (tip, ["%.3f" % x for x in shares], item))
    return row


def snapping(on):
    """A box dragged out on the plan: its place and size across the floor (Ｘ, Ｙ, 幅, 奥行), read in
    its プロパティ, all on the grid while グリッド吸着 is on, at most two of them by chance once it
    is off."""
    def judge(s, *rest):
        win = rest[-1]
        n = menus.snapped_values(s, win)
        print("with グリッド吸着 %s, %d of the box's Ｘ, Ｙ, 幅, 奥行 lie on the grid" %
              ("on" if on else "off", n))
        t.check(n == 4 if on else n < 3, "with グリッド吸着 %s, a box dragged out on the plan has %d "
                "of its Ｘ, Ｙ, 幅, 奥行 on the grid" % ("on" if on else "off", n))
    return judge


def correcting(on):
    """The tilt correction as the camera it allows shows it: from 視点呼び出し > 真上から the camera
    looks down about 90° without it, 50° at most with it (`menus.steepest_look`)."""
    def judge(s, *rest):
        win = rest[-1]
        look = menus.steepest_look(s, win)
        off, on_above = menus.TOGGLE_EFFECTS["perspective_correction"][1]
        print("with the correction %s, 真上から looks down at %.1f°" % ("on" if on else "off", look))
        t.check(look > on_above if on else look < off, "with 透視モード %s, 真上から gives the camera "
                "a 仰角 of %.1f°" % ("on" if on else "off", look))
    return judge


def roof_button(s):
    """屋根・天井の状態設定 with a ceiling light dropped (a part of the roofs' and ceilings' level),
    seen from above: the perspective drawn without the lamp, as 表示 > 屋根・天井（非表示階層）の状態設定
    > 非表示 then draws it; 非表示 ticked. 天井照明・天井器具の形状を表示 is unticked first: while it
    is ticked the lamp's shape stays with the level hidden."""
    proc, app, win = start(s)
    pane = menus.lamp_without_its_shape(s, app, win)
    shown = pane_picture(s, pane)
    press(s, win, "main", "屋根・天井の状態設定")
    c.idle(s, app)
    by_button = pane_picture(s, pane)
    s.menu(win, *(menus.LEVELS + ("非表示",)))
    c.idle(s, app)
    hidden = pane_picture(s, pane)
    lamp, left = (menus.changed_fraction(shown, hidden), menus.changed_fraction(by_button, hidden))
    print("the lamp changes %.4f of the perspective; after the button %.4f differs from 非表示" %
          (lamp, left))
    t.check(lamp > 0.002 and left < 0.2 * lamp, "after 屋根・天井の状態設定 the perspective differs "
            "by %.4f from what 非表示 draws (the lamp drawn or not: %.4f)" % (left, lamp))
    t.check("非表示" in checked_entries(s, win, *menus.LEVELS), "非表示 is not ticked")


def wall_hole_button(s):
    """Two walls drawn in front of the room; the palette's FIX窓 dropped on the first one's face in
    the front elevation leaves it 開口部なし; after the modelling bar's 壁穴あけモード the window
    dropped on the second one cuts a 窓開口 as wide as the window (600); 壁穴開けモード ticked."""
    proc, app, win = start(s)
    walls = menus.walls_in_front(s, app, win)
    s.key("Escape")
    plain = menus.opening_of(s, app, win, *walls[0])
    press(s, win, "modelling", "壁穴あけモード")
    cut = menus.opening_of(s, app, win, *walls[1])
    print("FIX窓 dropped on a wall: %s; after 壁穴あけモード: %s" % (plain, cut))
    t.check("なし" in plain[0] and "なし" not in cut[0] and abs(cut[1] - 600) <= 30,
            "a window 600 wide dropped on a wall's face makes the wall read %s, after the bar's "
            "壁穴あけモード %s (its type, its opening's W)" % (plain, cut))
    t.check("壁穴開けモード" in checked_entries(s, win, "編集"), "壁穴開けモード is not ticked")


def unsnapped(s, win):
    """設定 > グリッド吸着 turned off, so that what the rows drag out lies where it was dragged."""
    s.menu(win, "設定", "グリッド吸着")
    c.settle(s, quiet=0.4)


def measuring(s, app, win):
    """Two clicks 100 pixels apart across the plan's ground: the status bar reads the distances
    a box dragged over the same two points spans."""
    plan = c.view_panes(s, win)[0]
    a = c.at(plan, 0.3, 0.08)
    menus.measured_across(s, win, a, (a[0] + 100, a[1]))


def selects(bar):
    """選択 in the mode of 拡大: a click on the dining set on the plan selects it (the status bar
    names it, 削除 is offered) and leaves the plan's scale as it was (拡大 would draw the room
    larger); 選択モード is then ticked."""
    def row(s):
        proc, app, win = start(s)
        press(s, win, "main", ZOOM_IN)
        t.check("拡大モード" in checked_entries(s, win, "表示"), "拡大モード is not ticked after %r" %
                ZOOM_IN)
        plan = c.view_panes(s, win)[0]
        below = (plan[0], plan[1] + 40, plan[2], plan[3] - 40)
        before = menus.room_extent(s, below)
        press(s, win, bar, "選択")
        named = False
        for _ in range(3):
            s.click_at(*c.at(plan, 0.475, 0.57))
            c.idle(s, app)
            after = menus.room_extent(s, below)
            named = any("ダイニング" in x for x in status_texts(s, win))
            if named or after != before:
                break
        print("the room on the plan lay at %s and lies at %s; the status bar reads %s" %
              (before, after, status_texts(s, win)))
        t.check(named and abs(menus.height(after) - menus.height(before)) <= 3,
                "after %r a click on the dining set %s and draws the room %d pixels tall, %d "
                "before" % ("選択", "selects it" if named else "selects nothing",
                            menus.height(after), menus.height(before)))
        t.check(menus.entry_state(s, win, ("編集", "削除"))[0],
                "with the dining set selected by a click after 選択, 削除 is grey")
        t.check("選択モード" in checked_entries(s, win, "編集"), "選択モード is not ticked after 選択")
    return row


def effects_dialog(s, app, win, button):
    """特殊効果 from the bar: its ワイヤーフレーム checked and the dialog closed by `button`."""
    press(s, win, "main", "特殊効果")
    dlg = s.wait_window("特殊効果", roles=("dialog",), app=app, exact=True)
    c.settle(s, quiet=0.4)
    box = s.wait_find(dlg, "check box", "ワイヤーフレーム")
    t.check(not t.checked(box), "特殊効果 opens with ワイヤーフレーム checked on the shaded sample")
    s.click(box)
    t.wait_until(lambda: t.checked(box), "ワイヤーフレーム to be checked", timeout=10)
    menus.close_dialog(s, app, dlg, button)
    c.idle(s, app)


def effects_wire(s):
    """特殊効果 with ワイヤーフレーム checked and キャンセル: the perspective stays shaded (its faces
    fill it as much as before); then OK: the perspective is a wire drawing, filled as little as
    the View menu's シェーディング表示 turned off fills it."""
    proc, app, win = start(s)
    shaded = menus.shaded_share(s, win)
    effects_dialog(s, app, win, "キャンセル")
    kept = menus.shaded_share(s, win)
    effects_dialog(s, app, win, "OK")
    wired = menus.shaded_share(s, win)
    print("the perspective drawn (thousandths): %d shaded, %d after キャンセル, %d after OK" %
          (shaded, kept, wired))
    off, on = menus.TOGGLE_EFFECTS["shading"][1]
    t.check(shaded > on and kept > on, "after 特殊効果's キャンセル the perspective's faces fill "
            "%d thousandths of it, %d before" % (kept, shaded))
    t.check(wired < off, "after 特殊効果 with ワイヤーフレーム checked and OK the perspective's "
            "faces fill %d thousandths of it (shaded %d, a wire drawing below %d)" %
            (wired, shaded, off))


def opens_model(s):
    """開く: the house sample chosen in its file dialog: the plan no longer draws the dining room
    but the house, as ファイル > 開く of the same file then draws it."""
    import furnish
    house = s.sample("sample_house.k3d")
    proc, app, win = start(s)

    def plan_at_rest():
        c.idle(s, app)
        plan = c.view_panes(s, win)[0]
        return plan, pane_picture(s, plan)
    room = plan_at_rest()
    press(s, win, "main", "開く")
    furnish.choose_file(s, furnish.file_dialog(s, app), house, ("開く", "OK"))
    opened = plan_at_rest()
    like_room = menus.changed_fraction(room[1], opened[1])
    t.check(opened[0] == room[0] and like_room > 0.05, "after 開く with the house chosen the "
            "plan lies at %s (%s before) and differs by %.3f from the dining room's" %
            (opened[0], room[0], like_room))
    s.menu(win, "ファイル", "開く")
    furnish.choose_file(s, furnish.file_dialog(s, app), house, ("開く", "OK"))
    wanted = plan_at_rest()
    t.check(opened[0] == wanted[0], "the plan lies at %s after 開く, at %s after the menu's 開く" %
            (opened[0], wanted[0]))
    like_house = menus.changed_fraction(wanted[1], opened[1])
    print("after 開く the plan differs by %.3f from the house's, by %.3f from the dining room's"
          % (like_house, like_room))
    t.check(like_house < 0.02 and like_room > 0.05, "after 開く with the house chosen the plan "
            "differs by %.3f from the house's plan and by %.3f from the dining room's" %
            (like_house, like_room))


def lightness(s, pane):
    """How light the pane's picture is: its pixels' mean of red, green and blue (0 to 255)."""
    data = s.grab(*pane)[2]
    n = len(data) // 16
    return sum(data[i] + data[i + 1] + data[i + 2] for i in range(0, len(data), 16)) / (3 * n)


def light_value_typed(s, app, win, value, button, by_menu=False):
    """光源設定 from the bar (or from 設定, `by_menu`): the 明るさ of the light it opens on typed as
    `value`, the field left by Tab, and the dialog closed by `button`."""
    if by_menu:
        s.menu(win, "設定", "光源設定")
    else:
        press(s, win, "main", "光源設定")
    dlg = s.wait_window("光源設定", roles=("dialog",), app=app, exact=True)
    c.settle(s, quiet=0.4)
    label = s.wait_find(dlg, "label", "明るさ", exact=False)
    lx, ly, lw, lh = t.extents(label)
    fields = [f for f in s.find_all(dlg, "text") if t.extents(f)[0] > lx and
              abs(t.extents(f)[1] + t.extents(f)[3] / 2 - ly - lh / 2) < lh]
    t.check(fields, "光源設定 has no field beside %r" % t.label_of(label))
    field = min(fields, key=lambda f: t.extents(f)[0])
    print("光源設定's %s reads %r" % (t.label_of(label), c.text_of(field)))
    c.type_into(s, field, value)
    s.key("Tab")
    c.settle(s, quiet=0.4)
    menus.close_dialog(s, app, dlg, button)
    c.idle(s, app)


def lights_dimmed(s, by_menu=False):
    """光源設定 with the 明るさ of its light lowered to 5 and キャンセル: the perspective as light as
    before; then OK: the perspective drawn darker."""
    proc, app, win = start(s)
    pane = menus.perspective_alone(s, win)
    c.idle(s, app)
    lit = lightness(s, pane)
    picture = pane_picture(s, pane)
    light_value_typed(s, app, win, "5", "キャンセル", by_menu)
    kept = lightness(s, pane)
    share = menus.changed_fraction(picture, pane_picture(s, pane))
    light_value_typed(s, app, win, "5", "OK", by_menu)
    dimmed = lightness(s, pane)
    changed = menus.changed_fraction(picture, pane_picture(s, pane))
    print("the perspective's lightness: %.1f, after キャンセル %.1f (%.3f of it differing), after "
          "OK %.1f (%.3f differing)" % (lit, kept, share, dimmed, changed))
    t.check(share < 0.01, "after 光源設定's キャンセル the perspective differs by %.3f from what it "
            "drew before (lightness %.1f, then %.1f)" % (share, lit, kept))
    t.check(dimmed < lit - 4 and changed > 0.1, "after 光源設定 with the light's 明るさ 5 and OK "
            "the perspective's lightness is %.1f, %.1f before (%.3f of it differing)" %
            (dimmed, lit, changed))


# The points of the walk's plan that path_by_clicks clicks, as fractions of the pane.
PATH_CLICKS = ((0.3, 0.6), (0.5, 0.6), (0.6, 0.4))


def path_by_clicks(s, app, win, by_menu, points=PATH_CLICKS):
    """軌跡作成 while walking (from ウォークスルー, `by_menu`, or the plan's bar): its guide's OK,
    clicks on the walk's plan at `points` (PATH_CLICKS) and a right click at the last."""
    windows = [w for w in s.windows(app)]
    if by_menu:
        s.menu(win, "ウォークスルー", "軌跡作成")
    else:
        press(s, win, "plan", "軌跡作成")
    # The window the command opens; the path is made through the guide of that title.
    guide = c.at_rest(s, lambda: next((w for w in s.windows(app) if not any(
        t.same(w, b) for b in windows) and w.getRoleName() in ("dialog", "alert", "frame",
                                                                "window")), None),
        "a window after 軌跡作成")
    c.settle(s, quiet=0.4)
    t.check(guide.name == "軌跡作成", "軌跡作成 opens the window %r, not the guide 軌跡作成 (%s)" %
            (guide.name, c.box_text(s, guide)[:120]))
    s.click(s.wait_find(guide, "push button", "OK"))
    t.wait_until(lambda: not t.showing(guide), "the guide to close on OK")
    c.settle(s)
    plan = c.view_panes(s, win)[0]
    for fx, fy in points:
        s.click_at(*c.at(plan, fx, fy))
        c.settle(s)
    s.click_at(*c.at(plan, *points[-1]), button=3)
    c.idle(s, app)


def walk_path(s, by_menu=False):
    """軌跡作成 while walking (from the plan's bar, or from ウォークスルー, `by_menu`): its guide's
    OK, three clicks on the walk's plan and a right click there: the walk palette's 軌跡 shows the
    path made, 軌跡01, which it did not list before, and 軌跡の再生 asks the eye height to play it
    at."""
    proc, app, win = start(s)
    walking()(s, win)

    def combos():
        return [t.label_of(a) for a in s.find_all(win, "combo box")]
    before = combos()
    path_by_clicks(s, app, win, by_menu)
    after = combos()
    print("the drop-down lists read %s, then %s" % (before, after))
    t.check("軌跡01" in after and "軌跡01" not in before, "after 軌跡作成, three clicks and a right "
            "click on the plan the walk palette's lists read %s (before: %s), no path 軌跡01" %
            (after, before))
    box = s.wait_window("軌跡の再生", roles=("dialog",), app=app, exact=True)
    t.check(s.find(box, "radio button", "大人"), "軌跡の再生 offers no eye height 大人")



def walk_path_from_one_pane(s):
    """軌跡作成 (ウォークスルー menu) while walking with the perspective alone on show (表示 >
    画面分割・切替 > パース図のみ): the plan comes back beside the perspective, its three clicks and
    a right click make the path, and the walk palette's lists show 軌跡01, which they did not list
    before."""
    proc, app, win = start(s)
    walking()(s, win)
    s.menu(win, "表示", "画面分割・切替", "パース図のみ")
    c.settle(s)
    alone = c.view_panes(s, win)
    t.check(len(alone) == 1, "パース図のみ leaves %d panes on show while walking" % len(alone))

    def combos():
        return [t.label_of(a) for a in s.find_all(win, "combo box")]
    before = combos()
    path_by_clicks(s, app, win, by_menu=True)
    after = combos()
    print("the panes were %s; the drop-down lists read %s, then %s" % (alone, before, after))
    t.check("軌跡01" in after and "軌跡01" not in before, "after 軌跡作成 with the perspective "
            "alone, three clicks and a right click on the left pane, the walk palette's lists read "
            "%s (before: %s), no path 軌跡01" % (after, before))

def walk_path_after_new(s):
    """A walk path made while walking (three clicks on the plan and a right click: 軌跡01, its
    軌跡の再生 answered with OK), then ファイル > 新規作成 (the model not saved) and, walking in the
    new model, another path made the same way: the walk palette lists it as 軌跡02, the names of
    drawn paths counting on while the program runs, and no 軌跡01 of the model left."""
    proc, app, win = start(s)

    def combos():
        return [t.label_of(a) for a in s.find_all(win, "combo box")]
    walking()(s, win)
    path_by_clicks(s, app, win, by_menu=False)
    t.check("軌跡01" in combos(), "the first path drawn is not listed as 軌跡01: %s" % combos())
    box = s.wait_window("軌跡の再生", roles=("dialog",), app=app, exact=True)
    s.click(s.wait_find(box, "push button", "OK"))
    t.wait_until(lambda: not t.showing(box), "軌跡の再生 to close on OK")
    c.idle(s, app)
    s.menu(win, "ウォークスルー", "終了")
    c.idle(s, app)
    s.menu(win, "ファイル", "新規作成")
    c.answer_if_asked(s, "保存", "いいえ", wait=1.5)
    c.idle(s, app)
    walking()(s, win)
    before = combos()
    path_by_clicks(s, app, win, by_menu=False)
    after = combos()
    print("in the new model the drop-down lists read %s, then %s" % (before, after))
    t.check("軌跡02" in after and "軌跡01" not in after, "after 新規作成 and a second path drawn "
            "the walk palette's lists read %s (before: %s), not the next name 軌跡02" %
            (after, before))


ROWS = {}
MODES = [
    ("floor", "床・天井", "マウスドラッグで床／天井の大きさを指定して下さい"),
    ("wall", "壁", "マウスドラッグで壁の底面を指定して下さい"),
    ("roof", "屋根", "マウスドラッグで屋根の大きさを指定して下さい"),
    ("sphere", "球", "マウスドラッグで球体の大きさを指定して下さい"),
    ("box", "直方体", "マウスドラッグで直方体の底面を指定して下さい"),
    ("cylinder", "円柱・円錐", "マウスドラッグで円柱/円錐の底面を指定して下さい"),
    ("prism", "角柱・角錐", "マウスドラッグで角柱/角錐の底面を指定して下さい"),
    ("ring", "輪", "マウスドラッグで輪の大きさを指定して下さい"),
    ("revolve", "回転体", "マウスドラッグで回転体の底面を指定して下さい"),
    ("extrude", "押し出し", "マウスドラッグで押し出し形状の大きさを指定して下さい"),
    ("sweep", "掃引体", "マウスドラッグで掃引体の大きさを指定して下さい"),
]
# The shapes of the menu's rows that the buttons make.
SHAPE_OF = {"revolve": "shape_revolution", "extrude": "shape_extrusion"}


def makes_shape(key, tip, status):
    """A shape's making mode, judged by what the status bar asks the user to do next, then by
    the outline the shape dragged out on the empty plan draws there."""
    def row(s):
        s.remember_window(t.SCREEN_W, t.SCREEN_H - 24)
        proc, app, win = c.main_window(s)

        def by_button(s, win):
            press(s, win, "modelling", tip)
            c.judged_at_rest(s, app, lambda: any(status in x for x in status_texts(s, win)),
                             "after %r the status bar does not read %r" % (tip, status))
        menus.judge_shape(s, win, SHAPE_OF.get(key, "shape_" + key), "the modelling bar",
                          by_button)
    return row


for key, tip, status in MODES:
    ROWS["modelling_" + key] = makes_shape(key, tip, status)
ROWS["modelling_wall_hole"] = wall_hole_button

ROWS["main_zoom_in"] = checks_entry("main", "拡大：クリックした部分を拡大", "拡大モード", "表示",
                                    then=menus.MODE_ACTIONS["pane_zoom_in"])
ROWS["main_zoom_out"] = checks_entry("main", "縮小：クリックした部分を縮小", "縮小モード", "表示",
                                     then=menus.MODE_ACTIONS["pane_zoom_out"])
ROWS["main_grid_snap"] = checks_entry("main", "グリッド吸着", "グリッド吸着", "設定", on=False,
                                      prepare=snapping(True), then=snapping(False))
ROWS["main_measure"] = checks_entry("main", "メジャー", "メジャーモード", "ツール",
                                    prepare=lambda s, win: unsnapped(s, win), then=measuring)
ROWS["main_open"] = opens_model
ROWS["main_print"] = lambda s: outputs_more.print_pdf_drawn(
    s, lambda s, win: press(s, win, "main", "パース図印刷"))

ROWS["main_effects"] = effects_wire
ROWS["main_lights"] = lights_dimmed
# 高画質出力 renders as the menu's 高画質イメージ作成 does: the scene sent to the service and its
# picture shown by the rendering client.
ROWS["main_high_quality"] = lambda s: companions_more.rendering_client(
    s, lambda s, win: press(s, win, "main", "高画質出力"))


def presentation(s):
    """Vexboを起動 on the sample room: the model has shapes to hand over, so the button goes on to
    the presentation-board program, which is not part of the suite: the box that comes is the
    board's own and says the program is not installed (not that there is nothing to hand over)."""
    proc, app, win = start(s)
    t.check(not c.boxes(s, app), "a box shows before the click")
    press(s, win, "main", "Vexboを起動")
    box = c.at_rest(s, lambda: next((b for b in c.boxes(s, app) if c.box_text(s, b)), None),
                    "a box after Vexboを起動")
    text = c.box_text(s, box)
    print("Vexboを起動 opened the %s %r: %s" % (box.getRoleName(), box.name, text[:200]))
    t.check(box.name == "プレゼンボード" and
            "プレゼンボードのプログラムがインストールされていません" in text,
            "Vexboを起動 on a model with shapes shows the box %r: %s" % (box.name, text))


ROWS["main_presentation"] = presentation
ROWS["main_data_center"] = opens_page("main", "データセンター",
                                      "https://datacenter.vardello.co.jp/datacenter/")
ROWS["main_support"] = opens_page("main", "サポート情報ページ", "https://www.vardello.co.jp/support/")
ROWS["main_one_pane"] = lays_out_as("main", "パース図表示", "パース図のみ", "四面図")
ROWS["main_two_panes"] = lays_out_as("main", "二面図表示", "上面図＋パース図", "四面図")
ROWS["main_four_panes"] = lays_out_as("main", "四面図表示", "四面図", "パース図のみ")

ROWS["plan_scroll"] = checks_entry("plan", "スクロール", "スクロールモード(2D)", "表示",
                                   prepare=lambda s, win: press(s, win, "plan",
                                                                "上面図ドラッグでカメラを移動"),
                                   then=menus.MODE_ACTIONS["pane_scroll"])
ROWS["plan_camera_drag"] = checks_entry("plan", "上面図ドラッグでカメラを移動",
                                        "カメラドラッグモード", "表示",
                                        then=menus.MODE_ACTIONS["pane_camera_drag"])
ROWS["plan_two_points"] = stands_and_looks("plan")
ROWS["perspective_move"] = checks_entry("perspective", "移動：パース図ドラッグで左右・上下移動",
                                        "移動モード", "視点",
                                        then=camera_dragged("pan", (80, 0)))
ROWS["perspective_orbit"] = checks_entry("perspective", "回転：パース図ドラッグで見ているものを回転",
                                         "まわりから見るモード", "視点",
                                         prepare=first("perspective",
                                                       "移動：パース図ドラッグで左右・上下移動"),
                                         then=camera_dragged("orbit", (80, 0)))
ROWS["perspective_zoom"] = checks_entry("perspective", "ズーム:パース図ドラッグで近づく・遠ざかる",
                                        "ズームモード", "視点",
                                        then=camera_dragged("approach", (0, -30)))
ROWS["perspective_look_around"] = checks_entry("perspective", "見回す：パース図ドラッグでスクロール",
                                               "まわりを見るモード", "視点",
                                               then=camera_dragged("look", (80, 0)))
ROWS["walk_path"] = walk_path
ROWS["walk_path_from_one_pane"] = walk_path_from_one_pane
ROWS["walk_path_after_new"] = walk_path_after_new
ROWS["walk_scroll"] = checks_entry("plan", "スクロール", "スクロールモード(2D)", "表示",
                                   prepare=walking(), then=scrolls_below_bar)
ROWS["walk_camera_drag"] = walk_camera_drag
ROWS["walk_two_points"] = stands_and_looks("plan", prepare=walking(), finish=walk_ended)

ZOOM_IN = "拡大：クリックした部分を拡大"
ROWS["main_select"] = selects("main")
ROWS["perspective_select"] = selects("perspective")
ROWS["main_grid"] = checks_entry("main", "グリッド表示", "グリッド表示", "表示", on=False,
                                 prepare=grid_shown(True), then=grid_shown(False))
ROWS["main_walls"] = checks_entry("main", "壁表示", "すべての壁を非表示", "表示",
                                  then=menus.MODE_ACTIONS["walls_none"])
ROWS["main_perspective_correction"] = checks_entry("main", "透視モード", "あおり補正", "視点",
                                                  prepare=correcting(False),
                                                  then=correcting(True))
ROWS["main_roof"] = roof_button


# ---- the main bar's view list and its spin: the perspective seen from the view chosen ----------
def called(s, app, win, pane, view):
    """The perspective as 視点 > 視点呼び出し > `view` draws it."""
    s.menu(win, *(menus.CALL + (view,)))
    c.idle(s, app)
    return pane_picture(s, pane)


def views_listed(s):
    """The main bar's view list: each view chosen in it sets the camera it names, as 視点数値設定
    reads it: 真上から looks straight down (仰角 about 90°), 正面から20° down by 20° (the menu's
    視点呼び出し goes the same way, so the camera's numbers are the measure)."""
    proc, app, win = start(s)
    pane = menus.perspective_alone(s, win)
    opened = pane_picture(s, pane)
    seen = {}
    for view, low, high in (("真上から", 80, 91), ("正面から20°", 15, 25)):
        outputs_more.choose(s, t.wait_until(lambda: next(
            (a for a in s.find_all(win, "combo box") if t.extents(a)[1] < 60), None),
            "the main bar's view list"), view)
        c.idle(s, app)
        drawn = menus.changed_fraction(opened, pane_picture(s, pane))
        seen[view] = (c.camera_numbers(s, app, win)["仰角"], drawn)
        print("%s from the bar's list: the camera's 仰角 %.1f°, the perspective %.3f unlike the "
              "opened view" % ((view,) + seen[view]))
        t.check(low <= seen[view][0] <= high and drawn > 0.02,
                "%s chosen in the bar's view list gives the camera a 仰角 of %.1f° (the "
                "perspective %.3f unlike the view it opened with)" % ((view,) + seen[view]))


def views_stepped(s):
    """The spin beside the main bar's view list: its lower arrow steps to the list's next view,
    its upper arrow back. From 現在の視点, one step down draws the view the model was saved with
    (the picture it opened with), a second 真上から (as 視点呼び出し > 真上から draws it), one up
    the saved view again."""
    proc, app, win = start(s)
    pane = menus.perspective_alone(s, win)
    opened = pane_picture(s, pane)
    spin = c.on_top_named(s, win, "spin button", "")
    x, y, w, h = t.extents(spin)
    seen = []
    for dy in (3 * h // 4, 3 * h // 4, h // 4):
        s.click_at(x + w // 2, y + dy)
        c.idle(s, app)
        seen.append(pane_picture(s, pane))
    above = called(s, app, win, pane, "真上から")
    saved_again = called(s, app, win, pane, "保存時の視点")
    print("after the spin's ▼, ▼, ▲ the perspective differs from the opened view by %s, from "
          "真上から by %s" % ([round(menus.changed_fraction(x, opened), 3) for x in seen],
                           [round(menus.changed_fraction(x, above), 3) for x in seen]))
    expected = [saved_again, above, saved_again]
    wrong = [i for i, (x, e) in enumerate(zip(seen, expected)) if not menus.near(x, e)]
    t.check(not wrong and not menus.near(above, opened, 0.02),
            "after the spin's ▼, ▼, ▲ the perspective is not 保存時の視点, 真上から, 保存時の視点 "
            "(steps %s differ by %s)" % (wrong, [round(menus.changed_fraction(seen[i],
                                                                           expected[i]), 3)
                                                 for i in wrong]))


def view_list_after_level(s):
    """A view chosen in the main bar's view list inside the dining set's level (真上から), then
    ツール > 最上層のパーツ階層へ移る: the list is back on its first entry, as entering the level
    left it, so the spin's lower arrow draws the list's second view, 保存時の視点 (as
    視点呼び出し > 保存時の視点 draws it), not the one after 真上から (正面から20°)."""
    proc, app, win = start(s)
    menus.select_dining(s, win)
    s.menu(win, "ツール", "このパーツ階層へ移る")
    c.idle(s, app)
    pane = menus.perspective_alone(s, win)
    outputs_more.choose(s, t.wait_until(lambda: next(
        (a for a in s.find_all(win, "combo box") if t.extents(a)[1] < 60), None),
        "the main bar's view list"), "真上から")
    c.idle(s, app)
    s.menu(win, "ツール", "最上層のパーツ階層へ移る")
    c.idle(s, app)
    spin = c.on_top_named(s, win, "spin button", "")
    x, y, w, h = t.extents(spin)
    s.click_at(x + w // 2, y + 3 * h // 4)
    c.idle(s, app)
    stepped = pane_picture(s, pane)
    saved = called(s, app, win, pane, "保存時の視点")
    after_above = called(s, app, win, pane, "正面から20°")
    print("the spin's ▼ at the top level draws the perspective %.3f unlike 保存時の視点, %.3f "
          "unlike 正面から20°" % (menus.changed_fraction(stepped, saved),
                                menus.changed_fraction(stepped, after_above)))
    t.check(not menus.near(saved, after_above, 0.02),
            "保存時の視点 and 正面から20° draw the same perspective")
    t.check(menus.near(stepped, saved),
            "after 真上から chosen inside a part's level and 最上層のパーツ階層へ移る, the spin's ▼ "
            "does not draw 保存時の視点, the list's second view (%.3f unlike it; %.3f unlike "
            "正面から20°, the view after 真上から)" % (menus.changed_fraction(stepped, saved),
                                                 menus.changed_fraction(stepped, after_above)))
    t.check(proc.poll() is None, "the program ended")


ROWS["main_view_list"] = views_listed
ROWS["main_view_spin"] = views_stepped
ROWS["main_view_list_after_level"] = view_list_after_level


# ---- rows judged by what a pane draws ---------------------------------------------------------
def box_place(s, win):
    """Where the rows make their box: a free spot of the plan pane, and the rectangle around it."""
    plan = c.view_panes(s, win)[0]
    x, y = c.at(plan, 0.15, 0.7)
    return plan, (x, y), (x - 10, y - 10, 100, 80)


def box_made(s, win):
    plan, (x, y), spot = box_place(s, win)
    empty = s.grab(*spot)[2]
    c.make_box(s, win, x, y)
    t.check(differs(s.grab(*spot)[2], empty, 0.02), "the plan shows no box where it was made")
    return spot, empty


def spot_is(s, app, spot, picture, same, what):
    """The spot judged once the program is at rest: drawn as `picture` (`same`) or not."""
    pane_at_rest(s, app, spot, picture, what, change=not same, share=0.02)


def takes_box_away(tip):
    """削除 and 元に戻す on a box just made: the plan is empty there again."""
    def row(s):
        proc, app, win = start(s)
        spot, empty = box_made(s, win)
        press(s, win, "main", tip)
        spot_is(s, app, spot, empty, True, "after %r the plan still shows the box" % tip)
    return row


def redo(s):
    """やり直し after 元に戻す brings the box back."""
    proc, app, win = start(s)
    spot, empty = box_made(s, win)
    boxed = s.grab(*spot)[2]
    press(s, win, "main", "元に戻す")
    spot_is(s, app, spot, empty, True, "after 元に戻す the plan still shows the box")
    press(s, win, "main", "やり直し")
    spot_is(s, app, spot, empty, False, "after やり直し the plan shows no box")
    print("the box's spot is drawn as before the undo:", not differs(s.grab(*spot)[2], boxed, 0.02))


def save(s):
    """上書き保存 writes the box into the model's file: the file opened again shows it."""
    model = c.copy_sample(s)
    proc, app, win = start(s, model)
    plan, _, spot = box_place(s, win)
    empty = s.grab(*spot)[2]
    written = c.file_state(model)
    box_made(s, win)
    press(s, win, "main", "上書き保存")
    c.judged_at_rest(s, app, lambda: c.file_state(model) != written,
                   "after 上書き保存 the model's file is as it was")
    t.wait_file(model)
    s.stop()
    proc, app, win = start(s, model)
    t.check(differs(s.grab(*spot)[2], empty, 0.02), "the file opened again shows no box")


def fit_view(bar, pane_index):
    """全体表示 after a zoom: the plan shows the whole house again as it did after the first
    全体表示; the perspective, whose camera the zoom moved, is drawn anew and the step is one the
    user can take back by its name."""
    tip = "家または選択パーツの全体を画面に表示"

    def row(s):
        proc, app, win = start(s)
        pane = c.view_panes(s, win)[pane_index]
        press(s, win, bar, tip)
        whole = pane_picture(s, pane)
        press(s, win, "main", ZOOM_IN)
        s.click_at(*c.at(pane, 0.5, 0.5))
        pane_after(s, pane, whole, "the pane to zoom in")
        zoomed = pane_picture(s, pane)
        c.leave_mode(s, win)
        press(s, win, bar, tip)
        if bar == "main":
            pane_at_rest(s, app, pane, whole, "after %r the plan does not show the whole house "
                         "as the first 全体表示 did" % tip, change=False)
            return
        # The bar lies on the pane, so the pressed button's own look alone changes a few of its
        # pixels: the camera's move redraws the whole of it.
        pane_at_rest(s, app, pane, zoomed, "after %r the perspective is drawn as zoomed" % tip,
                     share=0.02)
        press(s, win, "main", "元に戻す")
        t.wait_until(lambda: any("全体表示を取り消しました" in x for x in status_texts(s, win)),
                     "元に戻す to take back the 全体表示", timeout=15)
    return row


def pane_of(s, win, b):
    x, y, _, _ = t.extents(b)
    for pane in c.view_panes(s, win):
        if pane[0] <= x < pane[0] + pane[2] and pane[1] <= y < pane[1] + pane[3]:
            return pane
    t.fail("the button %r lies on no pane" % t.label_of(b))


def elevation(tip, first=None, alone=None):
    """The four-pane layout's elevation buttons: the lower pane draws the button's view. The
    layout opens on the front and the right side, so their buttons are judged after the View
    menu's elevation alone `first` has turned their pane to the other side and the layout is four
    panes again (the bar's other button is a row of its own): the pane draws again what it drew at
    first. The other side's buttons turn the pane from what it drew at first to what it draws
    once the View menu's `alone` has turned it and the layout is four panes again."""
    def four_panes_after(s, win, item):
        s.menu(win, "表示", "画面分割・切替", item)
        t.wait_until(lambda: len(c.view_panes(s, win)) == 1, "one pane after %s" % item,
                     timeout=15)
        press(s, win, "main", "四面図表示")
        t.wait_until(lambda: len(c.view_panes(s, win)) == 4, "four panes again", timeout=15)

    def row(s):
        proc, app, win = start(s)
        press(s, win, "main", "四面図表示")
        t.wait_until(lambda: len(c.view_panes(s, win)) == 4, "four panes", timeout=15)
        pane = pane_of(s, win, bar_button(s, win, "any pane", tip))
        c.idle(s, app)
        opened = pane_picture(s, pane)
        if first:
            four_panes_after(s, win, first)
            pane_after(s, pane, opened, "the pane to draw what %s showed" % first)
        press(s, win, "any pane", tip)
        c.idle(s, app)
        now = pane_picture(s, pane)
        share = menus.changed_fraction(opened, now)
        print("after %r the pane differs by %.3f from what it drew at first" % (tip, share))
        if first:
            t.check(share < 0.01, "after %r the pane differs by %.3f from the %s it drew at "
                    "first" % (tip, share, tip))
            return
        t.check(share > 0.02, "after %r the pane draws what it drew at first (%.3f differing)" %
                (tip, share))
        four_panes_after(s, win, alone)
        c.idle(s, app)
        other = menus.changed_fraction(now, pane_picture(s, pane))
        print("the pane %s draws after %s differs by %.3f from the one %r drew" %
              (pane, alone, other, tip))
        t.check(other < 0.01, "after %r the pane differs by %.3f from the %s that %s draws" %
                (tip, other, tip, alone))
    return row


def elevation_after_single_view():
    """The View menu's 背面図のみ shows the back elevation alone, with the bar of its pane; the
    bar's 正面図 button then turns the pane to the front: the pane draws anew below its bars."""
    def row(s):
        proc, app, win = start(s)
        s.menu(win, "表示", "画面分割・切替", "背面図のみ")
        t.wait_until(lambda: len(c.view_panes(s, win)) == 1, "the back elevation alone",
                     timeout=15)
        x, y, w, h = c.view_panes(s, win)[0]
        below_bars = (x, y + 40, w // 2, h - 40)
        c.settle(s)
        back = pane_picture(s, below_bars)
        press(s, win, "any pane", "正面図")
        pane_at_rest(s, app, below_bars, back, "after 正面図 the pane still draws the back")
    return row


ROWS["elevation_after_single_view"] = elevation_after_single_view()
ROWS["elevation_back"] = elevation("背面図", alone="背面図のみ")
ROWS["elevation_front"] = elevation("正面図", first="背面図のみ")
ROWS["elevation_left"] = elevation("左側面図", alone="左側面図のみ")
ROWS["elevation_right"] = elevation("右側面図", first="左側面図のみ")
def drawn_width(s, band, before, now):
    """How wide the points of `band` that differ between two full-screen grabs spread, in
    pixels."""
    xs = [(p % (t.SCREEN_W * 4)) // 4 for p in c.changed_points(before, now, band)]
    t.check(xs, "the plan draws nothing new in %s" % (band,))
    return max(xs) - min(xs)


def properties(s):
    """プロパティ, grey with nothing selected, opens the dialog of the box just made; its 幅
    doubled and OK: the plan draws the box twice as wide as before (read along a band across
    the plan through the box's lower part, below the room, where nothing else changes)."""
    proc, app, win = start(s)
    t.check(not t.enabled(bar_button(s, win, "main", "プロパティ")),
            "プロパティ is not grey with nothing selected")
    plan, (x, y), _ = box_place(s, win)
    band = (plan[0], y + 40, plan[2], 12)
    empty = s.grab()[2]
    box_made(s, win)
    made = drawn_width(s, band, empty, s.grab()[2])
    press(s, win, "main", "プロパティ")
    dlg = s.wait_window("直方体プロパティ", roles=("dialog",), app=app, exact=True)
    field = s.wait_field(dlg, "text", "幅")
    width = float(c.text_of(field).replace(",", ""))
    c.type_into(s, field, "%d" % round(2 * width))
    s.click(s.wait_find(dlg, "push button", "OK"))
    t.wait_until(lambda: not t.showing(dlg), "the dialog to close on OK", timeout=15)
    c.idle(s, app)
    edited = drawn_width(s, band, empty, s.grab()[2])
    print("the box of width %.0f was drawn %d pixels wide; with %d typed as its 幅, %d" %
          (width, made, round(2 * width), edited))
    t.check(1.7 < edited / max(1, made) < 2.3, "with its 幅 doubled the box is drawn %d pixels "
            "wide on the plan, %d before" % (edited, made))


def open_section_editor(s):
    """An extrusion drawn on the plan, プロパティ, and 断面編集 in its dialog: the program, the
    property dialog, the section editor, the footprint's place on the plan and its picture."""
    proc, app, win = start(s)
    plan = c.view_panes(s, win)[0]
    x, y = c.at(plan, 0.15, 0.7)
    c.shape(s, win, "押し出し", (x, y), (x + 60, y + 50))
    c.idle(s, app)
    footprint = (x - 5, y - 5, 70, 60)
    made = pane_picture(s, footprint)
    press(s, win, "main", "プロパティ")
    dlg = s.wait_window("押し出しプロパティ", roles=("dialog",), app=app, exact=True)
    s.click(s.wait_find(dlg, "push button", "断面編集"))
    editor = s.wait_window("断面編集", roles=("dialog",), app=app, exact=True)
    c.settle(s)
    return app, dlg, editor, footprint, made


def extrusion_section_edited(s):
    """An extrusion drawn on the plan, プロパティ: its dialog 押し出しプロパティ; 断面編集 opens the
    section editor on its outline, where the current point (the red mark) is dragged in towards
    the middle; the editor's OK and the dialog's OK: the plan draws the extrusion's footprint
    with that corner cut (the changed points of the footprint against the extrusion as made)."""
    app, dlg, editor, footprint, made = open_section_editor(s)
    ex, ey, ew, eh = t.extents(editor)
    # The drawing area fills the editor's left; only the current point's mark is red there.
    W, H, data = s.grab(ex, ey, ew * 3 // 4, eh)
    red = [(i % W, i // W) for i in range(W * H)
           if data[i * 4 + 2] > 200 and data[i * 4 + 1] < 60 and data[i * 4] < 60]
    t.check(red, "断面編集 draws no red mark of the current point")
    mark = (ex + sum(p[0] for p in red) // len(red), ey + sum(p[1] for p in red) // len(red))
    c.drag_out(s, mark, (mark[0] + 60, mark[1] - 60))
    menus.close_dialog(s, app, editor, "OK")
    menus.close_dialog(s, app, dlg, "OK")
    c.idle(s, app)
    now = pane_picture(s, footprint)
    share = menus.changed_fraction(made, now)
    print("the extrusion's footprint on the plan differs by %.3f after its outline was edited" %
          share)
    t.check(share > 0.05, "after 断面編集 moved a point of its outline and both OKs the plan draws "
            "the extrusion's footprint as it was made (%.3f of it differing)" % share)


def section_band_back_on_start(s):
    """断面編集's drawing area: a press on empty space and a drag away draw the rubber band's box;
    the pointer brought back onto the press, the button still down, leaves no box drawn (the
    place reads as before the press)."""
    app, dlg, editor, footprint, made = open_section_editor(s)
    ex, ey, ew, eh = t.extents(editor)
    W, H, data = s.grab(ex, ey, ew * 3 // 4, eh)
    def rgb(i):
        return data[i * 4 + 2], data[i * 4 + 1], data[i * 4]
    # The drawing area's grid lines bound it; the outline is drawn dark.
    grid = [(i % W, i // W) for i in range(W * H) if rgb(i) == (240, 240, 240)]
    t.check(grid, "断面編集 draws no grid")
    x0, x1 = min(p[0] for p in grid), max(p[0] for p in grid)
    y0, y1 = min(p[1] for p in grid), max(p[1] for p in grid)
    dark = {(i % W, i // W) for i in range(W * H) if max(rgb(i)) < 100}
    span = (x1 - x0) // 6
    # A place of the area, inside the outline or beside it, that no line or mark comes near.
    spots = [(x, y) for y in range(y0 + 10, y1 - span - 10, 8)
             for x in range(x0 + 10, x1 - span - 10, 8)]
    clear = [(x, y) for x, y in spots
             if not any((x - 15 <= px <= x + span + 15 and y - 15 <= py <= y + span + 15)
                        for px, py in dark)][:1]
    t.check(clear, "断面編集's drawing area has no empty place for a rubber band")
    sx, sy = ex + clear[0][0], ey + clear[0][1]
    place = (sx - 8, sy - 8, span + 16, span + 16)
    before = pane_picture(s, place)

    def walk(a, b):
        for i in range(1, 11):
            s.move_to(a[0] + (b[0] - a[0]) * i // 10, a[1] + (b[1] - a[1]) * i // 10)
        c.settle(s)

    s.move_to(sx, sy)
    s.xdo("mousedown", 1)
    try:
        walk((sx, sy), (sx + span, sy + span))
        drawn = pane_picture(s, place)
        walk((sx + span, sy + span), (sx, sy))
        back = pane_picture(s, place)
    finally:
        s.xdo("mouseup", 1)
    c.settle(s)
    t.check(differs(before, drawn), "a drag on 断面編集's empty space draws no rubber band")
    t.check(not differs(before, back), "with the pointer back on the press, 断面編集 still draws "
            "the rubber band's box of before")


def registers_view(s):
    """視点登録: the view named in its dialog and added; after 真上から, 視点呼び出し > that name
    draws the perspective as it was when the view was registered."""
    proc, app, win = start(s)
    pane = menus.perspective_alone(s, win)
    registered = pane_picture(s, pane)
    press(s, win, "main", "視点登録")
    w = s.wait_window("視点登録", roles=("dialog",), app=app, exact=True)
    c.type_into(s, s.wait_find(w, "text"), menus.VIEW_NAME)
    s.click(s.wait_find(w, "push button", "追加"))
    t.wait_until(lambda: not t.showing(w), "the dialog to close on 追加")
    s.menu(win, *(menus.CALL + ("真上から",)))
    c.idle(s, app)
    above = pane_picture(s, pane)
    t.check(menus.changed_fraction(registered, above) > 0.02,
            "真上から draws the perspective as registered")
    s.menu(win, *(menus.CALL + (menus.VIEW_NAME,)))
    c.idle(s, app)
    back = pane_picture(s, pane)
    share = menus.changed_fraction(registered, back)
    print("the registered view called differs from it by %.3f" % share)
    t.check(share < 0.01, "視点呼び出し > %s draws the perspective %.1f %% unlike the view "
            "registered by the bar's 視点登録" % (menus.VIEW_NAME, share * 100))


def handles_deselected(s):
    """A box just made is selected: the plan and the perspective draw its green handles (below
    their bars); 編集 > 選択解除 takes them from both panes."""
    proc, app, win = start(s)
    box_made(s, win)
    c.idle(s, app)
    panes = [(x, y + 40, w, h - 40) for x, y, w, h in c.view_panes(s, win)]
    shown = [menus.handles_centre(s, p) for p in panes]
    print("the box's handles are drawn about", shown)
    t.check(all(shown), "the box just made shows handles in no more than %d of the panes %s" %
            (sum(1 for x in shown if x), panes))
    s.menu(win, "編集", "選択解除")
    c.idle(s, app)
    left = [menus.handles_centre(s, p) for p in panes]
    print("after 選択解除 handles are drawn about", left)
    t.check(not any(left), "after 選択解除 the panes still draw the box's handles about %s" % left)
    t.check(not menus.entry_state(s, win, ("編集", "削除"))[0], "after 選択解除 削除 is offered")


ROWS["main_properties"] = properties
ROWS["extrusion_section_edited"] = extrusion_section_edited
ROWS["section_band_back_on_start"] = section_band_back_on_start
ROWS["handles_deselected"] = handles_deselected
ROWS["main_register_view"] = registers_view
def light_place(s, win):
    """The lights palette's place of the light chosen, on its 詳細 page: the column of three
    fields at the page's right (Ｘ, Ｙ, Ｚ from the top), read as numbers."""
    columns = {}
    for a in s.find_all(win, "text"):
        x, y, w, h = t.extents(a)
        if w > 0 and y > t.SCREEN_H // 2 and s.on_top(a, x + w // 2, y + h // 2):
            columns.setdefault(x, []).append((y, a))
    stacked = [x for x, fields in columns.items() if len(fields) == 3]
    t.check(stacked, "the lights palette's 詳細 page shows no column of three fields")
    fields = sorted(columns[max(stacked)], key=lambda f: f[0])
    return [float(c.text_of(a).replace(",", "") or "nan") for _, a in fields]


def open_lights_palette(s, app, win):
    """The lights palette, from the navigation panel's 画像 > 照明."""
    navi.open_panel(s, win)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "画像"), "the panel's group 画像"))
    c.settle(s)
    s.click(t.wait_until(lambda: navi.navi_entry(s, win, "照明"), "the entry 照明"))
    c.idle(s, app)


def lights_page(s, app, win, page):
    """The lights palette's page `page` chosen: its pages are two pictures drawn down the strip
    at the palette's left edge, 一覧 above and 詳細 below."""
    def strip():
        for a in s.find_all(win, "filler"):
            x, y, w, h = t.extents(a)
            if x == 0 and y > t.SCREEN_H // 2 and 0 < w <= 50 and h >= 80 and \
                    s.on_top(a, x + w // 2, y + 3 * h // 4):
                return x, y, w, h
        return None
    x, y, w, h = t.wait_until(strip, "the strip of the lights palette's pages")
    s.click_at(x + w // 2, y + (h // 4 if page == "一覧" else 3 * h // 4))
    c.idle(s, app)


def light_move(s, right_click=False):
    """光源移動, on the perspective pane's bar of the lights palette (ナビ > 画像 > 照明): with the
    palette's ペンダントライト chosen (追加光源) and its 詳細 page shown, a drag on the plan moves
    nothing of the light until the button is pressed; pressed (shown so), a drag by (60, -40)
    pixels moves the light across the floor by as much as the plan's scale makes of those pixels
    (the room's 4500 across its width on the plan), its height kept: the place the page shows.
    With `right_click` the user also clicks the chosen light's name with the right button: the
    light stays the one chosen, so the drag moves it all the same."""
    proc, app, win = start(s)
    open_lights_palette(s, app, win)
    s.click(s.wait_find(win, "table cell", "追加光源"))
    c.idle(s, app)
    s.click(c.on_top_named(s, win, "label", "ペンダントライト"))
    c.idle(s, app)
    if right_click:
        s.click(c.on_top_named(s, win, "label", "ペンダントライト"), button=3)
        c.idle(s, app)
    lights_page(s, app, win, "詳細")
    plan = c.view_panes(s, win)[0]
    a = c.at(plan, 0.5, 0.5)
    first = light_place(s, win)
    c.drag_out(s, a, (a[0] + 60, a[1] - 40))
    c.idle(s, app)
    unmoved = light_place(s, win)
    b = bar_button(s, win, "any pane", "光源移動")
    t.check(not t.checked(b), "光源移動 shows pressed before the click")
    press(s, win, "any pane", "光源移動")
    c.at_rest(s, lambda: t.checked(b), "光源移動 to show pressed",
              lambda: "光源移動 not pressed", timeout=15)
    e = menus.room_extent(s, (plan[0], plan[1] + 40, plan[2], plan[3] - 40))
    per_pixel = 4500.0 / max(1, e[2] - e[0])
    c.drag_out(s, a, (a[0] + 60, a[1] - 40))
    c.idle(s, app)
    moved = light_place(s, win)
    by = [m - u for m, u in zip(moved, unmoved)]
    expected = (60 * per_pixel, 40 * per_pixel)
    print("the light at %s, after a drag without the mode %s, with it %s; a drag by (60, -40) "
          "is (%.0f, %.0f) on the plan" % ((first, unmoved, moved) + expected))
    # The move first: a light no longer chosen shows no place, and so has not moved either.
    t.check(abs(by[0] - expected[0]) <= 0.08 * expected[0] and
            abs(by[1] - expected[1]) <= 0.08 * expected[1] and by[2] == 0,
            "with 光源移動 a drag by (60, -40) pixels on the plan moves the light by (%.0f, %.0f, "
            "%.0f), where those pixels are (%.0f, %.0f) on the plan" % (tuple(by) + expected))
    t.check(unmoved == first, "a drag on the plan without 光源移動 moves the light from %s to %s"
            % (first, unmoved))


ROWS["perspective_light_move"] = light_move
ROWS["perspective_light_move_after_right_click"] = lambda s: light_move(s, right_click=True)
ROWS["main_delete"] = takes_box_away("削除")
ROWS["main_undo"] = takes_box_away("元に戻す")
ROWS["main_redo"] = redo
ROWS["main_save"] = save
ROWS["main_fit_view"] = fit_view("main", 0)
ROWS["perspective_fit_view"] = fit_view("perspective", -1)

if __name__ == "__main__":
    t.run(ROWS)
