"""The pictures of the toolkit's small widgets, and its click."""

from content.kit import Synth, Tone, blank, circle, gradient, icon, path, rect, row, stack
from content.look.frames import MENU_ICON_SIZE, badge, icon_button, menu_icon, symbol
from content.look.palette import (CORAL, DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DEEP_VIOLET, DUSK, GREEN, INK, MIST, NIGHT,
                                  SKY, SLATE, STEEL, SUN, WHITE, alpha, lighter)
from content.look.scenery import sparkle

JOYSTICK_SIZE = 300
STEP_SIZE = 140
STEP_LINE_SIZE = (200, 10)


def spinner():
    return circle(60, "none", alpha(STEEL, 0.45), 8).at(path(60, 60, "M30 4A26 26 0 0 1 52.5 43", "none", SKY, 8))


def joystick(*arrows):
    """A dish with an icon at the top, right, bottom and left."""
    size = JOYSTICK_SIZE
    dish = stack(circle(size, alpha(NIGHT, 0.6), SLATE, 4), circle(size * 0.5, "none", alpha(SLATE, 0.6), 2))
    for name, (x, y) in zip(arrows, ((0.5, 0.13), (0.87, 0.5), (0.5, 0.87), (0.13, 0.5))):
        dish = dish.add(symbol(name, 44, STEEL), size * x, size * y)
    return dish


def radio(rim, fill, dot=None):
    ring = circle(32, fill, rim, 2.5)
    return ring.add(circle(16, dot)) if dot else ring


def toolbar_pictures():
    return {
        "controls/button-back.png": icon_button("arrow-left", 56),
        "ide/menu-ide.png": icon_button("list", 56, SLATE),
        "ide/label-blank.png": blank(*MENU_ICON_SIZE),
        "ide/label-sign-in.png": menu_icon("sign-in"),
        "ide/label-sign-out.png": menu_icon("sign-out"),
        "ide/label-reset-actors.png": menu_icon("arrow-u-up-left"),
        "projects/views-icon.png": icon("eye", 24, lighter(SKY)),
        "projects/likes-icon.png": icon("heart", 24, CORAL),
        "projects/remix-history-icon.png": symbol("shuffle", 24, GREEN),
    }


def tinted_icons():
    return {
        "projects/eye-icon-26x19.png": icon("eye", 25).padded(26, 19),
        "projects/heart-icon.png": icon("heart", 22).padded(22, 19),
        "projects/remix-history-icon-21x19.png": symbol("shuffle", 21).padded(21, 19),
        "controls/arrow-down-icon.png": icon("caret-down", 18),
        "controls/arrow-right-details-page.png": symbol("caret-right", 20).padded(14, 20),
    }


def controls():
    return {
        "arrow-scroll-left.png": symbol("caret-left", 40).padded(32, 48),
        "arrow-scroll-right.png": symbol("caret-right", 40).padded(32, 48),
        "9-slice-scrolling-bar.png": rect(8, 10, alpha(STEEL, 0.85), 3),
        "9-slice-progress-small-empty.png": rect(15, 12, MIST, 4),
        "9-slice-progress-small-empty-dark.png": rect(15, 12, DUSK, 4),
        "9-slice-progress-small-partial.png": rect(9, 12, GREEN, 4),
        "9-slice-progress-small-fill.png": rect(15, 12, GREEN, 4),
        "spinner.png": spinner(),
        "unchecked.png": rect(32, 32, WHITE, 8, STEEL, 2.5),
        "checked.png": rect(32, 32, DEEP_GREEN, 8, GREEN, 2.5).add(symbol("check", 22)),
        "radio-unselected.png": radio(STEEL, WHITE),
        "radio-selected.png": radio(SKY, WHITE, DEEP_SKY),
        "radio-disabled.png": radio(SLATE, alpha(SLATE, 0.4)),
        "btn-answer-unselected.png": rect(45, 45, "none", 14, STEEL, 2.5),
        "btn-answer-selected.png": rect(45, 45, alpha(SKY, 0.14), 14, SKY, 5),
        "icon-new.png": stack(circle(36, DEEP_CORAL, WHITE, 2.5), sparkle(22, WHITE)),
        "registration-lock.png": badge("lock-key", 48, SUN, INK),
        "teacher-assignment-lock.png": badge("graduation-cap", 48, DEEP_VIOLET),
        "joystick-bg.png": joystick(),
        "joystick-bg-arrow.png": joystick("caret-up", "caret-right", "caret-down", "caret-left"),
        "joystick-bg-flight.png":
            joystick("caret-double-up", "arrow-clockwise", "caret-double-down", "arrow-counter-clockwise"),
        "joystick-puck.png": stack(circle(96, gradient(SKY, DEEP_SKY), WHITE, 4), circle(52, alpha(WHITE, 0.22))),
    }


def install_steps():
    """The discs and lines that show how far an add-on's installation has come."""
    width, height = STEP_LINE_SIZE
    studs = row(*[circle(4, alpha(WHITE, 0.55))] * (width // 20), gap=16)
    return {
        "mcaddon-pending-background-icon.png": circle(STEP_SIZE, DUSK, SLATE, 5),
        "mcaddon-current-background-icon.png": circle(STEP_SIZE, DEEP_SKY, SKY, 5),
        "mcaddon-download-arrow-icon.png": icon("arrow-fat-down", 34, SUN),
        "mcaddon-download-computer-icon.png": icon("laptop", 62).padded(62, 46),
        "animated-line-disabled.png": rect(width, height, SLATE),
        "animated-line-enabled.png": rect(width, height, SKY),
        "mcaddon-line-mask.png": studs.padded(width, height),
    }


def build(assets, service):
    assets.put("blank.png", blank(128))
    assets.put("sounds/button-click.mp3", Synth(Tone(520, 980, 0.07), Tone(4000, 1500, 0.015, "noise", level=0.15),
                                                volume=0.4))
    assets.pictures("", toolbar_pictures() | tinted_icons())
    assets.pictures("controls", controls() | install_steps())
