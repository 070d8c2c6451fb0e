"""The pictures inside a course: its background, the islands of the chapter carousel, each chapter's picture and its
badge. They are drawn in pixels, as a tablet shows them: a chapter's card is 520 pixels wide."""

from content.kit import Drawing, blank, circle, gradient, illustration, rect
from content.look.palette import SUN, WHITE, alpha, darker, lighter
from content.look.scenery import landscape, scatter, sparkle, stars

ISLAND = 480, 300  # the island under a chapter's picture
PICTURE = 480, 460  # the chapter's picture: its hero stands where the island's grass is
GROUND = PICTURE[1] - ISLAND[1] + 90  # that line, from the top of the picture


def island(done):
    """A floating island; a finished one has golden grass, a flag and sparkles."""
    width, height = ISLAND
    grass, edge = ("#FFD54F", "#F2A93B") if done else ("#7ED957", "#4CAF50")
    body = (f'<path d="M18 92 Q70 236 240 292 Q410 236 462 92 Z" fill="#A9744F"/>'
            f'<path d="M52 150 Q140 196 240 200 Q340 196 428 150 Q400 214 240 262 Q80 214 52 150 Z" fill="#8A5A3B"/>'
            f'<ellipse cx="240" cy="92" rx="226" ry="58" fill="{edge}"/>'
            f'<ellipse cx="240" cy="84" rx="214" ry="50" fill="{grass}"/>')
    drawing = Drawing(width, height, body)
    drawing = drawing.add(circle(34, darker(grass, 0.15)), 70, 78).add(circle(26, darker(grass, 0.1)), 96, 70)
    drawing = drawing.add(circle(30, darker(grass, 0.15)), 412, 80)
    if done:
        drawing = drawing.add(illustration("triangular-flag", 90), 420, 40)
        for x, y, size in ((40, 30, 34), (450, 150, 28), (120, 20, 22), (360, 10, 26)):
            drawing = drawing.add(sparkle(size, WHITE), x, y)
    return drawing


def chapter_picture(picture):
    """A chapter's hero standing on its island's grass, and beside it, when given, a thing of the chapter."""
    width, height = PICTURE
    main, *beside = (picture,) if isinstance(picture, str) else picture
    shadow = Drawing(width, height, f'<ellipse cx="{width / 2}" cy="{GROUND}" rx="110" ry="22" fill="#000000" '
                                    f'fill-opacity="0.18"/>')
    if not beside:
        return shadow.stand(illustration(main, 250), width / 2, GROUND + 12)
    drawing = shadow.stand(illustration(main, 230), width / 2 - 50, GROUND + 12)
    return drawing.add(circle(136, alpha(WHITE, 0.85)), width / 2 + 125, GROUND - 165).add(
        illustration(beside[0], 96), width / 2 + 125, GROUND - 165)


def badge(name, colour="#3FA7D6"):
    """A medal on two ribbon tails: the badge of a finished chapter."""
    size = 320
    tails = (f'<path d="M104 190 L70 318 L112 292 L136 322 L160 206 Z" fill="{darker(colour, 0.2)}"/>'
             f'<path d="M216 190 L250 318 L208 292 L184 322 L160 206 Z" fill="{darker(colour, 0.3)}"/>')
    drawing = Drawing(size, size, tails)
    drawing = drawing.add(circle(236, gradient("#FFE082", "#F2A93B")), 160, 130)
    drawing = drawing.add(circle(196, gradient(lighter(colour, 0.2), colour)), 160, 130)
    return drawing.add(illustration(name, 130), 160, 130)


def course_background(scenery):
    """Behind the chapters: the course's landscape, with stars in the sky at night."""
    scene = landscape(scenery, 2048, 1536)
    if scenery in ("night", "moon"):
        scene = scene.add(stars(2048, 800, spacing=160, seed=5), 1024, 400)
    return scene


def module_background(scenery):
    """Behind a chapter's modules: the same landscape, calmer, so that the cards stand out."""
    scene = landscape(scenery, 2048, 1536)
    return scene.add(rect(2048, 1536, alpha(WHITE, 0.35)))
