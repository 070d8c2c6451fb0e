"""The step tutorial's panel in the project editor, and two projects that carry a step tutorial: "Robot Steps", which
has two levels, and "Say Hello"."""

from content.kit import icon, illustration, polygon, rect
from content.kit.project import Actor, Level, Page, Project, block_picture, do, when
from content.look.frames import icon_button
from content.look.mascot import mascot
from content.look.palette import DUSK, PAPER, SUN, WHITE
from content.look.scenery import landscape
from content.projects.catalog import offer

WIDTH, HEIGHT = 1024, 768
SHOT_WIDTH, SHOT_HEIGHT = 512, 384


def _robot_steps():
    robot = Actor("Robot", {"wave": mascot("wave", 200)}, x=-300, y=-180)
    star = Actor("Star", {"star": illustration("star", 110)}, x=320, y=-180, scripts=[
        when.start(do.forever(do.turn_cw(3))),
    ])
    moon = Actor("Moon", {"moon": illustration("crescent-moon", 140)}, x=0, y=150)
    second = Level("Night", [moon], backgrounds={"night": landscape("night", WIDTH, HEIGHT)})
    notes = [
        Page('<div data-context="code" data-actor="Robot"/><h1>Move the robot</h1>'
             "<p>Drag this script onto the code area.</p>"
             f"{block_picture(when.start(do.glide(2, 300, -180)))}"),
        Page('<div data-context="stage"/><h1>Try it</h1><p>Tap the button to see your robot go.</p>'
             '<p><a href="PLAY">Play</a></p>'),
        Page('<div data-context="*"/><h2>Well done!</h2><p>Now make it your own:</p>'
             "<ol><li>Give the star a say block.</li><li>Open the levels button and visit the night.</li></ol>"),
    ]
    project = Project("Robot Steps", [robot, star], backgrounds={"meadow": landscape("meadow", WIDTH, HEIGHT)},
                      levels=[second], notes=notes, metadata={"showLevelEditor": True},
                      description="A little robot learns to move, step by step.")
    shot = landscape("meadow", SHOT_WIDTH, SHOT_HEIGHT).stand(mascot("wave", 160), SHOT_WIDTH / 2, SHOT_HEIGHT * 0.9)
    return project, shot


def _say_hello():
    cat = Actor("Cat", {"cat": illustration("cat", 170)}, y=-160)
    notes = [
        Page('<div data-context="code" data-actor="Cat"/><h1>Say hello</h1>'
             "<p>Scripts start with a hat block. This one is already there:</p>"
             f"{block_picture(when.start(), locked=True)}"
             "<p>Drag these under it, one after the other:</p>"
             f"<pre>{block_picture(do.say_for('Hello!', 2))}{block_picture(do.say_for('I am a cat.', 2))}</pre>"),
        Page('<div data-context="stage" data-actor="Cat"/><h1>Listen</h1>'
             "<ul><li>Here is the stage.</li><li>Play the project, and the cat speaks.</li></ul>"
             '<p><a href="PLAY">Play</a></p>'),
    ]
    project = Project("Say Hello", [cat], backgrounds={"sunset": landscape("sunset", WIDTH, HEIGHT)}, notes=notes,
                      description="A cat says hello, in two steps.")
    shot = landscape("sunset", SHOT_WIDTH, SHOT_HEIGHT).stand(illustration("cat", 150), SHOT_WIDTH / 2,
                                                               SHOT_HEIGHT * 0.9)
    return project, shot


TUTORIALS = {"robot-steps": _robot_steps, "say-hello": _say_hello}


def build(assets, service):
    assets.pictures("ide", {
        "tutorial-open.png": icon_button("book-open-text", 56),
        "tutorial-close.png": icon_button("book", 56, DUSK),
        "tutorial-arrow-pointing-to-right.png": icon("arrow-fat-right", 28, SUN),
    })
    assets.pictures("projects", {
        # Light, so the tutorial's text is black on it.
        "tutorial-background-light-no-border.png": rect(49, 26, PAPER, radius=12),
        "tutorial-background-pointer.png": polygon(28, 14, [(0, 14), (14, 0), (28, 14)], PAPER),
    })
    assets.pictures("controls", {
        "button-black-21.png": rect(21, 21, DUSK, radius=6),
        "replay-audio.png": icon_button("speaker-high", 56, ink=WHITE),
    })
    for order, (project_id, make) in enumerate(TUTORIALS.items(), start=2):
        project, shot = make()
        assets.files(f"tutorials/{project_id}", project.files())
        offer(service, project_id, project, shot, ["explore:games"], order=order, difficulty="easy")
