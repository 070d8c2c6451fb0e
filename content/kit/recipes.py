"""A recipe says how one file is made. Its key changes whenever its bytes would."""

import io
import os
from abc import ABC, abstractmethod
from functools import cached_property
from xml.sax.saxutils import escape

from . import cache
from .errors import ContentError, run_tool

JPEG_SUFFIXES = (".jpg", ".jpeg")
PICTURE_SUFFIXES = (".png", *JPEG_SUFFIXES)
JPEG_OPTIONS = {"quality": 92, "subsampling": 0}


class Recipe(ABC):
    @property
    @abstractmethod
    def key(self):
        """A digest of all that the file is made from."""

    @abstractmethod
    def read(self):
        """The file's bytes."""


class Data(Recipe):
    """Bytes that are already at hand."""

    def __init__(self, data):
        self._data = data

    @cached_property
    def key(self):
        return cache.digest(self._data)

    def read(self):
        return self._data


class Rendered(Recipe):
    """A file that takes time to make, and is therefore kept in the shared cache."""

    @abstractmethod
    def ingredients(self):
        """The values that decide the result."""

    @abstractmethod
    def render(self):
        """Makes the bytes."""

    @cached_property
    def key(self):
        return cache.digest(type(self).__name__, *self.ingredients())

    def read(self):
        return cache.remember(self.key, self.render)


class Picture(Rendered):
    """A drawing as a PNG or JPEG, at `scale` pixels to the unit."""

    def __init__(self, drawing, scale, suffix):
        if suffix not in PICTURE_SUFFIXES:
            raise ContentError(f"a drawing cannot be saved as '{suffix}'")
        self._document = drawing.document(scale)
        self._jpeg = suffix in JPEG_SUFFIXES

    def ingredients(self):
        return self._document, self._jpeg and JPEG_OPTIONS, self._has_text() and cache.packages_version()

    def render(self):
        command = ["rsvg-convert", "--background-color", "white" if self._jpeg else "transparent"]
        environment = os.environ | ({"FONTCONFIG_FILE": str(_font_configuration())} if self._has_text() else {})
        png = run_tool(command, input=self._document.encode(), env=environment)
        return _to_jpeg(png) if self._jpeg else png

    def _has_text(self):
        return "<text" in self._document


def _to_jpeg(png):
    from PIL import Image  # Slow to import, and most builds render nothing.

    result = io.BytesIO()
    Image.open(io.BytesIO(png)).convert("RGB").save(result, "JPEG", **JPEG_OPTIONS)
    return result.getvalue()


def _font_configuration():
    """Lettering in pictures uses only our own fonts, so that it looks the same on every machine."""
    packages = cache.node_modules()
    configuration = packages.parent / "fonts.conf"
    if not configuration.exists():
        folders = (packages / "@expo-google-fonts", "/usr/share/fonts/truetype/dejavu")
        entries = "".join(f"<dir>{escape(str(folder))}</dir>" for folder in folders)
        index = f"<cachedir>{escape(str(packages.parent / 'font-index'))}</cachedir>"
        cache.replace_file(configuration, f"<fontconfig>{entries}{index}</fontconfig>".encode())
    return configuration
