"""The pictures and texts of the device guides: sending a program to the board, and pairing the other devices."""

from content.kit import circle, icon, path, rect, text
from content.look.palette import CLEAR, DUSK, INK, NIGHT, SKY, SLATE, SUN, WHITE

from content.devices import looks
from content.devices.pictures import lights

HEART = 11533764


def board_in_flash_mode():
    """The board from the front, its two buttons held, with a light that says it listens."""
    board = rect(300, 210, DUSK, radius=26, stroke=SLATE, stroke_width=4)
    board = board.add(lights(HEART).scaled(1.6), 150, 105)
    for x, label in ((38, "A"), (262, "B")):
        board = board.add(circle(44, INK, stroke=SUN, stroke_width=5), x, 105).add(text(label, 24, SUN), x, 105)
    return board.add(circle(18, SKY), 150, 22).add(icon("bluetooth", 34, WHITE), 214, 24)


def waves():
    """Three arcs that run from the device towards the tablet."""
    arcs = "".join(f"M{8 + 18 * n} {40 - 12 - 10 * n}A{16 + 14 * n} {16 + 14 * n} 0 0 1 {8 + 18 * n} {40 + 12 + 10 * n}"
                   for n in range(3))
    return path(80, 80, arcs, stroke=SUN, stroke_width=7)


def pairing(picture, link="bluetooth"):
    """A device beside the tablet that it pairs with, over Bluetooth or Wi-Fi."""
    tablet = rect(84, 116, INK, radius=14, stroke=SLATE, stroke_width=4).add(icon(link, 40, SKY), 42, 58)
    return rect(380, 124, CLEAR).add(picture.fit(124), 80, 62).add(waves(), 190, 62).add(tablet, 300, 62)


TEXTS = {
    "TEXT_MICROBIT_TITLE": "Send to the board",
    "TEXT_MICROBIT_DEPLOY_TITLE": "Pick your board",
    "TEXT_MICROBIT_DEPLOY_SUBTEXT": "Boards that are switched on and near show up here. Tap yours to send it the program.",
    "TEXT_MICROBIT_SEARCHING": "Looking for boards…",
    "TEXT_MICROBIT_SETUP_TITLE": "Get your board ready",
    "TEXT_MICROBIT_SETUP_STEP1": "Plug the battery pack into the board.",
    "TEXT_MICROBIT_SETUP_STEP2": "Turn on Bluetooth on your tablet or phone.",
    "TEXT_MICROBIT_SETUP_STEP3": "Put the board in flash mode (see the next page).",
    "TEXT_MICROBIT_SETUP_STEP4": "Press play, then pick your board from the list.",
    "TEXT_MICROBIT_SETUP_SUBTEXT": "You only need the passcode the first time. The board shows it on its lights.",
    "TEXT_MICROBIT_FLASHMODE_TITLE": "Flash mode",
    "TEXT_MICROBIT_FLASHMODE_STEP1": "Hold buttons A and B, then press and let go of the reset button on the back.",
    "TEXT_MICROBIT_FLASHMODE_STEP2": "Let go of A and B when the lights show a heart.",
    "TEXT_MICROBIT_FLASHMODE_SUBTEXT": "Now the board is listening for a new program.",
    "TEXT_PAIRING_STEP_BULLET_FORMAT": "{}.",
    "HELP_DEVICEGUIDE_TEXT": "Pair a device",
    "TEXT_PAIRING_DRONES_TITLE": "Mini-drones",
    "TEXT_PAIRING_DRONES_STEP1": "Put a charged battery in the drone.",
    "TEXT_PAIRING_DRONES_STEP2": "Switch the drone on and set it on a flat floor.",
    "TEXT_PAIRING_DRONES_STEP3": "Give the drone an actor in your project.",
    "TEXT_PAIRING_DRONES_STEP4": "Keep this {} close: the drone connects when you press play.",
    "TEXT_PAIRING_DRONES_MORE": "Fly in an open room, far from people and pets.",
    "TEXT_PAIRING_SUMO_TITLE": "Jumping robot",
    "TEXT_PAIRING_SUMO_STEP1": "Charge the robot and switch it on.",
    "TEXT_PAIRING_SUMO_STEP2": "Wait until its eyes light up green.",
    "TEXT_PAIRING_SUMO_STEP3": "Join its Wi-Fi network in the settings of this {}.",
    "TEXT_PAIRING_SUMO_STEP4": "Come back here and press play.",
    "TEXT_PAIRING_SUMO_MORE": "The robot jumps high, so give it room.",
    "TEXT_PAIRING_WEDO_TITLE": "Building kit",
    "TEXT_PAIRING_WEDO_STEP1": "Put batteries in the hub and press its button.",
    "TEXT_PAIRING_WEDO_STEP2": "Turn on Bluetooth and keep the hub near.",
    "TEXT_PAIRING_WEDO_STEP3": "Press play: the hub's light turns blue when it connects.",
    "TEXT_PAIRING_WEDO_MORE": "Plug motors and sensors into the hub before you start.",
    "TEXT_MCPE_DEPLOY_DISMISS": "Not now",
    "TEXT_MCPE_HELP_BACK_TO_DEPLOY": "Back",
    "TEXT_MCPE_DEPLOY_COPIED": "Copied!",
    "TEXT_COPY": "Copy",
    "TEXT_DONE": "Done",
}


def build(assets, service):
    assets.pictures("common", {
        "microbit-1.png": board_in_flash_mode(),
        "pairing-drone.png": pairing(looks.quadcopter(looks.SKY)),
        "pairing-sumo.png": pairing(looks.jumping_robot(), "wifi-high"),
        "pairing-wedo2.png": pairing(looks.hub(True)),
    })
    assets.pictures("controls", {
        "page-current.png": circle(14, SKY),
        "page-next.png": circle(14, SLATE),
        "9-slice-input-bg-dark.png": rect(31, 31, NIGHT, radius=8, stroke=SLATE, stroke_width=2),
    })
    assets.texts("strings.json", TEXTS)
