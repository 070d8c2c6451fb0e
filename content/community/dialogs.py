"""The pictures of the publish, declined-reasons and featured-user dialogs, and of the community's cards."""

from content.kit import icon, rect
from content.look.frames import badge
from content.look.palette import DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DUSK, SLATE, SUN, WHITE, mix

RULE = 48  # every rule's picture is this high, so that the rows line up

DOS = {
    "code.png": "code",
    "original.png": "lightbulb",
    "functional.png": "check",
    "artwork.png": "paint-brush",
    "engaging.png": "game-controller",
}
DONTS = {
    "content.png": "ghost",
    "violence.png": "sword",
    "personal.png": "identification-card",
    "copyright.png": "copy",
    "bullying.png": "hand-palm",
}


def build(assets, service):
    rules = {f"rules/{name}": badge(picture, RULE, DEEP_GREEN) for name, picture in DOS.items()}
    rules.update({f"rules/{name}": badge(picture, RULE, DEEP_CORAL) for name, picture in DONTS.items()})
    assets.pictures("controls", {
        **rules,
        "declined-check.png": badge("check", 40, DEEP_GREEN),
        "declined-exclamation.png": badge("exclamation-mark", 40, SUN, DUSK),
        "item-thumbnail-background-large.png": rect(275, 205, mix(DUSK, SLATE, 0.5), 16),
    })
    assets.pictures("projects", {
        "report-icon.png": icon("flag", 32, WHITE),  # tinted by the card
        "original-project-badge.png": badge("star", 40, DEEP_SKY, SUN),
    })
