"""The pictures of signing out: the clouds of the upload screen and the dialog's row of pictures; and a template
for members, which asks for an account before it opens."""

from content.kit import circle, icon, illustration, stack
from content.kit.project import Actor, Project, do, when
from content.look.scenery import landscape
from content.projects.catalog import offer
from content.look.frames import symbol
from content.look.palette import CORAL, DEEP_SKY, GREEN, ORANGE, SKY, SUN, WHITE, alpha, lighter

CLOUD = 150  # the upload screen's cloud, in points
ROW = 96  # the dialog's pictures


def _cloud_with(badge_colour, badge_icon):
    badge = stack(circle(56, badge_colour), symbol(badge_icon, 34, WHITE).padded(56, 56))
    return icon("cloud", CLOUD, SKY).padded(CLOUD, CLOUD).add(badge, CLOUD * 0.5, CLOUD * 0.58)


def _treasure_hunt():
    chest = Actor("Chest", {"chest": illustration("gem-stone", 110)}, scripts=[
        when.touched(do.say_for("You found the treasure!", 1), do.go_to(0, 0)),
    ])
    project = Project("Treasure Hunt", [chest], backgrounds={"desert": landscape("desert", 1024, 768)})
    return project, landscape("desert", 512, 384).stand(illustration("gem-stone", 180), 256, 346)


def build(assets, service):
    project, picture = _treasure_hunt()
    offer(service, "treasure-hunt", project, picture, ["explore:games"], order=9, difficulty="medium",
          auth="f:lgn")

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
