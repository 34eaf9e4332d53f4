"""What an acceptance scenario sees and does: the suite as installed, on a display of its own.

A scenario sees only what a user sees: the screen's pixels, the accessibility tree (what a screen
reader reads: each control's role, visible text, tool tip or accessible name and its place), the
list of windows on the display and the files the programs write. It acts only through real input
events (XTest), at a point where the control it means is the one on top.

Each scenario process gets its own X server, a private D-Bus session with its own accessibility
bus, a fresh HOME, XDG folders, TMPDIR and registry, a Japanese locale and the values the
installer writes (scripts/suite-values.sh), then starts the built programs from build/bin.
"""

import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCREEN_W, SCREEN_H = 1280, 1024
# How long a scenario waits for something a user would see at once; generous, since up to eight
# scenarios share the machine with builds.
PATIENCE = float(os.environ.get("TL_ACCEPT_PATIENCE", "30"))
# A window or control that a step opens is looked for at least LOOK_LEAST seconds, and then until
# the programs have stood at rest without it for REST_HOLD seconds: a step that did the wrong
# thing fails at the check of what it was to open, and one that is only slow is waited for.
LOOK_LEAST = 5.0
REST_HOLD = 3.0
# A read of the windows that takes longer than this found a program busy (it answers a screen
# reader from its event loop): its rest starts again.
PROMPT_READ = 1.0
# What a text caret's blink changes on the screen, at most: a strip this wide and this tall.
CARET_W, CARET_H = 3, 40


class ScenarioFailure(AssertionError):
    pass


def fail(message):
    raise ScenarioFailure(message)


def check(condition, message):
    if not condition:
        fail(message)


def wait_until(predicate, what, timeout=None, interval=0.2, given_up=None):
    """Polls `predicate` until it gives a true value, which it returns; fails after `timeout`,
    or sooner with the reason `given_up` gives when asked between the polls."""
    deadline = time.monotonic() + (PATIENCE if timeout is None else timeout)
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as e:  # the tree changes under us while windows come and go
            last_error = e
        if time.monotonic() > deadline:
            fail("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))
        try:
            reason = given_up() if given_up is not None else None
        except Exception:  # as above: a window gone while the programs' rest was judged
            reason = None
        if reason:
            fail(reason)
        time.sleep(interval)


def still_but_caret(before, now, width):
    """Whether two grabs of a screen `width` pixels wide differ at most by a text caret's blink
    (a thin upright strip): the screen of a program at rest with a text field in focus."""
    if before == now:
        return True
    stride = width * 4
    rows = [y for y in range(len(now) // stride)
            if before[y * stride:(y + 1) * stride] != now[y * stride:(y + 1) * stride]]
    if not rows or rows[-1] - rows[0] >= CARET_H:
        return False
    xs = [x for y in rows for x in range(width)
          if before[y * stride + x * 4:y * stride + x * 4 + 3] != now[y * stride + x * 4:
                                                                     y * stride + x * 4 + 3]]
    return max(xs) - min(xs) < CARET_W


def program_folder_files(build_dir):
    """What an installer puts into the program folder: the files the build laid out in
    BUILD/data, as its lists name them (.built-files: the links to the files of the sources'
    data/ and what the build made; .library-files: the library's files; a name ending in "/" is
    a folder). Anything else there was left by a run from the build tree or a test, and is not
    the suite's."""
    built = os.path.join(build_dir, "data")
    lists = [os.path.join(built, ".built-files")]
    check(os.path.isfile(lists[0]), "the build names no files of its program folder (%s): build "
          "the suite first" % lists[0])
    names, seen = [], set()
    while lists:
        with open(lists.pop(0), encoding="utf-8") as f:
            for line in f:
                name = line.rstrip("\r\n")
                if not name or name in seen:
                    continue
                seen.add(name)
                names.append(name)
                if name == ".library-files" and os.path.isfile(os.path.join(built, name)):
                    lists.append(os.path.join(built, name))
    return names


def install_program_folder(build_dir, target):
    """Installs the program folder as the suite's installer does, into `target`: each file the
    build laid out in BUILD/data copied, a link to the sources as the file it names (a
    breakage's copy of the build may have written one anew); a link to one of the build's own
    programs stays a link. Only the files named are read, so what other runs write there
    meanwhile is never met."""
    built = os.path.join(build_dir, "data")
    os.makedirs(target)
    for name in program_folder_files(build_dir):
        to = os.path.join(target, name)
        if name.endswith("/"):
            os.makedirs(to, exist_ok=True)
            continue
        at = os.path.join(built, name)
        if not os.path.lexists(at):
            # Taken away in a breakage's copy of the build, or not built: not installed.
            continue
        os.makedirs(os.path.dirname(to), exist_ok=True)
        try:
            link = os.readlink(at)
        except OSError:
            link = None
        if link is not None and os.path.realpath(at).startswith(
                os.path.join(os.path.realpath(build_dir), "bin") + os.sep):
            # A link the build makes to one of its programs (the host's folder).
            os.symlink(link, to)
            continue
        try:
            shutil.copyfile(at, to)
            shutil.copymode(at, to)
        except FileNotFoundError:
            # Taken away in a breakage's copy of the build, or not built: not installed.
            pass


class Session:
    """The display, buses and sandbox of one scenario, and the programs it started."""

    def __init__(self, build_dir, name, screen=None):
        self.build_dir = os.path.abspath(build_dir)
        # The display's size: the usual screen unless the scenario asks for another.
        self.screen_w, self.screen_h = screen or (SCREEN_W, SCREEN_H)
        self.bin_dir = os.path.join(self.build_dir, "bin")
        self.name = name
        self.children = []  # process groups this session started, newest last
        self.programs = {}
        self.started_at = {}  # when each program of `programs` was started
        self.shown = set()  # the programs of `programs` seen with a window
        # The titles of the questions the suite asks a user once (the popularity ranking at the
        # first drop) that this user has answered: a user knows whether the first drop is to come.
        self.answered = set()
        self.root = tempfile.mkdtemp(prefix="accept-%s-" % name)
        self.home = os.path.join(self.root, "home")
        self.artifacts = os.path.join(
            os.environ.get("TL_ACCEPT_ARTIFACTS") or os.path.join(self.build_dir, "acceptance-artifacts"),
            name)
        shutil.rmtree(self.artifacts, ignore_errors=True)
        os.makedirs(self.artifacts, exist_ok=True)
        self.env = self._sandbox_env()
        self.data_dir = self._install_data()
        self._start_display()
        self._start_buses()
        self._write_installer_values()
        # The accessibility library reads the bus addresses from the environment when it loads.
        os.environ.clear()
        os.environ.update(self.env)
        import pyatspi  # noqa: E402  (needs the buses above)
        self.atspi = pyatspi
        from Xlib import display as xdisplay
        self.x = xdisplay.Display(self.env["DISPLAY"])

    # ---- the sandbox ------------------------------------------------------------------------
    def _sandbox_env(self):
        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "USER", "LOGNAME", "SHELL", "TERM")}
        env.setdefault("PATH", "/usr/local/bin:/usr/bin:/bin")
        # Debian's own interpreter first: the accessibility bindings are Debian's packages.
        env["PATH"] = "/usr/bin:/bin:" + env["PATH"]
        dirs = {
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "XDG_STATE_HOME": os.path.join(self.home, ".local", "state"),
            "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
            "TMPDIR": os.path.join(self.root, "tmp"),
            "TL_REGISTRY_DIR": os.path.join(self.root, "registry"),
        }
        for d in dirs.values():
            os.makedirs(d, exist_ok=True)
        os.chmod(dirs["XDG_RUNTIME_DIR"], 0o700)
        env.update(dirs)
        env["LANG"] = "ja_JP.UTF-8"
        env["LC_ALL"] = "ja_JP.UTF-8"
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_ACCESSIBILITY"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        # The desktop's web browser is a stand-in that notes the addresses it is given.
        self.opened_log = os.path.join(self.root, "opened.log")
        env["BROWSER"] = os.path.join(os.path.dirname(os.path.abspath(__file__)), "standins", "browser")
        env["TL_ACCEPT_OPENED"] = self.opened_log
        env["QT_XCB_NO_XI2"] = "1" if os.environ.get("TL_ACCEPT_NO_XI2") else "0"
        return env

    def _install_data(self):
        """The suite's data folder as an installer leaves it, one for each scenario, so that
        scenarios side by side never share what a program writes there."""
        data = os.path.join(self.root, "data")
        install_program_folder(self.build_dir, data)
        return data

    def install_for_every_user(self):
        """Makes this scenario's data folder one that an installer set up for every user: owned
        by another user and readable by all (under root), else only read-only. Call it before
        the program starts; returns how the folder was made another's ("owner" or "read-only")."""
        if os.geteuid() == 0:
            for folder, dirs, files in os.walk(self.data_dir):
                for name in [""] + dirs + files:
                    path = os.path.join(folder, name)
                    os.lchown(path, 65534, 65534)
                    if not os.path.islink(path):
                        os.chmod(path, 0o755 if os.path.isdir(path) else 0o644)
            return "owner"
        for folder, dirs, files in os.walk(self.data_dir):
            for name in dirs + files + [""]:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    os.chmod(path, os.stat(path).st_mode & ~0o222)
        # The sandbox is removed at the end: its folders become writable again first.
        self._locked_data = True
        return "read-only"

    def _start_display(self):
        r, w = os.pipe()
        proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (self.screen_w, self.screen_h),
             "-nolisten", "tcp", "-noreset", "+extension", "XTEST"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, env=self.env)
        os.close(w)
        self.children.append(proc)
        number = b""
        deadline = time.monotonic() + PATIENCE
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or proc.poll() is not None:
                fail("the X server did not start")
            chunk = os.read(r, 16)
            if not chunk:
                break
            number += chunk
        os.close(r)
        self.env["DISPLAY"] = ":" + number.decode().strip()

    def _start_buses(self):
        proc = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--print-address=1", "--nopidfile"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, start_new_session=True,
            env=self.env)
        self.children.append(proc)
        address = proc.stdout.readline().decode().strip()
        check(address, "the private D-Bus session did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = "/usr/libexec/at-spi-bus-launcher"
        self.children.append(subprocess.Popen(
            [launcher, "--launch-immediately"], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True, env=self.env))
        # The launcher answers once its bus is up.
        wait_until(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True).returncode == 0,
            "the accessibility bus")

    def _write_installer_values(self):
        out = subprocess.run(
            ["bash", os.path.join(SOURCE_DIR, "scripts", "suite-values.sh"), self.build_dir],
            env=dict(self.env, TL_SUITE_VALUES_FILE=os.path.join(self.root, "suite.reg"),
                     TL_DATA_DIR=self.data_dir + "/"),
            capture_output=True, text=True)
        check(out.returncode == 0, "the installer's values were not written: " + out.stderr)

    def stop(self, key="tessaline"):
        """Ends a program this session started (as the machine would at log-out)."""
        proc = self.programs.get(key)
        if proc is not None and proc.poll() is None:
            os.killpg(proc.pid, signal.SIGTERM)
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, signal.SIGKILL)
                proc.wait()

    def fresh_user(self):
        """Ends the main program and gives the next start a new user: an empty HOME and
        registry, with the installer's values written again."""
        self.stop()
        # The graphics driver's shader cache is the machine's business, not the user's; keeping
        # it spares each new user's start the shaders' compilation.
        cache = self.env["XDG_CACHE_HOME"]
        kept = os.path.join(self.root, "kept-cache")
        if os.path.isdir(cache):
            shutil.rmtree(kept, ignore_errors=True)
            shutil.move(cache, kept)
        for d in (self.home, self.env["TMPDIR"], self.env["TL_REGISTRY_DIR"]):
            shutil.rmtree(d, ignore_errors=True)
        if os.path.isdir(kept):
            os.makedirs(os.path.dirname(cache), exist_ok=True)
            shutil.move(kept, cache)
        self._sandbox_env()
        self._write_installer_values()
        self.answered.clear()

    def opened(self):
        """What the stand-in browser was asked to show."""
        try:
            with open(self.opened_log) as f:
                return [line.strip() for line in f if line.strip()]
        except OSError:
            return []

    def sample(self, name="sample_room.k3d"):
        """A shipped sample model (the room, or the house the floor-plan program handed over),
        copied into this scenario's own folder under its own name: a save over it then writes
        the copy, never the suite's shipped sample."""
        check(name in ("sample_room.k3d", "sample_house.k3d"), "no shipped sample %r" % name)
        path = os.path.join(self.root, "samples", name)
        if not os.path.exists(path):
            os.makedirs(os.path.dirname(path), exist_ok=True)
            shipped = os.path.join(SOURCE_DIR, "data", "samples")
            shutil.copyfile(os.path.join(shipped, name), path)
        return path

    # ---- programs ---------------------------------------------------------------------------
    def start(self, program, *args, key=None):
        """Starts a built program of the suite as run.sh starts it (its folder, our sandbox)."""
        log = open(os.path.join(self.artifacts, "%s.log" % (key or program)), "wb")
        proc = subprocess.Popen([os.path.join(self.bin_dir, program)] + list(args),
                                cwd=self.home, env=self.env, stdout=log, stderr=log,
                                start_new_session=True)
        self.children.append(proc)
        self.programs[key or program] = proc
        self.started_at[key or program] = time.monotonic()
        self.shown.discard(key or program)
        return proc

    def remember_window(self, width, height, left=0, top=0):
        """The main window's place as an earlier session of this user left it (the program keeps
        it in the user's registry at quit): a user who enlarged the window to the screen."""
        reg = os.path.join(self.root, "window.reg")
        with open(reg, "w") as f:
            f.write("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vardello\\3D Tessalux\\Environment]\n")
            for name, value in (("MainWindowTop", top), ("MainWindowLeft", left),
                                ("MainWindowWidth", width), ("MainWindowHeight", height)):
                f.write('"%s"=dword:%08x\n' % (name, value))
        out = subprocess.run([os.path.join(self.bin_dir, "tlregedit"), "import", reg],
                             env=self.env, capture_output=True, text=True)
        check(out.returncode == 0, "the window's place was not written: " + out.stderr)

    def remember_library_folders(self, stem, folders):
        """The palette's library folders as an earlier session of this user set them in
        パレット設定 (the program keeps them in the user's registry): `stem` the list's value name
        ("TextureLibDir"), `folders` in the list's order. That session's first start left the
        installation's stamp in the user's settings, so the program keeps the folders."""
        reg = os.path.join(self.root, "folders.reg")
        product = "[HKEY_CURRENT_USER\\Software\\Vardello\\3D Tessalux\\%s]\n"
        with open(reg, "w", encoding="utf-8") as f:
            f.write("REGEDIT4\n\n" + product % "VersionInfo")
            f.write('"InstallDate"="2026/12/01"\n"InstallTime"="09:00:00"\n\n')
            f.write(product % "Directories")
            for n, folder in enumerate(folders):
                f.write('"%s%d"="%s"\n' % (stem, n, folder.replace("\\", "\\\\")))
        out = subprocess.run([os.path.join(self.bin_dir, "tlregedit"), "import", reg],
                             env=self.env, capture_output=True, text=True)
        check(out.returncode == 0, "the library folders were not written: " + out.stderr)

    def start_tessaline(self, *args):
        """Starts the main program with run.sh's arguments: without a switch, "/direct" first."""
        has_switch = any(a.startswith("/") and "/" not in a[1:] and " " not in a for a in args)
        if not has_switch:
            args = ("/direct",) + args
        return self.start("tessaline", *args)

    def close(self):
        for proc in reversed(self.children):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for proc in reversed(self.children):
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if getattr(self, "_locked_data", False):
            for folder, dirs, _ in os.walk(self.data_dir):
                os.chmod(folder, 0o755)
        shutil.rmtree(self.root, ignore_errors=True)

    # ---- the accessibility tree -------------------------------------------------------------
    def apps(self):
        desktop = self.atspi.Registry.getDesktop(0)
        return [a for a in desktop if a is not None]

    def app(self, pid=None, name=None):
        for a in self.apps():
            try:
                if pid is not None and a.get_process_id() == pid:
                    return a
                if name is not None and a.name == name:
                    return a
            except Exception:
                continue
        return None

    def windows(self, app=None):
        """The top-level accessibles that show: windows, dialogs and open menus."""
        result = []
        for a in ([app] if app else self.apps()):
            try:
                for w in a:
                    if w is not None and showing(w):
                        result.append(w)
            except Exception:
                continue
        return result

    def tree_signature(self, app=None):
        """What the programs' windows (or `app`'s) read to a screen reader: each showing
        control's role, name and tool tip."""
        sig = []
        for w in self.windows(app):
            # A window that closes while it is read reads as gone, as its controls do below.
            try:
                sig.append((w.getRoleName(), w.name))
            except Exception:
                sig.append(None)
                continue
            for a in self.find_all(w, None, None):
                try:
                    sig.append((a.getRoleName(), a.name, a.description))
                except Exception:
                    sig.append(None)
        return sig

    def starting(self):
        """Whether a program this session started lately runs without a window to show yet (a
        user who started it waits for its window; one that hides its window later, as the main
        window does behind a companion, has long started). Each program seen with a window is
        noted as started."""
        waiting = False
        for key, proc in self.programs.items():
            if proc.poll() is not None or key in self.shown or \
                    time.monotonic() - self.started_at[key] > PATIENCE:
                continue
            app = self.app(pid=proc.pid)
            if app is None or not self.windows(app):
                waiting = True
                continue
            self.shown.add(key)
        return waiting

    def rest_without(self, find, what, instead):
        """For wait_until, the reason to give up looking for what `find` gives: it has been
        looked for at least LOOK_LEAST seconds and the programs have since stood at rest
        without it for REST_HOLD seconds (no program of the session starting, their windows
        answering a screen reader at once and reading the same, the screen still but for a
        caret's blink). The reason names `what` and what `instead()` tells of what shows in
        its place."""
        start = time.monotonic()
        rest = []  # since when, and the windows' reading and the screen then

        def given_up():
            now = time.monotonic()
            if now < start + LOOK_LEAST:
                return None
            sig = self.tree_signature()
            read = time.monotonic() - now
            screen = self.grab()[2]
            if read > PROMPT_READ or self.starting():
                rest[:] = []
            elif not rest or sig != rest[1] or not still_but_caret(rest[2], screen, self.screen_w):
                rest[:] = [now, sig, screen]
            elif now - rest[0] >= REST_HOLD:
                try:
                    if find():
                        return None
                except Exception:
                    pass
                return "gave up waiting for %s: the programs came to rest without it, showing %s" \
                    % (what, instead())
            return None
        return given_up

    def look_for(self, find, what, instead, timeout=None, at_rest=True):
        """What `find` gives, looked for until it gives a true value; when `at_rest`, given up
        once the programs stand at rest without it (`rest_without`). Programs that never come
        to rest fail the wait when `timeout` runs out."""
        def found():
            value = find()
            if value:
                # What a step waited for shows: a program whose window shows now has started,
                # though it may hide that window later (the main window behind a companion).
                self.starting()
            return value
        return wait_until(found, what, timeout,
                          given_up=self.rest_without(find, what, instead) if at_rest else None)

    def wait_window(self, title=None, roles=("frame", "dialog", "window", "alert", "file chooser"),
                    app=None, timeout=None, exact=False, at_rest=True):
        """The window of one of `roles` titled `title` (or whose title holds it), waited for as
        `look_for` waits."""
        def find():
            for w in self.windows(app):
                if w.getRoleName() not in roles:
                    continue
                if title is None or (w.name == title if exact else title in (w.name or "")):
                    return w
            return None
        return self.look_for(find, "a window titled %r" % title, self.windows_shown, timeout,
                             at_rest)

    def window_titles(self):
        return [(w.getRoleName(), w.name) for w in self.windows()]

    def windows_shown(self):
        """The window list, as a failure names what shows."""
        return "the windows %s" % self.window_titles()

    def find(self, root, role=None, name=None, exact=True, showing_only=True, nth=0):
        """The `nth` descendant of `root` with `role` whose name (visible text or accessible
        name) or description (tool tip) is `name` (contains it, when not `exact`)."""
        found = self._collect(root, role, name, exact, showing_only, nth + 1)
        return found[nth] if len(found) > nth else None

    def find_all(self, root, role=None, name=None, exact=True, showing_only=True):
        return self._collect(root, role, name, exact, showing_only, None)

    def _collect(self, root, role, name, exact, showing_only, limit):
        found = []

        def walk(acc, depth):
            if depth > 40 or (limit is not None and len(found) >= limit):
                return
            try:
                count = acc.childCount
            except Exception:
                return
            for i in range(count):
                try:
                    c = acc.getChildAtIndex(i)
                except Exception:
                    continue
                if c is None:
                    continue
                # A closed menu's entries do not show, nor does what lies under it.
                if showing_only and not showing(c):
                    continue
                if matches(c, role, name, exact):
                    found.append(c)
                walk(c, depth + 1)
        walk(root, 0)
        return found

    def field(self, root, role, caption, exact=True):
        """The field of `role` in `root` that a screen reader reads by `caption`: its own name,
        or the label it is labelled by (a list box reads its value as its name)."""
        for a in self.find_all(root, role):
            texts = [caption_text(a.name or "")] + captions_of(a)
            if any((text == caption) if exact else (caption in text) for text in texts):
                return a
        return None

    def shown_instead(self, root, role):
        """What shows under `root` in place of a control of `role` looked for: the texts of its
        controls of that role (of any, when no role is given)."""
        texts = []
        try:
            for a in self.find_all(root, role):
                text = ("%s %r" % (a.getRoleName(), label_of(a))) if role is None else label_of(a)
                if text not in texts:
                    texts.append(text)
            where = describe(root)
        except Exception:
            return "nothing where it was looked for (the window is gone)"
        shown = ", ".join(repr(x) if role else x for x in texts[:30])
        return "%s showing %s: %s" % (where, ("%ss" % role) if role else "controls",
                                     (shown + (", ..." if len(texts) > 30 else "")) or "none")

    def wait_field(self, root, role, caption, exact=True, timeout=None, at_rest=True):
        return self.look_for(lambda: self.field(root, role, caption, exact),
                             "%s read as %r" % (role, caption),
                             lambda: self.shown_instead(root, role), timeout, at_rest)

    def wait_find(self, root, role=None, name=None, exact=True, timeout=None, nth=0,
                  at_rest=True):
        return self.look_for(lambda: self.find(root, role, name, exact, nth=nth),
                             "%s %r" % (role or "a control", name),
                             lambda: self.shown_instead(root, role), timeout, at_rest)

    # ---- the X display ----------------------------------------------------------------------
    def toplevels(self):
        """The mapped top-level X windows, bottom to top, with their geometry."""
        from Xlib import X
        result = []
        for w in self.x.screen().root.query_tree().children:
            try:
                attrs = w.get_attributes()
                if attrs.map_state != X.IsViewable:
                    continue
                g = w.get_geometry()
                result.append((w, g.x, g.y, g.width, g.height))
            except Exception:
                continue
        return result

    def x_titles(self):
        """The titles of the mapped top-level windows: the window list."""
        titles = []
        for w, *_ in self.toplevels():
            try:
                name = w.get_full_text_property(self.x.intern_atom("_NET_WM_NAME")) or \
                    w.get_wm_name()
            except Exception:
                name = None
            if name:
                titles.append(name)
        return titles

    def top_at(self, x, y):
        hit = None
        for w, wx, wy, ww, wh in self.toplevels():
            if wx <= x < wx + ww and wy <= y < wy + wh:
                hit = (wx, wy, ww, wh)
        return hit

    def on_top(self, acc, x, y):
        """Whether `acc` is what a user's click at (x, y) reaches: the top window there is `acc`'s
        own (a window, dialog or open menu among its ancestors) and, inside it, the accessible at
        the point is `acc` or lies within it."""
        top = self.top_at(x, y)
        if top is None:
            return False
        window = None
        a = acc
        for _ in range(60):
            try:
                if a is None or a.getRoleName() == "application":
                    break
                e = extents(a)
                if all(abs(e[i] - top[i]) <= 2 for i in range(4)):
                    window = a
                    break
                a = a.parent
            except Exception:
                return False
        if window is None:
            return False
        target = path_of(acc)
        hit_path = path_of(self.hit(window, x, y))
        # The hit is the control itself, or a part drawn inside it.
        return hit_path[:len(target)] == target

    def hit(self, root, x, y):
        """The accessible a click at (x, y) reaches inside `root`: at each level the topmost
        child there that shows. Children are listed bottom to top, as the toolkit stacks them
        (raising a control moves it to the end), so the last one that holds the point wins."""
        hit = root
        for _ in range(40):
            try:
                count = hit.childCount
            except Exception:
                break
            inner = None
            for i in range(count - 1, -1, -1):
                try:
                    c = hit.getChildAtIndex(i)
                    if c is None or not showing(c):
                        continue
                    cx, cy, cw, ch = extents(c)
                except Exception:
                    continue
                if cw > 0 and ch > 0 and cx <= x < cx + cw and cy <= y < cy + ch:
                    inner = c
                    break
            if inner is None:
                break
            hit = inner
        return hit

    # ---- input ------------------------------------------------------------------------------
    def xdo(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True)

    def move_to(self, x, y):
        """Moves the pointer there (xdotool's wait for the move would hang on a pointer that
        already stands there)."""
        p = self.x.screen().root.query_pointer()
        if (p.root_x, p.root_y) != (x, y):
            self.xdo("mousemove", "--sync", x, y)

    def click(self, acc, button=1, double=False, offset=None):
        """Clicks the centre of `acc` (or `offset` from its top left) once it is on top there."""
        def point():
            x, y, w, h = extents(acc)
            if w <= 0 or h <= 0:
                return None
            px, py = (x + w // 2, y + h // 2) if offset is None else (x + offset[0], y + offset[1])
            return (px, py) if self.on_top(acc, px, py) else None
        px, py = wait_until(point, "%s on top of the screen" % describe(acc), timeout=10)
        self.move_to(px, py)
        time.sleep(0.05)
        self.xdo("click", "--repeat", 2 if double else 1, button)

    def click_at(self, x, y, button=1):
        self.move_to(x, y)
        time.sleep(0.05)
        self.xdo("click", button)

    def drag(self, acc, to_x, to_y):
        x, y, w, h = extents(acc)
        sx, sy = x + w // 2, y + h // 2
        check(self.on_top(acc, sx, sy), "%r is not on top where a drag starts" % acc.name)
        self.move_to(sx, sy)
        self.xdo("mousedown", 1)
        steps = 12
        for i in range(1, steps + 1):
            self.move_to(sx + (to_x - sx) * i // steps, sy + (to_y - sy) * i // steps)
            time.sleep(0.03)
        time.sleep(0.2)
        self.xdo("mouseup", 1)

    def key(self, *keys):
        for k in keys:
            self.xdo("key", "--clearmodifiers", k)
            time.sleep(0.05)

    # Spare keys a typing of other characters may keep; the rest stay for xdotool's own use.
    SPARE_KEYS_KEPT = 12

    def type_text(self, text):
        """Types `text` as a user's keyboard would. A character without a key of its own gets
        one of the spare keys, held for it from then on: the keys of a text are all mapped
        before its first key comes, and a text typed again finds its map already read by the
        program, so a loaded machine cannot mix up a map change with the keys after it."""
        if text.isascii():
            self.xdo("type", "--delay", 15, "--", text)
            return
        i = 0
        while i < len(text):
            j, others = i, []
            while j < len(text):
                c = text[j]
                if not c.isascii() and c not in others:
                    if len(others) == self.SPARE_KEYS_KEPT:
                        break
                    others.append(c)
                j += 1
            self._hold_keys_for(others)
            run = ""
            for c in text[i:j]:
                if c.isascii():
                    run += c
                    continue
                if run:
                    self.xdo("type", "--delay", 15, "--", run)
                    run = ""
                self._press_held(c)
            if run:
                self.xdo("type", "--delay", 15, "--", run)
            i = j

    def _hold_keys_for(self, chars):
        if not hasattr(self, "_held"):
            first = self.x.display.info.min_keycode
            count = self.x.display.info.max_keycode - first + 1
            keymap = self.x.get_keyboard_mapping(first, count)
            self._per_key = len(keymap[0])
            spare = [first + k for k, syms in enumerate(keymap) if not any(syms)]
            self._spare = spare[:self.SPARE_KEYS_KEPT]
            self._held = {}  # character -> key, the least recently used first
        changed = False
        for c in chars:
            if c in self._held:
                self._held[c] = self._held.pop(c)
                continue
            if len(self._held) < len(self._spare):
                code = self._spare[len(self._held)]
            else:
                old = next(o for o in self._held if o not in chars)
                code = self._held.pop(old)
            sym = ord(c) if ord(c) < 0x100 else 0x01000000 | ord(c)
            self.x.change_keyboard_mapping(code, [[sym] * self._per_key])
            self._held[c] = code
            changed = True
        if changed:
            self.x.sync()
            # The program reads the new map from its event queue before the keys that follow.
            time.sleep(0.3)

    def _press_held(self, c):
        from Xlib import X
        from Xlib.ext import xtest
        code = self._held[c]
        xtest.fake_input(self.x, X.KeyPress, code)
        xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()
        time.sleep(0.015)

    def menu(self, window, *path):
        """Opens menu bar entry path[0] by a click and clicks each further entry in turn; an
        entry matches when its text, without its access key and shortcut, begins with the name."""
        bar = self.wait_find(window, "menu bar")
        entry = self.look_for(lambda: self._menu_entry(bar, path[0]), "menu %r" % path[0],
                              lambda: self.shown_instead(bar, None), timeout=10)
        self.click(entry)
        parent = entry
        for name in path[1:]:
            item = self.look_for(lambda: self._menu_entry(parent, name), "menu entry %r" % name,
                                 lambda: self.menu_shown(parent), timeout=10)
            self.click(item)
            parent = item

    def menu_shown(self, menu):
        """The entries an open menu shows, as a failure names what shows."""
        entries = [menu_text(a) for role in ("menu item", "menu", "check menu item",
                                               "radio menu item")
                   for a in self.find_all(menu, role, None)]
        return "the menu %r with the entries %s" % (menu_text(menu), entries)

    def _menu_entry(self, menu, name):
        for role in ("menu item", "menu", "check menu item", "radio menu item"):
            for item in self.find_all(menu, role, None):
                if menu_text(item).startswith(name):
                    return item
        return None

    # ---- the screen -------------------------------------------------------------------------
    def grab(self, x=0, y=0, w=None, h=None):
        """The screen's pixels in a rectangle (the whole screen by default), as (width, height,
        bytes BGRX)."""
        w = self.screen_w if w is None else w
        h = self.screen_h if h is None else h
        from Xlib import X
        img = self.x.screen().root.get_image(x, y, w, h, X.ZPixmap, 0xffffffff)
        return w, h, img.data

    def colours(self, x, y, w, h, step=4):
        """A histogram of the colours in a rectangle (sampled every `step` pixels)."""
        W, H, data = self.grab(x, y, w, h)
        hist = {}
        for yy in range(0, H, step):
            row = yy * W * 4
            for xx in range(0, W, step):
                i = row + xx * 4
                c = (data[i + 2], data[i + 1], data[i])
                hist[c] = hist.get(c, 0) + 1
        return hist

    def screenshot(self, label):
        path = os.path.join(self.artifacts, "%s.png" % label)
        subprocess.run(["import", "-window", "root", path], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path


# ---- accessibles ------------------------------------------------------------------------------
def describe(acc):
    try:
        return "%s %r" % (acc.getRoleName(), label_of(acc))
    except Exception:
        return "a control that is gone"


def showing(acc):
    try:
        import pyatspi
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def enabled(acc):
    import pyatspi
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def selected(acc):
    import pyatspi
    try:
        return acc.getState().contains(pyatspi.STATE_SELECTED)
    except Exception:
        return False


def focused(acc):
    import pyatspi
    try:
        return acc.getState().contains(pyatspi.STATE_FOCUSED)
    except Exception:
        return False


def checked(acc):
    import pyatspi
    st = acc.getState()
    return st.contains(pyatspi.STATE_CHECKED) or st.contains(pyatspi.STATE_PRESSED)


def label_of(acc):
    """What a user reads on or at a control: its text, else its tool tip."""
    try:
        name = (acc.name or "").replace("&", "")
        if name:
            return name
        return acc.description or ""
    except Exception:
        return ""


def caption_text(text):
    """A caption as a user reads it: without its access key "(X)" and its closing colon."""
    import re
    text = re.sub(r"\(&?[A-Z0-9]\)", "", text.replace("&&", "\0")).replace("&", "")
    return text.replace("\0", "&").strip().rstrip(":：").strip()


def captions_of(acc):
    """The texts of the labels that label `acc`, as a user reads them."""
    import pyatspi
    texts = []
    try:
        for rel in acc.getRelationSet():
            if rel.getRelationType() != pyatspi.RELATION_LABELLED_BY:
                continue
            for i in range(rel.getNTargets()):
                target = rel.getTarget(i)
                if target is not None:
                    texts.append(caption_text(target.name or ""))
    except Exception:
        pass
    return texts


def menu_text(acc):
    """A menu entry's text as a user reads it, without its access key "(X)" and shortcut."""
    import re
    text = (acc.name or "").replace("&", "").split("\t")[0]
    return re.sub(r"\([A-Z0-9]\)", "", text).strip()


def matches(acc, role, name, exact):
    try:
        if role is not None and acc.getRoleName() != role:
            return False
        if name is None:
            return True
        for text in ((acc.name or "").replace("&", ""), acc.description or ""):
            text = text.split("\t")[0]
            if (text == name) if exact else (name in text):
                return True
    except Exception:
        return False
    return False


def extents(acc):
    import pyatspi
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def path_of(acc):
    path = []
    a = acc
    for _ in range(60):
        try:
            parent = a.parent
        except Exception:
            break
        if parent is None:
            break
        path.append(a.getIndexInParent())
        if parent.getRoleName() == "application":
            break
        a = parent
    return list(reversed(path))


def same(a, b):
    try:
        return path_of(a) == path_of(b) and a.getRoleName() == b.getRoleName()
    except Exception:
        return False


def toplevel_of(acc):
    a = acc
    for _ in range(60):
        parent = a.parent
        if parent is None:
            return None
        if parent.getRoleName() == "application":
            return a
        a = parent
    return None


def file_magic(path):
    with open(path, "rb") as f:
        head = f.read(16)
    if head.startswith(b"\x89PNG\r\n\x1a\n"):
        return "png"
    if head.startswith(b"\xff\xd8\xff"):
        return "jpeg"
    if head.startswith(b"BM"):
        return "bmp"
    if head.startswith(b"GIF87a") or head.startswith(b"GIF89a"):
        return "gif"
    if head.startswith(b"II*\x00") or head.startswith(b"MM\x00*"):
        return "tiff"
    if head.startswith(b"%PDF"):
        return "pdf"
    return "unknown:" + head[:8].hex()


def wait_file(path, timeout=None, min_size=1, session=None):
    """Waits until the file `path` holds `min_size` bytes or more and stops growing; given up once
    the programs of `session` (when given) stand at rest without it."""
    def ready():
        try:
            s1 = os.path.getsize(path)
            time.sleep(0.3)
            return s1 >= min_size and os.path.getsize(path) == s1
        except OSError:
            return False

    def instead():
        return "the file %d bytes" % os.path.getsize(path) if os.path.exists(path) else "no such file"
    what = "the file %s" % path
    wait_until(ready, what, timeout,
               given_up=session.rest_without(ready, what, instead) if session else None)
    return path


def on_screen(width, height):
    """Marks a scenario that runs on a display of that size rather than the usual one."""
    def mark(scenario):
        scenario.screen = (width, height)
        return scenario
    return mark


def run(scenarios):
    """Runs the scenario named on the command line: tlaccept BUILD_DIR NAME."""
    build_dir, name = sys.argv[1], sys.argv[2]
    if name not in scenarios:
        print("no scenario %r; there are: %s" % (name, ", ".join(sorted(scenarios))))
        sys.exit(2)
    session = Session(build_dir, name, getattr(scenarios[name], "screen", None))
    status = 0
    try:
        scenarios[name](session)
        print("scenario %s: passed" % name)
    except Exception:
        status = 1
        traceback.print_exc()
        try:
            print("screen saved to", session.screenshot("failure"))
            print("windows:", session.window_titles())
        except Exception:
            pass
        print("scenario %s: FAILED" % name)
    finally:
        session.close()
    sys.stdout.flush()
    sys.exit(status)
