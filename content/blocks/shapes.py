"""The slices that blocks are made of, and the buttons in their labels.

The sizes and the stretched rows and columns are fixed by src/editor/blocks/Shapes.h. A slice is white with a grey rim,
which the tint turns into a darker shade of the block's colour. Where two slices meet, their outlines run on past the
edge of the picture, so that no rim crosses the joint.
"""

from content.kit import Drawing, blank, circle, rect, stack
from content.look.frames import symbol
from content.look.palette import INK, WHITE

RIM = "#C4C4C4"
TAB_HEIGHT, TAB_WIDTH = 12, 38
OUTER, INNER = 20, 40  # Where tabs and slots start: on a block, and in a mouth.
ARM = 20
CORNER, BAR_CORNER = 5, 2
BEYOND = 9  # Far enough outside a picture to be cut off.


def joint(left, base, swell=0.0):
    """The corners of a tab or a slot, from left to right. A tab swells a little, so that no ground shows around it."""
    right, top = left + TAB_WIDTH, base - TAB_HEIGHT + 1 - swell
    return [(left + 2 - swell, base, 2), (left + 9 - swell, top, 4), (right - 9 + swell, top, 4), (right - 2 + swell, base, 2)]


def tab():
    return joint(OUTER, TAB_HEIGHT, swell=0.5)


def slot(left, base):
    return joint(left, base)[::-1]


def dome():
    return [(0, TAB_HEIGHT + 2, 5), (16, 0, 18), (70, 0, 18), (88, TAB_HEIGHT, 9)]


def outline(corners):
    """A closed path through (x, y, rounding), clockwise."""
    def towards(corner, other):
        (x, y, rounding), (ox, oy, _) = corner, other
        share = rounding / (((ox - x) ** 2 + (oy - y) ** 2) ** 0.5)
        return f"{x + (ox - x) * share:.3f} {y + (oy - y) * share:.3f}"

    steps = [
        f"{towards(corner, before)} Q {corner[0]} {corner[1]} {towards(corner, after)}"
        for before, corner, after in zip(corners[-1:] + corners, corners, corners[1:] + corners)
    ]
    return "M " + " L ".join(steps) + " Z"


def piece(width, height, corners):
    """The rim is the inner half of a stroke, so the shape ends exactly at its outline."""
    path = outline(corners)
    return Drawing(width, height, f'<clipPath id="inside"><path d="{path}"/></clipPath><g clip-path="url(#inside)">'
                                  f'<rect width="{width}" height="{height}" fill="{WHITE}"/>'
                                  f'<path d="{path}" fill="none" stroke="{RIM}" stroke-width="2"/></g>')


def closed_below(width, height, has_slot):
    return [(width, height, CORNER), *(slot(OUTER, height) if has_slot else []), (0, height, CORNER)]


def mouth_below(width, height):
    return [(width, height, BAR_CORNER), *slot(INNER, height), (ARM, height, 0), (ARM, height + BEYOND, 0),
            (0, height + BEYOND, 0)]


def tab_above(width):
    return [(0, TAB_HEIGHT, CORNER), *tab(), (width, TAB_HEIGHT, CORNER)]


def dome_above(width):
    return [*dome(), (width, TAB_HEIGHT, CORNER)]


def mouth_above(width):
    return [(0, -BEYOND, 0), (ARM, -BEYOND, 0), (ARM, 0, 0), (width, 0, BAR_CORNER)]


def button(name):
    return stack(blank(34, 30), circle(27, WHITE), symbol(name, 17, INK))


def build(assets, service):
    assets.pictures("blocks", {
        "-start.png": piece(142, 70, dome_above(142) + closed_below(142, 70, True)),
        "-start-closed.png": piece(142, 70, dome_above(142) + mouth_below(142, 70)),
        "-step.png": piece(68, 32, tab_above(68) + closed_below(68, 32, True)),
        "-stepfull.png": piece(68, 32, tab_above(68) + closed_below(68, 32, False)),
        "-ctop.png": piece(87, 32, tab_above(87) + mouth_below(87, 32)),
        "-cmiddle.png": piece(83, 17, mouth_above(83) + mouth_below(83, 17)),
        "-cbottom.png": piece(66, 16, mouth_above(66) + closed_below(66, 16, True)),
        "-cbottomfull.png": piece(66, 16, mouth_above(66) + closed_below(66, 16, False)),
        "-cspacer.png": piece(ARM, 34, [(0, -BEYOND, 0), (ARM, -BEYOND, 0), (ARM, 34 + BEYOND, 0), (0, 34 + BEYOND, 0)]),
        "-value.png": piece(9, 9, [(0, 0, 3), (9, 0, 3), (9, 9, 3), (0, 9, 3)]),
        "input.png": rect(18, 18, WHITE, radius=7),
        "input-disabled.png": rect(18, 18, "#CDD0D8", radius=7),
        "button-add.png": button("plus"),
        "button-remove.png": button("minus"),
    })
    assets.pictures("common", {"button-edit.png": button("pencil-simple")})
