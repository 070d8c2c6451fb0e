"""Drawings: pieces of SVG with a size, which compose into larger ones. The origin is the top left corner."""

import re
from dataclasses import dataclass

from .cache import digest

NAMESPACES = 'xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'


@dataclass(frozen=True)
class Drawing:
    """Every operation returns a new drawing. What overhangs the size shows until the picture's own edge."""

    width: float
    height: float
    body: str = ""

    def add(self, other, x=None, y=None, anchor=(0.5, 0.5)):
        """Draws `other` on top, with its anchor (by default its centre) at x, y (by default our centre)."""
        left = (self.width / 2 if x is None else x) - other.width * anchor[0]
        top = (self.height / 2 if y is None else y) - other.height * anchor[1]
        return self.raw(f'<g transform="translate({left:g} {top:g})">{other.body}</g>')

    def at(self, other, x=0, y=0):
        """Draws `other` on top, with its top left corner at x, y."""
        return self.add(other, x, y, (0, 0))

    def stand(self, other, x, y):
        """Draws `other` on top, with the middle of its bottom edge at x, y."""
        return self.add(other, x, y, (0.5, 1))

    def raw(self, markup):
        """Draws SVG elements on top."""
        return Drawing(self.width, self.height, self.body + markup)

    def padded(self, width, height=None):
        """Centred on a transparent canvas of that size."""
        return Drawing(width, height or width).add(self)

    def scaled(self, factor, vertical=None):
        vertical = vertical or factor
        body = f'<g transform="scale({factor:g} {vertical:g})">{self.body}</g>'
        return Drawing(self.width * factor, self.height * vertical, body)

    def fit(self, width, height=None):
        """As large as fits into a canvas of that size, and centred on it."""
        height = height or width
        return self.scaled(min(width / self.width, height / self.height)).padded(width, height)

    def cover(self, width, height):
        """As small as fills a canvas of that size, and cut to it."""
        return self.scaled(max(width / self.width, height / self.height)).padded(width, height).clipped()

    def cropped(self, x, y, width, height):
        return Drawing(width, height).at(self, -x, -y).clipped()

    def clipped(self, radius=0):
        """Cut to its own size, with rounded corners if a radius is given."""
        return self.clipped_to(f'<rect width="{self.width:g}" height="{self.height:g}" rx="{radius:g}"/>')

    def clipped_to(self, shapes):
        """Cut to the given SVG shapes."""
        name = f"c{digest(shapes)[:10]}"
        return self._wrapped(f'clip-path="url(#{name})"', f'<clipPath id="{name}">{shapes}</clipPath>')

    def rotated(self, degrees):
        """Turned clockwise about its centre; the size stays."""
        return self._wrapped(f'transform="rotate({degrees:g} {self.width / 2:g} {self.height / 2:g})"')

    def mirrored(self):
        return self._wrapped(f'transform="matrix(-1 0 0 1 {self.width:g} 0)"')

    def flipped(self):
        return self._wrapped(f'transform="matrix(1 0 0 -1 0 {self.height:g})"')

    def faded(self, opacity):
        return self._wrapped(f'opacity="{opacity:g}"')

    def recoloured(self, replacements):
        """With colours exchanged by a table of "#RRGGBB" -> colour."""
        table = {old.upper(): new for old, new in replacements.items()}
        body = re.sub(r"#[0-9A-Fa-f]{6}\b", lambda found: table.get(found[0].upper(), found[0]), self.body)
        return Drawing(self.width, self.height, body)

    def silhouette(self, colour):
        return self._filtered(f'<feFlood flood-color="{colour}"/><feComposite in2="SourceAlpha" operator="in"/>')

    def greyed(self):
        return self._filtered('<feColorMatrix type="saturate" values="0"/>')

    def document(self, scale=1):
        """The SVG file that renders to whole pixels at `scale` pixels to the unit."""
        width, height = (max(1, int(length * scale + 0.5)) for length in (self.width, self.height))
        return (f'<svg {NAMESPACES} width="{width}" height="{height}" viewBox="0 0 {self.width:g} {self.height:g}" '
                f'preserveAspectRatio="none">{self.body}</svg>')

    def _filtered(self, steps):
        name = f"f{digest(steps)[:10]}"
        definition = f'<filter id="{name}" color-interpolation-filters="sRGB">{steps}</filter>'
        return self._wrapped(f'filter="url(#{name})"', definition)

    def _wrapped(self, attribute, definition=""):
        return Drawing(self.width, self.height, f"{definition}<g {attribute}>{self.body}</g>")


def stack(ground, *layers):
    """The layers centred on the ground, the last on top."""
    for layer in layers:
        ground = ground.add(layer)
    return ground


def row(*items, gap=0):
    """The items from left to right, centred on one line."""
    result = Drawing(sum(item.width + gap for item in items) - gap, max(item.height for item in items))
    left = 0
    for item in items:
        result = result.add(item, left, anchor=(0, 0.5))
        left += item.width + gap
    return result


def column(*items, gap=0):
    """The items from top to bottom, centred on one line."""
    result = Drawing(max(item.width for item in items), sum(item.height + gap for item in items) - gap)
    top = 0
    for item in items:
        result = result.add(item, y=top, anchor=(0.5, 0))
        top += item.height + gap
    return result
