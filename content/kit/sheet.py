"""Contact sheets: many pictures side by side, each with its name and its size in pixels."""

import io
import math
import re

from . import builder
from .errors import ContentError
from .recipes import PICTURE_SUFFIXES

SHEET_WIDTH = 1280
MARGIN = 8
CAPTION_HEIGHT = 28
CAPTION_FONT = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"
SHEET_COLOUR = "#30343F"
CELL_COLOUR = "#8790A5"  # Both white and dark pictures show on it.


def draw(content, target, pattern, cell):
    """Pictures are never enlarged, and those that ship twice are shown at 2x."""
    from PIL import Image, ImageDraw, ImageFont  # Slow to import, and builds do not need it.

    pictures = {path: recipe for path, recipe, _ in content.walk()
                if path.endswith(PICTURE_SUFFIXES) and "xxhd/" not in path and re.search(pattern, path)}
    if not pictures:
        raise ContentError("no picture matches")
    builder.render(pictures)

    step_x, step_y = cell + MARGIN, cell + CAPTION_HEIGHT + MARGIN
    columns = max(1, min(len(pictures), SHEET_WIDTH // step_x))
    size = (MARGIN + columns * step_x, MARGIN + math.ceil(len(pictures) / columns) * step_y)
    sheet = Image.new("RGB", size, SHEET_COLOUR)
    pen, font = ImageDraw.Draw(sheet), ImageFont.truetype(CAPTION_FONT, 13)
    for index, (path, recipe) in enumerate(pictures.items()):
        left, top = MARGIN + index % columns * step_x, MARGIN + index // columns * step_y
        picture = Image.open(io.BytesIO(recipe.read())).convert("RGBA")
        caption = f"{path[-(cell // 6 + 2):]}\n{picture.width} x {picture.height}"
        picture.thumbnail((cell, cell), Image.LANCZOS)
        pen.rectangle((left, top, left + cell - 1, top + cell - 1), CELL_COLOUR)
        sheet.paste(picture, (left + (cell - picture.width) // 2, top + (cell - picture.height) // 2), picture)
        pen.multiline_text((left, top + cell + 1), caption, "white", font, spacing=1)
    sheet.save(target)
