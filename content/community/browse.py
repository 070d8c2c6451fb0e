"""The pictures of the community's browse and search screens: their ground, the search field and button, and the
buttons of the four Minecraft kinds."""

from content.kit import circle, gradient, icon, rect, stack
from content.look.frames import symbol
from content.look.palette import (DEEP_TEAL, DEEP_VIOLET, DUSK, INDIGO, MIST, SLATE, STEEL, WHITE, alpha, mix)
from content.look.scenery import quiet_stars

KIND = 64  # the kind buttons, in points
KINDS = {"skins": "t-shirt", "items": "sword", "blocks": "cube", "mobs": "ghost"}


def _ground():
    # Stretched over the whole screen, so it has no detail that would show the stretch.
    return stack(rect(512, 384, gradient(mix(DEEP_VIOLET, INDIGO, 0.55), INDIGO)),
                 quiet_stars(512, 384, spacing=120, seed=7).faded(0.2))


def _kind(name, selected):
    face = DEEP_TEAL if selected else alpha(DUSK, 0.85)
    rim = WHITE if selected else STEEL
    return stack(circle(KIND, rim), circle(KIND - 6, face).padded(KIND, KIND),
                 symbol(name, KIND * 0.5, WHITE if selected else MIST).padded(KIND, KIND))


def build(assets, service):
    assets.pictures("common", {"explore-bg.png": _ground()})
    pictures = {
        "search-icon.png": stack(circle(48, DEEP_TEAL), symbol("magnifying-glass", 26, WHITE).padded(48, 48)),
        # A nine-slice: its middle row and column are plain white.
        "input-white.png": rect(30, 30, WHITE, 8, SLATE, 1.5),
        "search-field-x.png": icon("x-circle", 24, SLATE),
    }
    for kind, picture in KINDS.items():
        pictures[f"{kind}-unselected.png"] = _kind(picture, False)
        pictures[f"{kind}-selected.png"] = _kind(picture, True)
    assets.pictures("controls", pictures)
