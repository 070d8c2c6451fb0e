"""The projects that the community starts with, by makers that we made up, so that the first visit is not empty.
One is a remix of another, one may only be played, a few are featured, and one was turned down in review, so that
nobody finds it."""

import hashlib

from content.finders import samples as workshop
from content.finders.finders import CATEGORIES
from content.kit import illustration
from content.kit.project import Actor, Project, do, when
from content.look.scenery import landscape
from content.projects import samples
from content.projects.catalog import subcategory

WIDTH, HEIGHT = 512, 384


def project_id(title):
    """Ids of the service's projects are 24 lower-case hexadecimal digits."""
    return hashlib.sha1(title.encode()).hexdigest()[:24]


def _shot(scenery, picture):
    return landscape(scenery, WIDTH, HEIGHT).stand(illustration(picture, 180), WIDTH / 2, HEIGHT * 0.9)


def _remix():
    """Apple Catch with bananas."""
    project = samples.SAMPLES["catch"]()
    project.title = "Banana Catch"
    project.description = "Apple Catch, but with bananas. Catch as many as you can!"
    for actor in project.levels[0].actors:
        if actor.name == "Apple":
            actor.costumes = {"banana": illustration("banana", 80)}
    return project


def _mod():
    """A Minecraft mod: deployed to a world, where a pig says hello."""
    pig = Actor("Pig", {"pig": illustration("pig-face", 120)},
                scripts=[when.start(do.say_for("Hello from the block world!", 2))])
    return Project("Block Party", [pig], project_type="mcpe",
                   description="A mod for Minecraft: deploy it, join the world, and meet the pig.")


# Title -> (make the project, its screenshot, maker, tags, and how it is listed).
PROJECTS = {
    "Jungle Jump": (samples.SAMPLES["platformer"], _shot("meadow", "frog"), "Pixel Penguin", ["games", "jump"],
                    {"featured": True, "views": 340, "likes": 41, "daysAgo": 9, "difficulty": "medium"}),
    "Apple Catch": (samples.SAMPLES["catch"], _shot("meadow", "red-apple"), "Captain Comet", ["games", "catch"],
                    {"featured": True, "views": 512, "likes": 77, "daysAgo": 20, "difficulty": "easy"}),
    "Banana Catch": (_remix, _shot("sunset", "banana"), "Maple Fox", ["games", "catch", "remix"],
                     {"views": 88, "likes": 12, "daysAgo": 3, "remixOf": "Apple Catch"}),
    "Rainbow Spiral": (samples.SAMPLES["spiral"], _shot("night", "rainbow"), "Robo Rita", ["art", "pen"],
                       {"featured": True, "views": 205, "likes": 30, "daysAgo": 14}),
    "Park Friends": (samples.SAMPLES["story"], _shot("sunset", "fox"), "Doodle Dan", ["story", "animals"],
                     {"views": 150, "likes": 19, "daysAgo": 6}),
    "Twinkle Tune": (samples.SAMPLES["tune"], _shot("night", "musical-keyboard"), "Melody Moth", ["music", "song"],
                     {"views": 97, "likes": 15, "daysAgo": 11, "playOnly": True}),
    "Block Party": (_mod, _shot("desert", "pick"), "Blocky Bea", ["minecraft", "mod"],
                    {"views": 64, "likes": 1, "daysAgo": 4, "projectType": "mcpe"}),
    "Jungle Jump Again": (samples.SAMPLES["platformer"], _shot("meadow", "frog"), "Echo Parrot", ["games", "copy"],
                          {"views": 0, "likes": 0, "daysAgo": 1,
                           "rejected": {"title": "This is somebody else's game",
                                        "message": "Make a game of your own, or remix this one to say whose it is.",
                                        "reasons": ["copyright"]}}),
}
WORKSHOP = {
    "Catch the Star": ("games", 0, "Sunny Sprocket", ["games", "space"], 4),
    "Dodge the Rocks": ("games", 1, "Turbo Turtle", ["games", "cars"], 8),
    "Hello, Vex": ("stories", 0, "Bubble Bot", ["story", "vex"], 2),
    "Trip to the Moon": ("stories", 1, "Astro Ant", ["story", "space", "rocket"], 16),
    "Spin Art": ("art", 0, "Crayon Koala", ["art", "pen"], 5),
    "Drum Pad": ("music", 0, "Beat Beaver", ["music", "drums"], 12),
}
TERMS = ["games", "space", "music", "story", "art", "catch", "jump", "animals", "rocket", "drums", "pen", "song"]


def build(assets, service):
    listed = {}
    for title, (make, picture, maker, tags, facts) in PROJECTS.items():
        project = make()
        listed[title] = (project, picture, maker, tags, facts)
    for title, (category, index, maker, tags, days) in WORKSHOP.items():
        project, picture = workshop.SAMPLES[category][index][1]()
        listed[title] = (project, picture, maker, tags, {"views": 20 * days, "likes": days, "daysAgo": days})

    for title, (project, picture, maker, tags, facts) in listed.items():
        identity = project_id(title)
        remix_of = project_id(facts["remixOf"]) if "remixOf" in facts else ""
        project.metadata = {"tags": tags, **({"derivedFrom": remix_of} if remix_of else {})}
        files = project.files() | {"screenshot.png": picture}
        if facts.get("playOnly"):
            files["playonly.txt"] = "play only"
        service.files(f"community/projects/{identity}", files)
        service.files("community/projects", {f"{identity}.json": {
            "name": title, "maker": maker, "tags": tags, "description": project.description,
            "remixOf": remix_of, "featured": facts.get("featured", False), "views": facts["views"],
            "likes": facts["likes"], "daysAgo": facts["daysAgo"], "difficulty": facts.get("difficulty", ""),
            "hasNotes": bool(project.notes), "projectType": facts.get("projectType", ""), **({"rejected": facts["rejected"]} if "rejected" in facts else {})}})

    service.files("community", {"terms.json": {
        "terms": [{"term": term, "weight": len(TERMS) - rank} for rank, term in enumerate(TERMS)]}})
    for order, (category, name, _, _) in enumerate(CATEGORIES):
        subcategory(service, f"explore:{category}", name, f"projects/stack-{category}.png", order)
