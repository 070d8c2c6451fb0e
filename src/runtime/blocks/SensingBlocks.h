#pragma once

// What a script can find out about its actor, the stage, the user and the device.

#include <string_view>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Sprite;
class SpriteObj;
class Stage;

BlockValue valueSensingTouchingSprite(Script& script, const Args& args);
BlockValue valueSensingTouchingCloneOf(Script& script, const Args& args);
BlockValue valueSensingTouchingColor(Script& script, const Args& args);
BlockValue valueSensingSeeColor(Script& script, const Args& args);
Step blockSensingAskAndWait(Script& script, const Args& args);
Step blockSensingAskChoices(Script& script, const Args& args);
BlockValue valueSensingAnswer(Script& script, const Args& args);
BlockValue valueSensingTiltAngle(Script& script, const Args& args);
BlockValue valueSensingTiltAmount(Script& script, const Args& args);
BlockValue valueSensingAccelerometerX(Script& script, const Args& args);
BlockValue valueSensingAccelerometerY(Script& script, const Args& args);
BlockValue valueSensingMouseX(Script& script, const Args& args);
BlockValue valueSensingMouseY(Script& script, const Args& args);
BlockValue valueSensingMouseDown(Script& script, const Args& args);
BlockValue valueSensingKeyPressed(Script& script, const Args& args);
BlockValue valueSensingDistanceToSprite(Script& script, const Args& args);
Step blockSensingResetTimer(Script& script, const Args& args);
BlockValue valueSensingTimer(Script& script, const Args& args);
Step blockSensingSpriteProperty(Script& script, const Args& args);
BlockValue valueSensingSpriteProperty(Script& script, const Args& args);
BlockValue valueSensingActorName(Script& script, const Args& args);
BlockValue valueSensingActorNameAt(Script& script, const Args& args);
BlockValue valueSensingNumActors(Script& script, const Args& args);
BlockValue valueSensingTouchedActorName(Script& script, const Args& args);
BlockValue valueSensingDateTime(Script& script, const Args& args);
BlockValue valueSensingScreenLeft(Script& script, const Args& args);
BlockValue valueSensingScreenRight(Script& script, const Args& args);
BlockValue valueSensingScreenTop(Script& script, const Args& args);
BlockValue valueSensingScreenBottom(Script& script, const Args& args);
BlockValue valueSensingStageProperty(Script& script, const Args& args);
Step blockSensingSetTag(Script& script, const Args& args);
BlockValue valueSensingGetTag(Script& script, const Args& args);
BlockValue valueSensingUserId(Script& script, const Args& args);
BlockValue valueSensingUserFirstName(Script& script, const Args& args);
BlockValue valueSensingPlatformProperty(Script& script, const Args& args);
BlockValue valueSensingMagnetometer(Script& script, const Args& args);

/// Whether two shown actors overlap where both are opaque. An actor that is no picture touches by its bounds.
bool spriteTouching(SpriteObj& first, SpriteObj& second);
/// The nearest other actor on the stage with the tag, within 1000 pixels; null when there is none.
Sprite* _findClosestTaggedSprite(const Sprite& actor, std::string_view tag);
/// The farthest other actor on the stage with the tag, unless it stands where `actor` does; null when there is none.
Sprite* _findFurthestTaggedSprite(const Sprite& actor, std::string_view tag);
/// Where questions are asked.
Stage* _getPromptParent();
/// A list of choices closes itself once one is picked, so nothing is left to take away.
void _blockSensingAskChoicesDismiss(SpriteObj* node);

}
