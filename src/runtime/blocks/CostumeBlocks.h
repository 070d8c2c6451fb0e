/*
 * Declares the block functions for costumes, backgrounds and character parts, with the shared
 * signature of a script and its arguments. Those that return a Step act and tell the scheduler how
 * the script goes on, while those that return a BlockValue report a value to the socket they sit
 * in.
 */
#pragma once

// Costumes, backgrounds and the parts of skeleton characters.

#include "runtime/model/StepFunction.h"

namespace runtime {

// A forward declaration is enough, because the header uses the type only by reference.
class Sprite;

Step blockLooksSetCharacterPart(Script& script, const Args& args);
BlockValue valueLooksGetCharacterPart(Script& script, const Args& args);
Step blockLooksSwitchCostume(Script& script, const Args& args);
Step blockLooksNextCostume(Script& script, const Args& args);
Step blockLooksFirstCostumeInGroup(Script& script, const Args& args);
Step blockLooksNextCostumeInGroup(Script& script, const Args& args);
BlockValue valueLooksCostumeNum(Script& script, const Args& args);
BlockValue valueLooksCostumeName(Script& script, const Args& args);
Step blockLooksBackgroundColor(Script& script, const Args& args);
Step blockLooksSwitchBackground(Script& script, const Args& args);
Step blockLooksSwitchBackgroundAndWait(Script& script, const Args& args);
Step blockLooksNextBackground(Script& script, const Args& args);
Step blockLooksFirstBackgroundInGroup(Script& script, const Args& args);
Step blockLooksNextBackgroundInGroup(Script& script, const Args& args);
BlockValue valueLooksBackground(Script& script, const Args& args);
BlockValue valueLooksBackgroundName(Script& script, const Args& args);

/// `choice` is the name or the number of a costume.
void _doBlockLooksSwitchCostume(Sprite& actor, const BlockValue& choice);

}
