"""Projects to start from with a device: each has one actor that stands for the device and a first script for it."""

from content.kit.blocks import block
from content.kit.project import Actor, Project, Var, do, get, when
from content.look.scenery import landscape

from content.devices import looks

WIDTH, HEIGHT = 512, 384
SMILE = 10813998


def device(name, kind, picture, *scripts, extra_variables=()):
    """An actor bound to a device of `kind` through its "hardware_" variable."""
    return Actor(name, {name.lower(): picture}, variables=[Var(f"hardware_{kind}_id", ""), *extra_variables],
                 scripts=list(scripts))


def drone():
    pilot = device("Drone", "drone", looks.quadcopter(looks.SKY), when.start(
        do.drone_take_off(), do.drone_forward(2), do.drone_turn_cw(90), do.drone_land()),
        extra_variables=[Var("hardware_drone_speed", 50)])
    return Project("My Drone", [pilot]), "sunset", pilot


def jumping_sumo():
    robot = device("Robot", "jumping_sumo", looks.jumping_robot(), when.start(
        do.jumping_sumo_forward(1), do.jumping_sumo_jump("high"), do.jumping_sumo_animation("spin")))
    return Project("My Jumping Robot", [robot]), "desert", robot


def wedo2():
    hub = device("Hub", "wedo2", looks.hub(False), when.start(
        do.wedo2_set_motor_power(60), do.wedo2_run_motor_for(2), block("blockWedo2PlayToneFor", 660, 0.5)))
    return Project("My Building Kit", [hub]), "meadow", hub


def board():
    micro_bit = device("Board", "micro_bit", looks.board(SMILE), when.vexlor_vm_button(
        "A", do.vexlor_vm_set_led_data(get.vexlor_vmled_image(SMILE)), do.vexlor_vm_wait(1000),
        do.vexlor_vm_clear_leds()))
    return Project("My Board", [micro_bit]), "night", micro_bit


def build(assets, service):
    archive = assets.archive("templates.zip")
    for number, make in enumerate((drone, jumping_sumo, wedo2, board), start=6):
        project, scenery, actor = make()
        picture = landscape(scenery, WIDTH, HEIGHT).add(next(iter(actor.costumes.values())), WIDTH / 2, HEIGHT / 2)
        archive.files(f"templates/{number:02}", project.files() | {"screenshot.png": picture})
