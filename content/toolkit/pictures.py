"""The pictures of the toolkit's widgets."""

from content.kit import blank


def build(assets, service):
    assets.put("blank.png", blank(128))
