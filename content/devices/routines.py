"""The board's built-in routines: block programs that the board compiler adds to a program when one of its blocks
needs them. Each file holds one script, a function of the routine's name or a start script that sets up what the
others read."""

from content.kit.blocks import Function, Param, Var, _Named, block

TEMPO, NOTES, SPRITES = Var("_tempo"), Var("_noteMap"), Var("_spriteList")
# Semitones above C of the letters a to g.
NOTE_OFFSETS = (9, 11, 0, 2, 4, 5, 7)
X, Y, DIRECTION, IMAGE, ALIVE = 1, 2, 3, 4, 5


def local(name):
    return _Named("valueScriptVar", name)


def locals_(*names):
    return block("blockControlScriptVar", *(local(name) for name in names))


def item(position, of):
    return block("valueListItem", position, of)


def replace(position, of, value):
    return block("blockListReplace", position, of, value)


def add(value, to):
    return block("blockListAdd", value, to)


def returns(value):
    return block("blockControlReturn", value)


def math(function, value):
    return block("valueOpMath", function, value)


def math2(function, a, b):
    return block("valueOpMath2", function, a, b)


def clamp(value):
    """Kept on the 5 by 5 display."""
    return math2("max", 0, math2("min", 4, value))


def radians(degrees):
    return degrees * block("valueOpConstants", "pi") / 180


def input_number():
    n = local("n")
    return Function("_inputNumber").define(
        locals_("n"), n.set(0), block("blockVexlorVMSay", n),
        block("blockControlRepeatUntil", block("valueVexlorVMButtonWasPressed", "B"),
              block("blockControlIf", block("valueVexlorVMButtonWasPressed", "A"),
                    n.change(1), block("blockVexlorVMSay", n)),
              block("blockVexlorVMWait", 20)),
        returns(n))


def map_value():
    v, from_low, from_high, to_low, to_high = (Param(name) for name in ("v", "fromLow", "fromHigh", "toLow", "toHigh"))
    return Function("_mapValue", v, from_low, from_high, to_low, to_high).define(
        returns((v - from_low) * (to_high - to_low) / (from_high - from_low) + to_low))


def music_init():
    return block("registerFlagTrigger", TEMPO.set(120), NOTES.set(0), *(add(offset, NOTES) for offset in NOTE_OFFSETS))


def music_play():
    """A song is a text of notes, one beat each: "c" to "b" from middle C up, "C" to "B" an octave higher, "-" a
    rest. Anything else is skipped."""
    song, pin = Param("song"), Param("pin")
    i, letter, code = local("i"), local("letter"), local("code")
    return Function("_musicPlay", song, pin).define(
        locals_("i", "letter", "code"),
        block("blockControlFor", i, 1, block("valueOpLength", song), 1,
              letter.set(block("valueOpLetter", i, song)),
              code.set(block("valueOpTextOrd", letter)),
              block("blockControlIf", letter == "-", block("blockVexlorVMRest", 1))
              .elif_((code >= 97) & (code <= 103),
                     block("blockVexlorVMPlayNote", 60 + item(code - 96, NOTES), pin, 1))
              .elif_((code >= 65) & (code <= 71),
                     block("blockVexlorVMPlayNote", 72 + item(code - 64, NOTES), pin, 1))),
        returns(0))


def sprite_init_list():
    return block("registerFlagTrigger", SPRITES.set(0))


def sprite_init_display():
    """Draws every sprite on the display, over and over."""
    sprite = local("sprite")
    return block("registerFlagTrigger", locals_("sprite"), block(
        "blockControlForever",
        block("blockVexlorVMClearLEDs"),
        block("blockControlForEach", "_spriteList", sprite,
              block("blockVexlorVMSetLED", item(X, sprite), item(Y, sprite), True)),
        block("blockVexlorVMWait", 50)))


def sprite_create():
    x, y, sprite = Param("x"), Param("y"), local("sprite")
    return Function("_spriteCreate", x, y).define(
        locals_("sprite"), add(clamp(x), sprite), add(clamp(y), sprite), add(0, sprite), add(1, sprite),
        add(1, sprite), add(sprite, SPRITES), returns(sprite))


def sprite_delete():
    sprite, k, other = Param("sprite"), local("k"), local("other")
    return Function("_spriteDelete", sprite).define(
        locals_("k", "other"), replace(ALIVE, sprite, 0),
        block("blockControlFor", k, block("valueListLength", SPRITES), 1, -1,
              other.set(item(k, SPRITES)),
              block("blockControlIf", item(ALIVE, other) == 0, block("blockListDel", k, SPRITES))),
        returns(0))


def sprite_set_image():
    sprite, image = Param("sprite"), Param("image")
    return Function("_spriteSetImage", sprite, image).define(replace(IMAGE, sprite, image), returns(0))


def sprite_set_property():
    sprite, what, value = Param("sprite"), Param("property"), Param("value")
    return Function("_spriteSetProperty", sprite, what, value).define(replace(what, sprite, value), returns(0))


def sprite_change_property():
    sprite, what, value = Param("sprite"), Param("property"), Param("value")
    return Function("_spriteChangeProperty", sprite, what, value).define(
        replace(what, sprite, item(what, sprite) + value), returns(0))


def sprite_get_property():
    sprite, what = Param("sprite"), Param("property")
    return Function("_spriteGetProperty", sprite, what).define(returns(item(what, sprite)))


def sprite_move_by():
    """Direction 0 is up and 90 to the right; the display's y grows downwards."""
    sprite, steps = Param("sprite"), Param("steps")
    heading = radians(item(DIRECTION, sprite))
    return Function("_spriteMoveBy", sprite, steps).define(
        replace(X, sprite, clamp(math("round", item(X, sprite) + steps * math("sin", heading)))),
        replace(Y, sprite, clamp(math("round", item(Y, sprite) - steps * math("cos", heading)))),
        returns(0))


def sprite_turn(name, sign):
    sprite, degrees = Param("sprite"), Param("degrees")
    return Function(name, sprite, degrees).define(
        replace(DIRECTION, sprite, (item(DIRECTION, sprite) + sign * degrees + 360) % 360), returns(0))


def sprite_is_touching():
    a, b = Param("a"), Param("b")
    return Function("_spriteIsTouching", a, b).define(
        returns((item(X, a) == item(X, b)) & (item(Y, a) == item(Y, b))))


def sprite_is_touching_edge():
    sprite = Param("sprite")
    x, y = item(X, sprite), item(Y, sprite)
    return Function("_spriteIsTouchingEdge", sprite).define(returns((x <= 0) | (x >= 4) | (y <= 0) | (y >= 4)))


ROUTINES = {
    "_inputNumber": input_number,
    "_mapValue": map_value,
    "_musicInit": music_init,
    "_musicPlay": music_play,
    "_spriteInit1": sprite_init_list,
    "_spriteInit2": sprite_init_display,
    "_spriteCreate": sprite_create,
    "_spriteDelete": sprite_delete,
    "_spriteSetImage": sprite_set_image,
    "_spriteSetProperty": sprite_set_property,
    "_spriteChangeProperty": sprite_change_property,
    "_spriteGetProperty": sprite_get_property,
    "_spriteMoveBy": sprite_move_by,
    "_spriteTurnCW": lambda: sprite_turn("_spriteTurnCW", 1),
    "_spriteTurnCCW": lambda: sprite_turn("_spriteTurnCCW", -1),
    "_spriteIsTouching": sprite_is_touching,
    "_spriteIsTouchingEdge": sprite_is_touching_edge,
}


def build(assets, service):
    assets.files("vexlorvm", {f"{name}.json": make().json() for name, make in ROUTINES.items()})
