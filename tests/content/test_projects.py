"""The vocabulary that projects are written in."""

import re
import unittest
from pathlib import Path

from content.kit import ContentError
from content.kit.folder import Content
from content.kit.project import Actor, Function, List, Page, Param, Project, Var, chain, do, get, tile_map, when
from content.kit.steps import all_steps

README = Path(__file__).resolve().parents[2] / "content/README.md"


class ProjectTest(unittest.TestCase):
    def test_the_whole_table_of_kinds_is_read(self):
        steps = all_steps().values()
        self.assertEqual(len(steps), 641)
        self.assertEqual(sum(step.shape == "hat" for step in steps), 49)
        self.assertEqual(sorted(step.bodies for step in steps if step.bodies), [1] * 9 + [2])
        self.assertEqual(all_steps()["valueOpTextFormat"].groups, ["string", "varargs"])

    def test_the_example_in_the_readme_builds(self):
        example = {}
        blocks = re.findall(r"```python\n(.*?)```", README.read_text(), re.DOTALL)
        exec(next(block for block in blocks if "CHASE" in block), example)
        content = Content()
        example["build"](content.assets, content.service)
        files = example["CHASE"].files()
        cat = files["level/1/index.json"]["sprites"][0]
        self.assertIn(f"samples/chase/assets/{cat['costumes'][0]['img']}", content.assets.recipes)
        self.assertEqual([level["name"] for level in files["index.json"]["project"]["levels"]], ["Level 1", "Cave"])

    def test_each_else_if_condition_stands_above_its_body(self):
        branch = do.if_(True, do.show()).elif_(False, do.hide()).else_(do.move(1)).json()
        self.assertEqual([body["func"] for body in branch["containers"]],
                         ["blockLooksShow", "blockLooksHide", "blockMotionMove"])
        self.assertEqual([len(line["values"]) for line in branch["containerLabels"]], [1, 0])

    def test_a_list_is_named_in_its_menu_and_reported_elsewhere(self):
        items = List("items")
        values = do.list_add(items, 2, items).json()["values"]
        self.assertEqual([value.get("func") or value["value"] for value in values], ["valueList", 2, "items"])

    def test_a_block_can_be_used_in_several_chains(self):
        step = do.move(1)
        self.assertEqual(chain(when.start(step), step)["next"]["next"], step.json())
        self.assertNotIn("next", chain(step))

    def test_mistakes_fail_the_build(self):
        jump = Function("jump", Param("height"))
        mistakes = {
            "similar: .*move": lambda: do.mvoe(10),
            "takes 2 values": lambda: do.go_to(1),
            "takes 1 values, not 2": lambda: do.move(1, 2),
            "takes 1 values, not 0": lambda: jump(),
            "has no body": lambda: do.move(1, do.show()),
            "has no else": lambda: do.repeat(2).else_(),
            "only commands": lambda: do.forever(do.show(), get.timer()),
            "no truth": lambda: Var("a") and Var("b"),
            "does not define": lambda: Actor("Cat", scripts=[when.start(jump(1))]).json(),
            "mismatched tag": lambda: Project("P", notes=[Page("<p>a<br></p>")]).json(),
            "unknown tiles: x": lambda: tile_map("#x", {"#": "ice"}),
        }
        for message, mistake in mistakes.items():
            with self.subTest(message), self.assertRaisesRegex(ContentError, message):
                mistake()
