"""The onboarding tours, the school edition's welcome, the house ads and the inbox of messages: their pictures."""

from content.kit import blank, circle, gradient, illustration, rect, row, stack, text
from content.look.brand import logo
from content.look.frames import icon_button, symbol
from content.look.mascot import face, mascot
from content.look.palette import (DEEP_GREEN, DEEP_SKY, DEEP_TEAL, DEEP_VIOLET, DUSK, INDIGO, NIGHT, ORANGE, SKY, SLATE,
                                  SUN, WHITE, alpha, mix)
from content.look.scenery import landscape, sparkle, wallpaper

# Each tour picture is a rounded scene with something standing in it, in points.
SCENE = (520, 300)


def _scene(ground, *things):
    """A rounded window onto a landscape, with things standing along its foot: (drawing, x)."""
    picture = stack(landscape(ground, *SCENE)).clipped()
    for thing, x in things:
        picture = picture.stand(thing, x, SCENE[1] - 18)
    return picture.cropped(0, 0, *SCENE).clipped(28)


def _card(colour, *things):
    """A flat rounded card with pictures on it: (drawing, x, y)."""
    card = rect(*SCENE, gradient(colour, mix(colour, INDIGO, 0.45)), radius=28)
    for thing, x, y in things:
        card = card.add(thing, x, y)
    return card


def _dot(colour):
    return circle(14, colour)


def _tours():
    return {
        # Room at the top for the logo, which stays in place above the start page.
        "onboarding1.png": stack(blank(SCENE[0], SCENE[1] + 44)).at(
            _scene("meadow", (mascot("wave", 200), 150), (illustration("rocket", 120), 380)), 0, 44),
        "onboarding1-logo.png": logo(40),
        "onboarding2.png": _card(DEEP_SKY, (mascot("code", 210), 150, 160), (illustration("video-game", 130), 380, 150)),
        "onboarding3.png": _card(DEEP_VIOLET, (illustration("artist-palette", 140), 130, 150),
                                 (mascot("cheer", 210), 360, 160)),
        "onboarding4.png": _scene("sunset", (mascot("point", 200), 160), (illustration("trophy", 120), 380)),
        "onboarding-mc.png": _card(DEEP_GREEN, (illustration("brick", 140), 140, 150), (mascot("hold", 210), 370, 160)),
        "onboarding5a.png": _scene("night", (mascot("cheer", 200), 260)),
        "onboarding-phonenum1.png": _card(DEEP_TEAL, (illustration("mobile-phone", 150), 170, 150),
                                          (mascot("wave", 200), 370, 160)),
        "onboarding-phonenum2.png": _card(DEEP_SKY, (illustration("locked-with-key", 130), 150, 150),
                                          (mascot("point", 200), 370, 160)),
        "home-icon.png": symbol("house", 48, WHITE),
        "school-icon.png": symbol("graduation-cap", 48, WHITE),
    }


def _ads():
    def promo(colour, *things):
        return _card(colour, *things).scaled(1.2)

    def named(word, colour):
        return row(face(size=80), text(word, 56, colour), gap=14)

    return {
        "web-logo.png": named("Vexlor on the web", WHITE),
        "web-promo-textcoding.png": promo(DEEP_VIOLET, (illustration("laptop", 170), 170, 150),
                                          (mascot("code", 200), 380, 160)),
        "web-promo-blockcoding.png": promo(DEEP_SKY, (illustration("puzzle-piece", 150), 160, 150),
                                           (mascot("think", 200), 380, 160)),
        "mod-logo.png": named("Craftwright", SUN),
        "mod-promo.png": promo(DEEP_GREEN, (illustration("pick", 150), 160, 150), (mascot("hold", 200), 380, 160)),
        "tots-logo.png": named("Vexlor Tots", WHITE),
        "tots-promo.png": promo(ORANGE, (illustration("teddy-bear", 150), 160, 150), (mascot("wave", 200), 380, 160)),
    }


def _messages():
    """The card behind a message without a picture of its own: art on the left, room for text on the right."""
    card = rect(810, 460, gradient(DUSK, INDIGO))
    card = card.add(mascot("wave", 260), 200, 220).add(sparkle(40, SUN), 90, 90).add(sparkle(26, WHITE), 330, 70)
    return {
        "default-message-bkgnd.png": card,
        "msg-default-teacher-icon.png": stack(circle(48, SKY)).add(symbol("chalkboard-teacher", 30, WHITE), 24, 24),
        "msg-default-vexlor-icon.png": stack(circle(48, SUN)).add(face(size=40), 24, 25),
        "page-current-white.png": _dot(WHITE),
        "page-next-gray.png": _dot(SLATE),
        "close-button-blue-tour.png": icon_button("x", 44, DEEP_SKY),
    }


def build(assets, service):
    assets.pictures("tours", _tours())
    assets.pictures("schoolapp/tours", {
        "onboarding1.png": _scene("snow", (mascot("stand", 200), 150), (illustration("school", 150), 380)),
        "onboarding5a.png": _scene("meadow", (illustration("school", 150), 170), (mascot("cheer", 200), 360)),
    })
    assets.pictures("ads", _ads())
    assets.pictures("controls", _messages())
    assets.pictures("purchase", {"page-current-white.png": _dot(WHITE), "page-next-gray.png": _dot(SLATE)})
    assets.pictures("common", {"gray-95-1.png": rect(4, 4, alpha(NIGHT, 0.6))})
    assets.pictures("home/schoolapp", {
        "logo-medium.png": row(logo(70), text("School", 44, SUN), gap=16),
    })
    assets.files("common", {
        "onboarding-bg.png": wallpaper(1024, 768),
        "ads/web-bg.jpg": stack(rect(1024, 768, gradient(DEEP_VIOLET, INDIGO))).at(
            wallpaper(1024, 768).faded(0.5)),
    })
