"""The pictures of signing out: the clouds of the upload screen and the dialog's row of pictures; and a template
for members, which asks for an account before it opens."""

from content.kit import circle, icon, illustration, stack
from content.kit.project import Actor, Project, Var, do, get, when
from content.look.scenery import landscape
from content.projects.catalog import offer
from content.coursescreens.coursescreens import CLOUD as STATUS_CLOUD
from content.look.palette import DEEP_SKY, ORANGE, SUN, WHITE, alpha, lighter

ROW = 96  # the dialog's pictures


def _treasure_hunt():
    found = Var("found", 0)
    chest = Actor("Chest", {"chest": illustration("gem-stone", 110)}, scripts=[
        when.start(found.set(0), do.say("")),
        # It hides again somewhere on the sand, all of it on the stage, until the fifth find ends the hunt.
        when.touched(do.if_(found < 5, found.change(1), do.if_(
            found < 5, do.say_for("You found the treasure!", 1), do.go_to(get.random(-440, 440), get.random(-300, 200)))
            .else_(do.say("You found all 5 treasures!")))),
    ])
    project = Project("Treasure Hunt", [chest], variables=[found], backgrounds={"desert": landscape("desert", 1024, 768)},
                      description="Tap the treasure each time it hides, and find it 5 times.",
                      scripts=[when.start(do.forever(do.say(get.join("Treasures found: ", found)), do.wait(0.1)))])
    return project, landscape("desert", 512, 384).stand(illustration("gem-stone", 180), 256, 346)


def build(assets, service):
    project, picture = _treasure_hunt()
    offer(service, "treasure-hunt", project, picture, ["explore:games"], order=9, difficulty="medium",
          auth="f:lgn")

    assets.pictures("controls", {
        # Beside the course screens' blue, success and error clouds (content/coursescreens), at their size.
        "cloud-faded-orange-large.png": icon("cloud", STATUS_CLOUD, alpha(lighter(ORANGE, 0.3), 0.6)),
        "spinner-arrows-large.png": icon("arrows-clockwise", 62, ORANGE),
        "logout-dialog-left.png": stack(circle(ROW, alpha(DEEP_SKY, 0.9)), icon("device-tablet", 54, WHITE).padded(
            ROW, ROW)),
        "logout-dialog-center.png": icon("arrows-clockwise", 64, SUN),
        "logout-dialog-right.png": stack(circle(ROW, alpha(DEEP_SKY, 0.9)), icon("cloud-arrow-up", 58, WHITE).padded(
            ROW, ROW)),
    })
