"""The first Minecraft course: a mod whose code runs in a Minecraft world that the course hands over, and an add-on
resource edited in the service's editor."""

from content.courses.course import Chapter, Course, Intro, Mod, Resource, add_course
from content.kit import illustration, rect
from content.kit.project import Actor, Project, Var, do, get, when
from content.look.scenery import hill

COURSE_ID = "588be3b0af9231c90f8b4787"
# The world that the service keeps for the course; a path is asked of the app's own service.
WORLD = "/minecraft/worlds/vexlor-island.mcworld"
DEPLOYED = "vexlor.bedrockmoddeployed"


def _ground():
    ground = rect(1024, 768, "#BFE3F5")
    return ground.add(hill(1024, 768, 520, 30, "#8BCB6A", phase=1)).add(hill(1024, 768, 600, 24, "#5FA84A", phase=2))


def _mod_project():
    """The island hands its world to Minecraft as the module starts; the robot then sends the project as a mod and
    says the command that joins it."""
    joined = Var("joined", 0)
    return Project("My first mod", [
        Actor("Island", {"island": illustration("desert-island", 220)}, x=-250, y=40, scripts=[
            when.receive("vexlor.setup", do.say_for("First, put my island into Minecraft.", 2),
                         do.post_message("vexlor.openurl", "Island", WORLD)),
        ]),
        # Sent again until the service answers: closing the world's dialog drops what is on its way.
        Actor("Robot", {"robot": illustration("robot", 200)}, x=200, y=-60, scripts=[
            when.receive("vexlor.setup", joined.set(0), do.wait(2), do.say("Now I send my code to the island as a mod."),
                         do.repeat_until(joined == 1, do.post_message("vexlor.deploybedrockmod", "Robot", "silent"),
                                         do.wait(6))),
            when.receive(DEPLOYED, joined.set(1), do.say_for(get.message_value(), 8),
                         do.post_message("vexlor.success", "Robot", "3")),
        ]),
    ], backgrounds={"sky": _ground()})


CHAPTER = Chapter("6a1c0099b7e4f2a9c3d5a101", "Into the block world", "Send your code into a Minecraft world.", [
    Intro("Welcome to mods", [
        "Your code can run inside Minecraft!",
        "First you get a world, then you send your mod to it.",
    ], picture="pick"),
    Mod("My first mod", _mod_project(),
        instructions="Install the island world, and the robot sends your code to it as a mod."),
    Resource("My first block", "first-block"),
], badge="trophy", picture=("robot", "desert-island"))

COURSE = Course(COURSE_ID, "Block World Mods", usn=1, chapters=[CHAPTER])


def build(assets, service):
    add_course(service, COURSE)
