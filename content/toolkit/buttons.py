"""The frames of SystemButton. Each is exactly the size of its type's nine-slice."""

from content.kit import blank, rect
from content.look.frames import button
from content.look.palette import (DEEP_CORAL, DEEP_ORANGE, DEEP_SKY, DEEP_VIOLET, DUSK, MIST, NIGHT, ORANGE, SLATE,
                                  WHITE, alpha, darker, mix)

FADED_ORANGE = mix(DEEP_ORANGE, SLATE, 0.65)
GLASS, GLASS_RIM = alpha(WHITE, 0.12), alpha(WHITE, 0.4)


def orange(width, height, radius=None):
    """The main action. Its bright rim keeps it cheerful, though its face is dark enough for white text."""
    return button(width, height, DEEP_ORANGE, radius, rim=ORANGE)


def build(assets, service):
    assets.put("common/button-white-1.png", rect(4, 4, WHITE))
    assets.pictures("controls", {
        "button-orange.png": orange(63, 54),
        "button-orange-small.png": orange(21, 18),
        "button-orange-small-stroke.png": button(21, 18, DEEP_ORANGE, rim=WHITE),
        "button-orange-message.png": orange(46, 42),
        "btn-orange-small.png": orange(29, 29),
        "btn-orange-redesign.png": orange(55, 52),
        "btn-orange-redesign-large.png": orange(62, 59, 17),
        "btn-orange-redesign-vlarge.png": orange(83, 81, 24),
        "btn-faded-orange-small.png": button(29, 29, FADED_ORANGE),
        "btn-faded-orange-redesign.png": button(55, 52, FADED_ORANGE),
        "button-blue.png": button(63, 54, DEEP_SKY),
        "btn-blue-small.png": button(29, 29, DEEP_SKY),
        "btn-blue-redesign.png": button(55, 52, DEEP_SKY),
        "button-gray.png": button(63, 54, SLATE),
        "btn-gray-small.png": button(29, 29, SLATE),
        "btn-gray-redesign.png": button(55, 52, SLATE),
        "btn-white-redesign.png": button(55, 52, WHITE),
        "btn-white-redesign-large.png": button(62, 59, WHITE, 17),
        "btn-white-redesign-vlarge.png": button(83, 81, WHITE, 24),
        "button-gray-16.png": rect(16, 16, SLATE, 6),
        "button-light-gray-small.png": rect(21, 18, darker(SLATE, 0.2), 5),
        "button-graysquare.png": button(50, 45, MIST, 8),
        "button-trans.png": rect(16, 16, GLASS, 7, GLASS_RIM, 1),
        "button-transquare.png": rect(50, 45, GLASS, 8, GLASS_RIM, 1.5),
        "button-invisible.png": blank(16),
        "btn-gray-home-screen.png": rect(23, 23, alpha(NIGHT, 0.75), 11),
        "search-tag-refinement.png": rect(32, 30, SLATE, 14),
        "top-search-button.png": button(45, 43, DEEP_VIOLET, 18),
        "9-slice-btn-level.png": button(140, 48, DUSK, 12),
        "9-slice-new.png": rect(20, 20, DEEP_CORAL, 9),
    })
