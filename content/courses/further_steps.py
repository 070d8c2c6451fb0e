"""Row 2 of the home screen: Bolt keeps a number, makes a block of its own and answers messages."""

from content.courses.course import LANGUAGES, Build, Chapter, Course, Intro, Question, Quiz, add_course, add_title
from content.courses.puzzles import collect, walk
from content.kit.project import Var, block_picture, do, when

VARIABLES = Chapter("6a1c0002b7e4f2a9c3d50201", "Keep count",
                    "A variable is a box with a number that Bolt remembers.", [
    Intro("Bolt's number box", [
        "I have a box called steps.",
        "I can put a number in it, and change it later.",
        "Then a repeat can go as many times as the box says.",
    ], picture="input-numbers"),
    walk("Fill the box", "S.....G", palette="FVN", solution="N=6 N(F)", starter="N(F)",
         hint="Set steps to 6 first. Then the repeat walks 6 times.",
         instructions="The repeat uses the number in steps. What number does Bolt need?"),
    walk("A growing spiral", """
             G###
             .###
             .#S.
             .##.
             ....""", palette="FRVN+(", solution="N=1 4(N(F) R N+1)", starter="N=1 4(N(F) R)",
         hint="Each side is one step longer: add 1 to steps after every turn."),
    Build("A score to keep", [
        "<h1>Keep score</h1><p>Make a variable called <b>score</b>. It starts at 0.</p>",
        f"<h1>Tap for points</h1><p>When the star is touched, add 1 to score.</p>"
        f"{block_picture(when.touched(Var('score').change(1)))}",
        "<h1>Show it</h1><p>Tick the box beside score, so that it shows on the stage. Tap the star ten times!</p>",
    ], picture="glowing-star", actor="Star"),
    Quiz("Boxes of numbers", [
        Question("What does a variable keep?", right=["a value, such as a number"],
                 wrong=["a picture of the stage", "the name of the project"]),
        Question("steps is 2. Bolt adds 1 to steps, twice. What is steps now?", right=["4"], wrong=["2", "3"]),
        Question("steps is 3. How many times does 'repeat steps times' run?", right=["3"],
                 wrong=["1", "it never stops"]),
        Question("Bolt sets steps to 5. What is in the box now?", right=["5"], wrong=["0", "steps"]),
        Question("Why keep a number in a variable?", right=["to use it and change it later"],
                 wrong=["to hide it from Bolt", "because numbers cannot go in blocks"]),
    ]),
], picture=("robot", "input-numbers"), badge="abacus")

FUNCTIONS = Chapter("6a1c0002b7e4f2a9c3d50202", "Blocks of your own",
                    "Put blocks together into a new block of your own.", [
    Intro("A new block", [
        "Some paths have the same bits again and again.",
        "I can put those blocks into a block of my own: my move.",
        "Then one block does them all, as often as I use it.",
    ], picture="puzzle-piece"),
    walk("Zigzag", """
             S.##
             #..#
             ##..
             ###G""", palette="FRLP", solution="D(F R F L) P P P", starter="P P P",
         hint="Put step, turn right, step and turn left into my move.",
         instructions="My move is empty. Give it blocks, then use it three times."),
    collect("Big stairs", """
                S..##
                ##.##
                ##...
                ####*
                ####G""", palette="FRLP(", solution="D(F F R F F L) 2(P)", starter="D(F F R F F L) P",
            hint="One stair is two steps, a turn, two steps and a turn back. Use my move twice."),
    Quiz("Your own blocks", [
        Question("Why make a block of your own?", right=["to use the same blocks again without building them twice"],
                 wrong=["to make the project slower", "to delete other blocks"]),
        Question("My move holds step and step. Bolt uses my move three times. How many steps does Bolt take?",
                 right=["6"], wrong=["3", "2"]),
        Question("What happens when Bolt uses a block of its own?", right=["it runs the blocks inside it"],
                 wrong=["nothing, it is only a name", "the project stops"]),
        Question("You change the blocks inside my move. What changes?", right=["every place that uses my move"],
                 wrong=["only the first place", "nothing"]),
        Question("Which name suits a block that makes Bolt climb one stair?", right=["climb stair"],
                 wrong=["block 7", "go"]),
    ]),
    Build("A dance of your own", [
        "<h1>A dance</h1><p>Make a block of your own and call it <b>dance</b>.</p>",
        f"<h1>Moves</h1><p>Give dance some moves: turn, wait, turn back.</p>"
        f"{block_picture(do.turn_cw(15), do.wait(0.2), do.turn_ccw(15))}",
        "<h1>Party</h1><p>Use dance when the cat is tapped, and again in a repeat. Press play!</p>",
    ], picture="cat", actor="Cat"),
], picture=("robot", "puzzle-piece"), badge="puzzle-piece")

EVENTS = Chapter("6a1c0002b7e4f2a9c3d50203", "When it happens",
                 "Send messages and answer them: gates open when they hear you.", [
    Intro("Gates that listen", [
        "This gate is shut. But it listens!",
        "When I send the message open, the gate hears it and opens.",
        "Programs answer things that happen: taps, keys and messages.",
    ], picture="door"),
    walk("Open up", "S.d.G", palette="FB", solution="F B F F F", starter="F F F F",
         hint="Walk to the gate, send open, then walk through."),
    walk("Gates round the bend", """
             S.d
             ##.
             G.d""", palette="FRB(", solution="B F F R F F R F F", starter="F F R F F R F F",
         hint="Send open first: every gate hears it."),
    Build("Tap to talk", [
        "<h1>When touched</h1><p>Give the parrot a <b>when actor touched</b> hat. Under it, make it say hello.</p>",
        f"<h1>Keys too</h1><p>Add a <b>when key pressed</b> hat for the space key.</p>"
        f"{block_picture(when.key('space', do.say_for('Squawk!', 1)))}",
        "<h1>Messages</h1><p>Broadcast a message from one hat, and let another actor answer it.</p>",
    ], picture="parrot", actor="Parrot"),
    Quiz("Things that happen", [
        Question("What starts the blocks under a 'when actor touched' hat?", right=["touching the actor"],
                 wrong=["pressing a key", "nothing, they run at once"]),
        Question("Bolt sends the message open. Who hears it?", right=["everyone who waits for open"],
                 wrong=["only Bolt", "nobody"]),
        Question("Which of these is an event?", right=["a key is pressed", "a message arrives"],
                 wrong=["a number is 3"]),
        Question("The gate is shut. When does it open?", right=["when it receives the message open"],
                 wrong=["when Bolt walks into it", "never"]),
        Question("Two actors wait for the same message. How many answer it?", right=["both"],
                 wrong=["only the first one", "neither"]),
    ]),
], picture=("robot", "envelope"), badge="bell")

FURTHER_STEPS = Course("58c969a1af9231de428b4570", "Bolt Goes Further", usn=1,
                       chapters=[VARIABLES, FUNCTIONS, EVENTS], languages=LANGUAGES, scenery="sunset",
                       colour="#F29E38", texts="further_steps")


def build(assets, service):
    add_course(service, FURTHER_STEPS)
    add_title(assets, FURTHER_STEPS)
