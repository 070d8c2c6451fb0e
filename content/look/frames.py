"""The frames that the whole app is made of, so that every button and panel belongs to one family."""

from content.kit import blank, circle, frame, icon, rect, stack

from .palette import DEEP_SKY, DUSK, MIST, SLATE, STEEL, WHITE, darker

# Icons that are drawn with lines, and whose filled form is a square with a hole.
_LINE_ICONS = ("arrow", "caret", "check", "code", "dots", "list", "magnifying", "minus", "plus", "question", "x")


def symbol(name, size, colour=WHITE):
    """An icon in the weight that suits it."""
    return icon(name, size, colour, "bold" if name.split("-")[0] in _LINE_ICONS else "fill")


def button(width, height, colour=DEEP_SKY, radius=None):
    """A key that stands on a darker lip."""
    radius = min(14, height * 0.28) if radius is None else radius
    return frame(width, height, colour, radius, lip=darker(colour), lip_height=max(2, round(height / 16)))


def icon_button(name, size, colour=DEEP_SKY, ink=WHITE, radius=None):
    """A key with an icon on it: round, unless it is given a radius."""
    lip = max(2, round(size / 16))
    face = size - lip
    key = frame(face, size, colour, face / 2 if radius is None else radius, lip=darker(colour), lip_height=lip)
    return blank(size).add(key).add(symbol(name, size * 0.54, ink), y=face / 2)


def badge(name, size, colour=DEEP_SKY, ink=WHITE):
    """An icon on a disc with a white rim, which stands out on any ground."""
    return stack(circle(size, WHITE), circle(size * 0.86, colour), symbol(name, size * 0.52, ink))


def panel(width, height, radius=16):
    """A dark ground for white text."""
    return rect(width, height, DUSK, radius, SLATE, 1.5)


def card(width, height, radius=10, colour=WHITE):
    """A light ground for dark text."""
    return frame(width, height, colour, radius, lip=darker(MIST, 0.12), lip_height=2)


def field(width, height, radius=6):
    """A place to type dark text."""
    return rect(width, height, WHITE, radius, STEEL, 1.5)
