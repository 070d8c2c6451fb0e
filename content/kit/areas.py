"""Finds the areas, the folders of content/, and lets each add what it makes."""

import importlib
import json
from collections import Counter

from . import languages
from .errors import ContentError
from .folder import Content

NOT_AREAS = ("kit", "node_modules", "__pycache__")


def load(sources, only=None):
    """The content of all areas, or of the one that is named."""
    areas = sorted(folder for folder in sources.iterdir() if folder.is_dir() and folder.name not in NOT_AREAS)
    if only:
        areas = [area for area in areas if area.name == only]
        if not areas:
            raise ContentError(f'there is no area "{only}"')
    content = Content()
    for area in areas:
        _load_area(area, content)
    languages.complete(content.assets)
    return content


def _load_area(area, content):
    def now_reading(path):
        content.ledger.source = path.relative_to(area.parent.parent).as_posix()

    for name, folder in (("assets", content.assets), ("service", content.service)):
        now_reading(area / name)
        folder.copy("", area / name)
    for table in sorted((area / "texts").rglob("*.json")):
        now_reading(table)
        content.assets.texts(table.relative_to(area / "texts").as_posix(), _read_texts(table))
    for script in sorted(area.glob("*.py")):
        now_reading(script)
        module = importlib.import_module(f"{area.parent.name}.{area.name}.{script.stem}")
        if hasattr(module, "build"):
            module.build(content.assets, content.service)


def _read_texts(file):
    def refuse_repeats(pairs):
        repeated = [key for key, count in Counter(key for key, _ in pairs).items() if count > 1]
        if repeated:
            raise ContentError(f"{file} repeats {', '.join(repeated)}")
        return dict(pairs)

    try:
        return json.loads(file.read_bytes(), object_pairs_hook=refuse_repeats)
    except ValueError as error:
        raise ContentError(f"{file}: {error}") from None
