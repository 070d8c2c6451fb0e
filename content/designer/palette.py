"""The block palette's category tabs and buttons, and the actor strip's tiles and badges."""

from content.kit import blank, circle, icon, rect, stack
from content.look.frames import badge, icon_button, menu_icon, symbol
from content.look.palette import (CORAL, DEEP_CORAL, DEEP_GREEN, DEEP_SKY, GREEN, SKY, SLATE, STEEL, SUN, WHITE,
                                  alpha, darker, lighter)

TAB_SIZE = (60, 45)  # the first tab's height also sizes the search field

# The palette's pages: the icon of each tab, and the colour of its blocks.
CATEGORIES = {
    "custom": ("star", "#E8A400"),
    "controls": ("flag", "#F7990F"),
    "motion": ("arrows-out-cardinal", "#3067E2"),
    "looks": ("t-shirt", "#6050A5"),
    "sound": ("music-notes", "#9E49B2"),
    "pen": ("pencil-simple", "#2B995D"),
    "sensing": ("hand-pointing", "#4E8CC4"),
    "user": ("function", "#B56684"),
    "operator": ("plus-minus", "#5FAD3E"),
    "physics": ("planet", "#CC4848"),
    "ar": ("cube", "#9D2ED3"),
    "mcpe-events": ("lightning", "#FF8C1A"),
    "mcpe-player": ("person", "#3BB5AF"),
    "mcpe-agent": ("robot", "#EE4A4B"),
    "mcpe-vexlorbot": ("cpu", "#0F59AE"),
    "mcpe-utils": ("wrench", "#0F59AE"),
    "mcpe-world": ("globe-hemisphere-west", "#812C96"),
    "library": ("books", "#4E5469"),
}


def tab_icon(name, colour):
    """The unselected face: the icon in the category's colour on a clear ground, with a dot of it at the left."""
    width, height = TAB_SIZE
    return blank(width, height).add(symbol(name, 26, lighter(colour, 0.25)), width / 2 + 3, height / 2).add(
        rect(5, height - 14, colour, 2.5), 6, height / 2)


def tab_selected(name, colour):
    """The selected face: the category's colour, with the icon in white."""
    width, height = TAB_SIZE
    return stack(rect(width, height, "#3D3F44"), rect(width - 6, height - 6, darker(colour, 0.1), 8),
                 symbol(name, 26, WHITE))


def tabs():
    pictures = {"cat-bg.png": rect(*TAB_SIZE, "#3D3F44").add(rect(TAB_SIZE[0], 1, alpha(WHITE, 0.06)), y=0.5)}
    for name, (symbol_name, colour) in CATEGORIES.items():
        pictures[f"cat-{name}.png"] = tab_icon(symbol_name, colour)
        pictures[f"cat-{name}-sel.png"] = tab_selected(symbol_name, colour)
    return pictures


def dotted_button():
    """The palette's "new variable" and "new function" buttons: a dashed outline with a plus at its left."""
    width, height = 220, 44
    outline = rect(width - 3, height - 3, alpha(SKY, 0.12), 10, lighter(SKY, 0.45), 2.5, dash="7 5")
    return blank(width, height).add(outline).add(symbol("plus", 20, lighter(SKY, 0.45)), 20, height / 2)


def battery(level):
    colour = DEEP_GREEN if level > 25 else DEEP_CORAL
    cell = rect(34, 18, WHITE, 4, darker(STEEL, 0.2), 2).add(rect(4, 8, darker(STEEL, 0.2), 1), 36, 9)
    return blank(40, 22).at(cell, 1, 2).at(rect(max(4, 28 * level / 100), 12, colour, 2), 4, 5)


def build(assets, service):
    assets.pictures("ide", tabs() | {
        "small-search.png": symbol("magnifying-glass", 26, STEEL),
        "actor-more-vertical.png": badge("dots-three-vertical", 40, SLATE),
        "label-customize.png": menu_icon("magic-wand"),
        "label-properties.png": menu_icon("gear-six"),
        "label-control.png": menu_icon("game-controller"),
        "label-delete.png": menu_icon("trash", DEEP_CORAL),
        "connected.png": badge("bluetooth-connected", 34, DEEP_GREEN),
        "disconnected.png": badge("bluetooth-slash", 34, CORAL),
        "batt-25.png": battery(25),
        "batt-50.png": battery(50),
        "batt-75.png": battery(75),
        "batt-100.png": battery(100),
    })
    assets.pictures("controls", {"button-smdotted.png": dotted_button()})
    assets.pictures("projects", {
        "projects-button.png": icon_button("pencil-simple", 64, DEEP_SKY),
    })
