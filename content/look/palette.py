"""The app's colours. White text reads (4.5 to 1) on the grounds and on the DEEP colours; INK on all the others."""

WHITE = "#FFFFFF"
BLACK = "#000000"
CLEAR = "#FFFFFF00"

# Dark grounds, from the deepest up.
NIGHT = "#151935"
INDIGO = "#1F2547"
DUSK = "#2E3768"
SLATE = "#566091"

# Light grounds and lines.
PAPER = "#F5F7FD"
MIST = "#E1E6F5"
STEEL = "#AEB7D3"
INK = INDIGO

SKY = "#2FA8F5"  # actions
GREEN = "#3CC46B"  # go
SUN = "#FFC83D"  # rewards
CORAL = "#FF6B5E"  # danger
ORANGE = "#FF9433"
VIOLET = "#9B7BFF"
PINK = "#FF8AC2"
TEAL = "#2CCFC0"

DEEP_SKY = "#1275D1"
DEEP_GREEN = "#16873F"
DEEP_CORAL = "#D8382C"
DEEP_ORANGE = "#D04708"
DEEP_VIOLET = "#7350E8"
DEEP_TEAL = "#0A8280"


def mix(colour, other, amount):
    """The colour `amount` (0 to 1) of the way to `other`."""
    return "#" + "".join(f"{round(a + (b - a) * amount):02X}" for a, b in zip(_channels(colour), _channels(other)))


def lighter(colour, amount=0.3):
    return mix(colour, WHITE, amount)


def darker(colour, amount=0.3):
    return mix(colour, NIGHT, amount)


def alpha(colour, opacity):
    return f"{colour[:7]}{round(255 * opacity):02X}"


def _channels(colour):
    return bytes.fromhex(colour[1:7])
