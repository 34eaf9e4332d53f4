"""The build's links in the folders it lays out (link_if_different.cmake): made when missing,
left untouched (the link and its folder) when they are right already, put right when they point
elsewhere or a file stands in their place. Usage: link_if_different_test.py CMAKE SCRIPT"""
import os, sys, subprocess, tempfile

cmake, script = sys.argv[1:3]
failures = []


def link(target, path):
    out = subprocess.run([cmake, "-DTARGET=" + target, "-DLINK=" + path, "-P", script],
                         capture_output=True, text=True)
    if out.returncode != 0:
        failures.append("linking %s -> %s failed: %s" % (path, target, out.stderr.strip()))


def state(path):
    st = os.lstat(path)
    return st.st_ino, st.st_mtime_ns


with tempfile.TemporaryDirectory() as top:
    a, b = os.path.join(top, "a"), os.path.join(top, "b")
    for p in (a, b):
        open(p, "w").close()
    folder = os.path.join(top, "COLEXPORT")
    os.mkdir(folder)
    path = os.path.join(folder, "Sceneport.exe")
    cases = [
        # (what stands there before, the target asked for, whether it must be left untouched)
        ("nothing", a, False),
        ("the same link", a, True),
        ("a link elsewhere", b, False),
        ("a file", a, False),
    ]
    for before, target, untouched in cases:
        if before == "a file":
            os.remove(path)
            open(path, "w").write("stale")
        was = state(path) if os.path.lexists(path) else None
        folder_was = state(folder)
        # Times apart enough for any file system's clock to tell a rewrite.
        os.utime(folder, ns=(folder_was[1] - 10**9, folder_was[1] - 10**9), follow_symlinks=False)
        folder_was = state(folder)
        link(target, path)
        if not os.path.islink(path) or os.readlink(path) != target:
            failures.append("%s: %s is not a link to %s" % (before, path, target))
            continue
        if untouched and (state(path) != was or state(folder) != folder_was):
            failures.append("%s: the link or its folder was made again" % before)
        if [n for n in os.listdir(folder) if n != "Sceneport.exe"]:
            failures.append("%s: left beside the link: %s" % (before, os.listdir(folder)))

for f in failures:
    print("FAIL:", f)
print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
