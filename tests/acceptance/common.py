"""Steps many scenarios share: the main window started, its panes found and judged, its menus."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import subprocess
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tlaccept as t  # noqa: E402

PRODUCT = "Tessalux"
# Roles under which an error or question box shows.
BOX_ROLES = ("alert", "dialog")


def is_switch(arg):
    """A switch as run.sh and the program read it: "/" and a word with no other "/" nor blank."""
    return arg.startswith("/") and "/" not in arg[1:] and " " not in arg


# The hand-off client's answers that a later try may change: the window did not take the file
# (busy, it answered nothing in time) and no window serves yet (still starting).
HAND_OFF_AGAIN = (1, 3)


def hand_over(s, path):
    """Hands `path` to the running window as run.sh does, through the hand-off client; again
    while the window does not take it yet (exit status 1, 3). A client that cannot hand it
    over at all (any other status) fails the step at once, with what it said."""
    said = []

    def taken():
        out = subprocess.run([os.path.join(s.bin_dir, "tldde"), path], env=s.env,
                             capture_output=True)
        said[:] = [out.returncode, out.stderr.decode(errors="replace").strip()]
        return out.returncode == 0

    def refused():
        if said and said[0] not in HAND_OFF_AGAIN:
            return "the hand-off client did not hand %s to the window: it ended with status " \
                "%d (%r)" % (path, said[0], said[1])
        return None
    try:
        t.wait_until(taken, "the window to take %s" % path, timeout=60, given_up=refused)
    except t.ScenarioFailure as e:
        t.check(not said or "timed out" not in str(e),
                "%s (the client's last answer: status %d, %r)" % (e, said[0], said[1]))
        raise


def main_window(s, *args, sample=False):
    """Starts the main program as run.sh does and waits for its window; a file named is handed
    to the window, as run.sh hands it, and opened."""
    if sample:
        args = (s.sample(),) + args
    proc = s.start_tessaline(*args)
    app = t.wait_until(lambda: s.app(pid=proc.pid), "the program on the accessibility bus")
    win = s.wait_window(PRODUCT, roles=("frame",), app=app, timeout=60)
    # The window is up once its menu bar shows.
    s.wait_find(win, "menu bar", timeout=60)
    for path in (a for a in args if not is_switch(a)):
        hand_over(s, path)
        if os.path.isfile(path):
            name = os.path.basename(path)
            # The window opens a file handed to it in its event loop, answering nothing else
            # meanwhile: at rest, it has opened the file or told why not.
            s.look_for(lambda: name in (win.name or ""), "the window to open %s" % name,
                       lambda: "the title %r and the boxes %s" % (
                           win.name, [box_text(s, b) for b in boxes(s, app)]), timeout=60)
    settle(s)
    return proc, app, win


def settle(s, quiet=0.8, timeout=None):
    """Waits until the screen stops changing for `quiet` seconds (the program draws only when
    something changed, so a still screen means it finished what it was doing). A text caret's
    blink is no change: a screen differing from the still one by that alone stays still, and
    any other change starts the wait again."""
    deadline = time.monotonic() + (t.PATIENCE if timeout is None else timeout)
    last = s.grab()[2]
    still_since = time.monotonic()
    while time.monotonic() < deadline:
        time.sleep(0.2)
        now = s.grab()[2]
        if not t.still_but_caret(last, now, s.screen_w):
            last = now
            still_since = time.monotonic()
        elif time.monotonic() - still_since >= quiet:
            return
    # A screen that never settles (a clock, a video) is not an error here.


def tree_signature(s, app):
    """What the program's windows read to a screen reader (all programs', when `app` is None)."""
    return s.tree_signature(app)


def idle(s, app, timeout=None):
    """Waits for the sign that the program has finished what it was doing: its screen stays
    still and its windows read the same to a screen reader before and after. The program draws
    only when something changed, and what it opens or fills (a box, the palette's items)
    changes both."""
    deadline = time.monotonic() + (t.PATIENCE if timeout is None else timeout)
    while True:
        before = tree_signature(s, app)
        settle(s)
        if tree_signature(s, app) == before:
            return
        t.check(time.monotonic() < deadline, "the program does not come to rest")


def judged_at_rest(s, app, ok, what, least=2.0):
    """Looks for `ok` at least `least` seconds and then until the program is at rest without it
    (its screen still and its windows reading the same), and judges it then: a click that did
    the wrong thing fails with `what`, not by a wait running out."""
    until = time.monotonic() + least
    deadline = time.monotonic() + t.PATIENCE
    while not ok():
        t.check(time.monotonic() < deadline, "the program does not come to rest")
        if time.monotonic() < until:
            time.sleep(0.2)
            continue
        before = tree_signature(s, app)
        settle(s)
        if not ok() and tree_signature(s, app) == before:
            t.fail(what)
    settle(s)


def at_rest(s, find, what, instead=None, timeout=None):
    """What `find` gives once it shows (a sign a step gives), given up once the programs stand
    at rest without it: the failure names `what` and what `instead()` tells shows in its place
    (the window list, unless told)."""
    return s.look_for(find, what, instead or s.windows_shown, timeout)


def boxes(s, app):
    """The question and error boxes the program shows."""
    return [w for w in s.windows(app) if w.getRoleName() in BOX_ROLES]


def box_text(s, box):
    """All the text a box shows: its labels and buttons."""
    texts = []
    for a in s.find_all(box, None, None):
        try:
            if a.getRoleName() in ("label", "text", "static", "push button"):
                texts.append(t.label_of(a))
        except Exception:
            pass
    return " / ".join(x for x in texts if x)


def pane_regions(s, win):
    """The view panes: the largest drawn areas of the window, found by role (each pane is a
    drawing area the accessibility tree shows with its place)."""
    candidates = []
    for role in ("canvas", "drawing area", "image", "panel", "filler"):
        for a in s.find_all(win, role):
            try:
                x, y, w, h = t.extents(a)
            except Exception:
                continue
            if w >= 150 and h >= 150:
                candidates.append((w * h, (x, y, w, h), a))
    candidates.sort(key=lambda c: -c[0])
    return candidates


def dark_fraction(hist):
    total = sum(hist.values())
    dark = sum(n for (r, g, b), n in hist.items() if r + g + b < 60)
    return dark / total if total else 1.0


def lit_colours(hist):
    """The number of distinct colours that are not near black."""
    return sum(1 for (r, g, b) in hist if r + g + b >= 60)


def quit_program(s, proc, win, answer=None, timeout=30):
    """ファイル > システム終了, answering the save question with `answer` when it comes."""
    s.menu(win, "ファイル", "システム終了")
    if answer is not None:
        answer_box(s, answer)
    return t.wait_until(lambda: proc.poll() is not None, "the program to end", timeout)


def answer_box(s, answer, app=None, timeout=None):
    """Clicks the button `answer` of the box that shows."""
    def button():
        for box in s.windows(app):
            if box.getRoleName() not in BOX_ROLES:
                continue
            b = s.find(box, "push button", answer, exact=False)
            if b is not None:
                return b
        return None
    b = t.wait_until(button, "a box with the button %r" % answer, timeout)
    s.click(b)


def palette_cell(s, win, caption):
    """The picture of a palette cell, found by the caption shown above it."""
    label = s.wait_find(win, "label", caption)
    lx, ly, lw, lh = t.extents(label)
    for a in s.find_all(win, None):
        x, y, w, h = t.extents(a)
        if w >= 30 and h >= 30 and abs(x - lx) <= 4 and ly + lh - 2 <= y <= ly + lh + 20:
            return a
    t.fail("no picture under the palette caption %r" % caption)


POPULARITY = "パーツの人気ランキング"


def drop_part(s, win, caption, x, y, popularity="いいえ"):
    """Drags the palette's part `caption` onto the point (x, y) of a pane; answers the
    popularity question that a user's first drop asks."""
    s.drag(palette_cell(s, win, caption), x, y)
    answer_if_asked(s, POPULARITY, popularity)
    settle(s)


def answer_if_asked(s, title, answer, wait=2.0):
    """Answers the box titled `title` with `answer` when it shows. A box that may come is looked
    for at least `wait` seconds and then until the programs are at rest without it (their
    screen still and their windows reading the same), so a slow machine does not miss a box
    that comes late. The popularity question is asked once of each user: until this user has
    answered it, it is waited for (and must come); afterwards it is not looked for."""
    popularity = "人気ランキング" in title
    if popularity:
        if any("人気ランキング" in x for x in s.answered):
            return False
        wait = t.PATIENCE

    def shown():
        return next((w for w in s.windows()
                     if w.getRoleName() in BOX_ROLES and title in (w.name or "")), None)
    least = time.monotonic() + wait
    deadline = time.monotonic() + max(wait, t.PATIENCE)
    w = shown()
    while w is None:
        t.check(time.monotonic() < deadline,
                "this user's first drop did not ask %r" % title if popularity else
                "the programs do not come to rest, and the box %r did not show" % title)
        if not popularity and time.monotonic() >= least:
            # At rest without the box: it is not coming.
            before = tree_signature(s, None)
            settle(s)
            w = shown()
            if w is None and tree_signature(s, None) == before:
                return False
        else:
            time.sleep(0.2)
            w = shown()

    def gone():
        return not any(title in (x.name or "") for x in s.windows())
    for attempt in range(3):
        try:
            s.click(s.wait_find(w, "push button", answer, exact=False))
        except t.ScenarioFailure:
            pass
        try:
            t.wait_until(gone, "the box %r to close" % title, timeout=10)
            s.answered.add(title)
            return True
        except t.ScenarioFailure:
            # Seen under a drop: the drag still holds the pointer and the first click on the
            # box that the drop opened goes nowhere.
            print("note: the box %r stayed after a click on %r" % (title, answer))
    t.fail("the box %r does not close on %r" % (title, answer))


def listing(folder):
    """Everything in a folder tree with its size and time of change (a folder by its name)."""
    found = {}
    for where, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(where, name)
            st = os.lstat(path)
            found[os.path.relpath(path, folder)] = (
                None if os.path.isdir(path) and not os.path.islink(path) else st.st_size,
                st.st_mtime_ns)
    return found


def changes(before, after):
    added = sorted(set(after) - set(before))
    gone = sorted(set(before) - set(after))
    # A folder whose time changed had something made or removed in it, if only for a while.
    changed = sorted(k for k in set(before) & set(after) if before[k] != after[k])
    return ["+" + k for k in added] + ["-" + k for k in gone] + ["~" + k for k in changed]


def text_of(acc):
    try:
        return acc.queryText().getText(0, -1)
    except Exception:
        return acc.name or ""


def type_into(s, field, text):
    """Clicks a text field, selects what it holds and types `text` over it."""
    s.click(field)
    # A key that came before the program read a new key map comes out as another character or
    # not at all ("ソァ" for "ソファ"). A user would type it again: so does this, twice at most,
    # with the keys already mapped, and the field must then hold the text.
    for attempt in range(3):
        s.key("ctrl+a")
        s.type_text(text)
        try:
            t.wait_until(lambda: text_of(field) == text, "the field to hold %r" % text,
                         timeout=10 if attempt == 2 else 3)
            return
        except t.ScenarioFailure:
            if attempt == 2:
                raise
            print("note: the field held %r after typing %r; typed again" % (text_of(field), text))


def typed_and_escaped(s, app, dlg, field, text, title):
    """`text` typed over `field` of the dialog `dlg` (titled `title`), then Escape, and the dialog
    waited for to go: True when the range message 入力値範囲オーバー came meanwhile (answered)."""
    type_into(s, field, text)
    s.key("Escape")
    warned = answer_if_asked(s, "入力値範囲オーバー", "OK")
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "%s to close on Escape" % title)
    print("Escape with %r typed: %s" % (text, "the range message came" if warned else "no message"))
    return warned


def type_over(s, field, text):
    """Clicks a text field and types `text` over what it holds, again (twice at most, as
    `type_into` does for a key map read late) until the field begins with it: a field that may
    complete what was typed is judged by its owner's result, not here."""
    s.click(field)
    for attempt in range(3):
        s.key("ctrl+a")
        s.type_text(text)
        settle(s, quiet=0.4)
        if text_of(field).startswith(text):
            return
        print("note: the field held %r after typing %r; typed again" % (text_of(field), text))


def make_box(s, win, x, y, w=80, h=60):
    """A box from the shape bar, its base dragged out on the plan pane from (x, y)."""
    shape(s, win, "直方体", (x, y), (x + w, y + h))


def leave_mode(s, win):
    """The main toolbar's first button, 選択, ends a making or viewing mode."""
    bar = s.find_all(win, "tool bar")
    top = min(bar, key=lambda b: t.extents(b)[1])
    s.click(on_top_named(s, top, "push button", "選択"))
    settle(s)


def copy_sample(s, name="room.k3d"):
    import shutil
    path = os.path.join(s.home, name)
    shutil.copyfile(s.sample(), path)
    return path


def file_state(path):
    st = os.stat(path)
    with open(path, "rb") as f:
        return (st.st_size, f.read())


def on_top_now(s, root, role, name, exact=True):
    """The control of that role and name that shows on top at its centre now, or None."""
    for a in s.find_all(root, role, name, exact):
        try:
            x, y, w, h = t.extents(a)
            if w > 0 and h > 0 and s.on_top(a, x + w // 2, y + h // 2):
                return a
        except Exception:
            continue
    return None


def on_top_named(s, root, role, name, exact=True):
    """The control of that role and name that a user sees on top (others of the name may lie
    hidden under it)."""
    return s.look_for(lambda: on_top_now(s, root, role, name, exact),
                      "%s %r on top" % (role or "a control", name),
                      lambda: s.shown_instead(root, role))


def palette_tab(s, win, name):
    return on_top_named(s, win, "page tab", name)


def view_panes(s, win):
    """The panes of the view area, left to right: the largest drawn areas of the window that
    hold no other."""
    found = [region for _, region, _ in pane_regions(s, win)]
    leaves = []
    for r in found:
        inner = [o for o in found if o != r and o[0] >= r[0] and o[1] >= r[1] and
                 o[0] + o[2] <= r[0] + r[2] and o[1] + o[3] <= r[1] + r[3]]
        if not inner:
            leaves.append(r)
    return sorted(leaves)


def changed_points(before, now, pane, step=2):
    """The offsets into two full-screen grabs of a pane's points (every `step` pixels) that
    differ between them."""
    x, y, w, h = pane
    points = []
    for yy in range(y, y + h, step):
        row = yy * t.SCREEN_W * 4
        for xx in range(x, x + w, step):
            p = row + xx * 4
            if now[p:p + 3] != before[p:p + 3]:
                points.append(p)
    return points


def at(pane, fx, fy):
    """The point at fractions (fx, fy) of a pane's width and height."""
    x, y, w, h = pane
    return x + int(w * fx), y + int(h * fy)


def held_key(s, chord):
    """A key such as "ctrl+Home" pressed and released with its modifiers held down over both,
    as a user holds them (the harness's own key() may let the modifiers go first, and the
    window acts on some keys at their release)."""
    *mods, key = chord.split("+")
    for m in mods:
        s.xdo("keydown", m)
    s.xdo("key", key)
    for m in reversed(mods):
        s.xdo("keyup", m)


def ctrl_click(s, acc):
    """A click on `acc` with Ctrl held down over it."""
    s.xdo("keydown", "ctrl")
    try:
        s.click(acc)
    finally:
        s.xdo("keyup", "ctrl")


def drag_out(s, start, end):
    """A press at `start`, a move to `end` in small steps and the release there."""
    s.move_to(*start)
    s.xdo("mousedown", 1)
    for i in range(1, 11):
        s.move_to(start[0] + (end[0] - start[0]) * i // 10, start[1] + (end[1] - start[1]) * i // 10)
        time.sleep(0.03)
    s.xdo("mouseup", 1)
    settle(s)


def shape(s, win, button, start, end):
    """A shape from the shape bar: its button, then its extent dragged out on the plan pane;
    then back to selection."""
    s.click(on_top_named(s, win, "push button", button))
    settle(s)
    drag_out(s, start, end)
    leave_mode(s, win)


# The fields of 視点 > 視点数値設定, each named by its caption.
CAMERA_FIELDS = ("仰角", "方向", "注視点 Ｘ", "注視点 Ｙ", "注視点 Ｚ", "距離", "画角", "傾き")


def camera_numbers(s, app, win):
    """The camera as 視点 > 視点数値設定 shows it (its fields' numbers by caption), the dialog
    then closed by キャンセル; with the eye, where the dialog's angles and distance put it from
    the look-at point, as "eye"."""
    import math
    s.menu(win, "視点", "視点数値設定")
    dlg = s.wait_window("視点数値設定", roles=("dialog",), app=app)
    settle(s, quiet=0.4)
    values = {}
    for name in CAMERA_FIELDS:
        field = s.wait_find(dlg, "text", name)
        values[name] = float(text_of(field).replace(",", ""))
    s.click(s.wait_find(dlg, "push button", "キャンセル"))
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "視点数値設定 to close on キャンセル")
    settle(s)
    e, a, d = math.radians(values["仰角"]), math.radians(values["方向"]), values["距離"]
    values["eye"] = (values["注視点 Ｘ"] + d * math.cos(e) * math.cos(a),
                     values["注視点 Ｙ"] + d * math.cos(e) * math.sin(a),
                     values["注視点 Ｚ"] + d * math.sin(e))
    return values
