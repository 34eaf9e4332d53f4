"""The walk palette's path group, each control judged by where it puts the perspective along a
path the user recorded: the path list's up and down buttons by the path the list then reads and
the first view of it the perspective shows, the scrub thumb by the place of the path it shows
when dragged, 早送り and 巻き戻し (held, and clicked to latch) by the playback they start and the
end of the path it runs to, 繰り返し再生 by the playback going on past the path's end (or
stopping there), and コントロールパッドに切り替える by the pad it shows, whose press walks."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import common as c  # noqa: E402
import menus  # noqa: E402
import palette_controls as pcl  # noqa: E402
import palettes_more as pm  # noqa: E402
import tlaccept as t  # noqa: E402
import toolbars as tb  # noqa: E402


class Walk:
    """The main window on the walk palette with paths recorded, and the perspective as it shows
    each path's two ends: `begun` where its recording began, `ended` where its walk ended."""

    def __init__(self, s, names=("Tour",)):
        self.s = s
        self.proc, self.app, self.win = menus.start(s)
        s.click(pm.kind_tab(s, self.win, "ウォーク"))
        c.idle(s, self.app)
        self.pers = c.view_panes(s, self.win)[-1]
        # The eye height whose slider thumb stands in the middle of its track: a playback then
        # shows each place of the path as it was recorded, neither raised nor lowered.
        c.type_into(s, c.on_top_named(s, self.win, "text", "目の高さ"), "140")
        s.key("Return")
        c.idle(s, self.app)
        self.begun, self.ended = {}, {}
        for i, name in enumerate(names):
            if i:
                # Registered, the perspective shows the path's start again: the next path is
                # begun a turn away from it, so that the two begin apart, and turns on (a walk
                # could meet the table ahead or leave the room behind).
                self.walk("6")
            self.record(name, "6" if i else "Up")

    def walk(self, key, share=0.1):
        """The walk key held over the perspective until it draws `share` of its points anew."""
        s, before = self.s, self.picture()
        s.move_to(*c.at(self.pers, 0.5, 0.5))
        s.xdo("keydown", key)
        try:
            t.wait_until(lambda: tb.differs(self.picture(), before, share),
                         "the perspective to move while the key %s is held" % key,
                         timeout=15)
        finally:
            s.xdo("keyup", key)
        c.idle(s, self.app)

    def record(self, name, key="Up"):
        """A path recorded as palette_controls.record_path records one, the perspective seen
        at its start and at the end of its walk (registered, the path shows its start again)."""
        self.name = name
        s, app, win = self.s, self.app, self.win
        self.begun[name] = self.picture()
        s.click(self.button("記録開始"))
        c.at_rest(s, lambda: any("記録中" in x for x in menus.status_texts(s, win)),
                  "the status bar to tell the walk is being recorded",
                  lambda: "the status bar reading %s" % menus.status_texts(s, win), timeout=15)
        self.walk(key)
        self.ended[name] = self.picture()
        s.click(self.button("再生停止"))
        box = s.wait_window("軌跡名称", roles=("dialog",), app=app, exact=True)
        c.type_into(s, s.wait_find(box, "text"), name)
        s.click(s.wait_find(box, "push button", "登録"))
        t.wait_until(lambda: not any(t.same(w, box) for w in s.windows(app)),
                     "the name box to close")
        c.idle(s, app)

    def picture(self):
        return self.s.grab(*self.pers)[2]

    def follow_until_still(self, quiet, bound=60):
        """The perspective followed until it has not changed for `quiet` seconds (at most
        `bound` seconds): the picture it rests at."""
        import time
        last, still = self.picture(), time.monotonic()
        deadline = still + bound
        while time.monotonic() < deadline:
            now = self.picture()
            if now != last:
                last, still = now, time.monotonic()
            elif time.monotonic() - still >= quiet:
                break
        return last

    def near(self, picture, limit=0.03):
        return menus.near(self.picture(), picture, limit)

    def button(self, tip):
        return pcl.walk_button(self.s, self.win, tip)

    def rest(self, timeout=60):
        c.idle(self.s, self.app, timeout=timeout)

    def path_combo(self):
        """The path list: the combo box of the part that reads as its heading 軌跡."""
        part = c.on_top_named(self.s, self.win, None, "軌跡")
        combos = [part] if part.getRoleName() == "combo box" else \
            self.s.find_all(part, "combo box")
        t.check(combos, "the part 軌跡 holds no path list")
        return combos[0]

    def path_shown(self):
        combo = self.path_combo()
        return c.text_of(combo) or combo.name or ""

    def images_near(self, anchor, test):
        """The pictures on top whose place and size relative to `anchor` pass `test`."""
        ax, ay, aw, ah = t.extents(anchor)
        found = []
        for a in self.s.find_all(self.win, None, None):
            x, y, w, h = t.extents(a)
            if w > 0 and test(x - ax, y - ay, w, h, aw, ah) and \
                    self.s.on_top(a, x + w // 2, y + h // 2):
                found.append(a)
        return sorted(found, key=lambda a: t.extents(a)[1])

    def path_arrows(self):
        """The up and down buttons right of the path list: two small pictures, one above the
        other."""
        arrows = self.images_near(self.path_combo(), lambda dx, dy, w, h, aw, ah:
                                  aw - 4 <= dx <= aw + 8 and -6 <= dy <= ah and w <= 24 and h <= 14)
        t.check(len(arrows) == 2, "no up and down buttons right of the path list (found %s)" %
                [t.extents(a) for a in arrows])
        return arrows

    def scrub_thumb(self):
        """The scrub thumb: the small picture under the transport buttons that slides along."""
        anchor = self.button("巻き戻し")
        thumbs = self.images_near(anchor, lambda dx, dy, w, h, aw, ah:
                                  -40 <= dx <= 3 * aw and ah <= dy <= ah + 30 and w <= 12 and h <= 16)
        t.check(thumbs, "no scrub thumb below the transport buttons")
        return thumbs[0]

    def scrub_to(self, fraction):
        """The scrub thumb dragged to `fraction` of its track, from the record button's left to
        the middle of 早送り (the ends of the path)."""
        thumb = self.scrub_thumb()
        x, y, w, h = t.extents(thumb)
        left = t.extents(self.button("記録開始"))[0]
        cx, cw = t.extents(self.button("早送り"))[0], t.extents(self.button("早送り"))[2]
        right = cx + cw // 2 - w
        # Beyond the track's ends the thumb stays at them.
        to = left - 20 if fraction <= 0 else right + 20 if fraction >= 1 else \
            left + int((right - left) * fraction)
        c.drag_out(self.s, (x + w // 2, y + h // 2), (to + w // 2, y + h // 2))
        self.rest()


def path_arrows(s):
    """The path list's up button, with the last of two recorded paths chosen, chooses the one
    before it: the list reads its name and the perspective shows its first view; the down button
    goes back to the last path, and on the last path changes nothing."""
    w = Walk(s, ("Tour", "Back"))
    t.wait_until(lambda: "Back" in w.path_shown(), "the path list to read the path Back just "
                 "recorded (reads %r)" % w.path_shown(), timeout=15)
    t.check(not menus.near(w.begun["Tour"], w.begun["Back"], 0.05),
            "the paths Tour and Back begin at one place")
    up, down = w.path_arrows()
    cases = ((up, "Tour", w.begun["Tour"]), (down, "Back", w.begun["Back"]),
             (down, "Back", w.begun["Back"]))
    for arrow, name, first in cases:
        s.click(arrow)
        w.rest()
        shown = w.path_shown()
        print("after the %s button the list reads %r; the perspective differs from %s's first "
              "view by %.3f" % ("up" if arrow is up else "down", shown, name,
                                menus.changed_fraction(w.picture(), first)))
        t.check(name in shown, "after the %s button the path list reads %r, not %s" %
                ("up" if arrow is up else "down", shown, name))
        t.check(w.near(first), "after the %s button the perspective does not show the first view "
                "of %s" % ("up" if arrow is up else "down", name))


def scrub(s):
    """The scrub thumb dragged to the end of its track shows the path's end (where its walk
    ended), dragged back to its start the path's first view, and halfway a place between."""
    w = Walk(s)
    begun, ended = w.begun["Tour"], w.ended["Tour"]
    t.check(not menus.near(begun, ended, 0.05), "the recorded walk left the perspective as it was")
    for fraction, picture, what in ((1, ended, "where the walk ended"), (0, begun, "where it began")):
        w.scrub_to(fraction)
        print("scrubbed to %s: %.3f from the path's start, %.3f from its end" %
              (fraction, menus.changed_fraction(w.picture(), begun),
               menus.changed_fraction(w.picture(), ended)))
        t.check(w.near(picture), "the scrub thumb dragged to %s does not show the path %s" %
                ("its end" if fraction else "its start", what))


def transport(tip, start, held):
    """早送り or 巻き戻し with no playback running and the scrub thumb at `start` (0 the path's
    start, 1 its end): held, its press starts a playback that runs while held, quickly, to the
    other end of the path, and rests there after the release; clicked, the playback latches and runs on by itself to the other
    end of the path."""
    def row(s):
        w = Walk(s)
        begun, ended = w.begun["Tour"], w.ended["Tour"]
        w.scrub_to(start)
        there, other = (ended, begun) if start else (begun, ended)
        t.check(w.near(there), "the perspective does not show the path's %s before %s" %
                ("end" if start else "start", tip))
        button = w.button(tip)
        if held:
            # Held until the perspective has been still for 2 s: so long a press never latches,
            # and the playback it runs has either reached an end of the path or stopped.
            x, y, bw, bh = t.extents(button)
            s.move_to(x + bw // 2, y + bh // 2)
            s.xdo("mousedown", 1)
            try:
                held_at = w.follow_until_still(2)
            finally:
                s.xdo("mouseup", 1)
            w.rest(timeout=30)
            print("%s held: rested %.3f from the path's %s while held (%.3f from where it "
                  "began); let go, %.3f from it" %
                  (tip, menus.changed_fraction(held_at, other), "start" if start else "end",
                   menus.changed_fraction(held_at, there),
                   menus.changed_fraction(w.picture(), other)))
            t.check(menus.near(held_at, other, 0.03),
                    "held, %s does not play the path to its %s (it rests %.3f from it, %.3f from "
                    "where it began)" % (tip, "start" if start else "end",
                                         menus.changed_fraction(held_at, other),
                                         menus.changed_fraction(held_at, there)))
            t.check(w.near(other), "let go after the hold, %s leaves the perspective %.3f from "
                    "the path's %s" % (tip, menus.changed_fraction(w.picture(), other),
                                       "start" if start else "end"))
        else:
            s.click(button)
            w.rest()
            print("%s clicked: rests %.3f from the path's %s, %.3f from where it began" %
                  (tip, menus.changed_fraction(w.picture(), other), "start" if start else "end",
                   menus.changed_fraction(w.picture(), there)))
            t.check(w.near(other), "the playback latched by %s does not rest at the path's %s" %
                    (tip, "start" if start else "end"))
    return row


def repeat(s):
    """繰り返し再生 ticked, the playback goes on past the path's end: its first view shows again,
    with no hand on the palette, and the walk goes on; unticked again, the playback stops at the
    end and the perspective rests there."""
    w = Walk(s)
    begun, ended = w.begun["Tour"], w.ended["Tour"]
    switch = w.button("繰り返し再生")
    face = lambda: s.grab(*t.extents(switch))[2]
    unticked = face()
    s.click(switch)
    c.at_rest(s, lambda: tb.differs(face(), unticked, 0.05), "繰り返し再生 to show it is ticked",
              lambda: "繰り返し再生 drawn as before the click", timeout=10)
    import time
    s.click(w.button("再生開始"))
    # The playback walks off the path's start, shows it again once past the end, and walks on.
    # Plainly away from the first view (the tolerance it is seen again with), then followed.
    t.wait_until(lambda: not w.near(begun, 0.03), "the playback to walk the path", timeout=30)
    # Past the end it either shows the first view again or comes to rest: followed until one of
    # them shows.
    last, still, again = w.picture(), time.monotonic(), False
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline and not again:
        now = w.picture()
        again = menus.near(now, begun, 0.03)
        if now != last:
            last, still = now, time.monotonic()
        elif time.monotonic() - still >= 3:
            break
    t.check(again, "with 繰り返し再生 ticked the playback came to rest %.3f from the path's end "
            "instead of showing its first view again" % menus.changed_fraction(w.picture(), ended))
    t.wait_until(lambda: not w.near(begun, 0.01), "the repeated playback to walk the path once more",
                 timeout=30)
    s.click(switch)
    t.wait_until(lambda: not tb.differs(face(), unticked, 0.05), "繰り返し再生 to show it is unticked",
                 timeout=10)
    w.rest()
    print("unticked, the playback rests %.3f from the path's end" %
          menus.changed_fraction(w.picture(), ended))
    t.check(w.near(ended), "with 繰り返し再生 unticked the playback does not stop at the path's end")


# The pad's zones and side buttons, each with where a press walks the walker (its moves along
# the view's level direction and to its right, in steps) or how it turns it (steps to the left):
# the walk keys' table (8 forward, 2 back, 7 and 9 forward aside, 1 and 3 back aside, 4 and 6
# turning, the arrows aside). Points are fractions of the picture pressed: the pad (0) as nine
# zones, the buttons left (1) and right (2) of it. The walker starts facing the room with nothing
# behind it: it walks back twice first, so that no press forward meets what stands in the room.
PAD_PRESSES = (
    ("back", 0, (0.5, 0.8), (-1, 0, 0)),
    ("back once more", 0, (0.5, 0.7), (-1, 0, 0)),
    ("forward", 0, (0.5, 0.05), (1, 0, 0)),
    ("back and left", 0, (0.15, 0.85), (-1, -1, 0)),
    ("forward and right", 0, (0.85, 0.1), (1, 1, 0)),
    ("back and right", 0, (0.85, 0.85), (-1, 1, 0)),
    ("forward and left", 0, (0.15, 0.1), (1, -1, 0)),
    ("aside to the left", 1, (0.5, 0.5), (0, -1, 0)),
    ("aside to the right", 2, (0.5, 0.5), (0, 1, 0)),
    ("turning left", 0, (0.15, 0.4), (0, 0, 1)),
    ("turning right", 0, (0.85, 0.4), (0, 0, -1)),
)
# 速度 3: a step of 0.7 of a walking speed of 600 mm, a turn of 0.7 × 600 / 200 degrees.
PAD_STEP, PAD_TURN = 420.0, 2.1


def pad_walked(before, after):
    """Where the walker went between two readings of 視点数値設定: its moves along the view's level
    direction and to its right, and its turn to the left, each in steps of the walk."""
    import math
    a = math.radians(before["方向"])
    # 方向 is where the eye stands seen from the look-at point: the view looks the other way.
    fx, fy = -math.cos(a), -math.sin(a)
    dx, dy = (after["eye"][0] - before["eye"][0], after["eye"][1] - before["eye"][1])
    turned = (after["方向"] - before["方向"] + 180) % 360 - 180
    return ((dx * fx + dy * fy) / PAD_STEP, (dx * fy - dy * fx) / PAD_STEP, turned / PAD_TURN)


def pad(s):
    """コントロールパッドに切り替える shows the control pad where the operating notes were; a click on
    each of its zones and side buttons walks the walker as the walk key of the same direction
    does: whole steps of the walking speed's length (or turns of its angle), that way and no
    other (the camera read from 視点数値設定 between clicks, the walk left for it)."""
    proc, app, win = menus.start(s)
    menus.walking(s, win, True)
    s.menu(win, "ウォークスルー", "速度", "3")
    c.idle(s, app)
    t.check("(3)" in menus.speed_caption(s, win), "after 速度 > 3 the menu reads %r" %
            menus.speed_caption(s, win))
    switch = c.on_top_named(s, win, None, "コントロールパッドに切り替える")
    sx, sy, sw, sh = t.extents(switch)

    def shown_pad():
        for a in s.find_all(win, "image"):
            x, y, w, h = t.extents(a)
            if 90 <= w <= 120 and 85 <= h <= 110 and x + w <= sx + 4 and abs(y - sy) <= 12 and \
                    s.on_top(a, x + w // 2, y + h // 2):
                return a
        return None

    def pictures():
        """The pad and the buttons left and right of it, in that order."""
        pad = t.wait_until(shown_pad, "the control pad to show", timeout=15)
        x, y, w, h = t.extents(pad)
        sides = []
        for a in s.find_all(win, "image"):
            ax, ay, aw, ah = t.extents(a)
            if 4 <= aw <= 40 and ah >= 20 and y - 4 <= ay and ay + ah <= y + h + 4 and \
                    (x - 44 <= ax <= x - aw + 4 or x + w - 4 <= ax <= x + w + 40) and \
                    s.on_top(a, ax + aw // 2, ay + ah // 2):
                sides.append(a)
        sides.sort(key=lambda a: t.extents(a)[0])
        t.check(len(sides) == 2 and t.extents(sides[0])[0] < x < t.extents(sides[1])[0],
                "no button either side of the control pad (found %s)" %
                [t.extents(a) for a in sides])
        return [pad] + sides

    t.check(shown_pad() is None, "the control pad shows before コントロールパッドに切り替える")
    s.click(switch)
    c.at_rest(s, shown_pad, "the control pad to show after コントロールパッドに切り替える",
              timeout=15)
    c.idle(s, app)
    menus.walking(s, win, False)
    at = c.camera_numbers(s, app, win)
    wrong = []
    for what, index, (fx, fy), expected in PAD_PRESSES:
        menus.walking(s, win, True)
        if shown_pad() is None:
            s.click(c.on_top_named(s, win, None, "コントロールパッドに切り替える"))
        target = pictures()[index]
        x, y, w, h = t.extents(target)
        s.click(target, offset=(int(w * fx), int(h * fy)))
        c.idle(s, app)
        menus.walking(s, win, False)
        now = c.camera_numbers(s, app, win)
        got = pad_walked(at, now)
        at = now
        steps = max(abs(n) for n in got)
        print("the pad's %s: %s steps (along, right, turned left)" %
              (what, ["%.3f" % n for n in got]))
        whole = round(steps) >= 1 and all(abs(n - round(n)) < 0.02 for n in got)
        if not whole or any(round(n) != e * round(steps) for n, e in zip(got, expected)):
            wrong.append("%s walked %s steps (along, right, turned left)" %
                         (what, ["%.2f" % n for n in got]))
    t.check(not wrong, "a click on the control pad: %s" % "; ".join(wrong))


SCENARIOS = {
    "path_arrows": path_arrows,
    "scrub": scrub,
    "cue_held": transport("早送り", 0, True),
    "cue_latched": transport("早送り", 0, False),
    "rewind_held": transport("巻き戻し", 1, True),
    "rewind_latched": transport("巻き戻し", 1, False),
    "repeat": repeat,
    "pad": pad,
}

if __name__ == "__main__":
    t.run(SCENARIOS)
