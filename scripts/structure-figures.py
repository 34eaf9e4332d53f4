#!/usr/bin/env python3
"""Structure figures of the main program (tessaline/): the numbers that say how far its state,
layers, menus, procedures and repeated text are from the house rules. Every session measures
with this script so that its figures compare.

Usage: scripts/structure-figures.py [--build DIR] [--no-duplicates] [--list]
  --build DIR      the build tree whose objects are read (default: build)
  --no-duplicates  skip the identical-text count (it runs the `duplicates` tool, minutes)
  --list           print every counted item, not only the totals and the largest

What counts (program sources are tessaline/ less tessaline/tests and tessaline/bench; the
tests are counted apart where a figure says so):

1. Namespace-scope variables. The defined data symbols of the objects of tl_core, tl_features
   and tl_app (`nm -C --defined-only`, kinds B b D d u V), one per name however many objects
   hold an inline copy, less: data in read-only sections (constants, found with objdump),
   function-local statics (`f()::x`), guard variables, vtables, VTTs and typeinfo, Qt's
   meta-objects and resources, and the compiler's own (`._anon`, `.L`, `__`). Static data
   members of classes are listed apart (their qualifier is a class of the sources). The
   holders of the folders' state objects (`FolderState<T>::held`) are the owned state: their
   count is the number of state objects, and the members of those structs (source scan) are
   "members of owned state objects". A symbol's folder is the folder of the source that
   declares it (source scan), else of the object that defines it. The source scan is printed
   beside it as a cross-check: `inline` variables at namespace scope in headers, and variables
   at namespace scope in .cpp files (anonymous namespaces and `static` included; constants,
   `extern` declarations and functions left out).
2. Variables written from another folder: a namespace-scope variable of the source scan (or a
   member of a folder's state object) that a file of another folder assigns (= and the compound
   assignments), increments or decrements, takes the address of, writes an element or member
   of, calls a mutating container method on, or passes as a whole argument at the position of
   a non-const reference parameter of a function declared in tessaline/. A name counts in a
   file only where the file does not declare a thing of that name itself. A member is reached
   through its accessor (`Ui().X`) or a local name bound to one (`auto& sel =
   CurrentSelection(); sel.X`); where the accessor's struct is known, the member is that
   struct's (a file's own values are not another folder's), and a reference member is booked
   to the state that holds the value. A call through a pointer member (`c.Combo->resize()`)
   changes the object pointed at, not the member. A text scan: it reads no types, so it errs
   on the side of counting.
3. Upward feature arrows: the arrow lines of tessaline/tests/layer_exceptions.txt and the
   include lines they count.
4. Files that set menu items' state (SetEnabled, SetChecked, SetVisible, SetCaption on an item
   got with Menu("Name"): the item names written in a statement that calls Menu() and a
   setter, or that calls a function of tessaline/ which sets the state of an item whose name
   it is handed, or bound to a MenuItem& that a setter is called on) from outside the folder
   whose installer binds the item's command with SetMenuHandler("Name"). Items whose command
   is bound nowhere are not counted (they have no owner yet); the menu rows (the base's top
   menus and each folder's table beside its commands) say which names are menu items.
5. Functions over 150 lines: a function body at namespace or class scope, counted from the
   line its declaration starts on to its closing brace.
6. Identical-text pairs: `duplicates --repo tessaline --most 200 --seconds 300`; its first line
   counts all pairs and those alike by shape alone: the difference is the pairs that share the
   same text to the letter. The rows listed without `shape` (at most 200 rows) are counted too,
   with how many of them touch tessaline/tests.
"""

import argparse
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TL = os.path.join(ROOT, "tessaline")
LIBS = ("tl_core", "tl_features", "tl_app")
PROGRAM_EXCLUDE = ("tests", "bench")
SOURCE_EXT = (".h", ".hpp", ".cpp", ".inc")


# ---------------------------------------------------------------- sources

def rel(path):
    return os.path.relpath(path, TL)


def folder_of(relpath):
    """The program folder of a path under tessaline/ (shell, app, ui, ..., tests)."""
    return relpath.split(os.sep, 1)[0]


def source_files(include_tests=False):
    out = []
    for dirpath, dirnames, filenames in os.walk(TL):
        r = rel(dirpath)
        top = r.split(os.sep, 1)[0]
        if not include_tests and top in PROGRAM_EXCLUDE:
            continue
        dirnames.sort()
        for f in sorted(filenames):
            if f.endswith(SOURCE_EXT):
                out.append(os.path.join(dirpath, f))
    return out


_TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<lcom>//[^\n]*)
  | (?P<bcom>/\*.*?\*/)
  | (?P<pre>\#(?:[^\n\\]|\\.)*)
  | (?P<str>(?:u8|u|U|L)?R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
  | (?P<chr>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*')
  | (?P<id>[A-Za-z_]\w*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<op>::|->\*?|\+\+|--|<<=|>>=|<=>|[-+*/%&|^!=<>]=|&&|\|\||\.\.\.|[-+*/%&|^~!=<>?:;,.(){}\[\]])
  | (?P<other>.)
""", re.S | re.X)


class Tok:
    __slots__ = ("kind", "text", "line")

    def __init__(self, kind, text, line):
        self.kind, self.text, self.line = kind, text, line

    def __repr__(self):
        return f"{self.text}@{self.line}"


_tok_cache = {}


def tokens(path):
    """Code tokens of a file (comments, whitespace and preprocessor lines dropped)."""
    if path in _tok_cache:
        return _tok_cache[path]
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    out, line, pos = [], 1, 0
    for m in _TOKEN.finditer(text):
        kind = m.lastgroup if m.lastgroup != "delim" else "str"
        if m.group("str") is not None:
            kind = "str"
        s = m.group(0)
        if kind not in ("ws", "lcom", "bcom", "pre"):
            out.append(Tok(kind, s, line))
        line += s.count("\n")
    _tok_cache[path] = out
    return out


def matching(toks, i):
    """Index of the bracket that closes toks[i]."""
    open_, close = toks[i].text, {"(": ")", "[": "]", "{": "}"}[toks[i].text]
    depth = 0
    for j in range(i, len(toks)):
        t = toks[j].text
        if t == open_:
            depth += 1
        elif t == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


CLASS_KEYS = {"class", "struct", "union", "enum"}
SKIP_STMT = {"using", "typedef", "static_assert", "friend", "template", "namespace", "return",
             "public", "private", "protected", "Q_OBJECT", "Q_DECLARE_METATYPE"}


def split_depth0(stmt, sep=","):
    """Split a statement's tokens at depth-0 separators ((), [], {}, and <> before any =)."""
    chunks, cur, depth = [], [], 0
    for t in stmt:
        if t.text in "([{":
            depth += 1
        elif t.text in ")]}":
            depth -= 1
        if t.text == sep and depth == 0:
            chunks.append(cur)
            cur = []
        else:
            cur.append(t)
    chunks.append(cur)
    return chunks


def angle_free(stmt):
    """The tokens outside template argument lists (a <...> after an identifier or ::)."""
    out, depth = [], 0
    for k, t in enumerate(stmt):
        if t.text == "<" and k and (stmt[k - 1].kind == "id" or stmt[k - 1].text == "::") \
                and stmt[k - 1].text not in ("operator",):
            depth += 1
            continue
        if depth and t.text == ">":
            depth -= 1
            continue
        if depth and t.text == ">>":
            depth = max(0, depth - 2)
            continue
        if not depth:
            out.append(t)
    return out


class Scan:
    """What one file declares: namespace-scope variables, functions (with their line spans),
    classes, and every declared name (to tell a file's own things from another folder's)."""

    def __init__(self, path):
        self.path = path
        self.rel = rel(path)
        self.folder = folder_of(self.rel)
        self.header = not path.endswith(".cpp")
        self.variables = []   # (qualified name, line, is_inline, is_reference)
        self.functions = []   # (qualified name, start line, end line)
        self.classes = set()
        self.structs = {}     # class name -> [member names]
        self.struct_refs = {} # class name -> {names of its reference members}
        self.nonconst_ref_params = collections.defaultdict(set)  # function name -> positions
        self.declared = set()
        self.constants = set()
        self.class_spans = []  # (class name, first line, last line)
        self.bases = {}        # class name -> the names of its bases
        self._walk(tokens(path), 0, len(tokens(path)), [], "ns")

    # Walks a brace scope: kind "ns" (namespace or file), "class" or "block".
    def _walk(self, toks, i, end, nsstack, kind, classname=None):
        stmt = []
        while i < end:
            t = toks[i]
            if t.text == "{":
                j = matching(toks, i)
                head = [x.text for x in stmt]
                if head[:1] == ["namespace"] or (head[:1] == ["extern"] and len(stmt) > 1 and stmt[1].kind == "str"):
                    names = [x for x in head[1:] if x not in ("inline", "::") and not x.startswith('"')]
                    sub = nsstack + (names if names else ["(anonymous namespace)"]) if head[0] == "namespace" else nsstack
                    self._walk(toks, i + 1, j, sub, "ns")
                    stmt = []
                    i = j + 1
                    continue
                af = angle_free(stmt)
                aft = [x.text for x in af]
                if any(x in CLASS_KEYS for x in aft[:6]) and "(" not in aft and "=" not in aft:
                    # a class or enum body; a variable may follow before the ';'
                    name = None
                    for k, x in enumerate(af):
                        if x.text in CLASS_KEYS and k + 1 < len(af) and af[k + 1].kind == "id":
                            name = af[k + 1].text
                            if name in ("class", "struct") and k + 2 < len(af):
                                name = af[k + 2].text
                    if "enum" not in aft and name:
                        if ":" in aft:
                            bases = split_depth0(af[aft.index(":") + 1:])
                            self.bases[name] = [b[-1].text for b in bases if b and b[-1].kind == "id"]
                        self.classes.add(name)
                        self.declared.add(name)
                        members = []
                        self.structs[name] = members
                        self.struct_refs[name] = set()
                        self.class_spans.append((name, t.line, toks[j].line))
                        outer = getattr(self, "_members", None), getattr(self, "_refs", None)
                        self._members, self._refs = members, self.struct_refs[name]
                        self._walk(toks, i + 1, j, nsstack + [name], "class", name)
                        self._members, self._refs = outer
                    elif "enum" in aft:
                        for k in range(i + 1, j):
                            if toks[k].kind == "id" and toks[k - 1].text in ("{", ","):
                                self.declared.add(toks[k].text)
                    stmt.append(Tok("op", "{}", t.line))
                    i = j + 1
                    continue
                d0 = depth0(af)
                if open_brackets(stmt):
                    # a braced list inside a call's or an initializer's brackets
                    # (`Base(x, {"a", "b"}, true)`), not a body
                    self._scan_block(toks, i + 1, j)
                    stmt.append(Tok("op", "{}", t.line))
                    i = j + 1
                    continue
                if "=" in d0 or kind == "block" or "(" not in d0 or \
                        (ctor_init(d0) and stmt and (stmt[-1].kind == "id" or stmt[-1].text == ">")):
                    # an initializer, a member's initializer in a constructor's list, or a
                    # block's statement: keep going to the ';' or the body
                    if kind == "block" or "=" in d0:
                        self._scan_block(toks, i + 1, j)
                    stmt.append(Tok("op", "{}", t.line))
                    i = j + 1
                    continue
                # a function body
                if stmt:
                    self._function(stmt, nsstack, toks[j].line)
                self._scan_block(toks, i + 1, j)
                stmt = []
                i = j + 1
                if i < end and toks[i].text == ";":
                    i += 1
                continue
            if t.text == ";":
                self._statement(stmt, nsstack, kind)
                stmt = []
                i += 1
                continue
            if kind == "class" and t.text == ":" and [x.text for x in stmt] in (["public"], ["private"], ["protected"], ["signals"], ["public", "slots"], ["private", "slots"], ["protected", "slots"], ["Q_SIGNALS"], ["Q_SLOTS"]):
                stmt = []
                i += 1
                continue
            if t.kind == "id" and t.text in ("Q_OBJECT", "Q_GADGET") and not stmt:
                i += 1
                continue
            stmt.append(t)
            i += 1

    def _scan_block(self, toks, i, j):
        """Names declared inside a function body (locals), for the written-from-elsewhere count."""
        for k in range(i, j):
            t = toks[k]
            if t.kind != "id" or k + 1 >= j:
                continue
            nxt = toks[k + 1].text
            prv = toks[k - 1]
            if nxt in ("=", ";", "{", ",", ")", "(", "[", ":") and (prv.kind == "id" and prv.text not in ("return", "case", "else", "new", "delete", "throw", "goto", "co_return") or prv.text in ("&", "*", ">", "&&")):
                # `Type name =`, `Type& name,` ... (calls like `f(x)` have an operator before)
                if prv.kind == "id" or prv.text in ("&", "*", "&&") and k >= 2 and (toks[k - 2].kind == "id" or toks[k - 2].text in (">", "::")) or prv.text == ">":
                    self.declared.add(t.text)

    def _function(self, stmt, nsstack, end_line):
        af = angle_free(stmt)
        name = None
        for k, x in enumerate(af):
            if x.text == "(":
                # the declarator name is the qualified id before the first '('
                q = []
                m = k - 1
                if m >= 1 and af[m - 1].text == "operator":
                    q, m = ["operator", af[m].text], m - 2
                elif m >= 0 and af[m].kind == "id":
                    q, m = [af[m].text], m - 1
                    if m >= 0 and af[m].text == "~":
                        q.insert(0, "~")
                        m -= 1
                while m >= 1 and af[m].text == "::" and af[m - 1].kind == "id":
                    q[:0] = [af[m - 1].text, "::"]
                    m -= 2
                name = "".join(q)
                break
        if not name or name in ("if", "for", "while", "switch", "catch"):
            return
        scope = "::".join(x for x in nsstack if x != "tessaline")
        full = (scope + "::" + name) if scope else name
        self.functions.append((full, stmt[0].line, end_line))
        self._params(stmt, name)

    def _params(self, stmt, name):
        texts = [x.text for x in stmt]
        if "(" not in texts:
            return
        i = texts.index("(")
        depth, j = 0, i
        for j in range(i, len(texts)):
            if texts[j] == "(":
                depth += 1
            elif texts[j] == ")":
                depth -= 1
                if depth == 0:
                    break
        params = split_depth0(stmt[i + 1:j])
        short = name.split("::")[-1]
        for pos, p in enumerate(params):
            pt = [x.text for x in p]
            if ("&" in pt) and "const" not in pt[:pt.index("&")]:
                self.nonconst_ref_params[short].add(pos)
            ids = [x.text for x in p if x.kind == "id"]
            if ids:
                self.declared.add(ids[-1])

    def _statement(self, stmt, nsstack, kind):
        if not stmt:
            return
        texts = [x.text for x in stmt]
        if texts[0] in SKIP_STMT or texts[0].startswith("Q_"):
            if texts[0] == "using" and len(texts) > 2 and texts[2] == "=":
                self.declared.add(texts[1])
            return
        af = angle_free(stmt)
        aft = [x.text for x in af]
        if kind == "class":
            # a member: remember its names; a member function declares its parameters
            if "(" in aft and ("=" not in aft or aft.index("(") < aft.index("=")):
                self._params(stmt, "")
                return
            if "static" in aft or "using" in aft or "friend" in aft or "typedef" in aft:
                pass
            for decl in split_depth0(af):
                n = declarator_name(decl)
                if n:
                    self.declared.add(n)
                    if "static" not in aft:
                        self._members.append(n)
                        pre = [x.text for x in decl]
                        if "&" in pre[:pre.index(n) if n in pre else len(pre)]:
                            self._refs.add(n)
            return
        # a function declaration has '(' before any '=' (outside template arguments)
        if "(" in aft and ("=" not in aft or aft.index("(") < aft.index("=")):
            head = aft[:aft.index("(")]
            if not (head and head[-1] in ("decltype",)):
                self._params(stmt, "")
                name = declarator_name(af[:aft.index("(")] + [Tok("op", ";", 0)])
                if name:
                    self.declared.add(name)
                return
        if "extern" in aft or "constexpr" in aft or "consteval" in aft or "constinit" in aft and "const" in aft:
            for decl in split_depth0(af):
                n = declarator_name(decl)
                if n:
                    self.declared.add(n)
            return
        if any(x in CLASS_KEYS for x in aft[:3]):
            if "{}" not in aft:
                return  # a forward declaration
            # a class definition; variables may be declared after its body
            k = aft.index("{}")
            af = [Tok("id", aft[0], af[k].line)] + af[k + 1:]
            aft = [x.text for x in af]
            if len(af) < 2:
                return
        is_inline = "inline" in aft
        if self.header and not is_inline and kind == "ns":
            return
        decls = split_depth0(af)
        first = True
        for decl in decls:
            n = declarator_name(decl)
            if not n:
                continue
            self.declared.add(n)
            pre = [x.text for x in decl]
            cut = pre.index(n) if n in pre else len(pre)
            specifiers = pre[:cut]
            if first and is_const(specifiers):
                first = False
                self._const = True
                self.constants.add(n)
                continue
            if not first and getattr(self, "_const", False) and not any(x in ("*", "&") for x in specifiers):
                continue
            first = False
            self._const = False
            scope = "::".join(nsstack)
            self.variables.append((scope + "::" + n if scope else n, decl[0].line if decl else stmt[0].line,
                                   is_inline, "&" in specifiers))


def depth0(af):
    """The texts of the tokens outside (), [] (the '{}' placeholders stay)."""
    out, depth = [], 0
    for t in af:
        if t.text in ("(", "["):
            if depth == 0:
                out.append(t.text)
            depth += 1
        elif t.text in (")", "]"):
            depth -= 1
            if depth == 0:
                out.append(t.text)
        elif depth == 0:
            out.append(t.text)
    return out


def open_brackets(stmt):
    """Whether a ( or [ of the statement is still open."""
    depth = 0
    for t in stmt:
        if t.text in ("(", "["):
            depth += 1
        elif t.text in (")", "]"):
            depth -= 1
    return depth > 0


def ctor_init(d0):
    """A constructor's member initializer list has begun: a ':' after the parameters' ')'."""
    if ")" not in d0:
        return False
    k = d0.index(")")
    return ":" in d0[k + 1:]


def is_const(specifiers):
    if "const" not in specifiers:
        return False
    last = len(specifiers) - 1 - specifiers[::-1].index("const")
    return not any(x in ("*",) for x in specifiers[last + 1:])


def declarator_name(decl):
    """The name a declarator declares: the last identifier before '=', '{}', '[' or its end."""
    texts = [x.text for x in decl]
    cut = len(texts)
    for k, x in enumerate(texts):
        if x in ("=", "{}", "[", ":"):
            cut = k
            break
    ids = [decl[k] for k in range(cut) if decl[k].kind == "id"]
    if not ids:
        return None
    n = ids[-1].text
    if n in ("const", "inline", "static", "int", "bool", "float", "double", "char", "auto",
             "long", "short", "unsigned", "signed", "void", "override", "final", "noexcept",
             "volatile", "mutable", "thread_local"):
        return None
    return n


_scan_cache = {}


def scan(path):
    if path not in _scan_cache:
        _scan_cache[path] = Scan(path)
    return _scan_cache[path]


# ---------------------------------------------------------------- 1. variables

def nm_symbols(build):
    """{symbol: (kind, [object paths])} of the defined data symbols of the three libraries."""
    syms = {}
    sections = {}
    for lib in LIBS:
        d = os.path.join(build, "tessaline", "CMakeFiles", lib + ".dir")
        for dirpath, _, files in os.walk(d):
            for f in sorted(files):
                if not f.endswith(".o"):
                    continue
                obj = os.path.join(dirpath, f)
                src = rel(os.path.join(TL, os.path.relpath(obj, d)[:-2]))
                # objdump for the sections (read-only data are constants)
                od = subprocess.run(["objdump", "-t", "-C", obj], capture_output=True, text=True).stdout
                for line in od.splitlines():
                    m = re.match(r"^[0-9a-f]+ (.{7}) (\S+)\s+[0-9a-f]+\s+(?:\.hidden\s+)?(.*)$", line)
                    if m and "O" in m.group(1):
                        sections[m.group(3)] = m.group(2)
                out = subprocess.run(["nm", "-C", "--defined-only", obj], capture_output=True, text=True).stdout
                for line in out.splitlines():
                    parts = line.split(" ", 2)
                    if len(parts) < 3 or parts[1] not in ("B", "b", "D", "d", "u", "V"):
                        continue
                    name = parts[2]
                    e = syms.setdefault(name, [parts[1], []])
                    e[1].append(src)
    return syms, sections


NOISE = ("guard variable for", "vtable for", "VTT for", "construction vtable", "typeinfo for",
         "typeinfo name for", "qt_meta_", "qt_incremental", "qt_resource", "qInitResources",
         "qCleanupResources", "staticMetaObject", "._anon", ".L", "__", "qt_static_metacall",
         "reference temporary", "TLS init", "TLS wrapper", "transaction clone", "dummy")


def is_noise(name, section):
    if any(name.startswith(n) or n in name for n in NOISE[:8]):
        return True
    if any(n in name for n in ("qt_meta_", "qt_incremental", "qt_resource", "staticMetaObject",
                                "reference temporary", "TLS init", "TLS wrapper")):
        return True
    if name.startswith(("._", ".L", "__")) or "::__" in name or "(anonymous namespace)::dummy" in name:
        return True
    if name.startswith(("DW.ref.", "QtPrivate::", "qt_version_tag")):
        return True
    if re.search(r"\)(?: const)?::", name.replace("(anonymous namespace)", "anon")) or "{lambda" in name:
        return True  # function-local static
    if section and (section.startswith(".rodata") or section.startswith(".data.rel.ro")):
        return True
    return False


def figure_variables(build, listing):
    scans = [scan(p) for p in source_files()]
    classes = set()
    for s in scans:
        classes |= s.classes
    decl_folder = {}
    src_vars = []
    constants = set()
    for s in scans:
        constants |= s.constants
    for s in scans:
        for q, line, inl, ref in s.variables:
            src_vars.append((q, s.rel, line, inl, ref, s.folder))
            decl_folder.setdefault(q, s.folder)
            decl_folder.setdefault(q.split("::")[-1], s.folder)
    print("1. Namespace-scope variables")
    owned_structs = set()
    for p in source_files():
        with open(p, encoding="utf-8", errors="replace") as f:
            for m in re.finditer(r"\b(?:SubsystemState|FolderState)<\s*([\w:]+)\s*>", f.read()):
                if m.group(1) != "T":
                    owned_structs.add(m.group(1).split("::")[-1])
    members = {}
    allstructs, allbases, where, allrefs = {}, {}, {}, {}
    for s in scans:
        for name, ms in s.structs.items():
            allstructs.setdefault(name, ms)
            allrefs.setdefault(name, s.struct_refs.get(name, set()))
            where.setdefault(name, s.folder)
        for name, bs in s.bases.items():
            allbases.setdefault(name, bs)

    def all_members(name, seen=()):
        out = list(allstructs.get(name, []))
        for b in allbases.get(name, []):
            if b not in seen:
                out += all_members(b, seen + (name,))
        return out
    def all_refs(name, seen=()):
        out = set(allrefs.get(name, ()))
        for b in allbases.get(name, []):
            if b not in seen:
                out |= all_refs(b, seen + (name,))
        return out
    for name in sorted(owned_structs):
        ms = all_members(name)
        if ms:
            members[name] = (where.get(name, "?"), ms, all_refs(name))
    if build and os.path.isdir(os.path.join(build, "tessaline", "CMakeFiles")):
        syms, sections = nm_symbols(build)
        variables, statics, holders = [], [], []
        for name, (k, objs) in sorted(syms.items()):
            if is_noise(name, sections.get(name)):
                continue
            if re.search(r"\bFolderState<", name):
                holders.append(name)
                continue
            base = re.sub(r"\[.*$", "", name)
            quals = base.split("::")
            if quals[-1] in constants:
                continue  # a constant the compiler initialises at start (a const QString)
            if len(quals) > 1 and (quals[-2] in classes or re.sub(r"<.*", "", quals[-2]) in classes or ">" in quals[-2]):
                statics.append((name, objs))
                continue
            folder = decl_folder.get(base) or decl_folder.get("tessaline::" + base) or \
                decl_folder.get(quals[-1]) or folder_of(objs[0])
            variables.append((name, folder, objs))
        byf = collections.Counter(f for _, f, _ in variables)
        print(f"   built objects (nm): {len(variables)} namespace-scope variables")
        print("     by folder: " + ", ".join(f"{f} {n}" for f, n in byf.most_common()))
        print(f"     static data members of classes (apart): {len(statics)}")
        print(f"     owned state objects (FolderState holders): {len(holders)}")
        if listing:
            for name, folder, objs in variables:
                print(f"       {folder:10} {name}")
            for name, objs in statics:
                print(f"       static     {name}")
    else:
        print("   built objects: no build tree (pass --build)")
    hdr = [v for v in src_vars if v[3]]
    cpp = [v for v in src_vars if v[1].endswith(".cpp")]
    other = [v for v in src_vars if not v[3] and not v[1].endswith(".cpp")]
    byf = collections.Counter(v[5] for v in src_vars)
    print(f"   source scan: {len(src_vars)} ({len(hdr)} inline in"
          f" {len(set(v[1] for v in hdr))} headers, {len(cpp)} in .cpp files"
          + (f", {len(other)} other" if other else "") + f"; {sum(1 for v in src_vars if v[4])} of them references)")
    print("     by folder: " + ", ".join(f"{f} {n}" for f, n in byf.most_common()))
    byh = collections.Counter(v[1] for v in hdr)
    print("     largest headers: " + ", ".join(f"{h} {n}" for h, n in byh.most_common(12)))
    nmem = sum(len(ms) for _, ms, _ in members.values())
    print(f"   members of owned state objects: {nmem} in {len(members)} structs"
          + (" (" + ", ".join(f"{n} {len(ms)} ({f})" for n, (f, ms, _) in sorted(members.items())) + ")" if members else ""))
    if listing:
        for q, r, line, inl, ref, folder in src_vars:
            print(f"       {folder:10} {r}:{line} {q}{' &' if ref else ''}")
    return src_vars, members


# ---------------------------------------------------------------- 2. written from elsewhere

MUTATORS = {"push_back", "emplace_back", "push_front", "emplace_front", "pop_back", "pop_front",
            "clear", "append", "prepend", "insert", "emplace", "erase", "resize", "remove",
            "removeAll", "removeAt", "removeOne", "removeFirst", "removeLast", "takeFirst",
            "takeLast", "takeAt", "fill", "swap", "reset", "assign", "replace", "chop",
            "truncate", "squeeze", "reserve", "setValue", "release", "sort"}
ASSIGN = {"=", "+=", "-=", "*=", "/=", "%=", "|=", "&=", "^=", "<<=", ">>=", "++", "--"}


def figure_written(src_vars, members, listing):
    allscans = [scan(p) for p in source_files(include_tests=False)]
    refparams = collections.defaultdict(set)
    for s in allscans:
        for f, ps in s.nonconst_ref_params.items():
            refparams[f] |= ps
    # name -> (defining folder, namespace qualifier parts)
    owners = {}
    for q, r, line, inl, ref, folder in src_vars:
        n = q.split("::")[-1]
        if "(anonymous namespace)" in q or not r.endswith(".h") and not inl:
            continue  # a .cpp's own: no other file can name it
        owners.setdefault(n, (folder, q))
    # A member name belongs to the state that holds the value itself; a folder that keeps a
    # reference of the same name to a value that moved down does not own it.
    member_owner = {}
    for sname, (folder, ms, refs) in sorted(members.items()):
        for m in ms:
            if m not in refs:
                member_owner.setdefault(m, (folder, sname))
    for sname, (folder, ms, refs) in sorted(members.items()):
        for m in ms:
            member_owner.setdefault(m, (folder, sname))
    # The functions that hand out a state object (`CurrentSelectionState& CurrentSelection()`),
    # so that a local name bound to one is known to be that state.
    # A struct that is not a folder's state object (a file's own values) owns its members too.
    structs = {}
    for sc in allscans:
        for name, ms in sc.structs.items():
            structs.setdefault(name, set()).update(ms)
    accessors = {}
    for p in source_files():
        for t0, t1, t2, t3, t4 in zip(*(tokens(p)[i:] for i in range(5))):
            if t0.text in structs and t1.text == "&" and t2.kind == "id" and t3.text == "(" and t4.text == ")":
                accessors.setdefault(t2.text, t0.text)
    writes = collections.defaultdict(set)   # variable -> {(folder, file)}
    for s in allscans:
        toks = tokens(s.path)
        own = s.declared
        # `auto& sel = CurrentSelection();`: a local name for a state object, whose members are
        # then written as `sel.X = ...`
        bound = {}
        for k in range(len(toks) - 6):
            if toks[k].text == "&" and toks[k + 1].kind == "id" and toks[k + 2].text == "=" and \
                    toks[k + 3].text in accessors and toks[k + 4].text == "(" and toks[k + 5].text == ")" and \
                    toks[k + 6].text == ";":
                bound[toks[k + 1].text] = accessors[toks[k + 3].text]
        for k, t in enumerate(toks):
            if t.kind != "id":
                continue
            n = t.text
            key = None
            prev = toks[k - 1].text if k else ""
            if n in owners and owners[n][0] != s.folder and prev not in (".", "->"):
                if n in own and n not in ("",):
                    continue
                key = owners[n]
            elif n in member_owner and prev in (".", "->"):
                # a member of a folder's state object, reached through its accessor or a local
                # name bound to it; a known accessor tells which state it is, else the name does
                owner, acc = None, None
                if k >= 3 and toks[k - 2].text == ")" and toks[k - 3].text == "(":
                    acc = accessors.get(toks[k - 4].text) if k >= 4 else None
                    owner = member_owner[n]
                elif k >= 2 and prev == "." and toks[k - 2].text in bound:
                    acc = bound[toks[k - 2].text]
                if acc in members:
                    folder, ms, refs = members[acc]
                    owner = None if n not in ms else member_owner[n] if n in refs else (folder, acc)
                elif acc:
                    owner = None if n in structs[acc] else owner
                if owner and owner[0] != s.folder:
                    key = (owner[0], owner[1] + "::" + n)
            if not key:
                continue
            if is_write(toks, k, refparams):
                writes[key[1]].add((s.folder, s.rel))
    total = len(writes)
    print(f"2. Variables written from another folder: {total}")
    byowner = collections.Counter()
    for v, where in writes.items():
        byowner[owners.get(v.split("::")[-1], member_owner.get(v.split("::")[-1], ("?",)))[0]] += 1
    print("     by defining folder: " + ", ".join(f"{f} {n}" for f, n in byowner.most_common()))
    ranked = sorted(writes.items(), key=lambda kv: -len(set(f for f, _ in kv[1])))
    print("     most folders: " + ", ".join(
        f"{v.split('::')[-1]} {len(set(f for f, _ in w))}" for v, w in ranked[:10]))
    if listing:
        for v, w in ranked:
            print(f"       {v}: " + ", ".join(sorted(set(f for f, _ in w))) + f" ({len(w)} files)")


def is_write(toks, k, refparams):
    n = len(toks)
    prev = toks[k - 1].text if k else ""
    j = k + 1
    # skip a qualifier chain before: ns::name counts as name
    p = k - 1
    while p >= 1 and toks[p].text == "::" and toks[p - 1].kind == "id":
        p -= 2
    before = toks[p].text if p >= 0 else ""
    if before in ("++", "--"):
        return True
    if before == "&" and p >= 1 and (toks[p - 1].kind == "op" and toks[p - 1].text not in (")", "]")
                                     or toks[p - 1].text in ("return",)):
        return True
    # element or member chains after the name
    while j < n:
        if toks[j].text == "[":
            j = matching(toks, j) + 1
            continue
        if toks[j].text in (".", "->") and j + 1 < n and toks[j + 1].kind == "id":
            if j + 2 < n and toks[j + 2].text == "(":
                # a call through a pointer member changes the object pointed at (a control of
                # the window), not the member
                return toks[j].text == "." and toks[j + 1].text in MUTATORS
            j += 2
            continue
        break
    if j < n and toks[j].text in ASSIGN:
        return True
    # a whole argument at a non-const reference parameter
    if before in ("(", ",") and j < n and toks[j].text in (")", ",") and j == k + 1:
        depth, q, pos = 0, p, 0
        while q >= 0:
            x = toks[q].text
            if x in (")", "]", "}"):
                depth += 1
            elif x in ("(", "[", "{"):
                if depth == 0:
                    break
                depth -= 1
            elif x == "," and depth == 0:
                pos += 1
            q -= 1
        if q >= 1 and toks[q].text == "(" and toks[q - 1].kind == "id":
            return pos in refparams.get(toks[q - 1].text, ())
    return False


# ---------------------------------------------------------------- 3. arrows

def figure_arrows():
    arrows, lines = [], 0
    with open(os.path.join(TL, "tests", "layer_exceptions.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            a, b, c = line.split()
            arrows.append((a, b, int(c)))
            lines += int(c)
    print(f"3. Upward feature arrows: {len(arrows)} ({lines} include lines)")
    bysrc = collections.Counter()
    for a, b, c in arrows:
        bysrc[a] += 1
    print("     from: " + ", ".join(f"{a} {n}" for a, n in bysrc.most_common()))


# ---------------------------------------------------------------- 4. menu state

SETTERS = ("SetEnabled", "SetChecked", "SetVisible", "SetCaption")


def figure_menus(listing):
    items = set()
    owner = {}
    files = source_files()
    for p in files:
        with open(p, encoding="utf-8", errors="replace") as f:
            for m in re.finditer(r'^\s*\{\d+,\s*"(\w+)",\s*-?\d+,\s*u"', f.read(), re.M):
                items.add(m.group(1))
    for p in files:
        with open(p, encoding="utf-8", errors="replace") as f:
            for m in re.finditer(r'SetMenuHandler\(\s*(?:QStringLiteral\()?"(\w+)', f.read()):
                owner.setdefault(m.group(1), folder_of(rel(p)))
    setter = re.compile(r"\b(?:" + "|".join(SETTERS) + r")\(")
    texts = {}
    for p in files:
        with open(p, encoding="utf-8", errors="replace") as f:
            texts[p] = re.sub(r"//[^\n]*", "", f.read())
    # the functions that set an item's state by a name they are handed (Menu(name).SetChecked)
    helpers = set()
    for p in files:
        lines = texts[p].split("\n")
        for name, a, b in scan(p).functions:
            body = "\n".join(lines[a - 1:b])
            if re.search(r"\bMenu\(\s*[a-z]\w*", body) and setter.search(body):
                helpers.add(name.split("::")[-1])
    helpers.discard("Menu")
    helper_call = re.compile(r"\b(?:" + "|".join(sorted(helpers)) + r")\(") if helpers else None
    literal = re.compile(r'"(\w+)"')
    outside = collections.defaultdict(set)   # file -> {item}
    unowned = set()
    setting = set()
    for p in files:
        r = rel(p)
        fo = folder_of(r)
        found = []
        for stmt in re.split(r"[;{}]", texts[p]):
            if "Menu(" in stmt and setter.search(stmt) or helper_call and helper_call.search(stmt):
                found += literal.findall(stmt)
        bind = re.compile(r'MenuItem\s*&\s*(\w+)\s*=\s*(?:MainWindow::)?Menu\(\s*(?:QStringLiteral\()?"(\w+)"')
        for m in bind.finditer(texts[p]):
            var, item = m.group(1), m.group(2)
            if re.search(r"\b" + re.escape(var) + r"\s*\.\s*(?:" + "|".join(SETTERS) + r")\(", texts[p][m.end():]):
                found.append(item)
        if any(i in items for i in found):
            setting.add(r)
        for item in found:
            if item not in items:
                continue
            o = owner.get(item)
            if o is None:
                unowned.add(item)
            elif o != fo:
                outside[r].add(item)
    folders = collections.Counter(folder_of(r) for r in outside)
    print(f"4. Files that set menu items' state from outside the item's folder: {len(outside)}"
          f" in {len(folders)} folders")
    print("     by folder: " + ", ".join(f"{f} {n}" for f, n in folders.most_common()))
    print(f"     files that set any menu item's state: {len(setting)}")
    print(f"     items set whose command is bound nowhere (not counted): {len(unowned)}")
    if listing:
        for r in sorted(outside):
            print(f"       {r}: " + ", ".join(f"{i} ({owner[i]})" for i in sorted(outside[r])))


# ---------------------------------------------------------------- 5. long functions

def figure_functions(listing, limit=150):
    long_ = []
    for p in source_files():
        s = scan(p)
        for name, a, b in s.functions:
            if b - a + 1 > limit:
                long_.append((b - a + 1, name, s.rel, a))
    long_.sort(reverse=True)
    print(f"5. Functions over {limit} lines: {len(long_)}")
    for n, name, r, a in long_:
        print(f"     {n:4} {name}  {r}:{a}")


# ---------------------------------------------------------------- 6. duplicates

def figure_duplicates():
    try:
        out = subprocess.run(["duplicates", "--repo", "tessaline", "--most", "200", "--seconds", "300"],
                             cwd=ROOT, capture_output=True, text=True, timeout=700).stdout
    except (OSError, subprocess.TimeoutExpired) as e:
        print(f"6. Identical-text pairs: not measured ({e})")
        return
    lines = out.splitlines()
    head = lines[0] if lines else ""
    m = re.search(r"(\d+)\s+pairs?", head)
    shape = re.search(r"\((\d+) by shape alone", head)
    rows = [x for x in lines[1:] if re.match(r"^\s*D\d+\s", x)]
    same = [x for x in rows if not re.search(r"\bshape\b", x)]
    in_tests = [x for x in same if "tests/" in x]
    if m and shape:
        print(f"6. Identical-text pairs: {int(m.group(1)) - int(shape.group(1))} of {m.group(1)} pairs"
              f" (the rest alike by shape alone); among the {len(rows)} rows listed {len(same)}"
              f" without `shape`, {len(in_tests)} of them touching tests/")
    else:
        print(f"6. Identical-text pairs: not read from `{head}`")
    print(f"     {head}")
    for x in lines[1:]:
        if x.startswith(("incomplete", "left out", "(+")):
            print(f"     {x}")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--no-duplicates", action="store_true")
    ap.add_argument("--list", action="store_true")
    a = ap.parse_args()
    head = subprocess.run(["git", "rev-parse", "--short", "HEAD"], cwd=ROOT, capture_output=True, text=True).stdout.strip()
    print(f"Structure figures of tessaline/ at {head} (objects of {a.build})")
    src_vars, members = figure_variables(a.build, a.list)
    figure_written(src_vars, members, a.list)
    figure_arrows()
    figure_menus(a.list)
    figure_functions(a.list)
    if not a.no_duplicates:
        figure_duplicates()
    return 0


if __name__ == "__main__":
    sys.exit(main())
