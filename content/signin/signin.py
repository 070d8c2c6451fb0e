"""The pictures of signing out: the clouds of the upload screen and the dialog's row of pictures."""

from content.kit import circle, icon, stack
from content.look.frames import symbol
from content.look.palette import CORAL, DEEP_SKY, GREEN, ORANGE, SKY, SUN, WHITE, alpha, lighter

CLOUD = 150  # the upload screen's cloud, in points
ROW = 96  # the dialog's pictures


def _cloud_with(badge_colour, badge_icon):
    badge = stack(circle(56, badge_colour), symbol(badge_icon, 34, WHITE).padded(56, 56))
    return icon("cloud", CLOUD, SKY).padded(CLOUD, CLOUD).add(badge, CLOUD * 0.5, CLOUD * 0.58)


def build(assets, service):
    assets.pictures("controls", {
        "cloud-faded-orange-large.png": icon("cloud", CLOUD, alpha(lighter(ORANGE, 0.3), 0.6)).padded(CLOUD, CLOUD),
        "spinner-arrows-large.png": icon("arrows-clockwise", 62, ORANGE),
        "cloud-success-large.png": _cloud_with(GREEN, "check"),
        "cloud-error-large.png": _cloud_with(CORAL, "x"),
        "logout-dialog-left.png": stack(circle(ROW, alpha(DEEP_SKY, 0.9)), icon("device-tablet", 54, WHITE).padded(
            ROW, ROW)),
        "logout-dialog-center.png": icon("arrows-clockwise", 64, SUN),
        "logout-dialog-right.png": stack(circle(ROW, alpha(DEEP_SKY, 0.9)), icon("cloud-arrow-up", 58, WHITE).padded(
            ROW, ROW)),
    })
