"""The grounds of screens, dialogs and menus, and the pictures of the sign-in dialog."""

from content.kit import blank, circle, gradient, illustration, path, rect
from content.look.frames import badge, field, icon_button, panel
from content.look.mascot import mascot
from content.look.palette import (DEEP_CORAL, DEEP_GREEN, DEEP_SKY, DUSK, INDIGO, NIGHT, SKY, SLATE, STEEL, SUN,
                                  TEAL, VIOLET, WHITE, alpha, mix)
from content.look.scenery import confetti, wallpaper

TOOLBAR_HEIGHT = 70


def user_menu():
    """Stretches at (13, 27), so its pointer stays under the button at the top right."""
    outline = ("M11 12H20L27 4Q29 2 31 4L38 12H46A9 9 0 0 1 55 21V35A9 9 0 0 1 46 44H11A9 9 0 0 1 2 35V21"
               "A9 9 0 0 1 11 12Z")
    return blank(57, 47).at(path(57, 47, outline, alpha(NIGHT, 0.3)), 0, 2.5).at(path(57, 47, outline, WHITE, STEEL, 1))


def flyouts():
    """Each flyout is two halves that meet at the tip of its pointer."""
    sideways = path(49, 76, "M14 3H18A12 12 0 0 1 30 15V25L43 36Q45 38 43 40L30 51V61A12 12 0 0 1 18 73H14"
                            "A12 12 0 0 1 2 61V15A12 12 0 0 1 14 3Z", DUSK, SLATE, 1.5)
    hanging = path(76, 49, "M14 16H25L36 4Q38 2 40 4L51 16H62A12 12 0 0 1 74 28V34A12 12 0 0 1 62 46H14"
                           "A12 12 0 0 1 2 34V28A12 12 0 0 1 14 16Z", DUSK, SLATE, 1.5)
    return {
        "mvo-flyout-top.png": sideways.cropped(0, 0, 49, 38),
        "mvo-flyout-bottom.png": sideways.cropped(0, 38, 49, 38),
        "mvo-flyout-left.png": hanging.cropped(0, 0, 38, 49),
        "mvo-flyout-right.png": hanging.cropped(38, 0, 38, 49),
    }


def large_dialog(width=760, height=620):
    glow = circle(560, gradient(alpha(SKY, 0.22), alpha(SKY, 0), direction="out"))
    return panel(width, height, 28).add(glow, y=height * 0.46)


def sign_in_picture(scene):
    """The dialog's title and subtitle are written across the top 90 points, which therefore stay empty."""
    ground = blank(480, 250).at(confetti(480, 150, 75, seed=4).faded(0.8))
    ground = ground.add(rect(380, 16, alpha(NIGHT, 0.35), 8), 240, 238)
    return blank(480, 340).at(scene(ground), 0, 90)


def new_account(ground):
    prizes = ground.stand(illustration("trophy", 105), 100, 240).stand(illustration("rocket", 115), 385, 225)
    return prizes.stand(mascot("cheer", 235), 240, 242)


def parent_account(ground):
    grown_up = mascot("wave", 240).recoloured({SKY: TEAL, DEEP_SKY: mix(TEAL, INDIGO, 0.3), VIOLET: SUN})
    family = ground.stand(grown_up.mirrored(), 190, 245).stand(mascot("wave", 160), 325, 243)
    return family.add(illustration("sparkling-heart", 52), 322, 48)


def verify_account(ground):
    letter = illustration("love-letter", 150).rotated(8)
    post = ground.add(letter, 345, 150).add(badge("check", 54, DEEP_GREEN), 405, 198)
    return post.stand(mascot("point", 235), 155, 244)


def build(assets, service):
    shade, no_shade = alpha(NIGHT, 0.8), alpha(NIGHT, 0)
    assets.put("common/settings-bg.jpg", wallpaper(2048, 1536))
    # Also stretched over whole screens, so it is one colour from edge to edge.
    assets.pictures("common", {"create-bg.png": rect(40, 40, mix(INDIGO, DUSK, 0.4))})
    assets.put("common/input.png", field(30, 30), scale=2)
    assets.pictures("controls", {
        "dialog.png": panel(40, 40),
        "dialog-header.png": rect(40, 36, DEEP_SKY, (16, 16, 0, 0)),
        "dialog-close.png": badge("x", 48, DEEP_CORAL),
        "flat-dialog-close.png": icon_button("x", 44, SLATE),
        "9-slice-top-gradient.png": rect(4, TOOLBAR_HEIGHT, gradient(shade, alpha(NIGHT, 0.55), no_shade)),
        "9-slice-bottom-gradient-dark.png": rect(3, 112, gradient(no_shade, shade, shade)),
    })
    assets.pictures("course", {"button-close.png": badge("x", 56, DEEP_CORAL)})
    assets.pictures("ide", {
        "ide-header.png": rect(8, TOOLBAR_HEIGHT, NIGHT).at(rect(8, 2, DUSK), 0, TOOLBAR_HEIGHT - 2),
        "message.png": rect(30, 30, alpha(INDIGO, 0.94), 13, SKY, 2),
    })
    assets.pictures("loginreg", {
        "create-account-img.png": sign_in_picture(new_account),
        "create-parent-account-img.png": sign_in_picture(parent_account),
        "verify-account-img.png": sign_in_picture(verify_account),
    })
    assets.pictures("menus", flyouts())
    assets.pictures("parentgate", {
        "dialog.png": panel(52, 52, 22),
        "input.png": field(30, 30),
        "large-dlg-bg.png": large_dialog(),
    })
    assets.pictures("projects", {"user-menu.png": user_menu()})
