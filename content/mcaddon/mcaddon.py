"""The pictures of the Minecraft install dialogs, their help pages and the folder permission dialog."""

from content.kit import circle, icon, rect, row, text
from content.look.frames import symbol
from content.look.mascot import mascot
from content.look.palette import DEEP_GREEN, DEEP_SKY, DUSK, GREEN, INDIGO, SKY, SLATE, STEEL, SUN, WHITE

# 0.45 of the 944 x 600 dialog, landscape.
HELP_SIZE = (425, 270)
# The width of the permission dialog's text column.
GRANT_SIZE = (370, 300)
GRANT_PHONE_SIZE = (300, 230)
STEP_ICON = 64


def screen(width, height, steps, number):
    """A tablet's screen with the steps to take on it, and the number of the help page."""
    card = rect(width, height, INDIGO, radius=22, stroke=SLATE, stroke_width=4)
    card = card.add(rect(width - 40, height - 60, DUSK, radius=12), x=width / 2, y=height / 2 + 8)
    icons = []
    for index, (name, colour) in enumerate(steps):
        if index:
            icons.append(icon("caret-right", 34, STEEL))
        icons.append(circle(86, alpha_of(colour)).add(icon(name, 50, colour)))
    card = card.add(row(*icons, gap=10), x=width / 2, y=height / 2 + 8)
    badge = circle(44, SUN).add(text(str(number), 26, INDIGO))
    return card.add(badge, x=34, y=34)


def alpha_of(colour):
    from content.look.palette import alpha
    return alpha(colour, 0.18)


ADDON_HELP = [
    [("share-network", SKY), ("cube", GREEN)],
    [("game-controller", GREEN), ("gear", STEEL)],
    [("globe-hemisphere-west", GREEN), ("stack", SUN)],
    [("check-circle", GREEN), ("play", WHITE)],
]
SKIN_HELP = [
    [("images", SKY), ("check-circle", GREEN)],
    [("game-controller", GREEN), ("t-shirt", SUN)],
    [("user-circle", SKY), ("pencil-simple", STEEL)],
    [("image", SKY), ("hand-tap", WHITE)],
    [("t-shirt", SUN), ("check-circle", GREEN)],
]


def step_icon(name, colour):
    return symbol(name, STEP_ICON * 0.6, colour).padded(STEP_ICON, STEP_ICON)


def grant(width, height):
    """The folder picker of the platform, with Minecraft's folder chosen."""
    card = rect(width, height, INDIGO, radius=20, stroke=SLATE, stroke_width=4)
    spacing = min(58, (height - 110) / 3)
    for index, (name, colour) in enumerate([("folder", STEEL), ("folder-open", SUN), ("folder", STEEL)]):
        line = rect(width - 48, 46, DUSK if index != 1 else DEEP_SKY, radius=10)
        line = line.add(icon(name, 30, colour), x=32, y=23)
        line = line.add(rect(width * 0.45, 10, STEEL if index != 1 else WHITE, radius=5), x=width * 0.45, y=23)
        card = card.add(line, x=width / 2, y=48 + index * spacing)
    button = rect(width * 0.4, 44, GREEN, radius=22).add(icon("check", 28, WHITE))
    return card.add(button, x=width - width * 0.2 - 24, y=height - 42)


def build(assets, service):
    width, height = HELP_SIZE
    pictures = {f"install-addon-help{n}.png": screen(width, height, steps, n)
                for n, steps in enumerate(ADDON_HELP, start=1)}
    pictures.update({f"install-skin-help{n}.png": screen(width, height, steps, n)
                     for n, steps in enumerate(SKIN_HELP, start=1)})
    assets.pictures("common/mcaddon", pictures)
    assets.pictures("controls", {
        "mcaddon-btn-icon-share.png": symbol("share-network", 28),
        "mcaddon-share-pending-icon.png": step_icon("share-network", STEEL),
        "mcaddon-share-current-icon.png": step_icon("share-network", WHITE),
        "mcaddon-photo-pending-icon.png": step_icon("image", STEEL),
        "mcaddon-photo-current-icon.png": step_icon("image", WHITE),
        "mcaddon-activate-pending-icon.png": step_icon("game-controller", STEEL),
        "mcaddon-activate-current-icon.png": step_icon("game-controller", WHITE),
        "grant-mc-access-help.png": grant(*GRANT_SIZE),
        "grant-mc-access-help-iphone.png": grant(*GRANT_PHONE_SIZE),
    })
    assets.pictures("purchase", {
        "mascot-error.png": mascot("sad", 190),
        "page-current-white.png": circle(14, WHITE),
        "page-next-gray.png": circle(14, SLATE),
    })
