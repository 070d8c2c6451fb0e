"""The kinds of block, read from the app's own table, which "step-table" links to."""

import json
import re
from dataclasses import dataclass
from functools import cache, cached_property
from pathlib import Path

TABLE = Path(__file__).parent / "step-table"

_LITERAL = r'"(?:[^"\\]|\\.)*"'
_ROW = re.compile(
    rf"""^\ +(?P<shape>hat|command|reporter)\(
         (?:STEP\((?P<function>\w+)\)|"(?P<name>[^"]+)",\ \w+),
         (?P<label>(?:\s*{_LITERAL})+)\)
         (?P<options>(?:\s*\.\w+\((?:\w*|(?:\s*{_LITERAL})+)\))*)""",
    re.MULTILINE | re.VERBOSE,
)
_GROUP = re.compile(r"\{(\w+)(?:[^{}]|\{[^{}]*\})*\}")


@dataclass(frozen=True)
class Step:
    name: str
    shape: str  # "hat", "command" or "reporter"
    label: str
    search_label: str
    bodies: int

    @cached_property
    def groups(self):
        """The type of each group in braces, but for pictures: "number", "string", "varargs" and so on."""
        return [group[1] for group in _GROUP.finditer(self.label) if not group[0].startswith("{image:")]

    @property
    def sockets(self):
        return [group for group in self.groups if group != "varargs"]


@cache
def all_steps():
    """Step name -> Step, in the table's order."""
    steps = {}
    for row in _ROW.finditer(TABLE.read_text(encoding="utf-8")):
        name = row["function"] or row["name"]
        options = dict(re.findall(rf"\.(\w+)\((\w*|(?:\s*{_LITERAL})+)\)", row["options"]))
        steps[name] = Step(name, row["shape"], _text(row["label"]), _text(options.get("searchAs", "")),
                           int(options.get("bodies", 0)))
    return steps


def _text(literals):
    return "".join(map(json.loads, re.findall(_LITERAL, literals)))
