"""Projects, with their levels, actors and tutorial notes. See "Projects" in README.md."""

import json
import re
from dataclasses import KW_ONLY, dataclass, field
from xml.etree import ElementTree
from xml.sax.saxutils import quoteattr

from .blocks import Block, Function, List, Param, Var, block, chain, do, get, rows, when
from .cache import digest
from .drawing import Drawing
from .errors import ContentError

__all__ = [
    "Actor", "Block", "Function", "Level", "Library", "List", "Page", "Param", "Project", "Var", "block",
    "block_picture", "chain", "do", "get", "tile_map", "when",
]

WIDTH, HEIGHT = 1024, 768
TILE_SETS = ("transparent", "castle", "ruins", "jungle", "stone", "stonevines", "scifi", "scifiwreck", "space",
             "steampunk", "steampunkwreck", "trees", "clouds", "ice", "fire-", "waterfall-")
_NUMBERS_PER_TILE_SET = 32
_FORMAT_VERSION = 2
_SCRIPT_MARGIN, _ROW_HEIGHT = 20, 44


@dataclass
class _Code:
    """What actors, levels and libraries have in common."""

    name: str
    _: KW_ONLY
    scripts: list = ()  # each a hat, a list of commands or a reporter
    variables: list = ()  # of Var and List
    extra: dict = field(default_factory=dict)  # further members of its JSON object

    def _data(self):
        values = {each.name: each.start for each in self.variables if isinstance(each, Var)}
        lists = {each.name: each.start for each in self.variables if isinstance(each, List)}
        return {"variables": values, "varDefaults": values, "lists": lists}

    def _scripts(self):
        """One below the other, unless they have a place of their own."""
        entries, y = [], _SCRIPT_MARGIN
        for script in self.scripts:
            entries.append({"x": _SCRIPT_MARGIN, "y": y} | chain(script))
            y += (rows(script) + 1) * _ROW_HEIGHT
        return entries

    def _checked_scripts(self):
        scripts = self._scripts()
        missing = _names_of(scripts, "blockControlCall", "valueControlCall") - _names_of(scripts, "registerFunction")
        if missing:
            raise ContentError(f'"{self.name}" calls {", ".join(sorted(missing))} but does not define it')
        return scripts


@dataclass
class Library(_Code):
    """Functions that several projects share, as the file "lib/NAME.json"."""

    def json(self):
        return {"label": self.name, "scripts": self._scripts(), **self._data()} | self.extra


@dataclass
class Actor(_Code):
    """x and y count from the middle of the stage, with y up. Rotation 0 points right."""

    costumes: dict = field(default_factory=dict)  # name -> picture, or (picture, centre x, centre y)
    _: KW_ONLY
    sounds: dict = field(default_factory=dict)
    x: float = 0
    y: float = 0
    scale: float = 1
    rotation: float = 0
    rotate_lock: int = 0  # all around; 1 is left-right, 2 not at all
    costume: int | str = 1
    hidden: bool = False
    draggable: bool = False
    physics: dict = None  # isStatic, isActive, geometry, density, friction, restitution
    character: tuple = None  # (skeleton type, {part: skin})

    def json(self, media=None):
        """`media` gathers the files that it needs, by name."""
        result = {
            "label": self.name, "scripts": self._checked_scripts(),
            "costumes": [_costume(name, picture, media) for name, picture in self.costumes.items()],
            "currentCostume": self.costume, "sounds": _sounds(self.sounds, media), "scale": self.scale, "x": self.x,
            "y": self.y, "rotation": self.rotation, "rotateLock": self.rotate_lock, "draggable": self.draggable,
            "isHidden": self.hidden, **self._data(),
        }
        if self.physics is not None:
            result["physics"] = self.physics
        if self.character:
            result["skeletonType"], result["skeletonParts"] = self.character
        return result | self.extra


@dataclass
class Level(_Code):
    """A stage of 1024 x 768 with its actors. The scripts, variables and sounds are the stage's own."""

    actors: list = ()
    _: KW_ONLY
    backgrounds: dict = field(default_factory=dict)
    sounds: dict = field(default_factory=dict)
    tiles: list = None  # from tile_map
    gravity: tuple = (0, 10)
    libraries: list = ()  # each a Library, or the name of one that is supplied elsewhere

    def json(self, media=None):
        stage = {
            "width": WIDTH, "height": HEIGHT,
            "backgrounds": [_background(name, picture, media) for name, picture in self.backgrounds.items()],
            "currentBackground": 1, "sounds": _sounds(self.sounds, media), "scripts": self._checked_scripts(),
        }
        result = {
            "name": self.name, **self._data(), "background": stage,
            "sprites": [actor.json(media) for actor in self.actors],
            "libs": [getattr(library, "name", library) for library in self.libraries],
            "physics": {"gravity": dict(zip("xy", self.gravity))},
        }
        if self.tiles:
            result |= {"tiles": self.tiles, "tilesEnabled": True}
        return result | self.extra


@dataclass
class Page:
    """A page of a tutorial: HTML that is also well-formed XML, and the url or sound of its voice-over."""

    html: str
    audio: object = ""

    def json(self, media=None):
        page = f"<body>{self.html}</body>"
        try:
            ElementTree.fromstring(page)
        except ElementTree.ParseError as error:
            raise ContentError(f"{error} in the note {self.html!r}") from None
        return {"comment": page, "audio": _url("note", self.audio, ".mp3", media)}


class Project:
    """The first level is made of `actors` and the options that `Level` takes; `levels` are those after it."""

    def __init__(self, title, actors=(), *, description="", project_type="", levels=(), notes=(), metadata=None,
                 level_name="Level 1", **first_level):
        self.title = title
        self.description = description
        self.project_type = project_type
        self.levels = [Level(level_name, actors, **first_level), *levels]
        self.notes = notes
        self.metadata = metadata

    def json(self, media=None):
        """The document "index.json"."""
        project = {"projectName": self.title, "description": self.description, **self.levels[0].json(media),
                   "levels": [{"name": level.name, "screenshotid": ""} for level in self.levels]}
        if self.project_type:
            project["projectType"] = self.project_type
        document = {"project": project}
        if self.notes:
            document["notes"] = [note.json(media) for note in self.notes]
        if self.metadata is not None:
            document["metadata"] = self.metadata
        return document | {"v": _FORMAT_VERSION}

    def files(self):
        """The project's folder, as a table for `Folder.files`."""
        media = {}
        files = {"index.json": self.json(media)}
        files |= {f"level/{index}/index.json": level.json(media) for index, level in enumerate(self.levels) if index}
        files |= {f"lib/{library.name}.json": library.json()
                  for level in self.levels for library in level.libraries if isinstance(library, Library)}
        return files | {f"assets/{name}": thing for name, thing in media.items()}


def tile_map(picture, legend):
    """Rows of tiles of 80 pixels, from the top left. `legend` gives the tile set of each sign; "." is empty."""
    lines = picture.split()
    unknown = set(legend.values()) - set(TILE_SETS) or set("".join(lines)) - {".", *legend}
    if unknown:
        raise ContentError(f"unknown tiles: {', '.join(sorted(unknown))}")
    # A stored 0 is an empty cell, so the numbers start one above each set's first.
    numbers = {".": 0} | {sign: TILE_SETS.index(name) * _NUMBERS_PER_TILE_SET + 1 for sign, name in legend.items()}
    return [[numbers[sign] for sign in line.ljust(max(map(len, lines)), ".")] for line in lines]


def block_picture(*blocks, locked=False):
    """The HTML that shows blocks in a note."""
    return f'<img data-block={quoteattr(json.dumps(chain(blocks)))} data-locked="{json.dumps(locked)}"/>'


def _url(name, thing, suffix, media):
    """A text is a url already. Anything else becomes a file, named by its content since textures are cached by url."""
    if isinstance(thing, str):
        return thing
    if media is None:
        raise ContentError(f'"{name}" needs a file: use Project.files, or pass a dict to gather it')
    url = f"{re.sub('[^a-z0-9]+', '-', name.lower())}-{digest(getattr(thing, 'key', thing))[:8]}{suffix}"
    media[url] = thing
    return url


def _costume(name, picture, media):
    picture, *centre = picture if isinstance(picture, tuple) else (picture,)
    if not centre and isinstance(picture, Drawing):
        centre = (picture.width / 2, picture.height / 2)
    return {**dict(zip(("cx", "cy"), centre)), "name": name, "img": _url(name, picture, ".png", media)}


def _background(name, picture, media):
    return {"cx": WIDTH / 2, "cy": HEIGHT / 2} | _costume(name, picture, media)


def _sounds(sounds, media):
    return [{"name": name, "sound": _url(name, sound, ".mp3", media)} for name, sound in sounds.items()]


def _names_of(tree, *step_names):
    """The names that the blocks of these kinds have, anywhere in a piece of JSON."""
    names, pending = set(), [tree]
    while pending:
        node = pending.pop()
        if isinstance(node, dict):
            if node.get("func") in step_names:
                names.add(node.get("name", ""))
            pending += node.values()
        elif isinstance(node, list):
            pending += node
    return names
