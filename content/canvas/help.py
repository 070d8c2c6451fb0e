"""The help pages that the help avatar shows: what a block does, what can be changed in it, and a script to try."""

import json

from content.kit.blocks import List, Var, block, chain

SCORE = Var("score")
FRUIT = List("fruit")

# step name: (title, what it does, [what can be changed], [scripts to try])
HELP = {
    "registerFlagTrigger": (
        "On start", "The blocks below it run when you press Play.", [],
        [block("registerFlagTrigger", block("blockMotionMove", 50))]),
    "registerSpriteTrigger": (
        "When tapped", "The blocks below it run when someone taps this actor.", [],
        [block("registerSpriteTrigger", block("blockLooksSayFor", "Hi!", 2))]),
    "registerKeyTrigger": (
        "When a key is pressed", "The blocks below it run each time that key is pressed.",
        ["Which key to wait for."],
        [block("registerKeyTrigger", "right arrow", block("blockMotionChangeXBy", 10))]),
    "registerBroadcastTrigger": (
        "When I receive", "The blocks below it run when another script sends this message.",
        ["The message to listen for."],
        [block("registerBroadcastTrigger", "go", block("blockMotionTurnCW", 90))]),
    "blockControlBroadcast": (
        "Send a message", "Tells every script that listens for this message to start.",
        ["The message to send."],
        [block("registerFlagTrigger", block("blockControlBroadcast", "go"))]),
    "blockControlWait": (
        "Wait", "Pauses the script for a while before the next block runs.", ["How many seconds to wait."],
        [block("registerFlagTrigger", block("blockLooksSay", "Ready?"), block("blockControlWait", 1),
               block("blockLooksSay", "Go!"))]),
    "blockControlForever": (
        "Forever", "Runs the blocks inside it again and again, until the project stops.", [],
        [block("registerFlagTrigger", block("blockControlForever", block("blockMotionTurnCW", 5)))]),
    "blockControlRepeat": (
        "Repeat", "Runs the blocks inside it a number of times.", ["How many times."],
        [block("registerFlagTrigger", block("blockControlRepeat", 4, block("blockMotionMove", 50),
                                            block("blockMotionTurnCW", 90)))]),
    "blockControlIf": (
        "If", "Runs the blocks inside it only when the question is true.", ["The question to check."],
        [block("registerFlagTrigger", block("blockControlForever", block(
            "blockControlIf", block("valueSensingTouchingSprite", "edge"), block("blockMotionTurnCW", 180))))]),
    "blockControlIfElse": (
        "If, else", "Runs the first blocks when the question is true, and the others when it is not.",
        ["The question to check."], []),
    "blockControlWaitUntil": (
        "Wait until", "Pauses the script until the question becomes true.", ["The question to check."], []),
    "blockControlRepeatUntil": (
        "Repeat until", "Runs the blocks inside it again and again until the question becomes true.",
        ["The question to check."], []),
    "blockControlStop": (
        "Stop", "Stops scripts: this one, all of this actor's, or the whole project.", ["What to stop."], []),
    "blockControlCloneActor": (
        "Make a clone", "Makes a copy of an actor that runs its own scripts.", ["Which actor to copy."], []),
    "blockMotionMove": (
        "Move", "Moves the actor forward, the way it is pointing.", ["How far to move, in steps."],
        [block("registerFlagTrigger", block("blockMotionMove", 100))]),
    "blockMotionTurnCW": (
        "Turn right", "Turns the actor clockwise.", ["How many degrees to turn."],
        [block("registerFlagTrigger", block("blockControlRepeat", 36, block("blockMotionTurnCW", 10)))]),
    "blockMotionTurnCCW": (
        "Turn left", "Turns the actor the other way round the clock.", ["How many degrees to turn."],
        [block("registerFlagTrigger", block("blockMotionTurnCCW", 90))]),
    "blockMotionPointDirection": (
        "Point in direction", "Makes the actor face one way: 90 is right, 0 is up.", ["The direction."], []),
    "blockMotionGoTo": (
        "Go to", "Puts the actor at a place on the stage at once.", ["Across, from the left.", "Up, from the bottom."],
        [block("registerFlagTrigger", block("blockMotionGoTo", 0, 0))]),
    "blockMotionGlide": (
        "Glide", "Slides the actor smoothly to a place on the stage.",
        ["How many seconds the trip takes.", "Across.", "Up."], []),
    "blockMotionChangeXBy": (
        "Change x", "Moves the actor right, or left for a number below zero.", ["How far."], []),
    "blockMotionChangeYBy": (
        "Change y", "Moves the actor up, or down for a number below zero.", ["How far."], []),
    "blockMotionBounceOnEdge": (
        "Bounce on edge", "When the actor touches the edge of the stage, it turns around.", [],
        [block("registerFlagTrigger", block("blockControlForever", block("blockMotionMove", 10),
                                            block("blockMotionBounceOnEdge")))]),
    "valueMotionXPosition": ("x position", "Tells how far across the stage the actor is.", [], []),
    "valueMotionYPosition": ("y position", "Tells how far up the stage the actor is.", [], []),
    "blockLooksSay": (
        "Say", "Shows a speech bubble over the actor.", ["What to say."],
        [block("registerFlagTrigger", block("blockLooksSay", "Hello!"))]),
    "blockLooksSayFor": (
        "Say for a while", "Shows a speech bubble, and hides it again after a while.",
        ["What to say.", "How many seconds."], []),
    "blockLooksThink": ("Think", "Shows a thought bubble over the actor.", ["What to think."], []),
    "blockLooksSwitchCostume": (
        "Switch costume", "Changes how the actor looks.", ["The costume to wear."], []),
    "blockLooksNextCostume": (
        "Next costume", "Changes to the actor's next costume. Do it often and the actor comes to life.", [],
        [block("registerFlagTrigger", block("blockControlForever", block("blockLooksNextCostume"),
                                            block("blockControlWait", 0.2)))]),
    "blockLooksChangeSizeBy": ("Change size", "Makes the actor bigger, or smaller below zero.", ["How much."], []),
    "blockLooksSetSize": ("Set size", "Makes the actor this big; 100 is its own size.", ["The size."], []),
    "blockLooksShow": ("Show", "Makes the actor appear.", [], []),
    "blockLooksHide": ("Hide", "Makes the actor disappear. Its scripts still run.", [], []),
    "valueSensingTouchingSprite": (
        "Touching?", "Tells whether the actor touches another actor or the edge of the stage.",
        ["What it might touch."], []),
    "blockSensingAskAndWait": (
        "Ask and wait", "Asks a question and waits until it is answered. The answer block then holds the reply.",
        ["The question."],
        [block("registerFlagTrigger", block("blockSensingAskAndWait", "What is your name?"),
               block("blockLooksSay", block("valueSensingAnswer")))]),
    "valueSensingAnswer": ("Answer", "Holds the last reply to an ask block.", [], []),
    "valueSensingTimer": ("Timer", "Counts the seconds since the project started, or since the timer was reset.", [], []),
    "blockSensingResetTimer": ("Reset timer", "Starts the timer again from zero.", [], []),
    "blockSoundPlay": ("Play sound", "Starts a sound and goes straight on to the next block.", ["Which sound."], []),
    "blockSoundPlayUntilDone": (
        "Play sound until done", "Plays a sound, and the next block waits until it has finished.", ["Which sound."], []),
    "blockSoundStopAll": ("Stop all sounds", "Silences every sound that is playing.", [], []),
    "blockPenDown": (
        "Pen down", "From now on the actor draws a line wherever it moves.", [],
        [block("registerFlagTrigger", block("blockPenDown"), block("blockControlRepeat", 4, block(
            "blockMotionMove", 100), block("blockMotionTurnCW", 90)))]),
    "blockPenUp": ("Pen up", "The actor stops drawing when it moves.", [], []),
    "blockPenClear": ("Clear", "Wipes away everything that the pens have drawn.", [], []),
    "blockPenSetSize": ("Set pen size", "Makes the pen's line thinner or thicker.", ["How thick."], []),
    "blockPenStamp": ("Stamp", "Prints a picture of the actor onto the stage.", [], []),
    "valueOpAdd": ("Add", "Adds two numbers together.", ["The first number.", "The second number."], []),
    "valueOpSubtract": ("Subtract", "Takes the second number away from the first.", ["The first number.", "The second number."], []),
    "valueOpMultiply": ("Multiply", "Multiplies two numbers.", ["The first number.", "The second number."], []),
    "valueOpDivide": ("Divide", "Divides the first number by the second.", ["The first number.", "The second number."], []),
    "valueOpRandom": (
        "Pick random", "Picks a number between the two, a new one each time.", ["The smallest.", "The largest."],
        [block("registerFlagTrigger", block("blockMotionGoTo", block("valueOpRandom", -200, 200), 0))]),
    "valueOpLess": ("Less than", "True when the first value is smaller than the second.", [], []),
    "valueOpEqual": ("Equals", "True when both values are the same.", [], []),
    "valueOpGreater": ("Greater than", "True when the first value is bigger than the second.", [], []),
    "valueOpAnd": ("And", "True only when both questions are true.", [], []),
    "valueOpOr": ("Or", "True when at least one of the questions is true.", [], []),
    "valueOpNot": ("Not", "Turns true into false, and false into true.", [], []),
    "valueOpJoin": ("Join", "Puts two texts together into one.", ["The first text.", "The second text."], []),
    "blockVarSet": (
        "Set variable", "Puts a value into a variable, in place of what it held.",
        ["Which variable.", "The new value."],
        [block("registerFlagTrigger", block("blockVarSet", SCORE, 0))]),
    "blockVarChangeBy": (
        "Change variable", "Adds to the number in a variable; a number below zero takes away.",
        ["Which variable.", "How much."],
        [block("registerSpriteTrigger", block("blockVarChangeBy", SCORE, 1), block("blockLooksSay", SCORE))]),
    "valueVar": ("Variable", "Holds a value that your scripts can change and use.", [], []),
    "blockListAdd": (
        "Add to list", "Puts an item at the end of a list.", ["The item.", "Which list."],
        [block("registerFlagTrigger", block("blockListAdd", "apple", FRUIT))]),
    "valueListItem": ("Item of list", "Gives the item at a place in a list; the first place is 1.", ["The place.", "Which list."], []),
    "valueListLength": ("Length of list", "Tells how many items a list holds.", ["Which list."], []),
}


def entries():
    for step, (title, answer, parameters, samples) in HELP.items():
        entry = {"func": step, "blockname": title, "answer": answer}
        if parameters:
            entry["parameters"] = parameters
        if samples:
            entry["code"] = [json.dumps(chain(sample)) for sample in samples]
        yield entry


def build(assets, service):
    assets.files("", {"blocks.json": json.dumps(list(entries()), indent=1)})
