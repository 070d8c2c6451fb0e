"""The pictures of a community project's details, its remix history and a publisher's profile."""

from content.kit import Drawing, icon
from content.look.frames import symbol
from content.look.palette import CORAL, GREEN, NIGHT, SUN, WHITE, alpha

DETAILS_ICON = 44


def _side_backdrop():
    """The dark panel behind the action column: a rounded upper left corner, stretched at its lower right point."""
    return Drawing(50, 53, f'<path d="M24 0 H50 V53 H0 V24 A24 24 0 0 1 24 0 Z" fill="{alpha(NIGHT, 0.55)}"/>')


def build(assets, service):
    assets.pictures("projects", {
        "qv-heart-icon-details-page.png": icon("heart", DETAILS_ICON, CORAL),
        "qv-remix-icon-details-page.png": symbol("shuffle", DETAILS_ICON, GREEN),
        "qv-report-icon-details-page.png": icon("flag", DETAILS_ICON, WHITE),
        "code-icon.png": symbol("code", 24, WHITE),
    })
    assets.pictures("controls", {
        "original-project-star.png": icon("star", 40, SUN),
        "9-slice-side-control-backdrop.png": _side_backdrop(),
    })
