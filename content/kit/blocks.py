"""Scripts of blocks, checked against the app's table of kinds. See "Projects" in README.md."""

import difflib
import re
from dataclasses import dataclass, field, replace
from functools import cache, partial

from .errors import ContentError
from .steps import Step, all_steps

_ELSE = "else {button:add}"
_ELSE_IF = "else if {boolean} then {button:remove}"
_NAMING_SOCKETS = ("variables", "lists")
# The first words of step names that may be left out.
_FAMILIES = ("control", "motion", "animation", "looks", "sensing", "sound", "op", "pen", "physics")
_SHORT_NAMES = {
    "registerFlagTrigger": "start", "registerKeyTrigger": "key", "registerTiltTrigger": "tilt",
    "registerTrigger": "occurs", "registerSpriteTrigger": "touched", "registerScreenTrigger": "screen",
    "registerBackgroundChange": "background", "registerBroadcastTrigger": "receive",
    "registerSpriteCollision": "collides", "registerAnimationDone": "animation_done", "blockInlineComment": "note",
    "blockControlCloneActor": "clone", "blockControlDeleteActor": "delete_clone",
    "valueSensingTouchingSprite": "touching", "blockSoundPlay": "play_sound",
    "blockSoundPlayUntilDone": "play_sound_until_done", "blockControlStop": "stop", "blockLooksShow": "show",
    "blockLooksHide": "hide", "blockLooksSwitchCostume": "switch_costume", "blockLooksSetSize": "set_size",
    "valueLooksGetLevel": "level", "valueLooksGetLevelNum": "level_num",
}


class Reporter:
    """What fits a socket. Python's operators make the operator blocks, with & | ~ for and, or, not."""

    def __init__(self, json):
        self._json = json

    def json(self):
        return self._json

    def having(self, **members):
        return Reporter(self._json | members)

    def __bool__(self):
        raise ContentError("a reporter has no truth while building: use & | ~, and put comparisons in brackets")

    def __add__(self, other): return get.op_add(self, other)
    def __radd__(self, other): return get.op_add(other, self)
    def __sub__(self, other): return get.op_subtract(self, other)
    def __rsub__(self, other): return get.op_subtract(other, self)
    def __mul__(self, other): return get.op_multiply(self, other)
    def __rmul__(self, other): return get.op_multiply(other, self)
    def __truediv__(self, other): return get.op_divide(self, other)
    def __rtruediv__(self, other): return get.op_divide(other, self)
    def __mod__(self, other): return get.op_mod(self, other)
    def __neg__(self): return get.op_subtract(0, self)
    def __lt__(self, other): return get.op_less(self, other)
    def __gt__(self, other): return get.op_greater(self, other)
    def __eq__(self, other): return get.op_equal(self, other)
    def __le__(self, other): return get.op_binary(self, "<=", other)
    def __ge__(self, other): return get.op_binary(self, ">=", other)
    def __ne__(self, other): return get.op_binary(self, "!=", other)
    def __and__(self, other): return get.op_and(self, other)
    def __or__(self, other): return get.op_or(self, other)
    def __invert__(self): return get.op_not(self)


@dataclass(frozen=True, eq=False)
class Block:
    """A command, or a hat with the commands below it. Every operation returns a new block."""

    step: Step
    members: dict = field(default_factory=dict)
    bodies: tuple = ()
    conditions: tuple = ()  # of the "else if" arms
    below: tuple = ()

    def having(self, **members):
        """With further members of the format: x, y, id, marked, locked, hidden."""
        return replace(self, members=self.members | members)

    def elif_(self, condition, *body):
        *arms, last = self._as_if_else().bodies
        return replace(self._as_if_else(), bodies=(*arms, _commands(body), last),
                       conditions=(*self.conditions, condition))

    def else_(self, *body):
        return replace(self._as_if_else(), bodies=(*self._as_if_else().bodies[:-1], _commands(body)))

    @property
    def rows(self):
        """How many lines of the code canvas it takes."""
        return 1 + sum(max(rows(body), 1) + 1 for body in self.bodies) + rows(self.below)

    def json(self):
        result = {"func": self.step.name, **self.members, "containers": [chain(body) for body in self.bodies]}
        if self.conditions:
            result["containerLabels"] = [*(_line(_ELSE_IF, each) for each in self.conditions), _line(_ELSE)]
        return result | ({"next": chain(self.below)} if self.below else {})

    def _as_if_else(self):
        if self.step.name == "blockControlIf":
            return replace(self, step=all_steps()["blockControlIfElse"], bodies=(*self.bodies, ()))
        if self.step.name != "blockControlIfElse":
            raise ContentError(f"{self.step.name} has no else")
        return self


def chain(*blocks):
    """Blocks one below the other, or one reporter, in the project format. None when there are none."""
    blocks = _flatten(blocks)
    if len(blocks) == 1:
        return blocks[0].json()
    result = None
    for block in reversed([each for top in blocks for each in (replace(top, below=()), *top.below)]):
        result = block.json() | ({"next": result} if result else {})
    return result


def rows(*blocks):
    return sum(getattr(block, "rows", 1) for block in _flatten(blocks))


class _Named(Reporter):
    def __init__(self, step_name, name):
        super().__init__({"type": "wrapper", "func": step_name, "name": name})
        self.name = name

    def set(self, value): return do.var_set(self, value)
    def change(self, amount): return do.var_change_by(self, amount)


class Var(_Named):
    """A variable, with the value that it starts from when an actor or a level declares it."""

    def __init__(self, name, start=0):
        super().__init__("valueVar", name)
        self.start = start


class List(_Named):
    """A list, with the items that it starts from. Positions count from 1."""

    def __init__(self, name, start=()):
        super().__init__("valueList", name)
        self.start = list(start)

    def add(self, item): return do.list_add(item, self)
    def insert(self, position, item): return do.list_insert(item, position, self)
    def replace(self, position, item): return do.list_replace(position, self, item)
    def delete(self, position): return do.list_del(position, self)
    def item(self, position): return get.list_item(position, self)
    def length(self): return get.list_length(self)
    def contains(self, item): return get.list_contains(self, item)


class Param(_Named):
    def __init__(self, name):
        super().__init__("valueParam", name)


class Function:
    """`define` gives its script; calling it gives the command, and `value` the reporter."""

    def __init__(self, name, *params, library=None):
        self._name = name
        self._params = params
        self._library = library

    def define(self, *body):
        members = {"name": self._name, "label": self._label("param"), "values": _values(self._params)}
        return Block(all_steps()["registerFunction"], members, below=_commands(body))

    def __call__(self, *arguments):
        return Block(all_steps()[self._step_name("block")], self._call(arguments))

    def value(self, *arguments):
        return Reporter({"type": "wrapper", "func": self._step_name("value"), **self._call(arguments)})

    def _step_name(self, prefix):
        return f"{prefix}ControlCall{'Library' if self._library else ''}"

    def _label(self, socket):
        return " ".join([self._name, *(f"{{{socket}:{param.name}}}" for param in self._params)])

    def _call(self, arguments):
        if len(arguments) != len(self._params):
            raise ContentError(f'"{self._label("param")}" takes {len(self._params)} values, not {len(arguments)}')
        name = f"{self._library}::{self._name}" if self._library else self._name
        return {"name": name, "label": self._label("string"), "values": _values(arguments)}


def block(step_name, *arguments):
    """Any kind by its step name. Sockets come first, then the commands of its body or below its hat."""
    step = all_steps().get(step_name)
    if not step:
        raise ContentError(f'there is no block "{step_name}"')
    arguments = _flatten(arguments)
    count = next((index for index, each in enumerate(arguments) if isinstance(each, Block)), len(arguments))
    members = {"values": _sockets(step, arguments[:count])} if count else {}
    commands = _commands(arguments[count:])

    if step.shape == "hat":
        return Block(step, members, below=commands)
    if step.bodies:
        return Block(step, members, (commands, *[()] * (step.bodies - 1)))
    if commands:
        raise ContentError(f"{step.name} has no body")
    if step.shape == "reporter":
        return Reporter({"type": "wrapper", "func": step.name, **members})
    return Block(step, members)


class _Kinds:
    """The kinds of one shape as attributes: blockMotionGoTo is `do.motion_go_to`, and `do.go_to` too."""

    def __init__(self, word, shape):
        self.word = word
        self.shape = shape

    def __getattr__(self, name):
        names = _names(self.shape)
        if name.rstrip("_") not in names:
            similar = ", ".join(difflib.get_close_matches(name, names, 6, 0.5))
            raise ContentError(f"there is no block {self.word}.{name}; similar: {similar}")
        return partial(block, names[name.rstrip("_")])


when, do, get = _Kinds("when", "hat"), _Kinds("do", "command"), _Kinds("get", "reporter")


def describe_kinds():
    """A line for each kind: its names here, and its wording."""
    for kinds in (when, do, get):
        names = _names(kinds.shape)
        for step in all_steps().values():
            if own := sorted((name for name in names if names[name] == step.name), key=len):
                yield f"{kinds.word}.{' | '.join(own)}\t{step.label!r}\t{step.name}"


@cache
def _names(shape):
    """Name here -> step name. A name without its family counts where only one kind has it."""
    steps = [step for step in all_steps().values() if step.shape == shape]
    full = {step: _snake_case(re.sub("^(block|value|register)", "", step.name)) for step in steps}
    shortened = {}
    for step, name in full.items():
        family, _, rest = name.partition("_")
        if family in _FAMILIES and rest:
            shortened.setdefault(rest, []).append(step.name)
    return ({name: owners[0] for name, owners in shortened.items() if len(owners) == 1}
            | {name: step.name for step, name in full.items()}
            | {_SHORT_NAMES[step.name]: step.name for step in steps if step.name in _SHORT_NAMES})


def _snake_case(name):
    name = name.replace("LEDs", "Leds").replace("VMIO", "VmIo").replace("VMI2C", "VmI2c").replace("VMSPI", "VmSpi")
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])|(?<=[A-Z])(?=[A-Z][a-z])", "_", name).lower()


def _sockets(step, values):
    types = step.sockets
    takes_more = "varargs" in step.groups or step.name == "blockControlScriptVar"
    if len(values) < len(types) or (len(values) > len(types) and not takes_more):
        raise ContentError(f"{step.name} {step.label!r} takes {len(types)} values, not {len(values)}")
    if "varargs" in step.groups:
        first_extra = step.groups.index("varargs")
        types[first_extra:first_extra] = ["string"] * (len(values) - len(types))
    naming = [index for index, socket in enumerate(types) if socket in _NAMING_SOCKETS]
    return _values(value.name if index in naming and isinstance(value, _Named) else value
                   for index, value in enumerate(values))


def _values(values):
    return [_value(value) for value in values]


def _value(value):
    match value:
        case Reporter():
            return value.json()
        case bool():
            return {"type": "boolean", "value": value}
        case int() | float():
            return {"type": "number", "value": value}
        case str():
            return {"type": "string", "value": value}
    raise ContentError(f"{value!r} does not fit a socket")


def _line(text, *values):
    return {"type": "wrapper", "func": "nop", "values": _values(values), "labelText": text}


def _commands(items):
    commands = _flatten(items)
    for command in commands:
        if not isinstance(command, Block) or command.step.shape != "command":
            raise ContentError(f"only commands go in a body or below a hat, not {getattr(command, 'step', command)!r}")
    return commands


def _flatten(items):
    return tuple(each for item in items for each in (_flatten(item) if isinstance(item, list | tuple) else [item]))
