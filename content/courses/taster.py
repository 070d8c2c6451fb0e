"""The course tiles beyond the ten of the home screen (those of the other editions, and the school's) all open one
short course, each under its own id, until they have courses of their own."""

from content.courses.course import Chapter, Course, Intro, Question, Quiz, add_course
from content.courses.puzzles import walk

# The ids and titles of those tiles, as the catalogue of the app knows them. Block World Mods has a course of its
# own, in minecraft.py.
TILES = {
    "5a78bd88a2dff8680b3ac9dd": "Runeshore",
    "57f80854af9231e00d8b471a": "Drone Pilot",
    "58b8ab24af923160118b4a29": "Robot Builder",
    "5ac3e833a2dff8721c9451a5": "Magic Window",
    "5d02c21904605807371fa3f8": "Tiny Board",
    "53dbcc4684aafab816000032": "Coding in Class 1",
    "536a758084aafaa36f000075": "Coding in Class 2",
    "5cae60e004605846846ebeea": "Tiny Board in Class",
    "57979f0faf9231191d8b4594": "Drone Pilot in Class",
    "592dd0b3af9231e4238b458b": "Robot Builder in Class",
    "5b43aee5a2dff8164c8a284c": "Magic Window in Class",
    "59482bf0af92317b558b45d8": "Fractions",
    "594ae627af9231e12e8b4607": "Angles",
    "53eb892184aafafb46000042": "Coding in Class 3",
    "53cd533984aafa8a760000e3": "Coding in Class 4",
    "594d8478af9231565a8b498d": "Water Cycle",
    "5953e1cdaf92318c168b4615": "Food Chains",
    "5953e1ccaf92318b168b45f5": "Planets",
    "5953e1cdaf92318d168b45d7": "Weather",
    "5966af8aaf9231fc618b457d": "Shapes",
    "5967e26caf9231e9408b4666": "Story Writing",
    "5968f0d4af9231af718b45b8": "Times Tables",
    "59692b03af92312c488b46dd": "Magnets",
    "59690261af9231cf318b4675": "Plants",
    "5969407daf923140518b4976": "Coordinates",
    "597fa572af923138268b4bcc": "Simple Machines",
    "597fa571af9231913c8b4629": "Sound and Light",
    "597fa56faf923137268b48dc": "Habitats",
    "597fa574af92312f268b46e0": "Patterns",
    "597fa56eaf92310e388b48a0": "Measuring",
    "597fa570af92312d268b46a8": "Sorting",
}

TASTER = Chapter("6a1c0099b7e4f2a9c3d59901", "A first taste", "A few puzzles to warm up, while this course grows.", [
    Intro("Welcome", [
        "Hello! This course is still being built.",
        "Until it is ready, here are a few puzzles to warm up.",
    ], picture="construction"),
    walk("Warm up", "S..G", palette="F(", solution="3(F)", starter="F",
         hint="Three steps take Bolt to the battery."),
    walk("A turn", """
             S.#
             #.#
             #.G""", palette="FRL", solution="F R F F L F", starter="F R",
         hint="Step, turn right, step down twice, turn left and step."),
    Quiz("Ready?", [
        Question("What does a step block do?", right=["moves one square forward"], wrong=["turns", "waits"]),
        Question("In which order do blocks run?", right=["from the top down"],
                 wrong=["from the bottom up", "all at once"]),
        Question("What does a repeat block do?", right=["runs its blocks again"], wrong=["deletes them", "stops"]),
    ]),
], badge="sports-medal", picture=("robot", "construction"))

COURSES = tuple(Course(guid, title, usn=1, chapters=[TASTER]) for guid, title in TILES.items())


def build(assets, service):
    for course in COURSES:
        add_course(service, course)
