"""The course sources: puzzles are checked by walking their solutions, and the archives hold what the app reads."""

import json
import unittest

from content.courses.course import (Build, Chapter, Course, Grid, Intro, Puzzle, Question, Quiz, course_files,
                                    course_table, course_texts, parse_code, walk)
from content.kit.project import block_picture, do
from content.courses.first_steps import FIRST_STEPS
from content.courses.further_steps import FURTHER_STEPS
from content.courses.minecraft import COURSE as MINECRAFT
from content.courses.more_courses import COURSES as MORE
from content.courses.taster import COURSES as TASTERS
from content.kit import ContentError

CHAPTER = "0123456789abcdef01234567"
BLOCK_MARK = "{block}"


def course_with(*modules):
    return Course("c" * 24, "Test", usn=1, chapters=[Chapter(CHAPTER, "One", "", list(modules))])


class CourseSourceTest(unittest.TestCase):
    def test_code_is_walked_over_the_grid(self):
        grid = Grid.parse("""
            S*#
            .o.
            ..G""")
        cases = [
            ("F F", False),  # into the wall
            ("F R F F R F", False),  # ends beside the goal
            ("F R F", False),  # stops short of the goal
            ("R 2(F) L 2(F)", False),  # misses the gem and the square to paint
            ("3(F)", False),  # off the grid
            ("F R F L F R F", True),  # gem, paint, goal
            ("F R F F L F L", True),  # a turn at the end changes nothing
        ]
        for code, solves in cases:
            with self.subTest(code):
                self.assertEqual(walk(grid, parse_code(code)), solves)

    def test_choices_look_at_the_path_ahead(self):
        grid = Grid.parse("""
            S..#
            ##.#
            G..#""")
        for code, solves in [("9(A(F|R))", True), ("9(A(F|L))", False), ("9(A(F))", False), ("A(F|R) 9(F)", False)]:
            with self.subTest(code):
                self.assertEqual(walk(grid, parse_code(code)), solves)
        self.assertEqual(parse_code("2(A(F|R L))"), [(2, [("A", ["F"], ["R", "L"])])])
        for broken in ["A(F|R|L)", "F|R", "A(F"]:
            with self.subTest(broken), self.assertRaises(ContentError):
                parse_code(broken)

    def test_numbers_blocks_of_ones_own_and_gates(self):
        spiral = Grid.parse("""
            G###
            .###
            .#S.
            .##.
            ....""")
        gate = Grid.parse("S.d.G")
        cases = [
            (spiral, "N=1 4(N(F) R N+1)", True),
            (spiral, "N=1 4(N(F) R)", False),  # the sides never grow
            (spiral, "N(F)", False),  # steps starts at 0: nothing happens
            (spiral, "N=4 N(F)", False),  # off the path
            (gate, "F B F F F", True),
            (gate, "F F F F", False),  # the gate is shut
            (gate, "B 3(F) F", True),
            (Grid.parse("S...G"), "D(F F) P P", True),
            (Grid.parse("S...G"), "P P", False),  # my move does nothing yet
            (Grid.parse("S...G"), "D(P) P", False),  # a block that only calls itself
        ]
        for grid, code, solves in cases:
            with self.subTest(code):
                self.assertEqual(walk(grid, parse_code(code)), solves)
        for broken in ["D(F) D(R)", "2(D(F))"]:
            with self.subTest(broken), self.assertRaises(ContentError):
                parse_code(broken)

    def test_a_block_of_ones_own_stands_beside_the_script(self):
        files = course_with(Puzzle("own", grid="S...G", palette="FP", solution="D(F F) P P", starter="P P"))
        configuration = course_files(files)[f"{CHAPTER}/1.json"]
        hat, own = configuration["code"]["Hero"]
        self.assertTrue(hat["locked"] and own["locked"])
        self.assertNotEqual(hat, own)

    def test_a_language_with_a_table_gets_the_course_in_its_words(self):
        course = course_with(
            Intro("Hello", ["Hi!", "Let us go."]),
            Puzzle("Gate", grid="S.d.G", palette="FB", solution="F B F F F", hint="Send open."),
            Quiz("Quiz", [Question("Which?", right=["this"], wrong=["that"])]),
            Build("Make", [f"<h1>Say</h1><p>Use this:</p>{block_picture(do.say('Hey'))}<p>Then play.</p>"]))
        course = Course(course.id, "Test", usn=1, chapters=course.chapters, languages=("de", "ja"))
        page = f"<h1>Say</h1><p>Use this:</p>{BLOCK_MARK}<p>Then play.</p>"
        table = {"Test": "Probe", "One": "Eins", "Hi!": "Hallo!", "Gate": "Tor", "Send open.": "Sende auf.",
                 "step": "Schritt", "go": "los", "open": "auf", "Which?": "Welches?", "this": "dies", "that": "das",
                 page: f"<h1>Sag</h1><p>{BLOCK_MARK} nimm das.</p><p>Dann los.</p>"}
        self.assertEqual(set(table) - set(course_texts(course)), set(), "the table's keys are the course's texts")
        files = course_files(course, {"de": table})

        self.assertEqual(files["de/course.json"]["title"], "Probe")
        self.assertEqual(files["de/course.json"]["chapters"][0]["title"], "Eins")
        titles = [module["title"] for module in files[f"de/{CHAPTER}/chapter.json"]["modules"]]
        self.assertEqual(titles, ["Hello", "Tor", "Quiz", "Make"], "a text that the table lacks stays English")
        intro = json.dumps(files["de/projects/234567-1/index.json"], ensure_ascii=False)
        self.assertIn("Hallo!", intro)
        self.assertIn("Let us go.", intro)
        # The puzzle's blocks, the hero's code and the gates speak the same words, so the solution still works.
        palette = json.dumps(files[f"de/{CHAPTER}/2.json"]["palette"])
        project = json.dumps(files["de/projects/234567-2/index.json"], ensure_ascii=False)
        for word in ('"Schritt"', '"auf"'):
            self.assertIn(word, palette)
            self.assertIn(word, project)
        self.assertNotIn('"step"', project)
        # The hero starts the learner's script with a message of the language, which the script's hat receives.
        learner = json.dumps(files[f"de/{CHAPTER}/2.json"]["code"], ensure_ascii=False)
        self.assertIn('"los"', learner)
        self.assertIn('"los"', project)
        self.assertNotIn('"go"', learner + project)
        self.assertIn("Sende auf.", project)
        quiz = files["de/quizzes/234567-quiz-3.json"]["questions"][0]
        self.assertEqual(quiz["question"], "Welches?")
        self.assertEqual([(each["answer"], each["correct"]) for each in quiz["choices"]], [("dies", True), ("das", False)])
        self.assertEqual(files["quizzes/234567-quiz-3.json"]["questions"][0]["question"], "Which?")
        notes = json.dumps(files["de/projects/234567-4/index.json"], ensure_ascii=False)
        self.assertIn("<h1>Sag</h1><p><img data-block=", notes)
        self.assertIn("Hey", notes)
        self.assertIn("nimm das.", notes)
        # A language without a table is the English course, and pictures are never made twice.
        self.assertEqual(files["ja/course.json"], files["course.json"])
        self.assertIs(files["de/assets/course-bg.jpg"], files["assets/course-bg.jpg"])

    def test_bad_sources_fail_the_build(self):
        for puzzle, message in [
            (Puzzle("a", grid="S.G", palette="F", solution="F"), "does not solve"),
            (Puzzle("b", grid="S.G", palette="F", solution="F F", starter="2(F)"), "solved before"),
            (Puzzle("c", grid="S.G", palette="FX", solution="F F"), "palette"),
            (Puzzle("d", grid="S.G", palette="F", solution="2(F"), "unclosed"),
            (Puzzle("e", grid="..G", palette="F", solution="F F"), "one start"),
            (Quiz("f", [Question("?", right=[], wrong=["x"])]), "no right answer"),
        ]:
            with self.subTest(puzzle.title), self.assertRaisesRegex(ContentError, message):
                course_files(course_with(puzzle))

    def test_every_course_is_what_the_app_reads(self):
        for course in (FIRST_STEPS, FURTHER_STEPS, *MORE, TASTERS[0]):
            with self.subTest(course.title):
                self.check_archive(course)

    def test_the_two_first_courses_teach_everything_they_promise(self):
        for course in (FIRST_STEPS, FURTHER_STEPS):
            with self.subTest(course.title):
                self.assertGreaterEqual(len(course.chapters), 3)
                for chapter in course.chapters:
                    self.assertGreaterEqual(len(chapter.modules), 5)
                kinds = {module.type for chapter in course.chapters for module in chapter.modules}
                self.assertEqual(kinds, {"sandbox-player", "puzzle", "quiz", "diy"})
                self.assertTrue(all(module.hint for chapter in course.chapters for module in chapter.modules
                                    if isinstance(module, Puzzle)))
                quizzes = [module for chapter in course.chapters for module in chapter.modules
                           if isinstance(module, Quiz)]
                self.assertTrue(all(len(quiz.questions) >= 5 for quiz in quizzes))

    def test_every_default_tile_and_every_further_one_has_a_course(self):
        ids = [course.id for course in (FIRST_STEPS, FURTHER_STEPS, *MORE, MINECRAFT, *TASTERS)]
        self.assertEqual(len(ids), len(set(ids)))
        self.assertEqual(len(ids), 10 + 6 + 26)
        chapters = [chapter.id for course in (FIRST_STEPS, FURTHER_STEPS, *MORE, MINECRAFT) for chapter in course.chapters]
        self.assertEqual(len(chapters), len(set(chapters)))

    def test_the_minecraft_course_has_a_mod_that_names_a_world_and_a_resource_lesson(self):
        from content.mcaddons.mcaddons import ADDONS, WORLDS
        files = course_files(MINECRAFT)
        [chapter] = files["course.json"]["chapters"]
        modules = files[f"{chapter['id']}/chapter.json"]["modules"]
        self.assertEqual([module["type"] for module in modules], ["sandbox-player", "sandbox-diy", "mcpe-diy"])
        mod = modules[1]
        self.assertIn(f"{chapter['id']}/2.json", files)
        project = json.dumps(files[f"projects/{mod['projectid']}/index.json"])
        self.assertIn("vexlor.deploybedrockmod", project)
        self.assertIn("vexlor.bedrockmoddeployed", project)
        world = next(name for name in WORLDS if f"/minecraft/worlds/{name}.mcworld" in project)
        self.assertTrue(world)
        self.assertIn(modules[2]["mcaddonid"], [addon[0] for addon in ADDONS])

    def check_archive(self, course):
        files = course_files(course)
        manifest = files["course.json"]
        self.assertEqual(manifest["usn"], course.usn)
        self.assertGreaterEqual(len(manifest["chapters"]), 1 if course in TASTERS else 2)
        for key in ("backgroundPath", "unlockPlaceholder", "donePlaceholder"):
            self.assertIn(manifest[key], files)
        for chapter in manifest["chapters"]:
            self.assertEqual(len(chapter["id"]), 24)
            self.assertIn(chapter["badgePath"], files)
            document = files[f"{chapter['id']}/chapter.json"]
            self.assertIn(document["modulebg"], files)
            self.assertIn(document["moduleIndicator"], files)
            modules = document["modules"]
            self.assertEqual([module["id"] for module in modules], [str(n) for n in range(1, len(modules) + 1)])
            for module in modules:
                self.assertIn(module["type"], {"puzzle", "sandbox-player", "quiz", "diy"})
                if module["type"] in {"puzzle", "sandbox-player"}:
                    self.assertIn(f"{chapter['id']}/{module['id']}.json", files)
                    self.assertIn(f"projects/{module['projectid']}/index.json", files)
                if module["type"] == "diy":
                    self.assertIn(f"projects/{module['projectid']}/manifest.json", files)
                if module["type"] == "quiz":
                    quiz = files[f"quizzes/{module['quizid']}.json"]
                    self.assertGreaterEqual(len(quiz["questions"]), module["max"])
                    for question in quiz["questions"]:
                        self.assertTrue(any(choice["correct"] for choice in question["choices"]))
        # Every language has its own manifest, chapters and pictures. A language with a table of the course's texts
        # has its own quizzes too; the others share the English ones.
        for language in course.languages:
            translated = bool(course_table(course, language))
            copy = files[f"{language}/course.json"]
            if translated:
                self.assertEqual([each["id"] for each in copy["chapters"]], [each["id"] for each in manifest["chapters"]])
                self.assertEqual(copy["usn"], manifest["usn"])
            else:
                self.assertEqual(copy, manifest)
            self.assertIn(f"{language}/{manifest['chapters'][0]['id']}/chapter.json", files)
            self.assertIn(f"{language}/{manifest['backgroundPath']}", files)
            quizzes = {name.split("/", 1)[1] for name in files if name.startswith(f"{language}/quizzes/")}
            self.assertEqual(quizzes, {name for name in files if name.startswith("quizzes/")} if translated else set())
        puzzle = json.dumps(files[f"{manifest['chapters'][0]['id']}/2.json"])
        self.assertIn('"locked": true', puzzle)

if __name__ == "__main__":
    unittest.main()
