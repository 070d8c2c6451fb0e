"""The tile sheets. A tile set is a ground that repeats every tile, an edge, and a cap for tiles open to the sky."""

from dataclasses import dataclass
from itertools import product

from content.kit import Drawing, blank, circle, path, polygon, rect
from content.look.palette import CORAL, GREEN, PINK, SUN, TEAL, WHITE, alpha, darker, lighter
from content.look.scenery import sparkle

TILE = 80
COLUMNS = 8
EDGE = 4
OVERHANG = 30

# The neighbours that each picture joins, from picture 1 on, eight to a row of the sheet. See TileLayer.
ALL = "U D L R UL UR DL DR"
SIDE_VIEW = (
    "D L R", "D L R", "D L R", "D R", "D L", ALL, ALL, "D L R UR",
    "D L R UL", "U D L R", "U D R", "U D L", "U R", "U L", "", "L R UR",
    "L R UL", "L R", "D", "R", "L", "U", "D R UR", "D L UL",
    "U L R", "U D", "R UR", "L UL", "D L R UL UR", "L R UL UR", ALL, ALL,
)
TOP_DOWN = (
    "L R", "U D", "U D L R", "R", "L", "D", "U", "",
    "U R", "U L", "D R", "D L", "U D L", "U D R", "U L R", "D L R",
    ALL, ALL, "D R DR", "D L R DL DR", "D L DL", "U D R UR DR", ALL, "U D L UL DL",
    "U R UR", "U L R UL UR", "U L UL", ALL, ALL, ALL, "U D R UR", "D L R DR",
    "U D L DL", "U L R UL", "U D R DR", "D L R DL", "U D L UL", "U L R UR", "U D L R UR DL", "U D L R UL DR",
    "U D L R DL", "U D L R UL", "U D L R UR", "U D L R DR",
    "U D L R UR DL DR", "U D L R UL DL DR", "U D L R UL UR DL", "U D L R UL UR DR",
    "U D L R DL DR", "U D L R UL DL", "U D L R UL UR", "U D L R UR DR", ALL, ALL, ALL, ALL,
)
CORNERS = {"UL": (0, 0), "UR": (TILE, 0), "DR": (TILE, TILE), "DL": (0, TILE)}


def shape(outline, fill):
    return path(TILE, TILE, outline, fill)


def lines(outline, colour, width=3):
    return path(TILE, TILE, outline, "none", colour, width)


def _showing(centre, length):
    """The repeats of a place, a tile apart, at which a piece of that length reaches into the tile."""
    return [place for place in (centre - TILE, centre, centre + TILE) if -length / 2 < place < TILE + length / 2]


def repeating(colour, *pieces):
    """Pieces, each (drawing, x, y), on a colour. What leaves one side of the tile comes back on the other."""
    tile = rect(TILE, TILE, colour)
    for piece, x, y in pieces:
        for left, top in product(_showing(x, piece.width), _showing(y, piece.height)):
            tile = tile.add(piece, left, top)
    return tile


# Grounds

def bricks(colour):
    shades = (colour, lighter(colour, 0.12), darker(colour, 0.06))
    places = [(20 * (course % 2) + 40 * place + 20, 20 * course + 10) for course in range(4) for place in range(2)]
    return repeating(darker(colour, 0.25), *((rect(37, 17, shades[i % 3], 4), *at) for i, at in enumerate(places)))


def cobbles(colour):
    stones = ((42, 30, 22, 16), (32, 24, 62, 13), (26, 22, 28, 45), (34, 28, 61, 42), (16, 20, 5, 44), (40, 20, 20, 69),
              (34, 20, 60, 69))
    shades = (colour, lighter(colour, 0.14), darker(colour, 0.07))
    return repeating(darker(colour, 0.28), *((rect(w - 1, h - 1, shades[i % 3], 9), x, y)
                                             for i, (w, h, x, y) in enumerate(stones)))


def soil(colour):
    pebble, crumb = rect(14, 9, lighter(colour, 0.22), 5), circle(6, darker(colour, 0.2))
    return repeating(colour, (pebble, 20, 42), (pebble.scaled(0.7), 62, 66), (pebble.scaled(0.8), 54, 14),
                     (crumb, 50, 40), (crumb, 14, 68), (crumb, 22, 12), (crumb.scaled(0.7), 72, 34))


def plating(colour, rivet, emblem):
    plate = rect(74, 74, colour, 7, lighter(colour, 0.2), 2)
    rivets = ((circle(6, rivet), x, y) for x in (13, 67) for y in (13, 67))
    return repeating(darker(colour, 0.35), (plate, 40, 40), (emblem, 40, 44), *rivets)


def cog(colour):
    wheel = circle(32, "none", colour, 9)
    for angle in range(0, 180, 45):
        wheel = wheel.add(path(42, 42, "M17 0h8v7h-8zM17 35h8v7h-8z", colour).rotated(angle))
    return wheel


def spotted(colour, spot):
    places = ((1, 20, 40), (0.6, 60, 62), (0.75, 58, 18), (0.35, 18, 70), (0.4, 12, 10))
    return repeating(colour, *((spot.scaled(size), x, y) for size, x, y in places))


def crater(colour):
    return circle(26, darker(colour, 0.25)).add(circle(20, darker(colour, 0.12)), 14, 15)


def bubble(colour):
    return circle(22, alpha(colour, 0.35), colour, 2.5).add(circle(5, WHITE), 8, 8)


def tufts(colour, *shades):
    places = ((20, 16), (60, 24), (0, 44), (38, 50), (64, 70), (18, 74))
    return repeating(colour, *((path(22, 10, "M1 1Q11 14 21 1", "none", shades[i % len(shades)], 4), *at)
                               for i, at in enumerate(places)))


def streaks(colour, light):
    strokes = ((12, 20, 34), (28, 62, 26), (44, 8, 24), (56, 48, 40), (70, 76, 22))
    return repeating(colour, *((rect(5, length, light, 2.5), x, y) for x, y, length in strokes))


def frost(colour):
    glints = lines("M14 50L34 30M24 56L31 49M52 70L68 54", alpha(WHITE, 0.6), 4)
    return repeating(colour, (sparkle(13, WHITE), 60, 30)).at(glints)


def flames(colour):
    flame = path(22, 30, "M11 0Q13 8 19 14A10 10 0 1 1 2 16Q6 14 11 0Z", "#FF9A2E")
    return spotted(colour, flame.add(circle(9, SUN), 11, 22).scaled(1.2))


def crystals(colour):
    gem = polygon(20, 32, [(10, 0), (20, 11), (16, 32), (4, 32), (0, 11)], "#C79BFF")
    return spotted(colour, gem.at(polygon(20, 32, [(10, 0), (20, 11), (16, 32), (10, 32)], "#9D66F0")).rotated(20))


def cracked(ground, colour):
    return ground.at(lines("M50 24L42 36L52 44L40 60M52 44L64 47M14 46L22 54L18 64", colour, 2.5))


def overgrown(ground):
    leaf = path(14, 9, "M0 4Q7 -3 14 4Q7 12 0 4Z", lighter(GREEN, 0.15))
    vine = ground.at(lines("M24 0C24 14 32 18 32 32S24 62 24 80", darker(GREEN, 0.25), 3.5))
    return vine.add(leaf.rotated(-25), 39, 30).add(leaf.rotated(25), 21, 46).add(leaf.rotated(-25), 32, 66)


# Caps

def _shadowed(outline, colour):
    return blank(TILE).at(shape(outline, "#15193538"), 0, 3).at(shape(outline, colour))


def scallops(colour):
    outline = "M0 0H80V16" + "q-10 13 -20 0" * 4 + "Z"
    return _shadowed(outline, colour).at(rect(TILE, 7, lighter(colour, 0.28)))


def drips(colour):
    outline = "M0 0H80V15Q72 15 70 20T60 20Q58 14 52 15T46 25A6 6 0 0 1 34 25Q34 14 27 15T18 21Q12 24 9 19T0 15Z"
    return _shadowed(outline, colour).at(rect(TILE, 6, lighter(colour, 0.28)))


def zigzag(colour):
    return _shadowed("M0 0H80V12" + "l-10 13l-10 -13" * 4 + "Z", colour).at(rect(TILE, 6, lighter(colour, 0.35)))


def ledge(colour, stud):
    cap = _shadowed("M0 0H80V16H0Z", colour).at(rect(TILE, 4, lighter(colour, 0.35)))
    return cap.add(stud, 20, 10).add(stud, 60, 10)


def battlement(colour):
    outline = "M0 0H80V14" + "h-10v9h-20v-9h-10" * 2 + "Z"
    return _shadowed(outline, colour).at(rect(TILE, 5, lighter(colour, 0.4)))


@dataclass(frozen=True)
class TileSet:
    ground: Drawing
    edge: str
    cap: Drawing = None
    radius: float = 14
    pictures: tuple = SIDE_VIEW


STEEL_PLATE = plating("#6C7FA8", "#B8C6E4", rect(30, 8, "#55E6F0", 4))
RUSTY_PLATE = plating("#646B80", "#9AA1B5", blank(1))
BRASS_PLATE = plating("#B8793A", "#F5CE7A", cog("#E3AC55"))
TARNISHED_PLATE = plating("#80664A", "#5FA893", cog("#6B543D"))
STONE = cobbles("#8E97AB")

TILE_SETS = {
    "castle": TileSet(bricks("#A3ABC6"), "#59618A", battlement("#D3D9EC"), 6),
    "ruins": TileSet(cracked(bricks("#D9B77E"), "#8F6F42"), "#8F6F42", drips("#9DB85A"), 10),
    "jungle": TileSet(overgrown(soil("#7A4E35")), "#4E3020", drips("#25A855")),
    "stone": TileSet(STONE, "#4F566E", ledge("#B9C0D0", rect(10, 3, "#98A1B5", 1.5))),
    "stonevines": TileSet(overgrown(STONE), "#4F566E", drips(GREEN)),
    "scifi": TileSet(STEEL_PLATE, "#323C61", ledge("#D5DFF2", rect(18, 5, "#18BFD6", 2.5)), 8),
    "scifiwreck": TileSet(cracked(RUSTY_PLATE, "#30344A"), "#30344A", ledge("#E0B23C", rect(18, 12, "#30344A")), 8),
    "space": TileSet(spotted("#8B87C4", crater("#8B87C4")), "#4F4A8A", scallops("#C9C7EE"), 20),
    "steampunk": TileSet(BRASS_PLATE, "#63391A", ledge("#EDBE5E", circle(6, "#9A6228")), 8),
    "steampunkwreck": TileSet(cracked(TARNISHED_PLATE, "#3D2D20"), "#3D2D20", drips("#5FA893"), 8),
    "trees": TileSet(tufts("#2F9E55", "#1F7F45", "#5CC873"), "#1B6B3C", scallops("#74D66B"), 28),
    "clouds": TileSet(tufts("#F1F7FF", "#D3E4FA"), "#BCD5F5", None, 34),
    "ice": TileSet(frost("#8FD8F7"), "#4BA6DB", drips("#F4FBFF"), 10),
    "fire-1": TileSet(flames("#F2542D"), "#B92D1C", zigzag(SUN), 18),
    "waterfall-1": TileSet(streaks("#3AA9F0", "#8FD6FF"), "#CDEEFF", scallops("#EAF8FF"), 18),
    "coral": TileSet(spotted(CORAL, bubble(lighter(PINK, 0.5))), "#C4424A", scallops(TEAL), 24),
    "dirt": TileSet(soil("#B0784A"), "#74482A", scallops(GREEN)),
    "purplegeode": TileSet(crystals("#4C2F8F"), "#2C1A5C", zigzag("#B98AFF"), 10),
    "acid-1": TileSet(spotted("#8EDB2E", bubble("#DFFF8A")), "#3F8A1E", None, 22, TOP_DOWN),
}


def outline_of(joins, radius):
    """The tile's box as (x, y, width, height, radii). Where it joins a neighbour, it runs on past its cell."""
    left, top, right, bottom = (OVERHANG if side in joins else 0 for side in "LURD")
    radii = tuple(0 if joins & set(corner) else radius for corner in CORNERS)
    return -left, -top, TILE + left + right, TILE + top + bottom, radii


def cap_of(tile_set, joins):
    """The cap is rounded off where it runs into the foot of a wall."""
    ends = (0, 0, 18 if {"R", "UR"} <= joins else 0, 18 if {"L", "UL"} <= joins else 0)
    return tile_set.cap.clipped_to(rect(TILE, 30, WHITE, ends).body)


def tile(tile_set, joins):
    x, y, width, height, radii = outline_of(joins, tile_set.radius)
    body = tile_set.ground.at(rect(width, height, "none", radii, tile_set.edge, EDGE), x, y)
    if tile_set.cap and "U" not in joins:
        body = body.at(cap_of(tile_set, joins)).at(rect(width, height, "none", radii, tile_set.edge, EDGE / 2), x, y)
    if tile_set.pictures is TOP_DOWN:
        for corner, place in CORNERS.items():
            if set(corner) <= joins and corner not in joins:
                body = body.add(circle(2 * EDGE, tile_set.edge), *place)
    silhouette = rect(width, height, WHITE, radii).body
    return blank(TILE).at(blank(width, height).at(body, -x, -y).clipped_to(silhouette), x, y).clipped()


def sheet(tile_set):
    result = blank(COLUMNS * TILE, len(tile_set.pictures) // COLUMNS * TILE)
    for index, joins in enumerate(tile_set.pictures):
        result = result.at(tile(tile_set, set(joins.split())), index % COLUMNS * TILE, index // COLUMNS * TILE)
    return result


def build(assets, service):
    assets.files("level", {f"{name}.png": sheet(tile_set) for name, tile_set in TILE_SETS.items()})
    assets.put("level/transparent.png", blank(COLUMNS * TILE, len(SIDE_VIEW) // COLUMNS * TILE))
