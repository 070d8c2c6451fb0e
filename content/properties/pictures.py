"""The property panels of actors and the stage, the paint editor's frame strip, and its animation preview."""

from content.kit import blank, circle, rect, text
from content.look.frames import icon_button, menu_icon, symbol
from content.look.palette import (CORAL, DEEP_SKY, DUSK, GREEN, INDIGO, MIST, SKY, SLATE, STEEL, SUN, WHITE,
                                  darker)


def _dotted(width, height, colour=SKY):
    """The outline of a field still to be filled: a dashed rim on nothing."""
    return blank(width, height).raw(
        f'<rect x="1.5" y="1.5" width="{width - 3}" height="{height - 3}" rx="8" fill="none" '
        f'stroke="{colour}" stroke-width="2.5" stroke-dasharray="8 6"/>')


def _round(name, size, colour, ink=WHITE):
    return blank(size).add(circle(size, colour)).add(symbol(name, size * 0.5, ink))


def build(assets, service):
    assets.pictures("ide", {
        "prop-add.png": icon_button("plus", 44, GREEN),
        "prop-sound.png": icon_button("speaker-high", 44, SKY),
        "small-copy.png": blank(28).add(symbol("copy", 24, STEEL)),
        "label-up.png": menu_icon("arrow-up"),
        "label-down.png": menu_icon("arrow-down"),
        "label-delete-white.png": menu_icon("trash", CORAL),
    })
    assets.pictures("controls", {
        "input-dotted.png": _dotted(240, 48),
        # A white body for dialogs that show pictures; its corners are 40 points square.
        "dialog-white.png": rect(96, 96, WHITE, 24, STEEL, 2),
    })
    assets.pictures("common", {
        # The mark in the corner of a recorded animation.
        "watermark.png": rect(180, 56, INDIGO, 16, WHITE, 2).add(text("Vexlor", 30, SUN)),
    })
    assets.pictures("paint", {
        "image-selector-bg-9-slice.png": rect(80, 80, DUSK, 18, SLATE, 2),
        "image-card-bg-9-slice.png": rect(80, 80, WHITE, 12, MIST, 2),
        "selected-border-9-slice.png": rect(80, 80, "#FFFFFF00", 14, DEEP_SKY, 5),
        "btn-play.png": _round("play", 40, GREEN),
        "btn-play-disabled.png": _round("play", 40, SLATE, STEEL),
        "btn-duplicate.png": _round("copy", 40, SKY),
        "btn-add.png": _round("plus", 56, GREEN),
        "btn-show.png": _round("film-strip", 56, SKY),
        "btn-hide.png": _round("caret-double-right", 56, darker(SKY, 0.2)),
    })
