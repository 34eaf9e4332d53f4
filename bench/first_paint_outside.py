#!/usr/bin/python3
"""Start-up as a user sees it: the program started on a model on an X server of its own, timed
from the start of its process to the moment the screen first shows the window as it stays once the
start is over (99.5 % of the screen's pixels as in the settled picture), read by grabbing the
screen from outside. The same runs carry the program's first-paint mark (TL_FIRST_PAINT_FILE), so
the start-up benchmark's figure can be set beside what the screen showed, in the same starts.

    bench/first_paint_outside.py BUILD_DIR MODEL [ROUNDS]

Prints one line per start and the medians, in milliseconds.
"""

import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 1280, 1024


def start_display(env):
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "%dx%dx24" % (W, H),
                             "-nolisten", "tcp", "-noreset"], pass_fds=(w,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            break
        number += chunk
    os.close(r)
    return proc, ":" + number.decode().strip()


def same_share(a, b):
    """The share of 4-byte pixels two grabs have alike, sampled every 7th pixel."""
    n = alike = 0
    for i in range(0, min(len(a), len(b)) - 3, 28):
        n += 1
        alike += a[i:i + 3] == b[i:i + 3]
    return alike / n if n else 0


def one_start(build, model, env, root, mark):
    if os.path.exists(mark):
        os.unlink(mark)
    frames = []
    start = time.monotonic()
    child = subprocess.Popen([os.path.join(build, "bin", "tessaline"), "/direct", model], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    last, still = None, start
    handed = False
    while time.monotonic() - start < 60:
        # As run.sh hands the model over: the client, again until the window takes it.
        if not handed:
            handed = subprocess.run([os.path.join(build, "bin", "tldde"), model], env=env,
                                    stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL).returncode == 0
        data = root.get_image(0, 0, W, H, X.ZPixmap, 0xffffffff).data
        now = time.monotonic()
        frames.append((now - start, data))
        if data != last:
            last, still = data, now
        elif now - still > 1.5 and os.path.exists(mark):
            break
    mark_at = os.stat(mark).st_mtime - (time.time() - time.monotonic()) - start \
        if os.path.exists(mark) else float("nan")
    child.send_signal(signal.SIGTERM)
    child.wait()
    final = frames[-1][1]
    shown = next(t for t, data in frames if same_share(data, final) >= 0.995)
    return shown * 1000, mark_at * 1000


def main():
    build, model = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    root_dir = tempfile.mkdtemp(prefix="first-paint-")
    env = dict(os.environ)
    for k in ("HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
        env.pop(k, None)
    home = os.path.join(root_dir, "home")
    env.update(HOME=home, TMPDIR=os.path.join(root_dir, "tmp"),
               TL_REGISTRY_DIR=os.path.join(root_dir, "registry"), LANG="ja_JP.UTF-8",
               QT_QPA_PLATFORM="xcb", TL_SUITE_VALUES_FILE=os.path.join(root_dir, "suite.reg"),
               TL_FIRST_PAINT_FILE=os.path.join(root_dir, "painted"),
               TL_ANSWER_FILE=os.path.join(root_dir, "answers.json"))
    env.pop("LC_ALL", None)
    for d in (home, env["TMPDIR"], env["TL_REGISTRY_DIR"]):
        os.makedirs(d, mode=0o700)
    with open(env["TL_ANSWER_FILE"], "w") as f:
        f.write("[]")
    subprocess.run(["bash", os.path.join(SOURCE_DIR, "scripts", "suite-values.sh"), build],
                   env=env, check=True, stdout=subprocess.DEVNULL)
    xvfb, env["DISPLAY"] = start_display(env)
    try:
        root = display.Display(env["DISPLAY"]).screen().root
        shown, marked = [], []
        for i in range(rounds):
            s, m = one_start(build, model, env, root, env["TL_FIRST_PAINT_FILE"])
            print("start %d: the screen shows the window at %.0f ms, the mark at %.0f ms"
                  % (i + 1, s, m))
            # The first start fills the page cache and the settings; the benchmark's starts
            # find both warm.
            if i:
                shown.append(s)
                marked.append(m)
        print("median: screen %.0f ms, mark %.0f ms, mark / screen %.2f"
              % (statistics.median(shown), statistics.median(marked),
                 statistics.median(marked) / statistics.median(shown)))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(root_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
