"""The pictures of the course catalogue: the cards of the home screen's course strip (all of one size, with the title
painted in), those of the school's classroom list, and the pictures of the course download screen."""

from content.kit import blank, circle, gradient, illustration, rect, text
from content.look.frames import button, symbol
from content.look.palette import DEEP_SKY, DEEP_VIOLET, STEEL, SUN, WHITE, alpha, darker, lighter
from content.look.scenery import FAINT, cloud, hill, landscape, quiet_stars, scatter, sparkle

WIDTH, HEIGHT = 400, 537  # a card, in points: drawn at twice this on tablets

# The picture word of each home row, the title painted on its card, its colour and what it shows. Rows 1 and 2 show
# in every language; their download pictures leave the title out, as the screen writes it.
HOME = (
    ("firststeps", "First Steps", "#3FA7D6", ("robot", "footprints")),
    ("furthersteps", "Bolt Goes|Further", "#F29E38", ("robot", "rocket")),
    ("hour-of-code", "Hour of Code", "#5C6BC0", ("hourglass-done",)),
    ("zdk-class-scheduling", "Live Classes", "#26A69A", ("teacher", "calendar")),
    ("starlight", "Starlight|Stories", "#5E45B5", ("owl", "crescent-moon")),
    ("emberfold", "Emberfold", "#D84315", ("fire", "castle")),
    ("workshop", "Mira's|Workshop", "#8D6E63", ("fox", "gear")),
    ("gamemaker", "Make a Game", "#43A047", ("alien-monster", "video-game")),
    ("cartoon", "Cartoon|Studio", "#EC407A", ("cat", "clapper-board")),
    ("pixels", "Pixel Painter", "#AB47BC", ("crayon", "artist-palette")),
    ("bounce", "Bounce|and Roll", "#26A69A", ("basketball", "bullseye")),
    ("beatlab", "Beat Lab", "#EF5350", ("drum", "musical-notes")),
    ("space", "Space|Mission", "#283593", ("rocket", "ringed-planet")),
    ("blockmods", "Block World|Mods", "#6D4C41", ("brick", "pick")),
    ("runeshore", "Runeshore", "#00897B", ("crystal-ball", "desert-island")),
    ("drone", "Drone Pilot", "#546E7A", ("helicopter",)),
    ("robot", "Robot|Builder", "#78909C", ("robot", "hammer-and-wrench")),
    ("magicwindow", "Magic|Window", "#FFA000", ("magic-wand", "sparkles")),
    ("tinyboard", "Tiny Board", "#5D4037", ("joystick", "light-bulb")),
    ("more", "More...", "#607D8B", ("package",)),
)
# The rows that are courses of their own: each has download pictures.
NOT_COURSES = {"hour-of-code", "zdk-class-scheduling", "emberfold"}

# The classroom list of the school edition: its folder word, title, colour and picture.
SCHOOL = (
    ("teacher-projects", "Class|Projects", "#FFB64F", ("teacher", "file-folder")),
    ("hour-of-code", "Hour of Code", "#5C6BC0", ("hourglass-done",)),
    ("no-assignments", "Nothing|Assigned Yet", "#90A4AE", ("sleeping-face",)),
    ("firststeps", "First Steps", "#3FA7D6", ("robot", "footprints")),
    ("furthersteps", "Bolt Goes|Further", "#F29E38", ("robot", "rocket")),
    ("workshop", "Mira's|Workshop", "#8D6E63", ("fox", "gear")),
    ("class1", "Coding in|Class 1", "#EC6F9A", ("school", "laptop")),
    ("class2", "Coding in|Class 2", "#E35D8C", ("school", "desktop-computer")),
    ("tinyboard", "Tiny Board", "#5D4037", ("joystick", "light-bulb")),
    ("drone", "Drone Pilot", "#546E7A", ("helicopter",)),
    ("robot", "Robot|Builder", "#78909C", ("robot", "hammer-and-wrench")),
    ("magicwindow", "Magic|Window", "#FFA000", ("magic-wand", "sparkles")),
    ("fractions", "Fractions", "#D96C9E", ("pie",)),
    ("angles", "Angles", "#C95C8F", ("triangular-ruler",)),
    ("class3", "Coding in|Class 3", "#5C6BC0", ("school", "keyboard")),
    ("class4", "Coding in|Class 4", "#3F51B5", ("school", "computer-mouse")),
    ("watercycle", "Water Cycle", "#039BE5", ("droplet", "cloud-with-rain")),
    ("foodchains", "Food Chains", "#7CB342", ("fox", "rabbit")),
    ("planets", "Planets", "#303F9F", ("ringed-planet",)),
    ("weather", "Weather", "#0288D1", ("sun-behind-cloud",)),
    ("shapes", "Shapes", "#E91E63", ("red-triangle", "blue-circle")),
    ("stories", "Story|Writing", "#8E24AA", ("books",)),
    ("timestables", "Times|Tables", "#F4511E", ("abacus",)),
    ("magnets", "Magnets", "#C62828", ("magnet",)),
    ("plants", "Plants", "#43A047", ("seedling", "sunflower")),
    ("coordinates", "Coordinates", "#00897B", ("world-map",)),
    ("machines", "Simple|Machines", "#6D4C41", ("gear", "nut-and-bolt")),
    ("soundlight", "Sound and|Light", "#FB8C00", ("speaker-high-volume", "light-bulb")),
    ("habitats", "Habitats", "#558B2F", ("evergreen-tree", "owl")),
    ("patterns", "Patterns", "#AD1457", ("rainbow",)),
    ("measuring", "Measuring", "#455A64", ("straight-ruler",)),
    ("sorting", "Sorting", "#5E35B1", ("card-index-dividers",)),
)
SCHOOL_NOT_COURSES = {"teacher-projects", "hour-of-code", "no-assignments"}


def _lines(title):
    return title.split("|")


def _ground(width, height, colour, radius, seed):
    ground = rect(width, height, gradient(lighter(colour, 0.22), darker(colour, 0.12)), radius=radius)
    dots = scatter(width, height, [circle(14, alpha(WHITE, 0.14)), sparkle(22, alpha(WHITE, 0.22)),
                                   circle(8, alpha(WHITE, 0.2))], 80, seed=seed)
    hills = hill(width, height, height * 0.72, 18, alpha(WHITE, 0.16), phase=seed)
    return ground.add(dots).add(hills).clipped(radius)


def _pictures(pictures, size, width, y):
    drawing = blank(width, size * 1.2)
    main = illustration(pictures[0], size)
    if len(pictures) > 1:
        drawing = drawing.add(illustration(pictures[1], size * 0.55), width / 2 + size * 0.5, size * 0.75)
    return drawing.add(main, width / 2 - (size * 0.12 if len(pictures) > 1 else 0), size * 0.6)


def _title(title, size, colour, width):
    lines = _lines(title)
    drawing = blank(width, size * 1.25 * len(lines))
    for number, line in enumerate(lines):
        drawing = drawing.add(text(line, size, outline=darker(colour, 0.45)), width / 2, size * (0.62 + 1.2 * number))
    return drawing


def card(title, colour, pictures, seed=1):
    """A card of the course strip: a little lip below, so that all stand on the same line."""
    face = _ground(WIDTH, HEIGHT - 16, colour, 40, seed)
    lip = rect(WIDTH, HEIGHT - 16, darker(colour, 0.3), radius=40)
    drawing = blank(WIDTH, HEIGHT).at(lip, 0, 16).at(face, 0, 0)
    # The home screen's clouds cover the foot of the cards: the title stays above them.
    drawing = drawing.add(circle(270, alpha(WHITE, 0.2)), WIDTH / 2, 180)
    drawing = drawing.add(_pictures(pictures, 220, WIDTH, 0), WIDTH / 2, 180)
    lines = len(_lines(title))
    return drawing.add(_title(title, 46 if lines > 1 else 50, colour, WIDTH), WIDTH / 2, 388 if lines > 1 else 395)


PROMO = 480, 300  # the picture of the download screen, in points
DOWNLOAD = PROMO  # the one shown when there is no promo picture


def promo(title, colour, pictures, size=PROMO, with_title=True, seed=2):
    """A scene of the course: its heroes on a hill under a sky of its colour, and the title on a ribbon. Without the
    title the top fifth stays clear, for the screen to write its own title there."""
    width, height = size
    if not with_title:
        clear = height // 5
        return blank(width, height).at(_scene(colour, pictures, (width, height - clear), 0.5, seed), 0, clear)
    drawing = _scene(colour, pictures, size, 0.42, seed)
    ribbon = rect(width * 0.8, height * 0.2, alpha(darker(colour, 0.35), 0.85), radius=height * 0.1)
    lettering = _title(title.replace("|", " "), height * 0.1, colour, width * 0.8)
    return drawing.add(ribbon, width / 2, height * 0.83).add(lettering, width / 2, height * 0.83)


def _scene(colour, pictures, size, middle, seed):
    width, height = size
    drawing = _ground(width, height, colour, 36, seed)
    drawing = drawing.add(cloud(width * 0.22, alpha(WHITE, 0.5)), width * 0.18, height * 0.18)
    drawing = drawing.add(cloud(width * 0.16, alpha(WHITE, 0.4)), width * 0.82, height * 0.12)
    return drawing.add(_pictures(pictures, height * 0.5, width, 0), width / 2, height * middle)


def download_background():
    """A calm night, which the screen's white title and texts stand out on: its stars are faint, so that none between
    two words of a text reads as a stop."""
    return landscape("night", 1024, 768, quiet=True).add(quiet_stars(1024, 480, spacing=120, seed=7).faded(FAINT), 512,
                                                         240)


def build(assets, service):
    for seed, (word, title, colour, pictures) in enumerate(HOME, 1):
        assets.pictures(f"common/home/{word}", {"button.png": card(title, colour, pictures, seed)})
        if word in NOT_COURSES:
            continue
        first_two = word in ("firststeps", "furthersteps")
        assets.pictures("common", {
            f"course-promo-{word}{'-no-title' if first_two else ''}.png":
                promo(title, colour, pictures, with_title=not first_two, seed=seed),
            f"course-dld-{word}.png": promo(title, colour, pictures, DOWNLOAD, with_title=not first_two, seed=seed),
        })
    ember = next(entry for entry in HOME if entry[0] == "emberfold")
    assets.pictures("sd/controls", {"emberfold-loading.png": promo(ember[1], ember[2], ember[3], seed=6)})
    for seed, (word, title, colour, pictures) in enumerate(SCHOOL, 40):
        assets.pictures(f"common/schoolapp/home/{word}", {"button.png": card(title, colour, pictures, seed)})
        if word not in SCHOOL_NOT_COURSES:
            assets.pictures(f"common/schoolapp/course/{word}", {
                "download.png": promo(title, colour, pictures, DOWNLOAD, seed=seed)})
    assets.pictures("common", {"course-download-bg.png": download_background()})
    assets.pictures("course", module_pictures())


# The squares of a chapter's module grid, and their small stars.

FRAME = 100, 124  # four columns fit a tablet's grid


def _module_frame(colour):
    return button(*FRAME, colour, radius=18)


def _module_icon(name):
    return blank(40).add(symbol(name, 34, WHITE), 20, 20)


def _small_star(filled):
    return blank(24).add(symbol("star", 22, SUN if filled else alpha(WHITE, 0.55)), 12, 12)


def module_pictures():
    return {
        "module-normal-nostars.png": _module_frame(DEEP_SKY),
        "module-advanced-nostars.png": _module_frame(DEEP_VIOLET),
        "module-locked.png": blank(*FRAME).add(_module_frame(STEEL)).add(symbol("lock", 40, WHITE), FRAME[0] / 2,
                                                                        FRAME[1] / 2),
        "module-icon-diy.png": _module_icon("wrench"),
        "module-icon-quiz.png": _module_icon("question"),
        "module-icon-intro.png": _module_icon("book-open"),
        "module-icon-puzzle.png": _module_icon("puzzle-piece"),
        "module-icon-star-small-fill.png": _small_star(True),
        "module-icon-star-small-empty.png": _small_star(False),
    }
