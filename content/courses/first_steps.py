"""Row 1 of the home screen: Vex's robot Bolt learns to walk, to repeat itself and, later, to choose."""

from content.courses.course import LANGUAGES, Build, Chapter, Course, Intro, Puzzle, Question, Quiz, add_course

SEQUENCES = Chapter("6a1c0001b7e4f2a9c3d50101", "First steps", "Put blocks in order and Bolt follows them.", [
    Intro("Meet Bolt", [
        "Hi, I am Bolt!",
        "My battery is nearly empty.",
        "Give me blocks, and I do what they say, one after the other.",
    ]),
    Puzzle("Two steps to go", grid="S.G", palette="F", solution="F F",
           hint="Drag the step block under the hat. Do it twice.",
           instructions="Help Bolt reach the battery."),
    Puzzle("Round the corner", grid="""
               S.#
               #.#
               #G#""", palette="FRL", solution="F R F F", starter="F",
           hint="Walk one step, turn right, then walk down to the battery."),
    Puzzle("Gems on the way", grid="""
               S*.
               ##*
               ##G""", palette="FRL", solution="F F R F F",
           hint="Pick up both gems before you reach the battery."),
    Quiz("What did Bolt learn?", [
        Question("Bolt runs its blocks...", right=["one after the other, from the top"],
                 wrong=["all at the same time", "from the bottom up"]),
        Question("Bolt faces right and turns right once. Where does it face now?", right=["down"],
                 wrong=["up", "left"]),
        Question("How many step blocks take Bolt three squares forward?", right=["3"], wrong=["1", "6"]),
    ]),
])

LOOPS = Chapter("6a1c0001b7e4f2a9c3d50102", "Again and again", "A repeat block does the same thing many times.", [
    Intro("Too many blocks", [
        "Walking far needs a lot of step blocks.",
        "A repeat block says: do this again, and again.",
    ], picture="repeat-button"),
    Puzzle("The long road", grid="S......G", palette="F(", solution="7(F)", starter="F F",
           hint="Put one step block inside a repeat, and make it repeat 7 times."),
    Puzzle("Stairs", grid="""
               S.###
               #..##
               ##..#
               ###.G""", palette="FRL(", solution="3(F R F L) F",
           hint="Step, turn right, step, turn left: that is one stair."),
    Puzzle("Paint the square", grid="""
               Soo
               o.o
               ooo""", palette="FRL(", solution="4(F F R)",
           hint="Walk along each side of the square and turn at each corner."),
    Build("Your own rocket", [
        "<h1>A rocket</h1><p>Let us make the rocket fly. Tap it to see its code.</p>",
        "<h1>Up, up, up</h1><p>Put a repeat block under the hat and a move block inside it.</p>",
        "<h1>Try it</h1><p>Press play. Change the numbers until the rocket leaves the sky.</p>",
    ]),
])

FIRST_STEPS = Course("58c85737af923147148b45e0", "Bolt's First Steps", usn=1, chapters=[SEQUENCES, LOOPS],
                     languages=LANGUAGES)


def build(assets, service):
    add_course(service, FIRST_STEPS)
