"""The content pipeline, and the vocabulary that the areas' tables are written in."""

from .drawing import Drawing, column, row, stack
from .errors import ContentError
from .folder import Folder
from .library import icon, illustration, svg
from .shapes import blank, circle, frame, gradient, path, polygon, rect, text
from .sound import Drum, Note, Synth, Tone, Tune

__all__ = [
    "ContentError", "Drawing", "Drum", "Folder", "Note", "Synth", "Tone", "Tune", "blank", "circle", "column", "frame",
    "gradient", "icon", "illustration", "path", "polygon", "rect", "row", "stack", "svg", "text",
]
