"""Drawings that exist as SVG already: the icon family, the illustration family and our own files."""

import json
import re
from difflib import get_close_matches
from functools import cache as once
from pathlib import Path

from .cache import digest, node_modules
from .drawing import Drawing
from .errors import ContentError


def icon(name, size, colour="#FFFFFF", weight="fill"):
    """A Phosphor icon. "bold" suits the ones made of lines: "x", "check", "plus", arrows and carets."""
    shape = _icon(name, weight)
    return Drawing(shape.width, shape.height, f'<g fill="{colour}">{shape.body}</g>').fit(size)


def illustration(name, size):
    """A Fluent Emoji picture in the flat style, by its name: "rocket", "red-apple"."""
    family = _illustrations()
    entry = family["icons"].get(family["aliases"].get(name, {}).get("parent", name))
    if not entry:
        raise _unknown("illustration", name, family["icons"])
    width, height = (entry.get(side, family[side]) for side in ("width", "height"))
    return Drawing(width, height, _with_own_ids(entry["body"])).fit(size)


def svg(file):
    """One of our SVG files, at the size of its viewBox."""
    found = re.search(r"<svg\b([^>]*)>(.*)</svg>", Path(file).read_text(encoding="utf-8"), re.DOTALL)
    box = found and re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', found[1])
    if not box:
        raise ContentError(f'{file} needs an <svg> element with viewBox="0 0 WIDTH HEIGHT"')
    return Drawing(float(box[1]), float(box[2]), _with_own_ids(found[2]))


@once
def _icon(name, weight):
    folder = node_modules() / "@phosphor-icons/core/assets"
    file = folder / weight / (f"{name}.svg" if weight == "regular" else f"{name}-{weight}.svg")
    if not file.exists():
        raise _unknown(f"{weight} icon", name, [other.stem for other in (folder / "regular").iterdir()])
    return svg(file)


@once
def _illustrations():
    return {"aliases": {}} | json.loads((node_modules() / "@iconify-json/fluent-emoji-flat/icons.json").read_bytes())


def _with_own_ids(body):
    """Renames ids, so that they cannot collide with those of another drawing in the same picture."""
    prefix = f"s{digest(body)[:8]}-"
    return re.sub(r'(?<=\sid=")|(?<=url\(#)|(?<=href="#)', prefix, body)


def _unknown(kind, name, names):
    similar = dict.fromkeys([other for other in names if name in other][:6] + get_close_matches(name, names, 4))
    return ContentError(f'there is no {kind} "{name}"; similar: {", ".join(similar) or "none"}')
