"""Plain shapes and lettering. A fill is an SVG colour, "#RRGGBBAA", "none" or a `gradient`."""

from dataclasses import dataclass
from xml.sax.saxutils import escape

from .cache import digest
from .drawing import Drawing

AVERAGE_LETTER_WIDTH = 0.6


@dataclass(frozen=True)
class Gradient:
    colours: tuple
    direction: str

    @property
    def name(self):
        return f"g{digest(self)[:10]}"

    def definition(self):
        last = len(self.colours) - 1
        stops = "".join(f'<stop offset="{i / last:g}" stop-color="{colour}"/>' for i, colour in enumerate(self.colours))
        if self.direction == "out":
            return f'<radialGradient id="{self.name}">{stops}</radialGradient>'
        x, y = {"down": (0, 1), "right": (1, 0), "diagonal": (1, 1)}[self.direction]
        return f'<linearGradient id="{self.name}" x2="{x}" y2="{y}">{stops}</linearGradient>'

    def __str__(self):
        return f"url(#{self.name})"


def gradient(*colours, direction="down"):
    """A fill of evenly spaced colours that run "down", "right", "diagonal" or "out" from the centre."""
    return Gradient(colours, direction)


def blank(width, height=None):
    return Drawing(width, height or width)


def path(width, height, outline, fill="none", stroke=None, stroke_width=2, dash=None):
    """An SVG path on a canvas of that size. Lines have round ends and joins."""
    definition = fill.definition() if isinstance(fill, Gradient) else ""
    line = ""
    if stroke:
        line = f' stroke="{stroke}" stroke-width="{stroke_width:g}" stroke-linecap="round" stroke-linejoin="round"'
        line += f' stroke-dasharray="{dash}"' if dash else ""
    return Drawing(width, height, f'{definition}<path d="{outline}" fill="{fill}"{line}/>')


def polygon(width, height, points, fill, rounding=0):
    """A polygon; `rounding` softens its corners by growing it that much."""
    outline = "M" + "L".join(f"{x:g} {y:g}" for x, y in points) + "Z"
    return path(width, height, outline, fill, fill if rounding else None, 2 * rounding)


def rect(width, height, fill, radius=0, stroke=None, stroke_width=2, dash=None):
    """`radius` is one number, or four from the top left clockwise. The stroke lies inside the size."""
    inset = stroke_width / 2 if stroke else 0
    radii = radius if isinstance(radius, tuple) else (radius,) * 4
    a, b, c, d = (max(0, min(r, width / 2, height / 2) - inset) if len(set(radii)) == 1 else max(0, r - inset)
                  for r in radii)
    left, top, right, bottom = inset, inset, width - inset, height - inset

    def corner(r, x, y):
        return f"A{r:g} {r:g} 0 0 1 {x:g} {y:g}" if r else ""

    outline = (f"M{left + a:g} {top:g}H{right - b:g}{corner(b, right, top + b)}"
               f"V{bottom - c:g}{corner(c, right - c, bottom)}H{left + d:g}{corner(d, left, bottom - d)}"
               f"V{top + a:g}{corner(a, left + a, top)}Z")
    return path(width, height, outline, fill, stroke, stroke_width, dash)


def circle(diameter, fill, stroke=None, stroke_width=2, dash=None):
    return rect(diameter, diameter, fill, diameter / 2, stroke, stroke_width, dash)


def frame(width, height, fill, radius=0, stroke=None, stroke_width=2, lip=None, lip_height=3):
    """A rounded panel for nine-slicing. A `lip` colour shows below it, like the edge of a key.
    Keep the radius (and the lip) within the corners of the slice."""
    if not lip:
        return rect(width, height, fill, radius, stroke, stroke_width)
    face = rect(width, height - lip_height, fill, radius, stroke, stroke_width)
    return blank(width, height).at(rect(width, height - lip_height, lip, radius), 0, lip_height).at(face)


def text(words, size, colour="#FFFFFF", weight=800, family="Exo", outline=None):
    """Lettering centred on its capitals. Its width is an estimate, so leave room.
    Words that a child reads belong in labels, where they can be translated."""
    width = AVERAGE_LETTER_WIDTH * size * len(words)
    line = ""
    if outline:
        line = f' stroke="{outline}" stroke-width="{size / 5:g}" stroke-linejoin="round" paint-order="stroke"'
    return Drawing(width, size, f'<text x="{width / 2:g}" y="{size * 0.86:g}" text-anchor="middle" fill="{colour}" '
                                f'font-family="{family}" font-weight="{weight}" font-size="{size:g}"{line}>'
                                f"{escape(words)}</text>")
