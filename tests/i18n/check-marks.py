#!/usr/bin/env python3
"""The symbols of the core's texts keep their scripts in every language: the
core sets its words with draw::MarkedText, where "_" sets the character after
it (or the braced ones) as a subscript and "^" as a superscript ("φ_M",
"E_{max}", "n_i²", "10^{16}"). A translation of a text from control/ or
paint/ writes the same marked symbols as the Czech, in any order, and no
mark the Czech lacks: a mark dropped would show "φM" where the others show
φ with a subscript M, a stray "_" would lower a letter.

check-marks.py <po directory>
"""

import importlib.util
import sys
from collections import Counter
from pathlib import Path

CORE = ("control/", "paint/")
ESCAPED = "_^{}\\"


def load_entries():
    found = importlib.util.spec_from_file_location(
        "check_terms", Path(__file__).with_name("check-terms.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.entries


def marks(text):
    """Each marked symbol as (the character before it, the mark, the scripted text)."""
    found = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in ESCAPED:
            i += 2
            continue
        if c in "_^" and i + 1 < len(text):
            base = text[i - 1] if i > 0 else ""
            if text[i + 1] == "{":
                end = text.find("}", i + 2)
                end = len(text) if end < 0 else end
                found.append((base, c, text[i + 2:end]))
                i = end + 1
            else:
                found.append((base, c, text[i + 1]))
                i += 2
            continue
        i += 1
    return Counter(found)


def shown(counter):
    return " ".join(sorted(base + mark + "{" + body + "}" for (base, mark, body) in counter.elements()))


def main():
    po = Path(sys.argv[1])
    entries = load_entries()
    linguas = (po / "LINGUAS").read_text(encoding="utf-8").splitlines()
    tags = [tag for line in linguas if not line.startswith("#") for tag in line.split()]
    problems = []
    for tag in tags:
        for msgid, msgstr, sources in entries(po / f"{tag}.po"):
            if not msgstr or not sources or not all(s.startswith(CORE) for s in sources):
                continue
            czech, translated = marks(msgid), marks(msgstr)
            if czech != translated:
                problems.append(f"{tag}: marks [{shown(translated)}] where the Czech has "
                                f"[{shown(czech)}]: {msgstr}")
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print("the core's symbols keep their marks in " + " ".join(tags))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
