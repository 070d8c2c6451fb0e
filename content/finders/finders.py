"""The create screens: their category files, the tiles of the categories and the cards of the template lists."""

from content.kit import frame, illustration, rect, stack, text
from content.look.frames import symbol
from content.look.mascot import mascot
from content.mcaddons.screens import addon_category_file, explore_addon_entries
from content.look.palette import DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, DUSK, SLATE, SUN, WHITE, alpha, lighter

# The workshop's categories: id, text key, tile colour, and what the tile shows.
CATEGORIES = [
    ("games", "TEXT_FINDER_CATEGORY_GAMES", DEEP_GREEN, "video-game"),
    ("stories", "TEXT_FINDER_CATEGORY_STORIES", DEEP_VIOLET, "open-book"),
    ("art", "TEXT_FINDER_CATEGORY_ART", DEEP_CORAL, "artist-palette"),
    ("music", "TEXT_FINDER_CATEGORY_MUSIC", DEEP_SKY, "musical-notes"),
]
# The categories of the app with Minecraft, whose templates `samples.HOME_SAMPLES` lists; some share the workshop's
# names and pictures.
HOME_CATEGORIES = [
    ("animation", "TEXT_FINDER_CATEGORY_ANIMATION", DEEP_VIOLET, "film-frames"),
    ("drawing", "TEXT_FINDER_CATEGORY_DRAWING", DEEP_SKY, "pencil"),
    ("painting", "TEXT_FINDER_CATEGORY_PAINTING", DEEP_CORAL, "paintbrush"),
    ("game_elements", "TEXT_FINDER_CATEGORY_GAMES", DEEP_GREEN, "video-game"),
    ("motion", "TEXT_FINDER_CATEGORY_MOTION", DEEP_SKY, "running-shoe"),
    ("music", "TEXT_FINDER_CATEGORY_MUSIC", DEEP_SKY, "musical-notes"),
    ("physics", "TEXT_FINDER_CATEGORY_PHYSICS", DEEP_GREEN, "basketball"),
    ("storytelling", "TEXT_FINDER_CATEGORY_STORIES", DEEP_VIOLET, "open-book"),
]
# The languages of the app besides English, each with a category file of its own.
LANGUAGES = ["zh-CN", "zh-HK", "nl", "fr", "de", "it", "ja", "ko", "pt-BR", "es-ES", "es-MX", "sv", "th"]
TILE = (280, 230)
SMALL = (280 * 0.7304348, 168)


def _stack_tile(colour, picture, size=TILE):
    """Three cards fanned out, the front one showing the category."""
    width, height = size
    card_w, card_h = width * 0.74, height * 0.6
    tile = rect(width, height, "none")
    for i, shade in enumerate((lighter(colour, 0.45), lighter(colour, 0.22))):
        tile = tile.add(rect(card_w, card_h, shade, 16).rotated(-6 + 6 * i), width / 2 - 10 + 10 * i, height * 0.37)
    front = frame(card_w, card_h, colour, 16, WHITE, 3)
    tile = tile.add(front, width / 2 + 6, height * 0.4)
    return tile.add(picture(height * 0.38), width / 2 + 6, height * 0.4)


def _tiles():
    pictures = {}
    for size, suffix in ((TILE, ""), (SMALL, "-small")):
        pictures[f"stack-new{suffix}.png"] = _stack_tile(SUN, lambda s: symbol("plus", s, DUSK), size)
        pictures[f"stack-newmcpe{suffix}.png"] = _stack_tile(DEEP_GREEN, lambda s: illustration("pick", s), size)
        pictures[f"stack-game-kit{suffix}.png"] = _stack_tile(SLATE, lambda s: illustration("puzzle-piece", s), size)
        for category, _, colour, picture in CATEGORIES + HOME_CATEGORIES:
            pictures[f"stack-{category}{suffix}.png"] = _stack_tile(colour, lambda s, p=picture: illustration(p, s),
                                                                 size)
    return pictures


def _card_pictures():
    # The frame stretches at its middle point; the banners at (11, 15), the badge at (10, 10).
    banners = {f"9-slice-banner-{name}.png": rect(22, 30, colour, 6)
               for name, colour in (("green", DEEP_GREEN), ("blue", DEEP_SKY), ("red", DEEP_CORAL),
                                    ("purple", DEEP_VIOLET))}
    return {
        "project.png": frame(40, 45, WHITE, 10, alpha(SLATE, 0.5), 1.5),  # also the actor strip's tiles
        "stack-create.png": stack(rect(350, 300, lighter(DEEP_SKY, 0.3)),
                                  mascot("point", 220).padded(350, 300)).add(symbol("plus", 90, WHITE), 270, 80),
        "qv-stack-create.png": stack(rect(350, 300, lighter(DEEP_SKY, 0.3)),
                                     mascot("point", 220).padded(350, 300)).add(symbol("plus", 90, WHITE), 270, 80),
        **banners,
    }


def _tree(ids):
    """The tree form: the categories inside one group, as the lists show them."""
    return {"subcats": [{"id": "workshop", "type": "subcat", "subcats": [
        {"id": category, "type": "category", "name": key, "img": f"projects/stack-{category}.png",
         "info": f"{key}_INFO", "dir": category}
        for category, key, _, _ in CATEGORIES if category in ids]}]}


def _flat(ids, suffix=""):
    return {"subcats": [{"id": category, "name": key, "img": f"projects/stack-{category}{suffix}.png",
                         "info": f"{key}_INFO"} for category, key, _, _ in CATEGORIES if category in ids]}


def _home_entries():
    return [{"id": category, "name": key, "img": f"projects/stack-{category}.png", "info": f"{key}_INFO"}
            for category, key, _, _ in HOME_CATEGORIES]


def build(assets, service):
    assets.pictures("projects", {**_tiles(), **_card_pictures()})
    assets.pictures("controls", {"label-notification-new.png": rect(20, 20, DEEP_CORAL, 10)})
    every = [category for category, _, _, _ in CATEGORIES]
    files = {
        "exploreForAndroid.json": _tree(every),
        "explore.json": _tree(every),
        # The create screen of the app with Minecraft leads to the add-on tutorials and kinds first.
        "QVexplore.json": {"subcats": explore_addon_entries("-small") + _home_entries()},
        "QVexploreforcoding.json": _flat(every),
        "QVaddoncategories.json": addon_category_file(),
        "exploreforcabinets.json": {"subcats": [{"id": "teacherprojects", "name": "TEXT_FINDER_CATEGORY_CLASS",
                                                 "img": "projects/stack-game-kit.png"}]},
    }
    files.update({f"explore-{language}.json": _tree(every) for language in LANGUAGES})
    assets.files("", files)
