"""The acceptance suite stays outside the programs it judges. None of its files includes a header
or source of the project, compiles or links against a project library, or loads one into its own
process; its Python is read by the parser, so that what it imports, calls, reads and sets is
judged by what it is and not by its words:

- it imports only the standard library, the desktop's Python packages and its own modules; no
  module of the project's source tree, no project library, no loader (ctypes, cffi, importlib
  and the like) and no dynamic import, eval or exec;
- it reads no file of the source tree but its own and the data a user opens (the sample model),
  and runs no script of it but the installer's values;
- it starts no debugger or tracer, and sets no loader variable (LD_PRELOAD and the like) and no
  switch that the programs read for their own tests (the user's folders, the registry root the
  harness gives each run and the installer's values aside);
- it writes no compiled Python into the source tree: every scenario turns that off before it
  imports the suite's own modules.

    isolation.py ACCEPTANCE_DIR      checks the suite's folder (exits 1 on a breach)
    isolation.py --self-test         shows each kind of breach is caught
"""

import ast
import os
import re
import sys
import tempfile

sys.dont_write_bytecode = True

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SUITE_DIR = os.path.dirname(os.path.abspath(__file__))
COMPILED = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".ipp")
INCLUDE = re.compile(r'^\s*#\s*(include|import)\s*[<"]', re.M)
CMAKE_BUILD = re.compile(
    r"\b(target_link_libraries|link_libraries|add_executable|add_library|target_sources|"
    r"target_include_directories|include_directories|tl_add_gtest|tl_add_benchmark)\s*\(", re.I)
# What a shell script of the suite may not name: a loader, its variables or a debugger.
SHELL_BREACH = re.compile(r"\b(LD_PRELOAD|LD_LIBRARY_PATH|LD_AUDIT|gdb|lldb|strace|ltrace|"
                          r"valgrind|ptrace)\b")

# Modules that load code into the scenario's process, or find and run it by name.
LOADERS = {"ctypes", "_ctypes", "cffi", "importlib", "imp", "runpy", "zipimport", "pkgutil",
           "builtins", "__builtin__", "code", "codeop", "marshal", "gdb", "lldb", "ptrace"}
DYNAMIC_CALLS = {"__import__", "eval", "exec", "compile", "execfile", "globals", "vars",
                 "__builtins__"}
# Variables that point the loader or the interpreter at other code.
LOADER_VARIABLES = re.compile(r"^(LD_[A-Z_]+|PYTHONPATH|PYTHONHOME|PYTHONSTARTUP|PYTHONINSPECT|"
                              r"PYTHONBREAKPOINT|GCONV_PATH|MALLOC_[A-Z_]+|QT_PLUGIN_PATH|"
                              r"QT_QPA_PLATFORM_PLUGIN_PATH)$")
DEBUGGERS = {"gdb", "gdbserver", "lldb", "strace", "ltrace", "valgrind", "rr", "perf", "gcore",
             "pstack", "eu-stack", "uftrace", "bpftrace", "frida"}
# What the programs read from their environment that a user's session sets as well.
USER_VARIABLES = re.compile(r"^(HOME|TMPDIR|XDG_[A-Z_]+|PATH|LANG|LC_[A-Z_]+|DISPLAY|"
                            r"DBUS_SESSION_BUS_ADDRESS|http_proxy|https_proxy|no_proxy|"
                            r"QT_QPA_PLATFORM|USER|LOGNAME|SHELL|TERM)$")
# The registry root the harness gives each run, and the installer's values.
HARNESS_GIVES = {"TL_REGISTRY_DIR", "TL_SUITE_VALUES_FILE", "TL_DATA_DIR"}
# Files of the source tree a scenario may use: the suite's own, the installer's values (which
# run.sh writes too) and the sample a user opens.
ALLOWED_SOURCE_PATHS = (("tests", "acceptance"), ("scripts", "suite-values.sh"),
                        ("data", "samples"))
ENV_READ = re.compile(r'\b(?:getenv|secure_getenv|qgetenv|qEnvironmentVariable\w*|'
                      r'environment\(\)\.value)\s*\(\s*"([A-Za-z_][A-Za-z0-9_]*)"')


def source_files(top, suffixes):
    for folder, dirs, files in os.walk(top):
        dirs[:] = [d for d in dirs if d not in (".git", "__pycache__") and not d.startswith("build")
                   and os.path.join(folder, d) != SUITE_DIR]
        for name in files:
            if name.endswith(suffixes):
                yield os.path.join(folder, name)


def project_libraries():
    """The names of the libraries the project's CMake files declare."""
    names = set()
    for path in source_files(SOURCE_DIR, ("CMakeLists.txt",)):
        with open(path, encoding="utf-8", errors="replace") as f:
            for m in re.finditer(r"\badd_library\s*\(\s*([A-Za-z0-9_.+-]+)", f.read()):
                names.add(m.group(1))
    return names


def project_modules():
    """The Python modules and packages of the source tree outside the suite."""
    names = set()
    for path in source_files(SOURCE_DIR, (".py",)):
        names.add(os.path.splitext(os.path.basename(path))[0])
        parent = os.path.dirname(path)
        if os.path.basename(path) == "__init__.py":
            names.add(os.path.basename(parent))
    names.discard("__init__")
    return names


def program_switches():
    """The environment variables the programs read for their own tests: every name the
    sources read, but those a user's session sets and those the harness gives."""
    names = set()
    for path in source_files(SOURCE_DIR, COMPILED):
        with open(path, encoding="utf-8", errors="replace") as f:
            names.update(ENV_READ.findall(f.read()))
    return {n for n in names if not USER_VARIABLES.match(n) and n not in HARNESS_GIVES}


class Project:
    def __init__(self, libraries, modules, switches):
        self.libraries = libraries
        self.modules = modules
        self.switches = switches


def folded(node):
    """The text an expression makes of constants alone (joined, added, formatted), else None."""
    if isinstance(node, ast.Constant) and isinstance(node.value, str):
        return node.value
    if isinstance(node, ast.BinOp) and isinstance(node.op, (ast.Add, ast.Mod)):
        left, right = folded(node.left), folded(node.right)
        if left is None:
            return None
        if isinstance(node.op, ast.Add):
            return None if right is None else left + right
        return left
    if isinstance(node, ast.JoinedStr):
        parts = []
        for v in node.values:
            text = folded(v) if not isinstance(v, ast.FormattedValue) else folded(v.value)
            if text is None:
                return None
            parts.append(text)
        return "".join(parts)
    if isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute):
        base = folded(node.func.value)
        if node.func.attr == "join" and base is not None and node.args and \
                isinstance(node.args[0], (ast.List, ast.Tuple)):
            parts = [folded(e) for e in node.args[0].elts]
            return None if None in parts else base.join(parts)
        if node.func.attr in ("format", "upper", "lower", "strip") and base is not None:
            return base.upper() if node.func.attr == "upper" else \
                base.lower() if node.func.attr == "lower" else base
    return None


def dotted(node):
    if isinstance(node, ast.Name):
        return node.id
    if isinstance(node, ast.Attribute):
        inner = dotted(node.value)
        return inner + "." + node.attr if inner else None
    return None


def is_file_of_suite(node):
    """os.path.abspath(__file__) or __file__ itself."""
    if isinstance(node, ast.Name) and node.id == "__file__":
        return True
    return isinstance(node, ast.Call) and dotted(node.func) in ("os.path.abspath",
                                                                "os.path.realpath") \
        and node.args and is_file_of_suite(node.args[0])


def dirname_depth(node):
    """How many folders up from the suite's file an expression climbs (None: not from it)."""
    depth = 0
    while isinstance(node, ast.Call) and dotted(node.func) == "os.path.dirname" and node.args:
        depth += 1
        node = node.args[0]
    return depth if is_file_of_suite(node) else None


class Checker(ast.NodeVisitor):
    def __init__(self, rel, project, suite_modules):
        self.rel = rel
        self.project = project
        self.suite_modules = suite_modules
        self.found = []
        self.tree_names = set()  # names bound to the source tree's root

    def breach(self, node, what):
        self.found.append("%s:%d: %s" % (self.rel, getattr(node, "lineno", 0), what))

    # ---- imports ------------------------------------------------------------------------------
    def imported(self, node, name):
        top = name.split(".")[0]
        if top in LOADERS:
            self.breach(node, "imports the loader module %s" % name)
        elif top in self.suite_modules:
            return
        elif top in self.project.modules:
            self.breach(node, "imports the project's module %s" % name)
        elif top in self.project.libraries or top.startswith("lib") and \
                top[3:] in self.project.libraries:
            self.breach(node, "imports the project library %s" % name)

    def visit_Import(self, node):
        for a in node.names:
            self.imported(node, a.name)
        self.generic_visit(node)

    def visit_ImportFrom(self, node):
        if node.level:
            self.breach(node, "imports relatively (from %s)" % ("." * node.level))
        self.imported(node, node.module or "")
        for a in node.names:
            if a.name in DYNAMIC_CALLS:
                self.breach(node, "imports %s" % a.name)
        self.generic_visit(node)

    # ---- names, strings and calls ------------------------------------------------------------
    def visit_Name(self, node):
        if node.id in DYNAMIC_CALLS:
            self.breach(node, "uses %s" % node.id)
        if node.id in self.tree_names and isinstance(node.ctx, ast.Load) and \
                not getattr(node, "_joined", False):
            self.breach(node, "uses the source tree's folder %s other than to name an allowed "
                        "file" % node.id)

    def visit_Attribute(self, node):
        if node.attr in ("__import__", "__builtins__", "__loader__", "__spec__", "__code__",
                         "__globals__", "load_module", "exec_module"):
            self.breach(node, "reaches %s" % node.attr)
        if node.attr == "path" and dotted(node.value) == "sys":
            parent = getattr(node, "_parent", None)
            if not (isinstance(parent, ast.Attribute) and parent.attr == "insert"):
                self.breach(node, "changes or reads sys.path")
        self.generic_visit(node)

    def text(self, node, value):
        for word in value.split():
            if os.path.basename(word) in DEBUGGERS and (word == value or value.startswith(word)):
                self.breach(node, "runs the debugger or tracer %r" % word)
                break
        if LOADER_VARIABLES.match(value):
            self.breach(node, "names the loader variable %s" % value)
        if value in self.project.switches:
            self.breach(node, "names the programs' test switch %s" % value)
        if "/proc/" in value and not re.match(r"^/proc/%d(/cwd)?$", value):
            self.breach(node, "reads a process's own files (%s)" % value)
        if "/" in value and not value.startswith(("/", "~")) and self.in_source_tree(value):
            self.breach(node, "names the source tree's file %s" % value)

    @staticmethod
    def in_source_tree(value):
        parts = [p for p in value.split("/") if p and p != "."]
        if len(parts) < 2 or ".." in parts or parts[0].startswith("build"):
            return False
        if any(tuple(parts[:len(a)]) == a for a in ALLOWED_SOURCE_PATHS):
            return False
        return os.path.exists(os.path.join(SOURCE_DIR, *parts))

    def visit_Constant(self, node):
        if isinstance(node.value, str) and not getattr(node, "_seen", False):
            self.text(node, node.value)

    def mark_seen(self, node):
        for sub in ast.walk(node):
            sub._seen = True

    def visit_BinOp(self, node):
        self.visit_text_expression(node)

    def visit_JoinedStr(self, node):
        self.visit_text_expression(node)

    def visit_text_expression(self, node):
        value = folded(node)
        if value is not None and not getattr(node, "_seen", False):
            self.text(node, value)
            self.mark_seen(node)
        self.generic_visit(node)

    def visit_Assign(self, node):
        depth = dirname_depth(node.value)
        if depth is not None and depth >= 3:
            for target in node.targets:
                if isinstance(target, ast.Name):
                    self.tree_names.add(target.id)
            return
        if depth is not None and depth < 2 and os.path.dirname(os.path.abspath(self.rel)) != "":
            pass
        self.generic_visit(node)

    def visit_Call(self, node):
        value = folded(node)
        if value is not None and not getattr(node, "_seen", False):
            self.text(node, value)
            self.mark_seen(node)
        name = dotted(node.func) or ""
        if name.split(".")[-1] in ("import_module", "__import__", "load_source", "dlopen",
                                   "CDLL", "PyDLL", "LoadLibrary", "cdll", "pydll"):
            self.breach(node, "loads code by name (%s)" % name)
        if name == "os.path.join" and node.args and isinstance(node.args[0], ast.Name) and \
                node.args[0].id in self.tree_names:
            parts = tuple(folded(a) for a in node.args[1:])
            if None in parts or not any(parts[:len(a)] == a for a in ALLOWED_SOURCE_PATHS):
                self.breach(node, "reaches into the source tree (%s)" % "/".join(
                    p if p is not None else "?" for p in parts))
            node.args[0]._joined = True
        if name in ("sys.path.insert", "sys.path.append") and node.args:
            where = node.args[-1]
            depth = dirname_depth(where)
            if depth != 1:
                self.breach(node, "puts another folder than the suite's own on the module path")
        if name in ("os.putenv", "os.environ.setdefault") or name.endswith(".update") or \
                name.endswith(".setdefault") or name == "dict":
            self.environment_keys(node)
        depth = None
        for a in node.args:
            d = dirname_depth(a)
            if d is not None:
                depth = max(depth or 0, d)
        if depth is not None and depth >= 3:
            self.breach(node, "climbs from the suite's folder into the source tree")
        self.generic_visit(node)

    def environment_keys(self, node):
        for kw in node.keywords:
            if kw.arg is not None:
                self.text(node, kw.arg)

    def visit_Subscript(self, node):
        # A key set in a mapping is judged like any text; a key made at run time is not known.
        if isinstance(node.ctx, ast.Store) and folded(node.slice) is None and \
                (dotted(node.value) or "").split(".")[-1] in ("env", "environ", "environment"):
            self.breach(node, "sets an environment variable whose name is made at run time")
        self.generic_visit(node)

    def visit_Dict(self, node):
        self.generic_visit(node)

    def generic_visit(self, node):
        for child in ast.iter_child_nodes(node):
            child._parent = node
        super().generic_visit(node)


def turns_off_bytecode(tree, suite_modules):
    """Whether the module sets sys.dont_write_bytecode (or a cache prefix) before it first
    imports a module of the suite (a module that imports none needs not)."""
    for stmt in tree.body:
        if isinstance(stmt, ast.Assign) and any(dotted(t) in ("sys.dont_write_bytecode",
                                                              "sys.pycache_prefix")
                                                for t in stmt.targets):
            return True
        names = []
        if isinstance(stmt, ast.Import):
            names = [a.name for a in stmt.names]
        elif isinstance(stmt, ast.ImportFrom):
            names = [stmt.module or ""]
        if any(n.split(".")[0] in suite_modules for n in names):
            return False
    return True


def check_python(path, rel, text, project, suite_modules):
    try:
        tree = ast.parse(text, filename=rel)
    except SyntaxError as e:
        return ["%s: does not parse (%s)" % (rel, e)]
    checker = Checker(rel, project, suite_modules)
    checker.visit(tree)
    found = checker.found
    if not turns_off_bytecode(tree, suite_modules):
        found.append("%s: imports the suite's modules with compiled Python written beside them "
                     "(set sys.dont_write_bytecode first)" % rel)
    return found


def breaches(folder, project):
    found = []
    suite_modules = {os.path.splitext(n)[0] for n in os.listdir(folder) if n.endswith(".py")}
    lib_ref = re.compile(r"\blib(%s)\.(so|a)\b" % "|".join(
        re.escape(n) for n in sorted(project.libraries))) if project.libraries else None
    for top, dirs, files in os.walk(folder):
        dirs[:] = [d for d in dirs if d != "__pycache__"]
        for name in files:
            path = os.path.join(top, name)
            rel = os.path.relpath(path, folder)
            if name.endswith(COMPILED):
                found.append("%s: a C/C++ source or header" % rel)
                continue
            if rel == os.path.basename(__file__):
                continue  # this check names what it looks for
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
            except OSError:
                continue
            python = name.endswith(".py") or text.startswith("#!") and "python" in \
                text.split("\n", 1)[0]
            if INCLUDE.search(text):
                found.append("%s: includes a header" % rel)
            if python:
                found += check_python(path, rel, text, project, suite_modules)
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                m = CMAKE_BUILD.search(text)
                if m:
                    found.append("%s: builds or links code (%s)" % (rel, m.group(1)))
            elif not python and (name.endswith(".sh") or text.startswith("#!")):
                m = SHELL_BREACH.search(text)
                if m:
                    found.append("%s: names a loader or debugger (%s)" % (rel, m.group(1)))
                for switch in sorted(project.switches):
                    if re.search(r"\b%s\b" % re.escape(switch), text):
                        found.append("%s: sets the programs' test switch %s" % (rel, switch))
            if lib_ref is not None:
                m = lib_ref.search(text)
                if m:
                    found.append("%s: names the project library %s" % (rel, m.group(0)))
    return found


HEAD = "import sys\nsys.dont_write_bytecode = True\n"
# Each breach the check must catch: a file name and what it holds.
BREACHES = [
    ("probe.cpp", "int main() {}\n"),
    ("probe.py", '#include "shell/MainWindow_state.h"\nx = 1\n'),
    ("CMakeLists.txt", "target_link_libraries(probe PRIVATE tl_core)\n"),
    ("probe.py", "import ctypes\n"),
    ("probe.py", "from ctypes import CDLL\n"),
    ("probe.py", 'm = __import__("c" + "types")\n'),
    ("probe.py", 'import importlib\nm = importlib.import_module("ctypes")\n'),
    ("probe.py", 'f = getattr(__builtins__, "__import__")\n'),
    ("probe.py", 'eval("1")\n'),
    ("probe.sh", "python3 -c 'x' /opt/libtlos.so\n"),
    ("probe.py", "import make_sample_model_helpers\n"),
    ("probe.py", "import tlos\n"),
    ("probe.py", 'import os\nenv = {}\nenv["LD_" + "PRELOAD"] = "/tmp/x.so"\n'),
    ("probe.py", 'import os\nos.environ["".join(["LD_", "LIBRARY_PATH"])] = "/tmp"\n'),
    ("probe.py", 'import os\nk = input()\nos.environ[k] = "1"\n'),
    ("probe.py", 'import subprocess\nsubprocess.run(["gdb", "-p", "1"])\n'),
    ("probe.py", 'import subprocess\nsubprocess.run(["/usr/bin/strace", "-f", "x"])\n'),
    ("probe.py", 'import subprocess\nenv = dict(TL_PRINTER_PDF="/tmp/p.pdf")\n'),
    ("probe.py", 'env = {}\nenv["TL_SKP_READER"] = "/bin/true"\n'),
    ("probe.py", 'import os\nS = os.path.dirname(os.path.dirname(os.path.dirname('
                 'os.path.abspath(__file__))))\nopen(os.path.join(S, "tessaline", "README.md"))\n'),
    ("probe.py", 'import os\nS = os.path.dirname(os.path.dirname(os.path.dirname('
                 'os.path.abspath(__file__))))\nprint(open(S + "/README.md").read())\n'),
    ("probe.py", 'open("tessaline/README.md")\n'),
    ("probe.py", 'import sys\nsys.path.insert(0, "/work/main/scripts")\n'),
    ("probe.py", 'open("/proc/1/mem")\n'),
    ("probe.py", "import tlaccept\n"),  # compiled Python written beside the suite
]
CLEAN = HEAD + (
    "import os\nimport subprocess\n"
    "S = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))\n"
    "sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))\n"
    "import tlaccept\n"
    "env = dict(HOME='/tmp/h', TL_REGISTRY_DIR='/tmp/r', XDG_CONFIG_HOME='/tmp/c')\n"
    "env['TMPDIR'] = '/tmp/t'\n"
    "subprocess.run(['build/bin/tessaline', os.path.join(S, 'data', 'samples', 'a.k3d')],\n"
    "               env=env)\n"
    "subprocess.run(['bash', os.path.join(S, 'scripts', 'suite-values.sh')])\n")


def self_test(project):
    project = Project(project.libraries | {"tlos"}, project.modules | {"make_sample_model_helpers"},
                      project.switches | {"TL_PRINTER_PDF", "TL_SKP_READER"})
    ok = True
    for name, text in BREACHES:
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, name), "w") as f:
                f.write(text if name != "probe.py" or "tlaccept" in text else HEAD + text)
            open(os.path.join(d, "tlaccept.py"), "w").close()
            if not breaches(d, project):
                print("the check misses %s holding %r" % (name, text))
                ok = False
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "clean.py"), "w") as f:
            f.write(CLEAN)
        open(os.path.join(d, "tlaccept.py"), "w").close()
        found = breaches(d, project)
        if found:
            print("the check flags a scenario that only starts a program: %s" % found)
            ok = False
    return ok


def main():
    project = Project(project_libraries(), project_modules(), program_switches())
    if not self_test(project):
        sys.exit(1)
    if len(sys.argv) > 1 and sys.argv[1] == "--self-test":
        print("isolation self-test passed")
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else SUITE_DIR
    found = breaches(folder, project)
    for b in found:
        print(b)
    if found:
        print("the acceptance suite reaches into the project's code")
        sys.exit(1)
    print("the acceptance suite holds no project header, imports no project module, links no "
          "project library and sets none of the programs' test switches (%d switches known)"
          % len(project.switches))


if __name__ == "__main__":
    main()
