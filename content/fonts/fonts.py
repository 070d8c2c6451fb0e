"""The fonts. A label that names a family rather than a file gets "fonts/FAMILY.ttf"."""

from pathlib import Path

from content.kit.cache import node_modules

SYSTEM = Path("/usr/share/fonts/truetype")


def build(assets, service):
    packaged = node_modules() / "@expo-google-fonts"
    assets.files("fonts", {
        "exo-bold.ttf": packaged / "exo/700Bold/Exo_700Bold.ttf",
        "exo-blackitalic.ttf": packaged / "exo/900Black_Italic/Exo_900Black_Italic.ttf",
        "hammersmith.ttf": packaged / "hammersmith-one/400Regular/HammersmithOne_400Regular.ttf",
        "happysans.ttf": packaged / "comic-neue/700Bold/ComicNeue_700Bold.ttf",
        "minisystem.ttf": SYSTEM / "dejavu/DejaVuSansMono-Bold.ttf",
        # The plain names that fields, answers and small print ask for are the app's own family too, a little lighter.
        "Helvetica.ttf": packaged / "exo/600SemiBold/Exo_600SemiBold.ttf",
        "Arial-BoldMT.ttf": packaged / "exo/700Bold/Exo_700Bold.ttf",
        "Bitstream Vera Sans Mono.ttf": SYSTEM / "dejavu/DejaVuSansMono.ttf",
    })
