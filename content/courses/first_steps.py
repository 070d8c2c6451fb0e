"""Row 1 of the home screen: Vex's robot Bolt learns to walk, to repeat itself and, later, to choose."""

from content.courses.course import LANGUAGES, Chapter, Course, Question, Quiz, add_course, add_title
from content.courses.puzzles import collect, draw, intro, tutorial, walk

SEQUENCES = Chapter("6a1c0001b7e4f2a9c3d50101", "First steps", "Put blocks in order and Bolt follows them.", [
    intro("Meet Bolt", [
        "Hi, I am Bolt!",
        "My battery is nearly empty.",
        "Give me blocks, and I do what they say, one after the other.",
    ]),
    walk("Two steps to go", "S.G", palette="F", solution="F F", help=2,
         hint="Drag the step block under the hat. Do it twice.",
         instructions="Help Bolt reach the battery."),
    walk("Round the corner", """
               S.#
               #.#
               #G#""", palette="FRL", solution="F R F F", starter="F",
         hint="Walk one step, turn right, then walk down to the battery."),
    collect("Gems on the way", """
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
        Question("Bolt faces right. Which blocks take it one square down?", right=["turn right, then step"],
                 wrong=["step, then turn right", "turn left, then step"]),
        Question("What does the hat block at the top of Bolt's script do?", right=["starts the blocks under it"],
                 wrong=["makes Bolt jump", "deletes the blocks"]),
    ]),
], picture=("robot", "footprints"), badge="footprints")

LOOPS = Chapter("6a1c0001b7e4f2a9c3d50102", "Again and again", "A repeat block does the same thing many times.", [
    intro("Too many blocks", [
        "Walking far needs a lot of step blocks.",
        "A repeat block says: do this again, and again.",
    ], picture="repeat-button"),
    walk("The long road", "S......G", palette="F(", solution="7(F)", starter="F F",
         hint="Put one step block inside a repeat, and make it repeat 7 times."),
    walk("Stairs", """
               S.###
               #..##
               ##..#
               ###.G""", palette="FRL(", solution="3(F R F L) F",
         hint="Step, turn right, step, turn left: that is one stair."),
    draw("Paint the square", """
               Soo
               o.o
               ooo""", palette="FRL(", solution="4(F F R)",
         hint="Walk along each side of the square and turn at each corner."),
    tutorial("Your own rocket", [
        "<h1>A rocket</h1><p>Let us make the rocket fly. Tap it to see its code.</p>",
        "<h1>Up, up, up</h1><p>Put a repeat block under the hat and a move block inside it.</p>",
        "<h1>Try it</h1><p>Press play. Change the numbers until the rocket leaves the sky.</p>",
    ]),
], picture=("robot", "repeat-button"), badge="repeat-button")

CONDITIONS = Chapter("6a1c0001b7e4f2a9c3d50103", "Which way?", "An if block lets Bolt look before it steps.", [
    intro("Bolt looks ahead", [
        "Sometimes the path turns, and I cannot know where.",
        "An if block asks a question: is the path ahead free?",
        "If it is, I step. If it is not, I turn.",
    ], picture="thinking-face"),
    collect("Stop at the wall", "S.*.G#", palette="FA(", solution="8(A(F))", starter="8(F)",
            hint="Step only if the path ahead is free. Repeat that 8 times."),
    walk("The corner", """
               S...
               ###.
               G...""", palette="FRE(", solution="10(A(F|R))", starter="10(F)",
         hint="If the path is free, step; else turn right. Repeat it 10 times."),
    collect("Round and round", """
               S....
               ####.
               .G*..""", palette="FRE(", solution="11(A(F|R))",
            hint="The same idea as before: look, then step or turn."),
    Quiz("Choices", [
        Question("What does an if block do?", right=["runs its blocks only when its question is true"],
                 wrong=["runs its blocks again and again", "stops the program"]),
        Question("The path ahead is a wall. What does 'if path ahead, step, else turn right' do?",
                 right=["Bolt turns right"], wrong=["Bolt steps into the wall", "nothing at all"]),
        Question("Which blocks can go inside a repeat?", right=["an if block", "a step block"],
                 wrong=["a hat block"]),
        Question("The path ahead is free. What does 'if path ahead, step' do?", right=["Bolt steps"],
                 wrong=["Bolt turns", "Bolt waits for ever"]),
        Question("Why does an if block sit inside a repeat?", right=["so that Bolt looks again before every step"],
                 wrong=["so that Bolt looks only once", "because an if block cannot stand alone"]),
    ]),
], picture=("robot", "red-question-mark"), badge="compass")

FIRST_STEPS = Course("58c85737af923147148b45e0", "Bolt's First Steps", usn=1, colour="#3FA7D6",
                     chapters=[SEQUENCES, LOOPS, CONDITIONS],
                     languages=LANGUAGES, texts="first_steps")


def build(assets, service):
    add_course(service, FIRST_STEPS)
    add_title(assets, FIRST_STEPS)
