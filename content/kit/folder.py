"""What the areas fill: a folder of files, tables of texts and zip archives, each with the source that made it."""

import io
import json
import re
import zipfile
from dataclasses import dataclass, field
from functools import cached_property
from pathlib import Path, PurePosixPath

from . import cache
from .drawing import Drawing
from .errors import ContentError
from .recipes import Data, Picture, Recipe

DENSITIES = {"hd": 2, "xxhd": 3}
ARCHIVE_DATE = (2000, 1, 1, 0, 0, 0)
ALREADY_COMPRESSED = (".png", ".jpg", ".mp3", ".zip")


@dataclass
class Ledger:
    """Shared by all folders of a build: whose turn it is, and who has disagreed with whom."""

    source: str = ""
    clashes: list = field(default_factory=list)

    def clash(self, what, earlier_source):
        self.clashes.append(f"{what} differs between {earlier_source} and {self.source}")


class Folder:
    """Two areas may give the same file or text, but not different ones under the same name."""

    def __init__(self, ledger):
        self._ledger = ledger
        self._sources = {}
        self.recipes = {}

    def put(self, name, thing, scale=1):
        """Adds one file: a drawing (at `scale` pixels to the unit), a sound, a dict or list (as JSON), a text,
        bytes, or the Path of a file to copy."""
        recipe = _recipe_for(name, thing, scale)
        if self._claim(name, recipe).key != recipe.key:
            self._ledger.clash(f'"{name}"', self._sources[name])

    def files(self, folder, table, scale=1):
        """Adds each row of a table of file name -> thing, as `put` does."""
        for name, thing in table.items():
            self.put(_join(folder, name), thing, scale)

    def pictures(self, folder, table):
        """Adds interface pictures, which are measured in points: at 2x under "hd" and at 3x under "xxhd"."""
        for density, scale in DENSITIES.items():
            self.files(_join(density, folder), table, scale)

    def copy(self, folder, source):
        """Adds all files below a folder on disk."""
        files = sorted(file for file in source.rglob("*") if file.is_file())
        self.files(folder, {file.relative_to(source).as_posix(): file for file in files})

    def texts(self, name, table):
        """Merges a table into the flat JSON object of that name."""
        self._shared(name, Texts(self._ledger)).merge(table)

    def archive(self, name):
        """The zip archive of that name, as a folder to fill. Several areas may fill the same one."""
        return self._shared(name, Archive(self._ledger))

    def walk(self, prefix=""):
        """Yields (path, recipe, source) of every file, and of the members of an archive before the archive."""
        for name, recipe in self.recipes.items():
            if isinstance(recipe, Archive):
                yield from recipe.walk(f"{prefix}{name}/")
            yield prefix + name, recipe, self._sources[name]

    def _claim(self, name, recipe):
        if {"", ".", ".."} & set(name.split("/")):
            raise ContentError(f'"{name}" in {self._ledger.source} is not a plain relative path')
        self._sources.setdefault(name, self._ledger.source)
        return self.recipes.setdefault(name, recipe)

    def _shared(self, name, empty):
        held = self._claim(name, empty)
        if type(held) is not type(empty):
            raise ContentError(f'{self._ledger.source} cannot add to "{name}", made whole by {self._sources[name]}')
        return held


class Texts(Recipe):
    """A flat JSON object that any area may add keys to."""

    def __init__(self, ledger):
        self._ledger = ledger
        self._texts = {}
        self.sources = {}
        self._english = None

    def merge(self, table):
        for key, text in table.items():
            self.sources.setdefault(key, self._ledger.source)
            if self._texts.setdefault(key, text) != text:
                self._ledger.clash(f'the text "{key}"', self.sources[key])

    def complete_from(self, english):
        """Makes this a translation of `english`: it has the English keys, and English texts where it has none."""
        self._english = english

    @property
    def own(self):
        """The texts as the areas gave them, before any completion."""
        return dict(self._texts)

    @property
    def key(self):
        return cache.digest(self.read())

    def read(self):
        texts = self._texts
        if self._english is not None:
            texts = {key: self._texts.get(key, text) for key, text in self._english.own.items()}
        return json.dumps(texts, ensure_ascii=False, indent=0, sort_keys=True).encode()


class Archive(Folder, Recipe):
    """A zip file whose bytes depend on nothing but its members. Folders get entries of their own."""

    @cached_property
    def key(self):
        return cache.digest(sorted((name, recipe.key) for name, recipe in self.recipes.items()))

    def read(self):
        folders = {f"{parent}/" for name in self.recipes for parent in PurePosixPath(name).parents[:-1]}
        result = io.BytesIO()
        with zipfile.ZipFile(result, "w") as archive:
            for name in sorted(folders | set(self.recipes)):
                entry = zipfile.ZipInfo(name, ARCHIVE_DATE)
                if entry.is_dir():
                    entry.external_attr = 0o40755 << 16
                    archive.writestr(entry, b"")
                else:
                    entry.external_attr = 0o100644 << 16
                    method = zipfile.ZIP_STORED if name.endswith(ALREADY_COMPRESSED) else zipfile.ZIP_DEFLATED
                    archive.writestr(entry, self.recipes[name].read(), method)
        return result.getvalue()


class Content:
    """All that the areas make: the app's assets, and what seeds the local service."""

    def __init__(self):
        self.ledger = Ledger()
        self.assets = Folder(self.ledger)
        self.service = Folder(self.ledger)

    def walk(self):
        yield from self.assets.walk()
        yield from self.service.walk("service-content/")

    def find(self, pattern):
        """The paths and text keys that match, each with its source."""
        names = []
        for path, recipe, source in self.walk():
            if isinstance(recipe, Texts):
                names += [(f"{path}: {key}", origin) for key, origin in recipe.sources.items()]
            else:
                names.append((path, source))
        return sorted(entry for entry in names if re.search(pattern, entry[0]))


def _join(folder, name):
    return "/".join(part for part in (folder, name) if part)


def _recipe_for(name, thing, scale):
    match thing:
        case Recipe():
            return thing
        case Drawing():
            return Picture(thing, scale, PurePosixPath(name).suffix)
        case dict() | list():
            return Data(json.dumps(thing, ensure_ascii=False, separators=(",", ":"), allow_nan=False).encode())
        case str():
            return Data(thing.encode())
        case bytes():
            return Data(thing)
        case Path() if thing.is_file():
            return Data(thing.read_bytes())
    raise ContentError(f'"{name}" cannot be made from {thing!r}')
