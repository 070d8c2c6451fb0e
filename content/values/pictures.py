"""The pictures of the value editors: the dial, the keypad, the piano and the rows of the naming dialogs."""

import math

from content.kit import blank, circle, path, polygon, rect
from content.look.frames import button, field, icon_button, symbol
from content.look.palette import DEEP_CORAL, DEEP_SKY, DUSK, INDIGO, MIST, NIGHT, SKY, SLATE, STEEL, SUN, WHITE, alpha

DIAL = 400
HANDLE = 60
WHITE_KEY = (50, 155)
BLACK_KEY = (30, 100)


def dial():
    """A dark face for white labels, a rim for the handle, and a light middle for the dark number."""
    # The rim is wide enough for the handle and for the widest label, "-90", beside each other.
    inner = DIAL - 2 * (HANDLE + 20)
    face = circle(DIAL, DUSK, SLATE, 3).add(circle(inner, INDIGO, SLATE, 2))
    for angle in range(0, 360, 30):
        tick = rect(4, 14, alpha(WHITE, 0.5), 2).rotated(angle)
        face = face.add(tick, DIAL / 2 + (inner / 2 - 16) * _cos(angle), DIAL / 2 - (inner / 2 - 16) * _sin(angle))
    return face.add(circle(130, WHITE, STEEL, 3))


def _cos(degrees):
    return math.cos(math.radians(degrees))


def _sin(degrees):
    return math.sin(math.radians(degrees))


def handle():
    """Points along the rim's radius at 0 degrees, so that it turns with the angle."""
    knob = circle(HANDLE, SUN, WHITE, 4)
    return knob.add(polygon(20, 20, [(4, 2), (18, 10), (4, 18)], INDIGO), HANDLE / 2 + 6, HANDLE / 2)


def dotted_button():
    """Room for a caption from 40 points on."""
    ground = rect(260, 44, alpha(SKY, 0.15), 10, SKY, 2, dash=(6, 5))
    return ground.add(symbol("plus", 22, SKY), 22, 22)


def piano_key(width, height, fill, rim, radius=6):
    return path(width, height, f"M1 0H{width - 1}V{height - radius}Q{width - 1} {height - 1} {width - radius} "
                               f"{height - 1}H{radius}Q1 {height - 1} 1 {height - radius}Z", fill, rim, 1.5)


def piano():
    keys = {}
    for state, white, black in [("default", WHITE, NIGHT), ("selected", SKY, DEEP_SKY), ("touchdown", MIST, SLATE),
                                ("disabled", alpha(WHITE, 0.35), alpha(NIGHT, 0.45))]:
        keys[f"piano-white-key-{state}.png"] = piano_key(*WHITE_KEY, white, STEEL)
        keys[f"piano-black-key-{state}.png"] = piano_key(*BLACK_KEY, black, INDIGO, 4)
    for side, points in [("left", [(28, 14), (10, 50), (28, 86)]), ("right", [(12, 14), (30, 50), (12, 86)])]:
        for state, colour in [("default", SKY), ("touchdown", DEEP_SKY), ("disabled", SLATE)]:
            keys[f"piano-arrow-{side}-{state}.png"] = blank(40, 100).add(
                rect(40, 100, alpha(colour, 0.25), 10)).add(polygon(40, 100, points, colour, 3))
    keys["piano-arrow-downward.png"] = polygon(22, 14, [(2, 2), (20, 2), (11, 12)], WHITE, 2)
    return keys


def build(assets, service):
    assets.pictures("ide", {
        "angle-picker.png": dial(),
        "picker.png": handle(),
        "prop-remove.png": icon_button("minus", 36, DEEP_CORAL),
        **piano(),
    })
    assets.pictures("controls", {
        "button-dotted.png": dotted_button(),
        "keypad-btn.png": button(30, 30, DEEP_SKY),
        "delete-icon.png": symbol("backspace", 40),
        # Dark, for white text.
        "input.png": rect(30, 30, NIGHT, 8, SLATE, 2),
    })
