"""The board's LED images, each drawn from its number: 25 bits, the top row first and the left light highest."""

from content.kit import rect
from content.look.palette import CORAL, DUSK, INK, SLATE

# The numbers that the picker of images offers; two of its titles share a picture.
LED_IMAGES = (
    4674692, 7443728, 4291652, 17044583, 4347332, 1135388, 4488452, 30167105, 10813998, 10813905, 473536, 33080895,
    27071321, 4096, 65792, 69888, 328000, 332096, 459200, 11184810, 4096, 141440, 4539716, 2165198, 4396956, 35464,
    18157905, 13516228, 15400949, 23017, 25436618, 10490180, 8716846, 10813888, 10813781, 10813516, 29200842,
    2243566, 18168821, 15727963, 11191620, 4539716, 29201241, 4685668, 33080878, 4329924, 5214538, 22483281,
    17593311, 17584735, 33004641, 32805985, 4575, 32968704, 33554431, 15259182, 15143044, 4685503, 28883409,
    4685258, 142304, 146400, 4681156, 491168, 15154144, 15153631,
)

SIDE = 88  # pixels: the socket shows it at half the UI multiplier, inside its 54 points
LIGHT = 12
GAP = 4


def lights(pattern):
    """The board's 5 x 5 grid with the lights of `pattern` on."""
    margin = (SIDE - 5 * LIGHT - 4 * GAP) / 2
    drawing = rect(SIDE, SIDE, INK, radius=14, stroke=SLATE, stroke_width=3)
    for index in range(25):
        row, column = divmod(index, 5)
        on = pattern >> (24 - index) & 1
        drawing = drawing.at(rect(LIGHT, LIGHT, CORAL if on else DUSK, radius=3),
                             margin + column * (LIGHT + GAP), margin + row * (LIGHT + GAP))
    return drawing


def build(assets, service):
    assets.files("vexlorvm/imgs", {f"{pattern}.png": lights(pattern) for pattern in LED_IMAGES})
