"""The frames that the whole app is made of, so that every button and panel belongs to one family."""

from content.kit import blank, circle, frame, icon, rect, stack

from .palette import DEEP_SKY, DUSK, MIST, SLATE, STEEL, WHITE, darker, lighter

MENU_ICON_SIZE = (36, 28)

# Icons that are drawn with lines, by the first word of their names.
_LINE_ICONS = ("arrow", "arrows", "caret", "check", "code", "dots", "list", "magnifying", "minus", "plus", "shuffle",
               "sign", "x")


def symbol(name, size, colour=WHITE):
    """An icon in the weight that suits it: filled, or with lines as chunky as the filled ones look."""
    if name.split("-")[0] not in _LINE_ICONS:
        return icon(name, size, colour)
    lines = icon(name, size, colour, "bold").body
    return blank(size).raw(f'<g stroke="{colour}" stroke-width="10" stroke-linejoin="round">{lines}</g>')


def button(width, height, colour=DEEP_SKY, radius=None, rim=None):
    """A key that stands on a darker lip."""
    radius = min(14, height * 0.28) if radius is None else radius
    rim = rim or lighter(colour, 0.22)
    return frame(width, height, colour, radius, rim, 1.5, darker(colour), max(2, round(height / 16)))


def icon_button(name, size, colour=DEEP_SKY, ink=WHITE, radius=None):
    """A key with an icon on it: round, unless it is given a radius."""
    lip = max(2, round(size / 16))
    face = size - lip
    radius = face / 2 if radius is None else radius
    key = frame(face, size, colour, radius, lighter(colour, 0.22), 1.5, darker(colour), lip)
    return blank(size).add(key).add(symbol(name, size * 0.54, ink), y=face / 2)


def badge(name, size, colour=DEEP_SKY, ink=WHITE):
    """An icon on a disc with a white rim, which stands out on any ground."""
    return stack(circle(size, WHITE), circle(size * 0.86, colour), symbol(name, size * 0.52, ink))


def menu_icon(name, colour=DEEP_SKY):
    """The icon of an entry in a drop-down menu. All are equally wide, so that the texts line up."""
    return blank(*MENU_ICON_SIZE).add(symbol(name, 22, colour), 14, 18)  # Low, as the text beside it hangs low.


def panel(width, height, radius=16):
    """A dark ground for white text."""
    return rect(width, height, DUSK, radius, SLATE, 1.5)


def card(width, height, radius=10, colour=WHITE):
    """A light ground for dark text."""
    return frame(width, height, colour, radius, lip=darker(MIST, 0.12), lip_height=2)


def field(width, height, radius=6):
    """A place to type dark text."""
    return rect(width, height, WHITE, radius, STEEL, 1.5)
