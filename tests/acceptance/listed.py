"""Every scenario a module of the suite offers runs with the suite: each name that a module's
scenario table holds stands in that module's SCENARIOS list of CMakeLists.txt, every listed name
is one the module offers, and every module that runs scenarios has its list. A scenario written
but not listed would pass unseen, since `./test.sh` never starts it.

    listed.py ACCEPTANCE_DIR     exits 1 naming each scenario that is not listed or not there

A module is asked for its table as a user of its command line would: it is run with a name it
has no scenario of, and it answers with the names it has.
"""

import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True


def listed_in_cmake(folder):
    text = open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8").read()
    lists = {}
    for m in re.finditer(r"tl_add_acceptance\(FILE\s+(\S+\.py)\s+SCENARIOS(.*?)(?:\bTIMEOUT\b|\))",
                         text, re.S):
        lists.setdefault(m.group(1), set()).update(re.findall(r"[A-Za-z_0-9]+", m.group(2)))
    return lists


def offered(folder, module):
    """The names the module's table holds, or None when it runs no scenarios."""
    run = subprocess.run([sys.executable, os.path.join(folder, module), os.devnull, "-no-such-"],
                         capture_output=True, text=True, cwd=folder, timeout=60,
                         env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
    m = re.search(r"^no scenario '-no-such-'; there are: (.*)$", run.stdout, re.M)
    return None if not m else {n.strip() for n in m.group(1).split(",") if n.strip()}


def main(folder):
    lists = listed_in_cmake(folder)
    faults = []
    for module in sorted(f for f in os.listdir(folder) if f.endswith(".py")):
        text = open(os.path.join(folder, module), encoding="utf-8").read()
        if "t.run(" not in text and module not in lists:
            continue
        names = offered(folder, module)
        if names is None:
            if module in lists:
                faults.append("%s is listed but offers no scenario table" % module)
            continue
        given = lists.get(module, set())
        for n in sorted(names - given):
            faults.append("%s offers %s, which CMakeLists.txt does not list" % (module, n))
        for n in sorted(given - names):
            faults.append("%s is listed with %s, which it does not offer" % (module, n))
    for f in faults:
        print(f)
    print("%d scenario modules checked, %d faults" % (len(lists), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(__file__))))
