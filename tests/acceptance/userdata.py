"""Where the program keeps what is its user's and its run's: a work folder of each run's own in the
temporary folder, and, in a suite installed for every user, the user's lists and saved sets in the
user's own folder while the program folder stays as the installer left it."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import os
import re
import subprocess

import common as c
import navi as n
import palettes_more as pm
import steps_more as m
import tlaccept as t

# The work folders' names begin so (the temporary folder is shared by every user and run).
WORK_STEM = "~qwtempTessalux"
WRITE_ERROR = "への書き込み中にエラーが発生しました"


def ended_pid():
    """The process id of a process that has ended: a run that left its folder behind."""
    proc = subprocess.Popen(["true"])
    proc.wait()
    return proc.pid


def work_folders(s):
    """The work folders in the sandbox's temporary folder, by name."""
    tmp = s.env["TMPDIR"]
    return sorted(name for name in os.listdir(tmp)
                  if name.startswith(WORK_STEM) and os.path.isdir(os.path.join(tmp, name)))


def new_work_folder(s, known, which):
    """The one work folder that came up beside `known`; it must be that run's own."""
    def appeared():
        return [f for f in work_folders(s) if f not in known]
    # A run makes its folder as it starts: once the programs are at rest it is there.
    found = s.look_for(appeared, "a work folder of the %s in %s" % (which, s.env["TMPDIR"]),
                       lambda: "the work folders %s" % work_folders(s))
    t.check(len(found) == 1, "the %s made %d work folders: %s" % (which, len(found), found))
    path = os.path.join(s.env["TMPDIR"], found[0])
    st = os.lstat(path)
    t.check(not os.path.islink(path), "the %s's work folder %s is a link" % (which, found[0]))
    t.check(st.st_uid == os.geteuid(), "the %s's work folder %s belongs to uid %d, not to its "
            "user %d" % (which, found[0], st.st_uid, os.geteuid()))
    t.check(st.st_mode & 0o777 == 0o700, "the %s's work folder %s has mode %o: other users may "
            "enter it (only its user should: 700)" % (which, found[0], st.st_mode & 0o777))
    return found[0]


def plant(s, name, uid=None):
    """A folder of a run that ended without its clean-up, with a file in it."""
    path = os.path.join(s.env["TMPDIR"], name)
    os.mkdir(path, 0o700)
    with open(os.path.join(path, "left.tmp"), "w") as f:
        f.write("left behind\n")
    if uid is not None:
        os.chown(os.path.join(path, "left.tmp"), uid, uid)
        os.chown(path, uid, uid)
    return name


def write_error_boxes(s):
    return [c.box_text(s, b) for b in s.windows() if b.getRoleName() in c.BOX_ROLES and
            WRITE_ERROR in c.box_text(s, b)]


def walk_through(s, win):
    """ナビ's ウォークスルー > 開始, then back to the parts palette by its kind tab."""
    n.open_panel(s, win)
    if n.navi_entry(s, win, "開始") is None:
        s.click(t.wait_until(lambda: n.navi_entry(s, win, "ウォークスルー"),
                             "the panel's group ウォークスルー"))
        c.settle(s)
    s.click(t.wait_until(lambda: n.navi_entry(s, win, "開始"), "the entry 開始 under ウォークスルー"))
    t.wait_until(lambda: not parts_shown(s, win), "the walk palette in place of the parts")
    c.settle(s)
    s.click(pm.kind_tab(s, win, "パーツ"))
    t.wait_until(lambda: parts_shown(s, win), "the parts palette after the walk-through")
    c.settle(s)


def parts_shown(s, win):
    """Whether the parts palette shows: its folder tab リビング is on top."""
    for a in s.find_all(win, "page tab", "リビング"):
        x, y, w, h = t.extents(a)
        if w > 0 and s.on_top(a, x + w // 2, y + h // 2):
            return True
    return False


def work_folder(s):
    """Each run works in a folder of its own that only its user may enter; a second run of the
    same user in another session works in another; a quit removes only its own run's folder; a
    start clears away this user's folders of ended runs and leaves another user's alone; and the
    first run's walk-through ends without a box that its folder could not be written."""
    own_stale = plant(s, "%s-%d-abc123" % (WORK_STEM, ended_pid()))
    foreign = None
    if os.geteuid() == 0:
        foreign = plant(s, "%s-%d-xyz789" % (WORK_STEM, ended_pid()), uid=65534)
    else:
        print("note: not run as root, so no folder of another user can be planted; that part "
              "is left out")
    planted = [f for f in (own_stale, foreign) if f]
    proc, app, win = c.main_window(s, sample=True)
    first = new_work_folder(s, planted, "first run")
    print("the first run works in", first)
    t.check(own_stale not in work_folders(s), "the folder %s that an ended run of this user left "
            "stays after a new start" % own_stale)
    if foreign:
        t.check(foreign in work_folders(s), "a start removed the folder %s of another user" % foreign)

    # The same user in a second session (its own runtime folder) starts the program too.
    runtime = os.path.join(s.root, "runtime-second")
    os.makedirs(runtime, mode=0o700)
    env, s.env = s.env, dict(s.env, XDG_RUNTIME_DIR=runtime)
    try:
        proc2 = s.start("tessaline", "/direct", key="tessaline-second")
    finally:
        s.env = env
    app2 = t.wait_until(lambda: s.app(pid=proc2.pid), "the second run on the accessibility bus",
                        timeout=60)
    win2 = s.wait_window(c.PRODUCT, roles=("frame",), app=app2, timeout=60)
    s.wait_find(win2, "menu bar", timeout=60)
    c.settle(s)
    t.check(proc.poll() is None, "the first run ended when the second started")
    second = new_work_folder(s, planted + [first], "second run")
    print("the second run works in", second)
    t.check(second != first, "both runs work in the folder %s" % first)
    m.quit_by_menu(s, proc2, win2)
    c.settle(s)
    left = work_folders(s)
    t.check(first in left, "the second run's quit removed the first run's work folder %s "
            "(left: %s)" % (first, left))
    t.check(second not in left, "the second run's quit left its work folder %s" % second)

    walk_through(s, win)
    errors = write_error_boxes(s)
    t.check(not errors, "ending the walk-through shows %d boxes that the work folder could not "
            "be written: %s" % (len(errors), errors[:2]))
    t.check(proc.poll() is None, "the first run ended with its walk-through")
    m.quit_by_menu(s, proc, win)
    left = work_folders(s)
    t.check(first not in left, "the first run's quit left its work folder %s" % first)
    if foreign:
        t.check(foreign in left, "a quit removed the folder %s of another user" % foreign)
    print("work folders after both quits:", left)


# ---- a suite installed for every user -------------------------------------------------------

def under_home(s, name_pattern):
    """The files in the user's HOME whose names match."""
    found = []
    for where, _, files in os.walk(s.home):
        found += [os.path.join(where, f) for f in files if re.fullmatch(name_pattern, f)]
    return found


def in_users_store(s, before, pattern, what):
    """The files named by `pattern` under the user's HOME, once there; when none comes, what
    the data folder got instead."""
    try:
        return t.wait_until(lambda: under_home(s, pattern), "%s under the user's HOME" % what,
                            timeout=10)
    except t.ScenarioFailure:
        t.fail("%s is not under the user's HOME; the data folder, which is not the user's to "
               "write, got: %s" % (what, c.changes(before, c.listing(s.data_dir))[:12]))


def save_light_set(s, app, win):
    """設定 > 光源設定, 登録 under the name the dialog proposes, then the light dialog's
    キャンセル."""
    s.menu(win, "設定", "光源設定")
    lights = s.wait_window("光源設定", roles=("dialog", "frame", "window"), app=app)
    c.settle(s)
    s.click(s.wait_find(lights, "push button", "登録", exact=False))
    # A text cursor blinks in the file chooser: the screen does not settle while it shows.
    chooser = s.wait_window("光源設定の登録", roles=("dialog", "file chooser"), app=app)
    s.click(s.wait_find(chooser, "push button", "保存", exact=False))
    c.answer_if_asked(s, "光源設定の登録", "はい", wait=1.0)
    t.wait_until(lambda: not any(t.same(w, chooser) for w in s.windows(app)),
                 "the light set's file chooser to close", timeout=10)
    c.settle(s)
    shown = [c.box_text(s, b) for b in c.boxes(s, app)
             if not t.same(b, lights) and b.name != "光源設定"]
    t.check(not shown, "saving the light set shows a box: %s" % shown)
    s.click(s.wait_find(lights, "push button", "キャンセル", exact=False))
    t.wait_until(lambda: not any(t.same(w, lights) for w in s.windows(app)),
                 "the light dialog to close", timeout=10)


def quit_unsaved(s, proc, win):
    """ファイル's quit entry, each question answered: the model's changes are not saved."""
    bar = s.wait_find(win, "menu bar")
    s.click(t.wait_until(lambda: s._menu_entry(bar, "ファイル"), "the menu ファイル", timeout=10))
    entries = t.wait_until(lambda: [e for e in s.find_all(bar, "menu item")
                                    if t.menu_text(e).endswith("終了")],
                           "the quit entry of ファイル", timeout=10)
    s.click(entries[-1])

    def answered():
        if proc.poll() is not None:
            return True
        for box in c.boxes(s, None):
            answer = "いいえ" if "保存" in c.box_text(s, box) else "はい"
            button = s.find(box, "push button", answer, exact=False)
            if button is not None:
                s.click(button)
                c.settle(s)
        return proc.poll() is not None
    t.wait_until(answered, "the program to end after its questions", timeout=60)


def save_favourite(s, app, win):
    """The part under a click on the plan, registered as a favourite by its context menu under
    the name the dialog proposes."""
    plan = c.view_panes(s, win)[0]
    # The sample's room, by a chair of its dining set.
    x, y = c.at(plan, 0.46, 0.31)
    c.leave_mode(s, win)
    s.click_at(x, y)
    c.settle(s)
    s.click_at(x, y, button=3)
    c.settle(s)
    # The pop-up menu is not among the windows a screen reader lists: its last entries, from the
    # bottom, are このメニューを閉じる and お気に入りに登録.
    s.key("Up", "Up", "Return")
    dlg = s.wait_window("お気に入りに登録", roles=("dialog",), app=app)
    s.click(s.wait_find(dlg, "push button", "OK", exact=False))
    c.answer_if_asked(s, "お気に入りに登録", "はい", wait=1.0)
    t.wait_until(lambda: not any(t.same(w, dlg) for w in s.windows(app)),
                 "the favourites dialog to close", timeout=30)
    c.settle(s)


def installed_suite(s):
    """In a suite whose program folder belongs to another user, a texture dropped on the model,
    a light set saved and a part registered as a favourite leave the program folder as it was:
    the history list, the light set and the favourite are the user's own, under HOME."""
    how = s.install_for_every_user()
    print("the data folder is made another's by its", how)
    before = c.listing(s.data_dir)
    proc, app, win = c.main_window(s, c.copy_sample(s))
    s.click(pm.kind_tab(s, win, "テクスチャ"))
    c.settle(s)
    pers = c.view_panes(s, win)[-1]
    s.drag(c.palette_cell(s, win, pm.TEXTURE), *c.at(pers, 0.5, 0.45))
    c.answer_if_asked(s, "パーツの人気ランキング", "いいえ")
    c.settle(s)
    history = in_users_store(s, before, r"HISTORY\.DAT", "the texture history list")
    print("the history list:", [os.path.relpath(h, s.home) for h in history])
    save_light_set(s, app, win)
    sets = in_users_store(s, before, r".*\.klt", "the saved light set")
    print("the light set:", [os.path.relpath(p, s.home) for p in sets])
    save_favourite(s, app, win)
    favourite = in_users_store(s, before, r"(?!room\.k3d$).*\.k3d", "the saved favourite")
    print("the favourite:", [os.path.relpath(p, s.home) for p in favourite])
    quit_unsaved(s, proc, win)
    written = c.changes(before, c.listing(s.data_dir))
    t.check(not written, "the program wrote into the data folder, which is not the user's to "
            "write: %s" % written[:12])


if __name__ == "__main__":
    t.run({"work_folder": work_folder, "installed_suite": installed_suite})
