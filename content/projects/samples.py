"""Five small projects that show what the stage can do. They are the first projects a child opens and remixes, so
each is short, plays at once and has one obvious thing to change."""

from content.kit import Synth, Tone, illustration
from content.kit.project import Actor, List, Page, Project, Var, block_picture, do, get, tile_map, when
from content.look.scenery import landscape

WIDTH, HEIGHT = 1024, 768


def _background(kind):
    return {kind: landscape(kind, WIDTH, HEIGHT)}


def _show(caption, counter):
    """The stage's own bubble, at the top: what the game counts."""
    return when.start(do.forever(do.say(get.join(caption, counter)), do.wait(0.1)))


def _platformer():
    """A frog that runs and jumps over jungle tiles, with physics, to reach a star."""
    landed = Var("landed on", "")
    stars = Var("stars", 0)
    fall = get.get_property("y linear velocity", "Frog")
    run = get.get_property("x linear velocity", "Frog")
    jump = do.if_(landed != "", do.set_linear_velocity_xy(run, -12), landed.set(""))
    frog = Actor("Frog", {"frog": illustration("frog", 90)}, x=-400, y=200, rotate_lock=2, physics={
        "isStatic": False, "isActive": True, "geometry": "rectangular", "density": 1, "friction": 0.4, "restitution": 0.1,
    }, scripts=[
        when.start(stars.set(0), do.start(), do.forever(
            # A finger held to the side of the frog runs it that way, up to the stage's edges, which hold it in: it
            # is not pressed against them, where it would cling.
            do.if_(get.mouse_down() & ((get.mouse_x() - get.x_position()) > 60) & (get.x_position() < 440),
                   do.set_linear_velocity_xy(4, fall)),
            do.if_(get.mouse_down() & ((get.mouse_x() - get.x_position()) < -60) & (get.x_position() > -440),
                   do.set_linear_velocity_xy(-4, fall)),
            # The tiles cover the stage's own bubble, so the frog tells its stars itself.
            do.say(get.join("Stars: ", stars)),
            do.wait(0.02))),
        when.collides(landed.set(get.get_property("last collided with", "Frog"))),
        when.key("right arrow", do.set_linear_velocity_xy(4, fall)),
        when.key("left arrow", do.set_linear_velocity_xy(-4, fall)),
        when.key("up arrow", jump),
        # A tap on the stage above the frog.
        when.key("space", do.if_(get.mouse_y() > get.y_position() + 60, jump)),
        when.receive("won", do.stop("other scripts in actor"), do.say("5 stars! You did it!")),
    ])
    # Five places to reach in turn: on the ground, on the step, up on the ledge, back down, and home at the left. None
    # lies under the ledge, where the frog does not fit.
    spots_x = List("star x", [-250, -72, 328, 150, -430])
    spots_y = List("star y", [-200, -120, -40, -200, -200])
    # Out of the physics world, which would give it a body of its own: the frog would push it along and never reach it.
    star = Actor("Star", {"star": illustration("glowing-star", 70)}, x=-250, y=-200, variables=[spots_x, spots_y],
                 physics={"isActive": False}, scripts=[
        when.start(do.show(), do.go_to(spots_x.item(1), spots_y.item(1)), do.repeat_until(
            stars == 5, do.turn_cw(3), do.if_(
                get.touching("Frog"), stars.change(1), do.say_for("You made it!", 1),
                do.if_(stars < 5, do.go_to(spots_x.item(stars + 1), spots_y.item(stars + 1)))),
            do.wait(0.02)), do.hide(), do.broadcast("won")),
    ])
    # Nine rows of 80 reach nearly to the top of the stage, so that a tap above the frog reaches the game.
    ground = tile_map("""
        .............
        .............
        .............
        .............
        .............
        .............
        .........###.
        ....###......
        #############""", {"#": "jungle"})
    return Project("Jungle Jump", [frog, star], variables=[landed, stars], tiles=ground,
                   backgrounds=_background("meadow"),
                   description="Hold a finger beside the frog to run, tap above it to jump, and reach 5 stars.",
                   notes=[Page(f"<h1>Jungle Jump</h1><p>Make the frog jump higher:</p>"
                               f"{block_picture(do.set_linear_velocity_xy(3, -16))}")])


def _catch_game():
    """Apples fall as clones; a basket catches them for points."""
    score = Var("score", 0)
    basket = Actor("Basket", {"basket": illustration("basket", 130)}, y=-300, scripts=[
        # It follows the finger, and all of it stays on the stage.
        when.start(score.set(0), do.say(""), do.forever(do.set_x(get.math2("max", -440, get.math2("min", 440, get.mouse_x()))))),
        when.receive("won", do.stop("other scripts in actor"), do.say("20! What a catch!")),
    ])
    apple = Actor("Apple", {"apple": illustration("red-apple", 70)}, y=340, hidden=True, scripts=[
        when.start(do.repeat_until(score >= 20, do.clone("self"), do.wait(0.6)), do.broadcast("won")),
        when.cloned(
            do.go_to(get.random(-440, 440), 340), do.show(),
            do.repeat_until(get.touching("Basket") | (get.y_position() < -340), do.change_y_by(-8), do.wait(0.03)),
            # Apples still falling at the twentieth count no more.
            do.if_(get.touching("Basket") & (score < 20), score.change(1), do.play_sound("pop")),
            do.delete_actor()),
    ], sounds={"pop": Synth(Tone(500, 1100, 0.08))})
    return Project("Apple Catch", [basket, apple], variables=[score], backgrounds=_background("meadow"),
                   scripts=[_show("Caught: ", score)],
                   description="Slide your finger to move the basket, and catch 20 falling apples.",
                   notes=[Page(f"<h1>Apple Catch</h1><p>Make apples fall faster:</p>"
                               f"{block_picture(do.change_y_by(-14))}")])


def _pen_spiral():
    """A turtle that draws a rainbow spiral with the pen."""
    step = Var("step", 0)
    turtle = Actor("Turtle", {"turtle": illustration("turtle", 60)}, variables=[step], scripts=[
        when.start(do.broadcast("draw")),
        when.touched(do.broadcast("draw")),
        when.receive(
            "draw", do.clear(), do.go_to(0, 0), do.point_direction(90), do.pen_set_size(4), do.set_hue(0), do.down(),
            step.set(0),
            do.repeat(180, step.change(1), do.move(step * 2), do.turn_cw(61), do.change_hue(2)),
            do.up(), do.say_for("Ta-da! Tap me to draw it again.", 2)),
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
        when.touched(do.say_for("You can't catch me!", 1.5)),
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
        when.start(do.broadcast("play")),
        when.touched(do.broadcast("play")),
        when.receive(
            "play", played.set(0), do.set_tempo(120), do.set_instrument(1),
            do.repeat(notes.length(), played.change(1), do.broadcast("beat"),
                      do.play_note(notes.item(played), beats.item(played))),
            do.say("Tap the piano to play it again!")),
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


