"""The templates behind the home screen's Hour of Code tile: short projects to play with and change in one sitting."""

from content.kit import illustration
from content.kit.project import Actor, Project, do, get, when
from content.look.mascot import mascot
from content.look.scenery import landscape
from content.projects.catalog import offer

CATEGORY = "explore:hoc2015"
WIDTH, HEIGHT = 512, 384


def _shot(scenery, picture):
    return landscape(scenery, WIDTH, HEIGHT).stand(picture, WIDTH / 2, HEIGHT * 0.9)


def _dancing_vex():
    vex = Actor("Vex", {"wave": mascot("wave", 240), "cheer": mascot("cheer", 240)}, scripts=[
        when.start(do.say_for("Let's dance!", 2),
                   do.forever(do.next_costume(), do.play_note(60, 0.25), do.next_costume(), do.play_note(67, 0.25))),
        when.touched(do.change_size_by(20), do.wait(0.3), do.change_size_by(-20)),
    ])
    return Project("Dance with Vex", [vex], backgrounds={"sunset": landscape("sunset", 1024, 768)}), _shot(
        "sunset", mascot("cheer", 220))


def _star_painter():
    pencil = Actor("Pencil", {"pencil": illustration("pencil", 80)}, x=-150, y=-50, scripts=[
        when.start(do.down(), do.forever(do.move(300), do.turn_cw(144), do.wait(0.2))),
        # A tap anywhere on the stage draws on in the next colour.
        when.screen("clicked", do.change_hue(30)),
    ])
    return Project("Star Painter", [pencil], backgrounds={"snow": landscape("snow", 1024, 768)}), _shot(
        "snow", illustration("glowing-star", 180))


def _pop_the_balloon():
    balloon = Actor("Balloon", {"balloon": illustration("balloon", 140)}, y=-300, scripts=[
        when.start(do.forever(do.go_to(get.random(-400, 400), -320), do.glide(4, get.random(-400, 400), 320))),
        when.touched(do.say_for("Pop!", 0.5), do.go_to(get.random(-400, 400), -320)),
    ])
    return Project("Pop the Balloon", [balloon], backgrounds={"meadow": landscape("meadow", 1024, 768)}), _shot(
        "meadow", illustration("balloon", 180))


# The easiest first.
TEMPLATES = [("hoc-dance-with-vex", _dancing_vex, "easy"), ("hoc-pop-the-balloon", _pop_the_balloon, "easy"),
             ("hoc-star-painter", _star_painter, "medium")]


def build(assets, service):
    for order, (project_id, make, difficulty) in enumerate(TEMPLATES):
        project, picture = make()
        offer(service, project_id, project, picture, [CATEGORY], order=order, difficulty=difficulty)
