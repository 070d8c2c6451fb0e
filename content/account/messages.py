"""The in-app messages that the service sends to everybody, newest first."""

from content.kit import illustration, rect, stack
from content.look.palette import DEEP_GREEN, INDIGO, SKY

SENT = 1_790_000_000

# Id, type, picture and its ground, title, body, and the button with its route.
MESSAGES = [
    ("welcome", "n10n", "party-popper", SKY, "Welcome to Vexlor!",
     "Snap blocks together to make games, stories and art.", "Let's go", "app/home"),
    ("challenge", "msg", "rocket", INDIGO, "This week's challenge",
     "Can you make a rocket fly to the moon and back?", "I can!", "app/templates"),
    ("remix", "ad", "artist-palette", DEEP_GREEN, "Make it your own",
     "Find a project that you like, and remix it.", "Show me", "app/community"),
]


def build(assets, service):
    records = []
    for name, kind, picture, ground, title, body, button, action in MESSAGES:
        # The card's text column takes its right half: the picture keeps to the left.
        service.files("messages/pictures", {f"{name}.png": stack(rect(900, 512, ground)).add(illustration(picture, 300), 225, 256)})
        records.append({
            "type": kind, "grpId": name, "title": title, "body": body, "img": f"/app/messages/{name}.png",
            "action": action, "actionText": button, "date": SENT, "senderDisplayName": "Vex",
        })
    service.files("messages", {"messages.json": {"messages": records}})
