"""The sources of the courses, and how they become the archives that the service hands out.

A course is a few lines of Python: chapters of modules, and a puzzle is a text grid, a palette, a goal and a
solution. The build walks each solution over its grid and fails when it does not solve the puzzle, or when the
starting code already does.

    Puzzle("Two steps", grid="S.G", palette="F", solution="F F", hint="Tap the step block twice.")

Grid signs: "S" the start (facing right), "G" the goal, "*" a gem to collect, "o" a square to paint, "#" a wall,
"." floor, and " " nothing at all. Code is written in tokens: F a step forward, R and L a quarter turn right and
left, "3(F R)" repeats what the brackets hold, and "A(F|R)" steps when the path ahead is free and else turns
("A(F)" has no else). A palette names the tokens the learner gets: "(" the repeat block, "A" the if block and "E"
the if-else block.

Later puzzles add three ideas. A variable: "N=2" sets the hero's number "steps", "N+1" adds to it and "N(F)" repeats
as many times as it says (palette "V", "+" and "N"). A block of one's own: "D(F F R)" defines "my move", which "P"
calls (palette "P"; the definition stands beside the learner's script, and an empty one is there from the start).
A message: "d" in the grid is a gate that opens when the hero sends "open" with "B" (palette "B").
"""

import json
import re
from dataclasses import dataclass, field, replace
from pathlib import Path

from content.courses import art
from content.kit import gradient, icon, illustration, languages, rect
from content.look.scenery import hill
from content.kit.errors import ContentError
from content.kit.project import Actor, Function, List, Page, Project, Var, chain, do, get, tile_map, when
from content.look.palette import SKY

CELL = 80  # pixels of one square of the grid, the size of a tile
COLUMNS, ROWS = 12, 9  # what the stage of 1024 x 768 holds
# Every language of the app but English, in which the first two rows show too.
LANGUAGES = ("zh-CN", "zh-HK", "nl", "fr", "de", "it", "ja", "ko", "pt-BR", "es-ES", "es-MX", "sv", "th")
DIRECTIONS = [(1, 0), (0, 1), (-1, 0), (0, -1)]  # right, down, left, up: a turn right is the next one

# What the puzzle player and the project speak.
GO, SETUP, RESET, VALIDATE = "go", "vexlor.setup", "vexlor.reset", "vexlor.validate"
PLACE = "puzzle.place"
OPEN = "open"  # what the hero sends to open the gates
# The names of the puzzles' own blocks, of the hero's number and of the messages that start the learner's script and
# open the gates, which a language may give words of its own.
WORDS = ("step", "turn right", "turn left", "path ahead", "my move", "steps", GO, OPEN)
TRANSLATIONS = Path(__file__).parent / "translations"  # NAME-CODE.json: a course's texts in one language


# The code of a puzzle

def parse_code(text):
    """Tokens into a tree: a list of "F", "R", "L", "P", "B", "N=3", "N+1", (count, [...]) for a repeat, ("N", [...])
    for a repeat as many times as the number says, ("D", [...]) for the definition of "my move" and ("A", [...],
    [...]) for a choice."""
    tokens = re.findall(r"\d+\(|[ADN]\(|N[=+]\d+|\||\)|[FRLPB]|\S", text)
    stack_ = [[]]
    opened = []  # what each open bracket began
    for token in tokens:
        if token.endswith("(") and token[:-1].isdigit():
            repeat = (int(token[:-1]), [])
            stack_[-1].append(repeat)
            stack_.append(repeat[1])
            opened.append(repeat)
        elif token == "A(":
            choice = ("A", [], [])
            stack_[-1].append(choice)
            stack_.append(choice[1])
            opened.append(choice)
        elif token in ("N(", "D("):
            if token == "D(" and len(stack_) > 1:
                raise ContentError(f"a definition inside other blocks in {text!r}")
            group = (token[0], [])
            stack_[-1].append(group)
            stack_.append(group[1])
            opened.append(group)
        elif token == "|":
            if not opened or opened[-1][0] != "A" or stack_[-1] is not opened[-1][1]:
                raise ContentError(f"a stray | in {text!r}")
            stack_[-1] = opened[-1][2]
        elif token == ")":
            if len(stack_) == 1:
                raise ContentError(f"an unopened bracket in {text!r}")
            stack_.pop()
            opened.pop()
        elif token in "FRLPB" or token[:2] in ("N=", "N+"):
            stack_[-1].append(token)
        else:
            raise ContentError(f"{token!r} is no code in {text!r}")
    if len(stack_) != 1:
        raise ContentError(f"an unclosed bracket in {text!r}")
    if sum(1 for each in stack_[0] if isinstance(each, tuple) and each[0] == "D") > 1:
        raise ContentError(f"two definitions in {text!r}")
    return stack_[0]


def split_definition(tree):
    """The learner's main script and the body of "my move", or None when the code defines nothing."""
    definitions = [each for each in tree if isinstance(each, tuple) and each[0] == "D"]
    return [each for each in tree if each not in definitions], definitions[0][1] if definitions else None


def count_blocks(tree):
    total = 0
    for each in tree:
        if isinstance(each, tuple):
            total += 1 + sum(count_blocks(part) for part in each[1:] if isinstance(part, list))
        else:
            total += 1
    return total


@dataclass
class Grid:
    cells: list  # rows of signs

    @staticmethod
    def parse(picture):
        lines = [line.strip() for line in picture.strip("\n").splitlines()]
        lines = [line for line in lines if line]
        if not lines:
            raise ContentError("an empty grid")
        width = max(map(len, lines))
        if width > COLUMNS or len(lines) > ROWS:
            raise ContentError(f"a grid of {width} x {len(lines)} does not fit {COLUMNS} x {ROWS}")
        grid = Grid([list(line.ljust(width, " ")) for line in lines])
        unknown = {sign for row in grid.cells for sign in row} - set("SG*o#.d ")
        if unknown:
            raise ContentError(f"unknown signs in the grid: {''.join(sorted(unknown))}")
        if len(grid.find("S")) != 1:
            raise ContentError("a grid needs one start")
        return grid

    @property
    def width(self):
        return len(self.cells[0])

    @property
    def height(self):
        return len(self.cells)

    def find(self, sign):
        return [(x, y) for y, row in enumerate(self.cells) for x, each in enumerate(row) if each == sign]

    def sign(self, x, y):
        inside = 0 <= y < self.height and 0 <= x < self.width
        return self.cells[y][x] if inside else " "

    def offset(self):
        """Where the grid's top left square lies on the stage, in squares."""
        return (COLUMNS - self.width) // 2, (ROWS - self.height) // 2

    def stage_point(self, x, y):
        """The middle of a square in the blocks' coordinates: from the stage's middle, y up."""
        left, top = self.offset()
        return (left + x) * CELL + CELL / 2 - 512, 384 - ((top + y) * CELL + CELL / 2)


def walk(grid, tree):
    """Runs code over a grid: whether it ends on the goal having taken every gem and painted every square."""
    (x, y), facing = grid.find("S")[0], 0
    visited = {(x, y)}
    number, gates_open, depth = 0, False, 0
    main, definition = split_definition(tree)

    def free(dx, dy):
        sign = grid.sign(x + dx, y + dy)
        return sign not in "# d" or sign == "d" and gates_open

    def run(code):
        nonlocal x, y, facing, number, gates_open, depth
        for each in code:
            if isinstance(each, tuple) and each[0] == "A":
                if not run(each[1] if free(*DIRECTIONS[facing]) else each[2]):
                    return False
            elif isinstance(each, tuple):
                for _ in range(number if each[0] == "N" else each[0]):
                    if not run(each[1]):
                        return False
            elif each == "F":
                dx, dy = DIRECTIONS[facing]
                if not free(dx, dy):
                    return False  # a wall, a shut gate, or off the path
                x, y = x + dx, y + dy
                visited.add((x, y))
            elif each == "P":
                depth += 1
                if definition is None or depth > 8 or not run(definition):
                    return False  # nothing to call, or a block that calls itself for ever
                depth -= 1
            elif each == "B":
                gates_open = True
            elif each.startswith("N="):
                number = int(each[2:])
            elif each.startswith("N+"):
                number += int(each[2:])
            else:
                facing = (facing + (1 if each == "R" else -1)) % 4
        return True

    if not run(main):
        return False
    targets = set(grid.find("*")) | set(grid.find("o"))
    goals = grid.find("G")
    return targets <= visited and (not goals or (x, y) in goals)


# Modules

@dataclass
class Intro:
    """A short story played before the puzzles: pictures and a line each, then on to the next module."""

    title: str
    lines: list
    picture: str = "robot"
    type = "sandbox-player"


@dataclass
class Puzzle:
    title: str
    grid: str
    palette: str
    solution: str
    starter: str = ""
    hint: str = ""
    instructions: str = ""
    ideal: int = 0  # the fewest blocks that solve it; the solution's count by default
    help: int = 0  # how many blocks the animated hand drags in before it points at play; 0 shows no hand
    type = "puzzle"


@dataclass
class Question:
    text: str
    right: list
    wrong: list
    audio: str = ""


@dataclass
class Quiz:
    title: str
    questions: list
    max: int = 0  # how many are asked; all of them by default
    type = "quiz"


@dataclass
class Build:
    """A project of the learner's own, made step by step with a tutorial."""

    title: str
    steps: list  # the HTML of each page
    picture: str = "rocket"
    actor: str = "Rocket"
    type = "diy"


@dataclass
class Mod:
    """A Minecraft mod to try out: the learner's project goes to the service's Minecraft server, and the world that
    it names can be installed into Minecraft. `project` is built for the module."""

    title: str
    project: object
    instructions: str = ""
    type = "sandbox-diy"


@dataclass
class Resource:
    """A Minecraft resource edited in the service's add-on editor, which runs the lesson."""

    title: str
    addon: str  # the id of the add-on that the service serves
    type = "mcpe-diy"


@dataclass
class Chapter:
    id: str
    title: str
    description: str
    modules: list
    badge: str = "trophy"
    picture: object = "robot"  # an illustration, or a hero and a thing of the chapter beside it


@dataclass
class Course:
    id: str
    title: str
    usn: int
    chapters: list
    hero: str = "robot"
    goal: str = "battery"
    gem: str = "gem-stone"
    languages: tuple = ()
    version: str = "1"
    scenery: str = "meadow"  # the landscape behind the chapters
    colour: str = "#3FA7D6"  # of the badges
    extra: dict = field(default_factory=dict)
    texts: str = ""  # NAME of its tables "translations/NAME-CODE.json"; none when empty
    words: dict = field(default_factory=dict)  # WORDS as this copy of the course shows them

    def say(self, word):
        return self.words.get(word, word)


# Projects of the modules

HERO, GOAL = "Hero", "Goal"


def _puzzle_project(course, puzzle, grid):
    collected, running = Var("collected", 0), Var("running", 0)
    needed = len(grid.find("*")) + len(grid.find("o"))
    bumped, gate, steps = Var("bumped", 0), Var("gate", 0), Var(course.say("steps"), 0)
    solved = (collected == needed) & (bumped == 0)
    solved = solved & get.touching(GOAL) if grid.find("G") else solved
    step, right, left, ahead = _functions(course.say)
    start_x, start_y = grid.stage_point(*grid.find("S")[0])
    start_col, start_row = grid.find("S")[0]
    painting = bool(grid.find("o"))
    col, row, dx, dy, swap = Var("col", 0), Var("row", 0), Var("dx", 1), Var("dy", 0), Var("swap", 0)
    paths = List("paths", ["".join(sign if sign in "#d" else "#" if sign == " " else "." for sign in line)
                           for line in grid.cells])
    actors = []

    hero_scripts = [
        when.receive(PLACE, do.up(), do.go_to(start_x, start_y), do.point_direction(90), do.show(),
                     col.set(start_col), row.set(start_row), dx.set(1), dy.set(0),
                     *([do.clear()] if painting else [])),
        when.receive(SETUP, do.broadcast_wait(PLACE), do.broadcast("vexlor.showcode"),
                     *([do.post_message("vexlor.showgetstarted", HERO, str(puzzle.help))] if puzzle.help else [])),
        when.receive(RESET, do.broadcast_wait(PLACE), do.broadcast("vexlor.showchrome")),
        when.receive(VALIDATE,
                     collected.set(0), running.set(1), *([do.down()] if painting else []),
                     do.broadcast_wait(course.say(GO)), do.wait(0.3), running.set(0), do.wait(0.1),
                     do.if_(solved, do.post_message("vexlor.success", HERO, "3"))
                     .else_(do.broadcast("vexlor.fail"), do.wait(2), do.broadcast("vexlor.requestreset"))),
        # Walls and shut gates stop the hero, and a bump fails the puzzle, as in the build's own walk.
        step.define(do.if_(ahead.value(), do.move(CELL), col.change(dx), row.change(dy)).else_(bumped.set(1)),
                    do.wait(0.3)),
        # Turning right, (dx, dy) becomes (-dy, dx) on the grid, whose y grows downwards.
        right.define(do.turn_cw(90), swap.set(dx), dx.set(0 - dy), dy.set(swap), do.wait(0.2)),
        left.define(do.turn_ccw(90), swap.set(dx), dx.set(dy), dy.set(0 - swap), do.wait(0.2)),
        ahead.define(do.return_((get.letter(col + dx + 1, paths.item(row + dy + 1)) == ".")
                                | (get.letter(col + dx + 1, paths.item(row + dy + 1)) == "d") & (gate == 1))),
        when.receive(PLACE, bumped.set(0), gate.set(0), steps.set(0)),
        when.receive(course.say(OPEN), gate.set(1)),
    ]
    if puzzle.hint:
        hero_scripts.append(when.receive("vexlor.hint", do.say_for(puzzle.hint, 4)))
    actors.append(Actor(HERO, {"hero": illustration(course.hero, 70)}, x=start_x, y=start_y, scripts=hero_scripts,
                        variables=[col, row, dx, dy, swap, paths, bumped, gate, steps]))
    for x, y in grid.find("d"):
        gx, gy = grid.stage_point(x, y)
        actors.append(Actor(f"Gate {len(actors)}", {"gate": _gate()}, x=gx, y=gy, scripts=[
            when.receive(PLACE, do.show()),
            when.receive(course.say(OPEN), do.hide()),
        ]))
    for x, y in grid.find("G"):
        gx, gy = grid.stage_point(x, y)
        actors.append(Actor(GOAL, {"goal": illustration(course.goal, 64)}, x=gx, y=gy))
    for number, (x, y) in enumerate(grid.find("*") + grid.find("o"), 1):
        tx, ty = grid.stage_point(x, y)
        taken = Var("taken", 0)
        marker = illustration(course.gem, 48) if grid.sign(x, y) == "*" else rect(24, 24, SKY, radius=12)
        actors.append(Actor(f"Target {number}", {"target": marker}, x=tx, y=ty, variables=[taken], scripts=[
            when.receive(PLACE, taken.set(0), do.show()),
            when.receive(VALIDATE,
                         do.wait_until(running == 1),
                         do.repeat_until((running == 0) | (taken == 1),
                                         do.if_(get.touching(HERO), taken.set(1), collected.change(1),
                                                *([do.hide()] if grid.sign(x, y) == "*" else [])),
                                         do.wait(0.02))),
        ]))

    walls = {"#": "stone"}
    left_col, top_row = grid.offset()
    rows_ = ["." * COLUMNS for _ in range(ROWS)]
    for y, row in enumerate(grid.cells):
        line = list(rows_[top_row + y])
        for x, sign in enumerate(row):
            if sign == "#":
                line[left_col + x] = "#"
        rows_[top_row + y] = "".join(line)
    return Project(puzzle.title, actors, variables=[collected, running, Var("g_idealBlocks", _ideal(puzzle))],
                   tiles=tile_map("\n".join(rows_), walls), backgrounds={"floor": _floor(grid)})


def _gate():
    return rect(72, 72, "#8D6E63", radius=12).add(icon("lock-simple", 44, "#FFFFFF"), 36, 36)


def _floor(grid):
    """The stage's ground, a meadow, with the squares of the path drawn in as stepping stones of sand."""
    picture = rect(1024, 768, gradient("#8FDB8C", "#5FC070"))
    left, top = grid.offset()
    for y, row in enumerate(grid.cells):
        for x, sign in enumerate(row):
            if sign not in " #":
                picture = picture.at(rect(CELL - 6, CELL - 6, "#D9B779", radius=14), (left + x) * CELL + 3,
                                     (top + y) * CELL + 5)
                picture = picture.at(rect(CELL - 6, CELL - 8, "#F7E6BE", radius=14), (left + x) * CELL + 3,
                                     (top + y) * CELL + 3)
    return picture


def _ideal(puzzle):
    return puzzle.ideal or count_blocks(parse_code(puzzle.solution)) + 1  # and the hat


def _functions(say):
    return Function(say("step")), Function(say("turn right")), Function(say("turn left")), Function(say("path ahead"))


def _mine(say):
    return Function(say("my move"))  # the block that the learner defines


def _steps(say):
    return Var(say("steps"), 0)  # the learner's number


def _palette(puzzle, say):
    step, right, left, ahead = _functions(say)
    mine, steps = _mine(say), _steps(say)
    blocks = {"F": step(), "R": right(), "L": left(), "(": do.repeat(2), "A": do.if_(ahead.value()),
              "E": do.if_(ahead.value()).else_(), "V": steps.set(1), "+": steps.change(1), "N": do.repeat(steps),
              "P": mine(), "B": do.broadcast_wait(say(OPEN))}
    unknown = set(puzzle.palette.replace(" ", "")) - set(blocks)
    if unknown:
        raise ContentError(f'"{puzzle.title}" has unknown palette signs {"".join(sorted(unknown))}')
    return [chain(blocks[sign]) for sign in puzzle.palette.replace(" ", "")]


def _code_blocks(tree, say):
    step, right, left, ahead = _functions(say)
    mine, steps = _mine(say), _steps(say)
    blocks = []
    for each in tree:
        if isinstance(each, tuple) and each[0] == "A":
            choice = do.if_(ahead.value(), *_code_blocks(each[1], say))
            blocks.append(choice.else_(*_code_blocks(each[2], say)) if each[2] else choice)
        elif isinstance(each, tuple):
            count = steps if each[0] == "N" else each[0]
            blocks.append(do.repeat(count, *_code_blocks(each[1], say)))
        elif each[:2] in ("N=", "N+"):
            blocks.append(steps.set(int(each[2:])) if each[1] == "=" else steps.change(int(each[2:])))
        else:
            send = lambda: do.broadcast_wait(say(OPEN))  # noqa: E731
            blocks.append({"F": step, "R": right, "L": left, "P": mine, "B": send}[each]())
    return blocks


def _learner_script(code, say, defines=False):
    """The learner's script under the puzzle's locked hat, and beside it the definition of "my move" when the code
    has one or the puzzle offers the block (empty then): one script, or a list of two."""
    main, definition = split_definition(parse_code(code))
    hat = chain(when.receive(say(GO), *_code_blocks(main, say)))
    hat["locked"] = True
    if definition is None and not defines:
        return hat
    own = chain(_mine(say).define(*_code_blocks(definition or [], say)))
    own["locked"] = True
    return [hat, own]


def _puzzle_configuration(puzzle, say):
    configuration = {
        "options": {"studio.actors.select": HERO, "studio.code.onlyMarked": True},
        "palette": _palette(puzzle, say),
        "code": {HERO: _learner_script(puzzle.starter, say, "P" in puzzle.palette)},
    }
    if puzzle.instructions:
        configuration["instructions"] = puzzle.instructions  # the player shows it before the puzzle starts
    return configuration


def _intro_project(intro):
    return Project(intro.title, [
        Actor("Guide", {"guide": illustration(intro.picture, 220)}, scripts=[
            when.receive(SETUP, *[do.say_for(line, 3) for line in intro.lines], do.broadcast("vexlor.next")),
        ]),
    ], backgrounds={"sky": _intro_ground()})


def _intro_ground():
    """A sky over two hills, in flat colours."""
    ground = rect(1024, 768, "#CFE8F7")
    ground = ground.add(hill(1024, 768, 520, 30, "#A8E0A0", phase=1)).add(hill(1024, 768, 600, 24, "#7CCB74", phase=2))
    return ground


def _build_project(build):
    return Project(build.title, [Actor(build.actor, {build.actor.lower(): illustration(build.picture, 160)})],
                   backgrounds={"sky": "common/defaultbg.jpg"},
                   notes=[Page(html) for html in build.steps])


def _quiz(quiz, course_id, index):
    questions = []
    for number, question in enumerate(quiz.questions, 1):
        if not question.right:
            raise ContentError(f'question {number} of "{quiz.title}" has no right answer')
        choices = [{"id": f"q{number}a{n}", "answer": text, "correct": text in question.right}
                   for n, text in enumerate(question.right + question.wrong, 1)]
        entry = {"id": f"q{number}", "question": question.text, "choices": choices}
        if len(question.right) > 1:
            entry["askType"] = "multiple"
        if question.audio:
            entry["audio"] = question.audio
        questions.append(entry)
    asked = quiz.max or len(questions)
    if asked < 1 or asked > len(questions):
        raise ContentError(f'"{quiz.title}" asks {asked} of {len(questions)} questions')
    return {"name": quiz.title, "questions": questions}, asked


# Languages

BLOCK_PICTURE = re.compile(r"<img data-block=[^>]*/>")  # a picture of blocks in a tutorial page
BLOCK = "{block}"  # stands for one in the page's text


def page_text(html):
    """The text of a tutorial page that a translator translates: its block pictures stand as "{block}"."""
    return BLOCK_PICTURE.sub(BLOCK, html)


def _translated_page(html, table):
    text = table.get(page_text(html))
    if text is None:
        return html
    pictures = iter(BLOCK_PICTURE.findall(html))
    return re.sub(re.escape(BLOCK), lambda _: next(pictures, ""), text)


def course_texts(course):
    """Every text of a course that a learner reads, as its tables are keyed: the English text itself."""
    texts = [course.title, *WORDS]
    for chapter in course.chapters:
        texts += [chapter.title, chapter.description]
        for module in chapter.modules:
            texts.append(module.title)
            if isinstance(module, Puzzle | Mod):
                texts.append(module.instructions)
            if isinstance(module, Puzzle):
                texts.append(module.hint)
            elif isinstance(module, Intro):
                texts += module.lines
            elif isinstance(module, Build):
                texts += [module.actor, *map(page_text, module.steps)]
            elif isinstance(module, Quiz):
                texts += [text for question in module.questions
                          for text in (question.text, *question.right, *question.wrong)]
    return list(dict.fromkeys(text for text in texts if text))


def course_table(course, code):
    """A course's texts in one language, by their English text: {} when it has no table for the language."""
    path = TRANSLATIONS / f"{course.texts}-{code}.json"
    if not course.texts or not path.is_file():
        return {}
    table = json.loads(path.read_text(encoding="utf-8"))
    if not isinstance(table, dict) or not all(isinstance(text, str) for text in table.values()):
        raise ContentError(f"{path.name} is not a table of texts")
    return table


def translated(course, table):
    """The course with its texts taken from a table; a text that the table lacks stays English."""
    def say(text):
        return table.get(text, text) if text else text

    def module(each):
        if isinstance(each, Puzzle):
            return replace(each, title=say(each.title), hint=say(each.hint), instructions=say(each.instructions))
        if isinstance(each, Intro):
            return replace(each, title=say(each.title), lines=[say(line) for line in each.lines])
        if isinstance(each, Build):
            return replace(each, title=say(each.title), actor=say(each.actor),
                           steps=[_translated_page(html, table) for html in each.steps])
        if isinstance(each, Quiz):
            return replace(each, title=say(each.title), questions=[
                replace(question, text=say(question.text), right=[say(text) for text in question.right],
                        wrong=[say(text) for text in question.wrong]) for question in each.questions])
        if isinstance(each, Mod):
            return replace(each, title=say(each.title), instructions=say(each.instructions))
        return replace(each, title=say(each.title))

    chapters = [replace(chapter, title=say(chapter.title), description=say(chapter.description),
                        modules=[module(each) for each in chapter.modules]) for chapter in course.chapters]
    return replace(course, title=say(course.title), chapters=chapters,
                   words={word: say(word) for word in WORDS})


# The archive

def course_files(course, tables=None):
    """The files of a course's folder, by their path inside it. `tables` gives the texts of each language by its
    code; by default they are read from "translations/"."""
    files = _course_files(course)
    english = dict(files)
    # Languages: the manifest, the chapters and the projects again, one folder deeper. A language without a table
    # shows the English texts and the quizzes where they are; one with a table gets its own copy of everything.
    for language in course.languages:
        table = course_table(course, language) if tables is None else tables.get(language, {})
        if table:
            for name, thing in _course_files(translated(course, table)).items():
                # Only texts differ: the pictures of the English course are the same ones.
                files[f"{language}/{name}"] = thing if name.endswith(".json") else english.get(name, thing)
            continue
        for name in english:
            if name.startswith(("quizzes/", "assets/")) or "/" not in name and name != "course.json":
                continue
            files[f"{language}/{name}"] = english[name]
        for name in [each for each in english if each.startswith("assets/")]:
            files[f"{language}/{name}"] = english[name]
    return files


def _course_files(course):
    files = {}
    chapters = []
    for chapter in course.chapters:
        if len(chapter.id) != 24:
            raise ContentError(f'the chapter id "{chapter.id}" has not 24 characters')
        modules = []
        for index, module in enumerate(chapter.modules, 1):
            project_id = f"{chapter.id[-6:]}-{index}"
            entry = {"id": str(index), "type": module.type, "title": module.title}
            if isinstance(module, Puzzle):
                grid = Grid.parse(module.grid)
                if not walk(grid, parse_code(module.solution)):
                    raise ContentError(f'the solution of "{module.title}" does not solve it')
                if walk(grid, parse_code(module.starter)):
                    raise ContentError(f'"{module.title}" is solved before the learner does anything')
                entry |= {"projectid": project_id, "hasHelp": bool(module.hint)}
                if module.instructions:
                    entry["instructions"] = module.instructions
                files[f"{chapter.id}/{index}.json"] = _puzzle_configuration(module, course.say)
                files |= _project_files(project_id, _puzzle_project(course, module, grid))
            elif isinstance(module, Intro):
                entry["projectid"] = project_id
                files[f"{chapter.id}/{index}.json"] = {"options": {"studio.hidden": True}}
                files |= _project_files(project_id, _intro_project(module))
            elif isinstance(module, Build):
                entry["projectid"] = project_id
                project = _project_files(project_id, _build_project(module))
                files |= project
                assets = sorted(name.split("/assets/", 1)[1] for name in project if "/assets/" in name)
                files[f"projects/{project_id}/manifest.json"] = {"assets": assets, "noteAssets": [], "diyAudio": []}
            elif isinstance(module, Mod):
                entry["projectid"] = project_id
                configuration = {"options": {}}
                if module.instructions:
                    entry["instructions"] = module.instructions
                    configuration["instructions"] = module.instructions
                files[f"{chapter.id}/{index}.json"] = configuration
                files |= _project_files(project_id, module.project)
            elif isinstance(module, Resource):
                entry["mcaddonid"] = module.addon
            elif isinstance(module, Quiz):
                quiz_id = f"{chapter.id[-6:]}-quiz-{index}"
                document, asked = _quiz(module, course.id, index)
                entry |= {"quizid": quiz_id, "max": asked}
                files[f"quizzes/{quiz_id}.json"] = document
            modules.append(entry)
        short = chapter.id[-6:]
        files[f"{chapter.id}/chapter.json"] = {
            "modulebg": "assets/module-bg.jpg", "moduleIndicator": f"assets/chapter-{short}.png",
            "modules": modules,
        }
        files[f"assets/chapter-{short}.png"] = art.chapter_picture(chapter.picture)
        files[f"assets/badge-{short}.png"] = art.badge(chapter.badge, course.colour)
        chapters.append({"id": chapter.id, "title": chapter.title, "description": chapter.description,
                         "badgePath": f"assets/badge-{chapter.id[-6:]}.png"})
    files["course.json"] = {
        "usn": course.usn, "v": course.version, "title": course.title, "showTitle": True,
        "backgroundPath": "assets/course-bg.jpg", "unlockPlaceholder": "assets/island-open.png",
        "donePlaceholder": "assets/island-done.png", "chapters": chapters, **course.extra,
    }
    files["assets/course-bg.jpg"] = art.course_background(course.scenery)
    files["assets/module-bg.jpg"] = art.module_background(course.scenery)
    files["assets/island-open.png"] = art.island(done=False)
    files["assets/island-done.png"] = art.island(done=True)
    return files


def _project_files(project_id, project):
    files = {}
    for name, thing in project.files().items():
        if name.startswith(("lib/", "assets/")):
            files[name] = thing  # libraries are the course's, and so are the pictures the player finds
        files[f"projects/{project_id}/{name}"] = thing
    return files


def solutions(course, tables=None):
    """For tests, which play them: each puzzle's solution and starting code, by "chapter/index", and in the words of
    each language that has a table by "CODE/chapter/index". Never served."""
    table = {}
    copies = [("", course)]
    for language in course.languages:
        texts = course_table(course, language) if tables is None else tables.get(language, {})
        if texts:
            copies.append((f"{language}/", translated(course, texts)))
    for prefix, copy in copies:
        for chapter in copy.chapters:
            for index, module in enumerate(chapter.modules, 1):
                if isinstance(module, Puzzle):
                    defines = "P" in module.palette
                    table[f"{prefix}{chapter.id}/{index}"] = {
                        "solution": _learner_script(module.solution, copy.say, defines),
                        "starter": _learner_script(module.starter, copy.say, defines)}
    return table


def add_course(service, course):
    service.archive(f"courses/{course.id}.zip").files(course.id, course_files(course))
    service.files("courses/solutions", {f"{course.id}.json": solutions(course)})


def add_title_texts(assets, course):
    """The home screen's course cards look their subtitle up by the course's English title: each language that has a
    table of the course's texts gets the title in its words."""
    assets.texts("strings.json", {course.title: course.title})
    for code in course.languages:
        title = course_table(course, code).get(course.title)
        if title:
            assets.texts(languages.translation_name("strings.json", code), {course.title: title})
