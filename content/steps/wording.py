"""The English wording of the blocks. It is written once, in the app's table of block kinds, which "step-table" links to.

The file made here brings English back after another language, and is what translators start from.
"""

import json
import re
from pathlib import Path

TABLE = Path(__file__).parent / "step-table"

_LITERAL = r'"(?:[^"\\]|\\.)*"'
_ROW = re.compile(
    rf"""^\ +(?:hat|command|reporter)\(
         (?:STEP\((?P<function>\w+)\)|"(?P<name>[^"]+)",\ \w+),
         (?P<label>(?:\s*{_LITERAL})+)\)
         (?:\s*\.(?!searchAs)\w+\(\w*\))*
         (?:\s*\.searchAs\((?P<search>{_LITERAL})\))?""",
    re.MULTILINE | re.VERBOSE,
)


def wording():
    """Step name -> its label, or its label and its search label."""
    texts = {}
    for row in _ROW.finditer(TABLE.read_text(encoding="utf-8")):
        label = _text(row["label"])
        texts[row["function"] or row["name"]] = [label, _text(row["search"])] if row["search"] else label
    return texts


def build(assets, service):
    assets.texts("blockstrings.json", wording())


def _text(literals):
    return "".join(map(json.loads, re.findall(_LITERAL, literals)))
