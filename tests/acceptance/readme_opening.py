"""What a newcomer reads first: the README opens with the two commands that set the suite up
(run.sh builds and starts it, test.sh builds it and runs every test) and tells nothing else of
what the system does before its list of what it does not do.

    readme_opening.py README.md
"""

import re
import sys


def faults(text):
    found = []
    head = text.split("\n## ", 1)[0]
    commands = re.findall(r"^\s*(\./\S+)", head, re.M)
    if commands[:2] != ["./run.sh", "./test.sh"]:
        found.append("the opening's commands are %s, not ./run.sh then ./test.sh" % commands)
    for command, words in (("./run.sh", ("builds", "starts")), ("./test.sh", ("builds", "test"))):
        line = next((l for l in head.splitlines() if l.strip().startswith(command)), "")
        if not all(w in line for w in words):
            found.append("%r does not say it %s" % (line.strip(), " and ".join(words)))
    prose = [l for l in head.splitlines()[1:] if l.strip() and not l.startswith("    ")]
    if any(re.search(r"\bis a suite\b|\bfor designing\b", l) for l in prose):
        found.append("the opening tells what the system does: %s" % prose)
    sections = re.findall(r"^## (.+)$", text, re.M)
    if not sections or sections[0] != "What it does not do":
        found.append("the first section is %r, not 'What it does not do'" %
                     (sections[0] if sections else None))
    return found


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        found = faults(f.read())
    for fault in found:
        print(fault)
    if found:
        print("the README's opening: FAILED")
        sys.exit(1)
    print("the README opens with ./run.sh and ./test.sh")


if __name__ == "__main__":
    main()
