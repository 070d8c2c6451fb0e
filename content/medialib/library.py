"""The media library. The app ships "medialib.zip" with each theme's picture, manifest and the names of every item,
and the pictures and sounds they list, all in one flat folder; the service sends the same library, bar the names,
as its download."""

import json
import re
from pathlib import Path

from content.kit import blank, illustration, rect
from content.look.palette import WHITE, alpha, lighter

from .backgrounds import BACKGROUNDS
from .sounds import MUSIC, SOUNDS
from .themes import THEMES

VERSION = 3
COSTUME_SIZE = 200


def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")


def key(theme, section, name):
    """The text key under which the app looks an item's name up."""
    return f"{theme[:2]}:{section[:2]}:{name}"


def costume_picture(spec):
    """"picture", "picture=Name" or "picture=Name|mirror" (or "|tilt"): the drawing and the costume's name."""
    picture, _, rest = spec.partition("=")
    name, _, change = rest.partition("|")
    drawing = illustration(picture, COSTUME_SIZE)
    if change == "mirror":
        drawing = drawing.mirrored()
    elif change == "tilt":
        drawing = blank(COSTUME_SIZE).add(drawing.fit(COSTUME_SIZE * 0.8).rotated(-18))
    return drawing, name or picture.replace("-", " ").capitalize()


def theme_picture(colour, picture):
    """The theme's button: drawn in pixels, which the app scales by its multiplier."""
    ground = rect(190, 160, colour, 18, lighter(colour, 0.25), 2).add(rect(150, 120, alpha(WHITE, 0.12), 60), 95, 80)
    return ground.add(illustration(picture, 130), 95, 80)


class Library:
    """Collects the flat files under ids that are unique across the library."""

    def __init__(self):
        self.files = {}
        self.names = {}

    def add(self, theme, wanted, extension, thing):
        identity = wanted if wanted not in self.files else f"{slug(theme)}-{wanted}"
        assert identity not in self.files, identity
        self.files[identity] = (extension, thing)
        return identity

    def entry(self, theme, section, wanted, extension, thing, name):
        self.names[key(theme, section, name)] = name
        return {"id": self.add(theme, wanted, extension, thing), "type": extension, "name": name}


def manifest(library, theme, sections):
    document = []
    for section, actors in sections.items():
        entries = []
        for actor, costumes in actors:
            items = []
            for index, spec in enumerate(costumes):
                drawing, name = costume_picture(spec)
                wanted = slug(actor) if index == 0 else f"{slug(actor)}-{index + 1}"
                items.append(library.entry(theme, section, wanted, "png", drawing, name))
            entries.append({"dir": actor, "entries": items})
        document.append({"dir": section, "entries": entries})
    if theme in BACKGROUNDS:
        document.append({"dir": "backgrounds", "entries": [
            library.entry(theme, "backgrounds", identity, "jpg", draw(), name)
            for identity, (name, draw) in BACKGROUNDS[theme].items()]})
    if theme in SOUNDS:
        document.append({"dir": "sounds", "entries": [
            library.entry(theme, "sounds", identity, "mp3", sound, name)
            for identity, (name, sound) in SOUNDS[theme].items()]})
    if theme in MUSIC:
        document.append({"dir": "music", "entries": [
            library.entry(theme, "music", identity, "mp3", tune(), name)
            for identity, (name, tune) in MUSIC[theme].items()]})
    return document


def build(assets, service):
    library = Library()
    shipped = assets.archive("medialib.zip")
    download = service.archive("medialib/medialib.zip")
    download.put("medialib/medialib.json", {"usn": VERSION})
    # The app ships the whole library as well, so that the media chooser offers every theme where downloads are off;
    # where they are on, the download brings a newer library.
    for theme, (colour, picture, sections) in THEMES.items():
        library.names[theme] = theme
        shipped.put(f"medialib/{theme}/index.png", theme_picture(colour, picture))
        document = manifest(library, theme, sections)
        shipped.put(f"medialib/{theme}/index.json", document)
        download.put(f"medialib/{theme}/index.json", document)
    for identity, (extension, thing) in library.files.items():
        shipped.put(f"medialib/{identity}.{extension}", thing)
        download.put(f"medialib/{identity}.{extension}", thing)
    # Texts are never read from the download: the names of everything in it ship with the app, in every language.
    shipped.texts("medialib/strings.json", library.names)
    for translated in sorted((Path(__file__).parent / "names").glob("strings-*.json")):
        shipped.texts(f"medialib/{translated.name}", json.loads(translated.read_text(encoding="utf-8")))
