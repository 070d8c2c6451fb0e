"""The pictures of the user's projects: the list's grounds, the card's icons and the sync spinners."""

from content.kit import circle, gradient, icon, illustration, rect, stack
from content.look.frames import menu_icon, symbol
from content.look.palette import DEEP_SKY, DUSK, GREEN, INDIGO, ORANGE, SUN, WHITE, alpha, lighter, mix
from content.look.scenery import landscape, quiet_stars

CARD_ICON = 32  # the card's buttons, in points
BACK_ICON = 30  # beside the texts on the back of a card
COUNT_ICON = 20


def _ground(top, bottom):
    # Stretched over the whole screen, so it has no detail that would show the stretch.
    return stack(rect(512, 384, gradient(top, bottom)), quiet_stars(512, 384, spacing=110, seed=4).faded(0.25))


def build(assets, service):
    assets.pictures("common", {
        "blue-my-projects-bg.png": _ground(mix(INDIGO, DEEP_SKY, 0.35), INDIGO),
        "my-projects-bg.png": _ground(DUSK, INDIGO),
    })
    assets.pictures("projects", {
        # A project without a screenshot, and one whose document does not read (its card writes why on it).
        "no-screenshot.png": landscape("meadow", 256, 176).stand(illustration("light-bulb", 90), 128, 150),
        "damaged-screenshot.png": rect(256, 176, mix(SUN, WHITE, 0.55)).add(illustration("warning", 48), 128, 40),
        "dots-icon.png": icon("dots-three-outline", CARD_ICON, WHITE),  # tinted by the card
        "check-icon.png": stack(circle(CARD_ICON, GREEN), symbol("check", CARD_ICON * 0.6, WHITE).padded(
            CARD_ICON, CARD_ICON)),
        "featured-icon.png": stack(circle(CARD_ICON, SUN), symbol("star", CARD_ICON * 0.62, INDIGO).padded(
            CARD_ICON, CARD_ICON)),
        "cloud-sync-icon.png": stack(circle(CARD_ICON, DEEP_SKY), symbol("cloud-arrow-up", CARD_ICON * 0.62).padded(
            CARD_ICON, CARD_ICON)),
        "eye-icon.png": icon("eye", COUNT_ICON, WHITE),
        "remix-tree-card-icon.png": icon("tree-structure", COUNT_ICON, GREEN),
        # The back's icons are tinted by the cards, like their texts.
        "rename-icon.png": icon("pencil-simple", BACK_ICON, WHITE),
        "duplicate-icon.png": icon("copy", BACK_ICON, WHITE),
        "delete-icon.png": icon("trash", BACK_ICON, WHITE),
        "unpublish-icon.png": icon("eye-slash", BACK_ICON, WHITE),
    })
    assets.pictures("controls", {
        "spinner-arrows-small.png": icon("arrows-clockwise", 24, WHITE),
        "spinner-small.png": icon("circle-notch", 24, WHITE),
        "cloud-faded-orange-medium.png": icon("cloud", 96, alpha(lighter(ORANGE, 0.3), 0.6)),
        "spinner-arrows-medium.png": icon("arrows-clockwise", 40, ORANGE),
    })
    assets.pictures("ide", {"label-sync.png": menu_icon("arrows-clockwise")})

