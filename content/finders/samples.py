"""The templates of the workshop's categories, which the service lists for each category's tile."""

from content.kit import Synth, Tone, illustration
from content.kit.project import Actor, Project, Var, do, get, when
from content.look.mascot import mascot
from content.look.scenery import landscape
from content.projects.catalog import offer

WIDTH, HEIGHT = 512, 384


def _shot(scenery, picture):
    return landscape(scenery, WIDTH, HEIGHT).stand(picture, WIDTH / 2, HEIGHT * 0.9)


# How far from the middle an actor of the bottom row may go, so that all of it stays on the stage.
EDGE = 430


def _steer(speed, *first):
    """Slides an actor along the bottom towards the finger, or with the arrow keys, which a tilt of the tablet
    presses too; it never leaves the stage."""
    return when.start(*first, do.forever(
        do.if_(get.mouse_down(), do.change_x_by((get.mouse_x() - get.x_position()) / 5)),
        do.if_(get.key_pressed("left arrow"), do.change_x_by(-speed)),
        do.if_(get.key_pressed("right arrow"), do.change_x_by(speed)),
        do.set_x(get.math2("max", -EDGE, get.math2("min", EDGE, get.x_position()))),
        do.wait(0.02)))


def _fall(catcher, speed):
    """From a random place at the top of the stage down to the catcher or the bottom."""
    return [do.go_to(get.random(-EDGE, EDGE), 340),
            do.repeat_until(get.touching(catcher) | (get.y_position() < -340), do.change_y_by(-speed), do.wait(0.02))]


def _catch_the_star():
    score = Var("score", 0)
    vex = Actor("Vex", {"stand": mascot("stand", 180), "cheer": mascot("cheer", 180)}, y=-260, scripts=[
        _steer(12, do.switch_costume("stand"), do.say("")),
        when.receive("caught", do.switch_costume("cheer"), do.wait(0.3), do.switch_costume("stand")),
        when.receive("won", do.stop("other scripts in actor"), do.switch_costume("cheer"),
                     do.say("You caught 10 stars!")),
    ])
    # After Vex, so that it falls in front of it.
    star = Actor("Star", {"star": illustration("star", 90)}, y=340, scripts=[
        when.start(score.set(0), do.show(), do.go_front(), do.repeat_until(
            score == 10, *_fall("Vex", 7),
            do.if_(get.touching("Vex"), score.change(1), do.play_sound("ding"), do.broadcast("caught"))),
            do.hide(), do.broadcast("won")),
    ], sounds={"ding": Synth(Tone(880, 1320, 0.12))})
    return Project("Catch the Star", [vex, star], variables=[score],
                   backgrounds={"night": landscape("night", 1024, 768)},
                   description="Slide your finger to move Vex, and catch 10 falling stars.",
                   scripts=[when.start(do.forever(do.say(get.join("Stars: ", score)), do.wait(0.1)))]), _shot(
        "night", illustration("star", 160))


def _dodge_the_rocks():
    dodged, lives = Var("dodged", 0), Var("lives", 3)
    rover = Actor("Rover", {"rover": illustration("racing-car", 140)}, y=-270, scripts=[
        _steer(14, do.say("")),
        when.receive("bump", do.say_for("Ouch!", 0.6)),
        when.receive("over", do.stop("other scripts in actor"),
                     do.if_(lives == 0, do.say(get.join("Game over! You dodged ", dodged, " rocks.")))
                     .else_(do.say("You dodged 15 rocks. You win!"))),
    ])
    rock = Actor("Rock", {"rock": illustration("rock", 90)}, y=340, scripts=[
        when.start(dodged.set(0), lives.set(3), do.show(), do.go_front(), do.repeat_until(
            (lives == 0) | (dodged == 15), *_fall("Rover", 10),
            do.if_(get.touching("Rover"), lives.change(-1), do.play_sound("bump"), do.broadcast("bump"))
            .else_(dodged.change(1))),
            do.hide(), do.broadcast("over")),
    ], sounds={"bump": Synth(Tone(160, 90, 0.15, "noise"))})
    return Project("Dodge the Rocks", [rover, rock], variables=[dodged, lives],
                   backgrounds={"desert": landscape("desert", 1024, 768)},
                   description="Slide your finger to steer, and dodge 15 rocks before they hit you three times.",
                   scripts=[when.start(do.forever(do.say(get.join("Dodged: ", dodged, "   Lives: ", lives)),
                                                  do.wait(0.1)))]), _shot("desert", illustration("rock", 160))


def _hello_vex():
    vex = Actor("Vex", {"wave": mascot("wave", 240), "cheer": mascot("cheer", 240)}, x=-150, scripts=[
        when.start(do.say_for("Hi! I'm Vex.", 2), do.say_for("Tap the cat!", 2),
                   do.forever(do.wait(0.6), do.next_costume())),
    ])
    cat = Actor("Cat", {"cat": illustration("cat", 200)}, x=220, scripts=[
        when.touched(do.say_for("Meow! Nice to meet you.", 2)),
    ])
    return Project("Hello, Vex", [vex, cat],
                   backgrounds={"meadow": landscape("meadow", 1024, 768)}), _shot("meadow", mascot("wave", 220))


def _moon_trip():
    rocket = Actor("Rocket", {"rocket": illustration("rocket", 150)}, x=-300, y=-200, scripts=[
        when.start(do.broadcast("launch")),
        when.receive("launch", do.go_to(-300, -200), do.say_for("3, 2, 1...", 2), do.glide(3, 250, 200),
                     do.say_for("We made it to the Moon!", 3), do.say("Tap me to fly again!")),
        when.touched(do.broadcast("launch")),
    ])
    return Project("Trip to the Moon", [rocket], backgrounds={"moon": landscape("moon", 1024, 768)}), _shot(
        "moon", illustration("rocket", 180))


def _spin_art():
    # Dragged about, it draws its loops wherever it goes; a tap on the stage gives the next colour.
    pen = Actor("Brush", {"brush": illustration("paintbrush", 80)}, draggable=True, scripts=[
        when.start(do.pen_set_size(4), do.down(), do.forever(do.move(12), do.turn_cw(17))),
        when.screen("clicked", do.change_hue(25)),
    ])
    return Project("Spin Art", [pen], backgrounds={"snow": landscape("snow", 1024, 768)}), _shot(
        "snow", illustration("artist-palette", 180))


def _rainbow_shapes():
    shape = Actor("Blossom", {"blossom": illustration("blossom", 110)}, scripts=[
        when.start(do.forever(do.turn_cw(6), do.change_size_by(2), do.wait(0.05), do.change_size_by(-2))),
        when.touched(do.say_for("Spin, spin!", 1)),
    ])
    return Project("Spinning Flower", [shape], backgrounds={"sunset": landscape("sunset", 1024, 768)}), _shot(
        "sunset", illustration("blossom", 180))


def _drum_pad():
    drum = Actor("Drum", {"drum": illustration("drum", 160)}, scripts=[
        when.touched(do.play_note(60, 0.25), do.change_size_by(10), do.change_size_by(-10)),
    ])
    trumpet = Actor("Trumpet", {"trumpet": illustration("trumpet", 160)}, x=260, scripts=[
        when.touched(do.play_note(67, 0.5)),
    ])
    return Project("Drum Pad", [drum, trumpet], backgrounds={"meadow": landscape("meadow", 1024, 768)}), _shot(
        "meadow", illustration("drum", 180))


def _little_tune():
    bird = Actor("Bird", {"bird": illustration("bird", 140)}, scripts=[
        when.start(do.forever(do.play_note(60, 0.5), do.play_note(64, 0.5), do.play_note(67, 0.5),
                              do.play_note(72, 1))),
        when.touched(do.say_for("Tweet!", 1), do.change_y_by(30), do.wait(0.2), do.change_y_by(-30)),
    ])
    return Project("Bird Song", [bird], backgrounds={"sunset": landscape("sunset", 1024, 768)}), _shot(
        "sunset", illustration("bird", 180))


def _dancing_vex():
    vex = Actor("Vex", {"wave": mascot("wave", 240), "cheer": mascot("cheer", 240), "wink": mascot("wink", 240)},
                scripts=[
        when.start(do.forever(do.next_costume(), do.turn_cw(10), do.wait(0.3), do.turn_ccw(10), do.wait(0.3))),
        when.touched(do.say_for("Dance with me!", 1)),
    ])
    return Project("Dancing Vex", [vex], backgrounds={"sunset": landscape("sunset", 1024, 768)}), _shot(
        "sunset", mascot("cheer", 220))


def _rainbow_brush():
    brush = Actor("Brush", {"brush": illustration("paintbrush", 80)}, scripts=[
        when.start(do.pen_set_size(16), do.down(), do.forever(do.move(9), do.turn_cw(4), do.change_hue(3),
                                                               do.bounce_on_edge())),
        when.touched(do.clear()),
    ])
    return Project("Rainbow Brush", [brush], backgrounds={"snow": landscape("snow", 1024, 768)}), _shot(
        "snow", illustration("paintbrush", 180))


def _bouncing_ball():
    ball = Actor("Ball", {"ball": illustration("soccer-ball", 110)}, scripts=[
        when.start(do.turn_cw(35), do.forever(do.move(12), do.bounce_on_edge())),
        when.touched(do.say_for("Boing!", 1)),
    ])
    return Project("Bouncing Ball", [ball], backgrounds={"meadow": landscape("meadow", 1024, 768)}), _shot(
        "meadow", illustration("soccer-ball", 160))


def _bouncy_basketball():
    ball = Actor("Ball", {"ball": illustration("basketball", 110)}, y=250, scripts=[
        when.start(do.set_restitution(0.8), do.start()),
        when.touched(do.apply_impulse_xy(0, 300)),
    ])
    return Project("Bouncy Basketball", [ball], backgrounds={"desert": landscape("desert", 1024, 768)}), _shot(
        "desert", illustration("basketball", 160))


# Two to each category, the first the easier.
SAMPLES = {
    "games": [("catch-the-star", _catch_the_star, "easy"), ("dodge-the-rocks", _dodge_the_rocks, "medium")],
    "stories": [("hello-vex", _hello_vex, "easy"), ("moon-trip", _moon_trip, "easy")],
    "art": [("spin-art", _spin_art, "easy"), ("spinning-flower", _rainbow_shapes, "medium")],
    "music": [("drum-pad", _drum_pad, "easy"), ("bird-song", _little_tune, "hard")],
}


# The templates that only the categories of the app with Minecraft list.
MORE_SAMPLES = {
    "dancing-vex": (_dancing_vex, "easy"),
    "rainbow-brush": (_rainbow_brush, "easy"),
    "bouncing-ball": (_bouncing_ball, "easy"),
    "bouncy-basketball": (_bouncy_basketball, "medium"),
}
# The categories of the app with Minecraft, and the templates of each, the first the easier.
HOME_SAMPLES = {
    "animation": ["dancing-vex", "spinning-flower"],
    "drawing": ["spin-art", "rainbow-brush"],
    "painting": ["rainbow-brush", "spin-art"],
    "game_elements": ["catch-the-star", "dodge-the-rocks"],
    "motion": ["bouncing-ball", "moon-trip"],
    "music": ["drum-pad", "bird-song"],
    "physics": ["bouncy-basketball", "bouncing-ball"],
    "storytelling": ["hello-vex", "moon-trip"],
}


def _offers():
    """Each template once: how to make it, how hard it is, and the lists that show it with its place in each."""
    offers = {project_id: (make, difficulty, {}) for project_id, (make, difficulty) in MORE_SAMPLES.items()}
    for category, samples in SAMPLES.items():
        for order, (project_id, make, difficulty) in enumerate(samples):
            offers.setdefault(project_id, (make, difficulty, {}))[2][f"explore:{category}"] = order
    for category, project_ids in HOME_SAMPLES.items():
        for order, project_id in enumerate(project_ids):
            offers[project_id][2].setdefault(f"explore:{category}", order)
    return offers


def build(assets, service):
    for project_id, (make, difficulty, places) in _offers().items():
        project, picture = make()
        # A template that several lists share stands at the earliest of its places in them.
        offer(service, project_id, project, picture, list(places), order=min(places.values()), difficulty=difficulty)
