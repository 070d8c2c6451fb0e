"""The other courses of the home screen, rows 5 and 7 to 13: a few short chapters each, every one on a theme of its
own, made of the same kinds of puzzle as the first two courses."""

from content.courses.course import Build, Chapter, Course, Intro, Question, Quiz, add_course
from content.courses.puzzles import collect, draw, walk


def chapter_id(row, number):
    return f"6a1c00{row:02d}b7e4f2a9c3d5{row:02d}{number:02d}"


STARLIGHT = Course("51bf590836d577fa15000002", "Starlight Stories", usn=1, colour="#5E45B5",
                   hero="owl", goal="crescent-moon",
                   gem="star", scenery="night", chapters=[
    Chapter(chapter_id(5, 1), "The night walk", "Luma the owl cannot sleep. Help her fly to the moon.", [
        Intro("Luma is awake", [
            "Hoo! The night is so quiet.",
            "The moon is waiting for me at the end of the path.",
            "Tell me where to go, one block at a time.",
        ], picture="owl"),
        walk("Over the hill", """
                 S..##
                 ##.##
                 ##..G""", palette="FRL", solution="F F R F F L F F", starter="F F",
             hint="Fly along, turn right, fly down, then turn left to the moon."),
        walk("Up to the sky", """
                 ##..G
                 ##.##
                 S..##""", palette="FRL", solution="F F L F F R F F",
             hint="This time the path goes up: turn left first."),
        Quiz("Night questions", [
            Question("Luma faces right and turns left. Where does she face?", right=["up"], wrong=["down", "right"]),
            Question("What happens when the blocks are in the wrong order?",
                     right=["Luma goes the wrong way"],
                     wrong=["she finds the moon anyway", "the blocks sort themselves"]),
            Question("Which block makes Luma move on?", right=["step"], wrong=["turn right", "turn left"]),
        ]),
    ], badge="crescent-moon", picture=("owl", "crescent-moon")),
    Chapter(chapter_id(5, 2), "Catch the stars", "The stars fell out of the sky. Pick them all up on the way.", [
        Intro("Falling stars", [
            "Oh no, the stars have fallen down!",
            "Let us pick up every one of them before we reach the moon.",
        ], picture="shooting-star"),
        collect("A row of stars", "S*.*.*G", palette="F(", solution="6(F)", starter="F F",
                hint="Six steps pick up all three stars. A repeat saves blocks."),
        collect("Star stairs", """
                    S*##
                    #.*#
                    ##.*
                    ###G""", palette="FRL(", solution="3(F R F L)",
                hint="Step, turn right, step, turn left, and again."),
    ], badge="glowing-star", picture=("owl", "shooting-star")),
])

WORKSHOP = Course("5aa32983a2dff8b01294f65a", "Mira's Workshop", usn=1, colour="#8D6E63",
                  hero="fox", goal="hammer-and-wrench",
                  gem="gear", scenery="desert", chapters=[
    Chapter(chapter_id(7, 1), "Gears on the floor", "Mira the fox dropped her gears. Help her collect them.", [
        Intro("Mira's big machine", [
            "Welcome to my workshop! I am building a machine.",
            "But my gears rolled all over the floor.",
            "Can you help me pick them up?",
        ], picture="fox"),
        collect("Round the bench", """
                    S*..
                    ###*
                    G*..""", palette="FRL(", solution="3(F) R 2(F) R 3(F)",
                hint="Along the top, down the side, and back along the bottom."),
        collect("Square of gears", """
                    S*.*
                    ##.#
                    ##*#
                    ##G#""", palette="FRL(", solution="3(F) L L F L 3(F)",
                hint="Go right to the end, turn round, step back, then turn down."),
        Quiz("Workshop check", [
            Question("Why use a repeat block?", right=["to do the same blocks many times with few blocks"],
                     wrong=["to make Mira slower", "to undo a step"]),
            Question("Repeat 3 times: step. How many steps does Mira take?", right=["3"], wrong=["1", "4"]),
            Question("Mira turns right twice. Which way does she face now?", right=["the other way round"],
                     wrong=["the same way", "up"]),
        ]),
    ], badge="gear", picture=("fox", "gear")),
    Chapter(chapter_id(7, 2), "The machine door", "The machine answers messages. Send it the right one.", [
        Intro("It listens", [
            "My machine is finished! Its doors open when they hear the message open.",
            "Send the message, and then walk through.",
        ], picture="hammer-and-wrench"),
        walk("Through the door", "S.d..G", palette="FB(", solution="F B 4(F)", starter="5(F)",
             hint="Stop at the door and send open before you walk on."),
        walk("Doors in the corner", """
                 S.d.
                 ###d
                 G...""", palette="FRB(", solution="B 3(F) R 2(F) R 3(F)", starter="3(F) R 2(F) R 3(F)",
             hint="Send open at the start: both doors hear it."),
    ], badge="trophy", picture=("fox", "door")),
])

GAME_MAKER = Course("5453bdfa84aafa3b21000024", "Make a Game", usn=1, colour="#43A047",
                    hero="alien-monster", goal="trophy",
                    gem="cherries", scenery="meadow", chapters=[
    Chapter(chapter_id(8, 1), "Level one", "Every game starts with a hero, a goal and something to collect.", [
        Intro("Zip's first level", [
            "I am Zip, the hero of this game!",
            "In every level I collect the cherries and then grab the trophy.",
        ], picture="alien-monster"),
        collect("Start the game", "S.*.G", palette="F", solution="F F F F", starter="F",
                hint="Walk over the cherries to the trophy."),
        collect("The big jump", """
                    S*.
                    ##.
                    ##*
                    ##G""", palette="FRL(", solution="2(F) R 3(F)",
                hint="Two steps along, turn right, three steps down."),
    ], badge="video-game", picture=("alien-monster", "cherries")),
    Chapter(chapter_id(8, 2), "Power-ups", "Games keep score with variables. Make a game of your own.", [
        walk("Power steps", """
                 ##S..
                 ####.
                 ####.
                 G....""", palette="FRVN+(", solution="N=2 3(N(F) R N+1)", starter="N=2 3(N(F) R)",
             hint="Each run is one step longer than the last one: add 1 to steps."),
        Build("Your first game", [
            "<h1>A game</h1><p>Zip wants to catch the apple. Give Zip a <b>when key pressed</b> hat to move.</p>",
            "<h1>Keep score</h1><p>Make a variable called score. When Zip touches the apple, add 1 to it.</p>",
            "<h1>Play!</h1><p>Press play and catch as many apples as you can.</p>",
        ], picture="alien-monster", actor="Zip"),
        Quiz("Game words", [
            Question("What keeps the score of a game?", right=["a variable"], wrong=["a costume", "a sound"]),
            Question("Zip has 4 points and catches an apple worth 1. What is the score?", right=["5"],
                     wrong=["4", "41"]),
            Question("Which hat starts blocks when a key is pressed?", right=["when key pressed"],
                     wrong=["when I receive", "on start"]),
        ]),
    ], badge="trophy", picture=("alien-monster", "video-game")),
])

CARTOON = Course("54497fb784aafab763000002", "Cartoon Studio", usn=1, colour="#EC407A",
                 hero="cat", goal="clapper-board",
                 gem="film-frames", scenery="sunset", chapters=[
    Chapter(chapter_id(9, 1), "On set", "Pip the cat is the star of the show. Get Pip to the set.", [
        Intro("Pip's big day", [
            "Today we make a cartoon, and I am the star!",
            "First I need to find the film and get to the set.",
        ], picture="cat"),
        collect("Find the film", """
                    S*##
                    #.*#
                    ##.G""", palette="FRL", solution="F R F L F R F L F", starter="F R F L",
                hint="Step and turn, step and turn: it is a zigzag."),
        collect("Backstage", """
                    S....
                    ####*
                    ####*
                    ####G""", palette="FR(", solution="4(F) R 3(F)",
                hint="Walk to the end of the corridor, then go down."),
    ], badge="clapper-board", picture=("cat", "film-frames")),
    Chapter(chapter_id(9, 2), "Action!", "Make your own cartoon: actors that move, talk and dance.", [
        Build("A cartoon of your own", [
            "<h1>Actors</h1><p>Pip is on the stage. Give Pip a script that starts <b>on start</b>.</p>",
            "<h1>Talk</h1><p>Make Pip say hello for two seconds, then glide across the stage.</p>",
            "<h1>Dance</h1><p>Add a repeat: turn a little, wait, turn back. Now press play!</p>",
        ], picture="cat", actor="Pip"),
        Quiz("Cartoon quiz", [
            Question("Which block makes Pip talk?", right=["say"], wrong=["move", "wait"]),
            Question("Why wait between two moves?", right=["so that we can see each move"],
                     wrong=["to stop the cartoon", "to change the colour"]),
            Question("How does a dance go on for longer?", right=["put it inside a repeat"],
                     wrong=["add a hat", "delete the wait"]),
        ]),
    ], badge="performing-arts", picture=("cat", "movie-camera")),
])

PIXELS = Course("58f55050af923135598b460c", "Pixel Painter", usn=1, colour="#AB47BC",
                hero="crayon", goal="framed-picture",
                gem="star", scenery="meadow", chapters=[
    Chapter(chapter_id(10, 1), "First strokes", "The crayon paints every square it walks over.", [
        Intro("A magic crayon", [
            "I paint wherever I go!",
            "Walk me over every marked square to finish the picture.",
        ], picture="crayon"),
        draw("A straight line", "Sooo", palette="F(", solution="3(F)", starter="F",
             hint="Paint all three squares."),
        draw("A corner", """
                 Soo
                 ##o
                 ##o""", palette="FRL(", solution="2(F) R 2(F)", starter="2(F)",
             hint="Paint along, turn right, paint down."),
        draw("A big square", """
                 Sooo
                 o##o
                 o##o
                 oooo""", palette="FRL(", solution="4(3(F) R)", starter="3(F) R",
             hint="One side is three steps and a turn. A square has four sides."),
    ], badge="artist-palette", picture=("crayon", "artist-palette")),
    Chapter(chapter_id(10, 2), "Patterns", "Patterns repeat: make a block of your own and use it again.", [
        draw("Steps of colour", """
                 Soo##
                 ##oo#
                 ###oo""", palette="FRLP", solution="D(F R F L) F P P F", starter="F P P F",
             hint="One step of the pattern: step, turn right, step, turn left."),
        draw("The hook", """
                 ooo
                 o#o
                 S#o""", palette="FRLP(", solution="L D(F F R) 2(P) F F", starter="L",
             hint="Turn to face up. Make my move go two and turn right, then use it twice."),
        Quiz("Picture quiz", [
            Question("A square has four sides. How often do you repeat 'side and turn'?", right=["4"],
                     wrong=["2", "3"]),
            Question("What is a pattern?", right=["something that repeats"], wrong=["a single dot", "a colour"]),
            Question("Where do the blocks of a block of your own go?", right=["into its definition"],
                     wrong=["into the hat", "nowhere"]),
        ]),
    ], badge="framed-picture", picture=("paintbrush", "framed-picture")),
])

BOUNCE = Course("591b6620af9231041d8b4587", "Bounce and Roll", usn=1, colour="#26A69A",
                hero="basketball", goal="bullseye",
                gem="star", scenery="snow", chapters=[
    Chapter(chapter_id(11, 1), "Rolling", "Roll the ball a long way with a repeat block.", [
        Intro("Bounce the ball", [
            "Boing! I am Bounce, and I love to roll.",
            "Help me roll to the target in as few blocks as you can.",
        ], picture="basketball"),
        walk("A long roll", "S.....G", palette="F(", solution="6(F)", starter="F F F",
             hint="Six steps. A repeat makes it one block."),
        walk("Round the box", """
                 S...
                 ###.
                 ###.
                 ###G""", palette="FR(", solution="2(3(F) R)", starter="3(F) R",
             hint="Three steps and a turn, two times."),
    ], badge="basketball", picture=("basketball", "repeat-button")),
    Chapter(chapter_id(11, 2), "Bounce back", "When the ball hits a wall it turns: an if block checks first.", [
        Intro("Look before you roll", [
            "When I hit a wall, I bounce off and turn.",
            "An if block asks: is the path ahead free? Then I roll, or else I turn.",
        ], picture="basketball"),
        walk("Off the wall", """
                 S...
                 ###.
                 G...""", palette="FRE(", solution="10(A(F|R))", starter="10(F)",
             hint="If the path is free, step. Else turn right. Repeat it."),
        Quiz("Bounce quiz", [
            Question("The path ahead is free. What does 'if path ahead, step, else turn' do?", right=["it steps"],
                     wrong=["it turns", "it stops"]),
            Question("Why put the if block inside a repeat?", right=["so that it checks again at every square"],
                     wrong=["so that it checks only once", "because ifs need hats"]),
            Question("What does the else part hold?", right=["what to do when the question is false"],
                     wrong=["what to do first", "nothing ever"]),
        ]),
    ], badge="bullseye", picture=("basketball", "bullseye")),
])

BEAT_LAB = Course("591b2e54af92316d0f8b4582", "Beat Lab", usn=1, colour="#EF5350",
                  hero="headphone", goal="drum", gem="musical-note",
                  scenery="sunset", chapters=[
    Chapter(chapter_id(12, 1), "Find the beat", "Collect the notes to make a tune.", [
        Intro("Notes everywhere", [
            "The band lost its notes! Collect them all.",
            "Every note you pick up is a sound in our song.",
        ], picture="musical-notes"),
        collect("Do re mi", "S*.*.*G", palette="F(", solution="6(F)", starter="2(F)",
                hint="Walk over all three notes to the drum."),
        collect("Up the scale", """
                    ###G
                    ##*.
                    #*.#
                    S.##""", palette="FRL(", solution="3(F L F R)",
                hint="Step, turn left, step, turn right: the notes go up like a scale."),
    ], badge="musical-note", picture=("headphone", "musical-notes")),
    Chapter(chapter_id(12, 2), "Loops of sound", "Music repeats a lot. Make a loop of your own.", [
        Build("A beat of your own", [
            "<h1>A drum</h1><p>Tap the drum actor. Give it an <b>on start</b> hat.</p>",
            "<h1>A beat</h1><p>Play a sound, wait a little, play another sound.</p>",
            "<h1>Loop it</h1><p>Put your beat into a forever block and press play. Dance!</p>",
        ], picture="drum", actor="Drum"),
        Quiz("Music quiz", [
            Question("Which block plays the beat again and again?", right=["forever"], wrong=["wait", "say"]),
            Question("A beat has two sounds. It repeats 4 times. How many sounds play?", right=["8"],
                     wrong=["4", "6"]),
            Question("What makes a pause between two sounds?", right=["a wait block"],
                     wrong=["a turn block", "a hat"]),
        ]),
    ], badge="drum", picture=("drum", "musical-keyboard")),
])

SPACE = Course("591b6624af92311f1d8b45be", "Space Mission", usn=1, colour="#283593",
               hero="rocket", goal="ringed-planet", gem="comet",
               scenery="moon", chapters=[
    Chapter(chapter_id(13, 1), "Lift off", "Fly the rocket to the planet, collecting comets on the way.", [
        Intro("Mission control", [
            "Rocket ready. Three, two, one...",
            "Your mission: fly to the ringed planet and pick up the comets.",
        ], picture="rocket"),
        collect("Into orbit", """
                    S*..
                    ###*
                    ###G""", palette="FR(", solution="3(F) R 2(F)", starter="3(F)",
                hint="Fly right, then turn down to the planet."),
        collect("The long way round", """
                    ###G..
                    #####*
                    #####.
                    S*....""", palette="FRL(", solution="5(F) L 3(F) L 2(F)",
                hint="Fly along the bottom, up the side, then back to the planet."),
    ], badge="rocket", picture=("rocket", "ringed-planet")),
    Chapter(chapter_id(13, 2), "The asteroid belt", "Rocks everywhere: check the way before you fly.", [
        Intro("Watch out for rocks", [
            "Asteroids ahead! I cannot see round the corners.",
            "If the way ahead is free I fly on. If not, I turn left.",
        ], picture="comet"),
        walk("Dodge the rocks", """
                 ##G
                 ##.
                 S..""", palette="FLE(", solution="5(A(F|L))", starter="5(F)",
             hint="If the path ahead is free, fly; else turn left. Repeat it 5 times."),
        Quiz("Mission quiz", [
            Question("What does the if block check here?", right=["whether the path ahead is free"],
                     wrong=["how fast the rocket is", "the time"]),
            Question("The rocket faces a rock. What does 'if path ahead, fly, else turn left' do?",
                     right=["it turns left"], wrong=["it flies into the rock", "it waits"]),
            Question("Which blocks help fly far with few blocks?", right=["repeat", "if inside a repeat"],
                     wrong=["a hat"]),
        ]),
    ], badge="ringed-planet", picture=("rocket", "comet")),
])

COURSES = (STARLIGHT, WORKSHOP, GAME_MAKER, CARTOON, PIXELS, BOUNCE, BEAT_LAB, SPACE)


def build(assets, service):
    for course in COURSES:
        add_course(service, course)
