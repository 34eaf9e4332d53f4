"""Starting the program: the sample model's window with its panes drawn, and a new user's first
start in a fresh home folder."""

import sys

# The suite's folder lies in the source tree: no compiled Python is written beside it.
sys.dont_write_bytecode = True

import fcntl
import os
import subprocess

import common as c
import steps_more as m
import tlaccept as t


def sample_window(s):
    proc, app, win = c.main_window(s, sample=True)
    t.check("sample_room" in win.name, "the window's title %r names no sample model" % win.name)
    panes = c.view_panes(s, win)
    t.check(len(panes) >= 2, "the view shows %d panes, not two or more" % len(panes))
    for i, (x, y, w, h) in enumerate(panes[:2]):
        hist = s.colours(x, y, w, h)
        t.check(c.dark_fraction(hist) < 0.9,
                "pane %d at %s is almost all black" % (i, (x, y, w, h)))
        t.check(c.lit_colours(hist) >= 8,
                "pane %d at %s shows only %d colours: the model is not drawn" %
                (i, (x, y, w, h), c.lit_colours(hist)))
    t.check(not c.boxes(s, app), "a box shows at start: %s" %
            [c.box_text(s, b) for b in c.boxes(s, app)])
    t.check(proc.poll() is None, "the program ended")


def first_start(s):
    # A new user: nothing in HOME, the installer's values only; run.sh starts "/direct".
    proc, app, win = c.main_window(s)
    # The start has ended once the program is at rest: what it asks or reports has shown.
    c.idle(s, app)
    shown = c.boxes(s, app)
    t.check(not shown, "the first start shows a box: %s" % [c.box_text(s, b) for b in shown])
    t.check(proc.poll() is None, "the program ended at its first start")
    titles = s.x_titles()
    t.check(any(c.PRODUCT in title for title in titles),
            "the window list %r holds no main window" % titles)
    # A new user's window takes the first start's size, 800 x 600, wider where the main toolbar
    # needs it, at the screen's top left; a later start takes the size its user left.
    x, y, w, h = t.extents(win)
    print("the first start's window: %d x %d at %d, %d" % (w, h, x, y))
    t.check(w >= 800 and h == 600 and (x, y) == (0, 0),
            "the first start opens the main window at %d x %d at %d, %d, not at 800 x 600 at the "
            "top left" % (w, h, x, y))


def plant_runtime_folder(s):
    """What another local user can do before this user's first start without XDG_RUNTIME_DIR:
    make the runtime folder's fixed name in the shared temporary folder, open it to all and
    hold the program's running mark inside. Returns the held file."""
    planted = os.path.join(s.env["TMPDIR"], "vardello-runtime-%d" % os.getuid())
    objects = os.path.join(planted, "tl-objects")
    os.makedirs(objects)
    held = open(os.path.join(objects, "3DTessalux3DRunning.obj"), "w+b")
    held.write(b"M00")
    held.flush()
    fcntl.flock(held, fcntl.LOCK_SH)
    for d in (planted, objects):
        os.chmod(d, 0o777)
        if os.geteuid() == 0:
            os.chown(d, 65534, 65534)
    return held


def runtime_folders(s):
    """The sample model's window comes up and quits in order whatever the runtime folder: one so
    deep that a socket's path does not fit a socket address, and, without XDG_RUNTIME_DIR (su,
    ssh, cron), a folder another user made first."""
    deep = os.path.join(s.root, "run")
    while len(deep) < 100:
        deep = os.path.join(deep, "a-rather-long-folder-name")
    os.makedirs(deep, mode=0o700)
    held = plant_runtime_folder(s)
    without = {k: v for k, v in s.env.items() if k != "XDG_RUNTIME_DIR"}
    rows = (("a runtime folder of %d characters" % len(deep), dict(s.env, XDG_RUNTIME_DIR=deep)),
            ("no XDG_RUNTIME_DIR and a folder another user made first", without))
    env = s.env
    sample = s.sample()
    for what, row_env in rows:
        s.env = row_env
        try:
            proc = s.start_tessaline()
            app = t.wait_until(lambda: s.app(pid=proc.pid), "the program on the accessibility bus")
            win = s.wait_window(c.PRODUCT, roles=("frame",), app=app, timeout=60)
            s.wait_find(win, "menu bar", timeout=60)
        except t.ScenarioFailure as e:
            t.fail("under %s the main window does not come up: %s" % (what, e))
        finally:
            s.env = env
        # The sample handed to the window as run.sh hands it: the window serves the hand-off
        # from before it shows, so a client still answered "no server" once it is at rest, or
        # refused, is the window not reached.
        said = []

        def taken():
            out = subprocess.run([os.path.join(s.bin_dir, "tldde"), sample], env=row_env,
                                 capture_output=True)
            said[:] = [out.returncode, out.stderr.decode(errors="replace").strip()]
            return out.returncode == 0
        try:
            c.judged_at_rest(s, app, taken, "no hand-off")
        except t.ScenarioFailure:
            t.fail("under %s the window, up and at rest, does not take the sample model: the "
                   "hand-off client says %s" % (what, said))
        c.judged_at_rest(s, app, lambda: "sample_room" in (win.name or ""),
                         "under %s the window's title %r names no sample model" % (what, win.name))
        shown = c.boxes(s, app)
        t.check(not shown, "under %s a box shows at start: %s" %
                (what, [c.box_text(s, b) for b in shown]))
        t.check(m.quit_by_menu(s, proc, win), "under %s the program did not end by its quit" % what)
    held.close()


if __name__ == "__main__":
    t.run({"sample_window": sample_window, "first_start": first_start,
           "runtime_folders": runtime_folders})
