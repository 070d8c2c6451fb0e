"""The pictures of the board's 5 by 5 lights, one for each pattern that a block can show. A pattern holds the rows
from the top, five bits to a row, the leftmost light in the highest bit."""

from content.kit import blank, circle, rect
from content.look.palette import CORAL, NIGHT, SLATE, alpha

PATTERNS = [
    4674692, 7443728, 4291652, 17044583, 4347332, 1135388, 4488452, 30167105, 10813998, 10813905, 473536, 33080895,
    27071321, 4096, 65792, 69888, 328000, 332096, 459200, 11184810, 141440, 4539716, 2165198, 4396956, 35464,
    18157905, 13516228, 15400949, 23017, 25436618, 10490180, 8716846, 10813888, 10813781, 10813516, 29200842,
    2243566, 18168821, 15727963, 11191620, 29201241, 4685668, 33080878, 4329924, 5214538, 22483281, 17593311,
    17584735, 33004641, 32805985, 4575, 32968704, 33554431, 15259182, 15143044, 4685503, 28883409, 4685258, 142304,
    146400, 4681156, 491168, 15154144, 15153631,
]

WIDTH, HEIGHT = 132, 108  # pixels: the socket shows them at half the multiplier
LIGHT = 16


def lights(pattern):
    board = blank(WIDTH, HEIGHT).add(rect(WIDTH - 4, HEIGHT - 4, NIGHT, 12, SLATE, 2))
    step_x, step_y = (WIDTH - 32) / 4, (HEIGHT - 28) / 4
    for row in range(5):
        for column in range(5):
            lit = pattern >> (24 - 5 * row - column) & 1
            colour = CORAL if lit else alpha(SLATE, 0.6)
            board = board.add(circle(LIGHT, colour), 16 + column * step_x, 14 + row * step_y)
    return board


def build(assets, service):
    assets.files("vexlorvm/imgs", {f"{pattern}.png": lights(pattern) for pattern in PATTERNS})
