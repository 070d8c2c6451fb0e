"""The English wording of the blocks. It is written once, in the app's table of block kinds.

The file made here brings English back after another language, and is what translators start from.
"""

from content.kit.steps import all_steps


def build(assets, service):
    assets.texts("blockstrings.json", {
        name: [step.label, step.search_label] if step.search_label else step.label for name, step in all_steps().items()
    })
