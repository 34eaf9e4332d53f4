"""The acceptance suite stays outside the programs it judges: none of its files includes a header
or source of the project, compiles or links against a project library, or loads one into its own
process. It may only start the built programs and look at what they show.

    isolation.py ACCEPTANCE_DIR      checks the suite's folder (exits 1 on a breach)
    isolation.py --self-test         shows each kind of breach is caught
"""

import os
import re
import sys
import tempfile

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COMPILED = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*(include|import)\s*[<"]', re.M)
CMAKE_BUILD = re.compile(
    r"\b(target_link_libraries|link_libraries|add_executable|add_library|target_sources|"
    r"target_include_directories|include_directories|tl_add_gtest|tl_add_benchmark)\s*\(", re.I)
# Loading a library into the scenario's own process, or pointing the loader at the project's.
PY_LOAD = re.compile(r"\b(ctypes|cffi|CDLL|PyDLL|LoadLibrary|dlopen|LD_PRELOAD|LD_LIBRARY_PATH)\b")


def project_libraries():
    """The names of the libraries the project's CMake files declare."""
    names = set()
    for top, dirs, files in os.walk(SOURCE_DIR):
        dirs[:] = [d for d in dirs if d not in (".git", "build") and not d.startswith("build")]
        if "CMakeLists.txt" in files:
            with open(os.path.join(top, "CMakeLists.txt"), encoding="utf-8", errors="replace") as f:
                for m in re.finditer(r"\badd_library\s*\(\s*([A-Za-z0-9_.+-]+)", f.read()):
                    names.add(m.group(1))
    return names


def breaches(folder, libraries):
    found = []
    lib_ref = re.compile(r"\blib(%s)\.(so|a)\b" % "|".join(re.escape(n) for n in sorted(libraries))) \
        if libraries else None
    for top, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in files:
            path = os.path.join(top, name)
            rel = os.path.relpath(path, folder)
            if name.endswith(COMPILED):
                found.append("%s: a C/C++ source or header" % rel)
                continue
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
            except OSError:
                continue
            if rel == os.path.basename(__file__):
                continue  # this check names what it looks for
            if INCLUDE.search(text):
                found.append("%s: includes a header" % rel)
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                m = CMAKE_BUILD.search(text)
                if m:
                    found.append("%s: builds or links code (%s)" % (rel, m.group(1)))
            if name.endswith(".py") or name.endswith(".sh"):
                m = PY_LOAD.search(text)
                if m:
                    found.append("%s: loads a library into the scenario (%s)" % (rel, m.group(1)))
            if lib_ref is not None:
                m = lib_ref.search(text)
                if m:
                    found.append("%s: names the project library %s" % (rel, m.group(0)))
    return found


def self_test(libraries):
    cases = [
        ("probe.cpp", "int main() {}\n"),
        ("probe.py", '#include "shell/MainWindow_state.h"\n'),
        ("CMakeLists.txt", "target_link_libraries(probe PRIVATE tl_core)\n"),
        ("probe.py", "import ctypes\n"),
        ("probe.sh", "python3 -c 'x' /opt/libtlos.so\n"),
    ]
    ok = True
    for name, text in cases:
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
            if not breaches(d, libraries | {"tlos"}):
                print("the check misses %s holding %r" % (name, text))
                ok = False
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "clean.py"), "w") as f:
            f.write("import subprocess\nsubprocess.run(['build/bin/tessaline'])\n")
        if breaches(d, libraries):
            print("the check flags a scenario that only starts a program")
            ok = False
    return ok


def main():
    libraries = project_libraries()
    if not self_test(libraries):
        sys.exit(1)
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        print("isolation self-test passed")
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    found = breaches(folder, libraries)
    for b in found:
        print(b)
    if found:
        print("the acceptance suite reaches into the project's code")
        sys.exit(1)
    print("the acceptance suite holds no project header and links no project library")


if __name__ == "__main__":
    main()
