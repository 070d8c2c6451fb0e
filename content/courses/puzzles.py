"""The kinds of puzzle that every course is made of, for the course tables to call.

Each kind is one function that gives a module for a chapter's list. A puzzle is a text grid, a palette, a goal and a
solution; the build plays the solution over the grid and fails when it does not solve the puzzle, or when the
starting code already does. The puzzle player then plays the same code in the app.

    from content.courses.puzzles import collect, draw, walk

    walk("Two steps", "S.G", palette="F", solution="F F", hint="Tap the step block twice.")
    collect("Gems", '''
        S*.
        ##*
        ##G''', palette="FRL", solution="F F R F F")
    draw("A square", '''
        Soo
        o.o
        ooo''', palette="FRL(", solution="4(F F R)")

The grid, one line a row (blank lines and the indentation are dropped):

    S   the start; the hero faces right
    G   the goal, where the hero must end (walk and collect)
    *   a gem that the hero must pick up on the way (collect)
    o   a square that the hero's pen must paint (draw)
    .   floor       #   a wall       " "   nothing: off the path

Code, for `solution` and `starter`, is written in tokens: F a step forward, R and L a quarter turn right and left,
"3(F R)" repeats what the brackets hold, and "A(F|R)" steps when the path ahead is free and else turns ("A(F)" has no
else). The palette names the blocks that the learner gets, in order: F, R and L, "(" a repeat, "A" an if and "E" an
if-else.

Arguments that every kind takes:

    title         the module's name in the grid
    grid          the picture above
    palette       the blocks the learner may use
    solution      code that solves it: the build checks that it does
    starter       code already under the hat when the puzzle opens; it must not solve it ("" by default)
    hint          what the hint button says; without one the player offers no hint
    instructions  a message shown before the learner starts; none by default
    ideal         the fewest blocks that solve it, hat included; the solution's count by default
    help          how many blocks the animated hand shows being dragged in (0: no hand)

`tutorial` gives a do-it-yourself module: a project that the learner builds in the editor with a step tutorial.
`intro` gives a short story played before the puzzles.
"""

from content.courses.course import Build, Grid, Intro, Puzzle
from content.kit.errors import ContentError

__all__ = ["walk", "collect", "draw", "intro", "tutorial"]


def _puzzle(kind, title, grid, palette, solution, starter, hint, instructions, ideal, help):
    parsed = Grid.parse(grid)
    goals, gems, squares = parsed.find("G"), parsed.find("*"), parsed.find("o")
    if kind == "walk" and (not goals or gems or squares):
        raise ContentError(f'the walk "{title}" needs a goal, and no gems or squares to paint')
    if kind == "collect" and (not goals or not gems or squares):
        raise ContentError(f'the collecting puzzle "{title}" needs gems and a goal, and no squares to paint')
    if kind == "draw" and (not squares or gems):
        raise ContentError(f'the drawing puzzle "{title}" needs squares to paint, and no gems')
    if help < 0:
        raise ContentError(f'"{title}" shows the hand for {help} blocks')
    return Puzzle(title, grid=grid, palette=palette, solution=solution, starter=starter, hint=hint,
                  instructions=instructions, ideal=ideal, help=help)


def walk(title, grid, palette, solution, starter="", hint="", instructions="", ideal=0, help=0):
    """Walk the path from the start to the goal."""
    return _puzzle("walk", title, grid, palette, solution, starter, hint, instructions, ideal, help)


def collect(title, grid, palette, solution, starter="", hint="", instructions="", ideal=0, help=0):
    """Pick up every gem on the way to the goal."""
    return _puzzle("collect", title, grid, palette, solution, starter, hint, instructions, ideal, help)


def draw(title, grid, palette, solution, starter="", hint="", instructions="", ideal=0, help=0):
    """Paint every marked square with the pen; a goal, when the grid has one, must be reached too."""
    return _puzzle("draw", title, grid, palette, solution, starter, hint, instructions, ideal, help)


def intro(title, lines, picture="robot"):
    """A short story: a picture says each line in turn, then the next module opens."""
    return Intro(title, list(lines), picture=picture)


def tutorial(title, steps, picture="rocket"):
    """A project of the learner's own, built in the editor one tutorial page at a time (each step is its HTML)."""
    if not steps:
        raise ContentError(f'the tutorial "{title}" has no steps')
    return Build(title, list(steps), picture=picture)
