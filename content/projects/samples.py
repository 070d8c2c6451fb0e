"""Five small projects that show what the stage can do. They are the first projects a child opens and remixes, so
each is short, plays at once and has one obvious thing to change."""

from content.kit import Synth, Tone, illustration
from content.kit.project import Actor, List, Page, Project, Var, block_picture, do, get, tile_map, when
from content.look.scenery import landscape

WIDTH, HEIGHT = 1024, 768


def _background(kind):
    return {kind: landscape(kind, WIDTH, HEIGHT)}


def _platformer():
    """A frog that runs and jumps over jungle tiles, with physics, to reach a star."""
    landed = Var("landed on", "")
    stars = Var("stars", 0)
    frog = Actor("Frog", {"frog": illustration("frog", 90)}, x=-400, y=200, rotate_lock=2, physics={
        "isStatic": False, "isActive": True, "geometry": "rectangular", "density": 1, "friction": 0.4, "restitution": 0.1,
    }, scripts=[
        when.start(do.start()),
        when.collides(landed.set(get.get_property("last collided with", "Frog"))),
        when.key("right arrow", do.set_linear_velocity_xy(4, get.get_property("y linear velocity", "Frog"))),
        when.key("left arrow", do.set_linear_velocity_xy(-4, get.get_property("y linear velocity", "Frog"))),
        when.key("up arrow", do.if_(landed != "", do.set_linear_velocity_xy(get.get_property("x linear velocity", "Frog"), -12), landed.set(""))),
    ])
    star = Actor("Star", {"star": illustration("glowing-star", 70)}, x=380, y=60, scripts=[
        when.start(do.forever(do.turn_cw(3), do.if_(get.touching("Frog"), stars.change(1), do.say_for("You made it!", 2),
                                                     do.go_to(get.random(-300, 400), 60)))),
    ])
    ground = tile_map("""
        .............
        .............
        .............
        .............
        .........###.
        ....###......
        #############""", {"#": "jungle"})
    return Project("Jungle Jump", [frog, star], variables=[landed, stars], tiles=ground,
                   backgrounds=_background("meadow"), description="Tilt or use the arrows to run, and jump to the star.",
                   notes=[Page(f"<h1>Jungle Jump</h1><p>Make the frog jump higher:</p>"
                               f"{block_picture(do.set_linear_velocity_xy(3, -16))}")])


def _catch_game():
    """Apples fall as clones; a basket catches them for points."""
    score = Var("score", 0)
    basket = Actor("Basket", {"basket": illustration("basket", 130)}, y=-300, scripts=[
        when.start(score.set(0), do.forever(do.set_x(get.mouse_x()))),
    ])
    apple = Actor("Apple", {"apple": illustration("red-apple", 70)}, y=420, hidden=True, scripts=[
        when.start(do.forever(do.clone("self"), do.wait(0.6))),
        when.cloned(
            do.go_to(get.random(-460, 460), 400), do.show(),
            do.repeat_until(get.touching("Basket") | (get.y_position() < -380), do.change_y_by(-8), do.wait(0.03)),
            do.if_(get.touching("Basket"), score.change(1), do.play_sound("pop")),
            do.delete_actor()),
    ], sounds={"pop": Synth(Tone(500, 1100, 0.08))})
    return Project("Apple Catch", [basket, apple], variables=[score], backgrounds=_background("meadow"),
                   description="Move the basket and catch the falling apples.",
                   notes=[Page(f"<h1>Apple Catch</h1><p>Make apples fall faster:</p>"
                               f"{block_picture(do.change_y_by(-14))}")])


def _pen_spiral():
    """A turtle that draws a rainbow spiral with the pen."""
    step = Var("step", 0)
    turtle = Actor("Turtle", {"turtle": illustration("turtle", 60)}, variables=[step], scripts=[
        when.start(
            do.clear(), do.go_to(0, 0), do.point_direction(90), do.pen_set_size(4), do.set_hue(0), do.down(),
            step.set(0),
            do.repeat(180, step.change(1), do.move(step * 2), do.turn_cw(61), do.change_hue(2)),
            do.up(), do.say_for("Ta-da!", 2)),
    ])
    return Project("Rainbow Spiral", [turtle], backgrounds=_background("night"),
                   description="A turtle draws a spiral in every colour. Change the angle for a new shape.",
                   notes=[Page(f"<h1>Rainbow Spiral</h1><p>Try another angle:</p>{block_picture(do.turn_cw(91))}")])


def _story():
    """Two friends meet in the park and take turns to speak."""
    cat = Actor("Cat", {"cat": illustration("cat", 170).mirrored()}, x=-320, y=-200, scripts=[
        when.start(
            do.go_to(-320, -200), do.glide(1, -160, -200), do.say_for("Hi! I'm Mia. Who are you?", 2),
            do.broadcast("fox speaks"), do.wait(2.5), do.say_for("Let's play tag!", 2), do.broadcast("run")),
        when.receive("run", do.repeat(3, do.glide(0.5, 300, -200), do.glide(0.5, -160, -200))),
    ])
    fox = Actor("Fox", {"fox": illustration("fox", 170)}, x=320, y=-200, scripts=[
        when.start(do.go_to(320, -200)),
        when.receive("fox speaks", do.say_for("I'm Rex the fox. Nice to meet you!", 2.5)),
        when.receive("run", do.repeat(3, do.glide(0.5, 420, -120), do.glide(0.5, 380, -200))),
    ])
    return Project("Park Friends", [cat, fox], backgrounds=_background("sunset"),
                   description="Mia the cat meets Rex the fox. What happens next?",
                   notes=[Page(f"<h1>Park Friends</h1><p>Give Rex a new line:</p>"
                               f"{block_picture(do.say_for('Catch me if you can!', 2))}")])


# Twinkle, twinkle: the notes and their beats.
_TUNE = [(60, 1), (60, 1), (67, 1), (67, 1), (69, 1), (69, 1), (67, 2),
         (65, 1), (65, 1), (64, 1), (64, 1), (62, 1), (62, 1), (60, 2)]


def _tune():
    """A piano plays a song while a drum keeps time; the notes light up a star."""
    notes = List("notes", [note for note, _ in _TUNE])
    beats = List("beats", [beat for _, beat in _TUNE])
    played = Var("notes played", 0)
    piano = Actor("Piano", {"piano": illustration("musical-keyboard", 200)}, y=-150, scripts=[
        when.start(
            played.set(0), do.set_tempo(120), do.set_instrument(1),
            do.repeat(notes.length(), played.change(1), do.broadcast("beat"),
                      do.play_note(notes.item(played), beats.item(played))),
            do.say_for("Play it again with another instrument!", 3)),
    ])
    drum = Actor("Drum", {"drum": illustration("drum", 120)}, x=300, y=-180, scripts=[
        when.receive("beat", do.set_size(110), do.play_drum_non_blocking(35, 0.25), do.set_size(100)),
    ])
    star = Actor("Star", {"star": illustration("star", 100)}, y=180, scripts=[
        when.receive("beat", do.change_effect("color", 10)),
    ])
    return Project("Twinkle Tune", [piano, drum, star], variables=[played, notes, beats],
                   backgrounds=_background("night"),
                   description="A little star song. Change the notes to make your own tune.",
                   notes=[Page(f"<h1>Twinkle Tune</h1><p>Try a new instrument:</p>"
                               f"{block_picture(do.set_instrument(25))}")])


SAMPLES = {"platformer": _platformer, "catch": _catch_game, "spiral": _pen_spiral, "story": _story, "tune": _tune}


def build(assets, service):
    for name, make in SAMPLES.items():
        assets.files(f"samples/{name}", make().files())


