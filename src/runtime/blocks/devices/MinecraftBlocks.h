/*
 * Declares the functions that stand for Minecraft blocks, so that a project holding them can be
 * loaded and run on the stage. Hats and commands return a Step, reporters a BlockValue, and none
 * of them reads its script or arguments. The definitions are made by two macros, one for each
 * return type. A function declared here therefore needs a macro line with exactly the same name,
 * or whatever uses it fails to link.
 */
#pragma once

// The blocks of Minecraft mods. They act in the game, not on the stage.

#include "runtime/model/StepFunction.h"

namespace runtime {

// The register functions stand for hats. Each returns Step::Done without adding the script to any
// list of listeners, so no event can start the blocks beneath.
Step registerMCPECommand(Script& script, const Args& args);
Step registerMCPEEventChat(Script& script, const Args& args);
// The Any forms are functions of their own, not a flag on the plain ones. A block's kind is known
// by its function, so merging the two would make two kinds into one.
Step registerMCPEEventChatAny(Script& script, const Args& args);
Step registerMCPEEventTell(Script& script, const Args& args);
Step registerMCPEEventTellAny(Script& script, const Args& args);
Step registerMCPEEventPlayer(Script& script, const Args& args);
Step registerMCPEEventPlayerTravelChoice(Script& script, const Args& args);
Step registerMCPEEventDied(Script& script, const Args& args);
Step registerMCPEEventTeleported(Script& script, const Args& args);
Step registerMCPEEventBounced(Script& script, const Args& args);
Step registerMCPEEventBlockPlaced(Script& script, const Args& args);
Step registerMCPEEventBlockPlacedAny(Script& script, const Args& args);
// A third form beside the plain and the Any one, found only for blocks placed and blocks broken.
Step registerMCPEEventBlockPlacedAnyData(Script& script, const Args& args);
Step registerMCPEEventBlockBroken(Script& script, const Args& args);
Step registerMCPEEventBlockBrokenAny(Script& script, const Args& args);
Step registerMCPEEventBlockBrokenAnyData(Script& script, const Args& args);
Step registerMCPEEventMobKilled(Script& script, const Args& args);
Step registerMCPEEventMobKilledAny(Script& script, const Args& args);
Step registerMCPEEventEntitySpawned(Script& script, const Args& args);
Step registerMCPEEventEntitySpawnedAny(Script& script, const Args& args);
Step registerMCPEEventItemAcquired(Script& script, const Args& args);
Step registerMCPEEventItemAcquiredAny(Script& script, const Args& args);
Step registerMCPEEventItemDropped(Script& script, const Args& args);
Step registerMCPEEventItemDroppedAny(Script& script, const Args& args);
Step registerMCPEEventItemUsed(Script& script, const Args& args);
Step registerMCPEEventItemUsedAny(Script& script, const Args& args);
Step registerMCPEEventItemInteracted(Script& script, const Args& args);
Step registerMCPEEventItemInteractedAny(Script& script, const Args& args);
// From here on commands and reporters are mixed, so the return type tells which is which. Ten of
// these commands in a row are passed within the same turn, as each is done at once.
Step blockMCPEEffect(Script& script, const Args& args);
Step blockMCPEEffectClear(Script& script, const Args& args);
Step blockMCPEEnchant(Script& script, const Args& args);
Step blockMCPEEnchantLevels(Script& script, const Args& args);
Step blockMCPEGive(Script& script, const Args& args);
Step blockMCPETeleport(Script& script, const Args& args);
Step blockMCPEKill(Script& script, const Args& args);
Step blockMCPEAgentTeleport(Script& script, const Args& args);
Step blockMCPEAgentMove(Script& script, const Args& args);
Step blockMCPEAgentTurn(Script& script, const Args& args);
Step blockMCPEAgentSetItem(Script& script, const Args& args);
Step blockMCPEAgentPlace(Script& script, const Args& args);
// Exists twice, as a command and as the reporter below. C++ cannot overload on the return type
// alone, so the prefixes block and value keep the two apart; inspect and the time query are paired
// the same way.
Step blockMCPEAgentDetect(Script& script, const Args& args);
BlockValue valueMCPEAgentDetect(Script& script, const Args& args);
Step blockMCPEAgentInspect(Script& script, const Args& args);
BlockValue valueMCPEAgentInspect(Script& script, const Args& args);
// Gives nil whatever command ran before it, since the commands leave no result behind.
BlockValue valueMCPEResult(Script& script, const Args& args);
Step blockMCPEAgentAttack(Script& script, const Args& args);
Step blockMCPEAgentDestroy(Script& script, const Args& args);
Step blockMCPEAgentCollect(Script& script, const Args& args);
Step blockMCPEAgentTill(Script& script, const Args& args);
Step blockMCPEAgentDropall(Script& script, const Args& args);
Step blockMCPEBotTestForBlock(Script& script, const Args& args);
// The bot functions keep no state between calls, so start, flush and clear may come in any order,
// or be left out, with the same outcome.
Step blockMCPEBotStart(Script& script, const Args& args);
Step blockMCPEBotFlush(Script& script, const Args& args);
Step blockMCPEBotClear(Script& script, const Args& args);
Step blockMCPEBotMoveBy(Script& script, const Args& args);
Step blockMCPEBotMoveTo(Script& script, const Args& args);
Step blockMCPEBotMoveToPlayer(Script& script, const Args& args);
Step blockMCPEBotMove(Script& script, const Args& args);
Step blockMCPEBotTurnLeft(Script& script, const Args& args);
Step blockMCPEBotTurnRight(Script& script, const Args& args);
Step blockMCPEBotPointDirection(Script& script, const Args& args);
Step blockMCPEBotSaveCheckpoint(Script& script, const Args& args);
// Works the same with or without a saved checkpoint, because blockMCPEBotSaveCheckpoint stores
// nothing.
Step blockMCPEBotRestoreCheckpoint(Script& script, const Args& args);
Step blockMCPEBotSummon(Script& script, const Args& args);
Step blockMCPEBotTeleport(Script& script, const Args& args);
Step blockMCPEBotPlaceBlock(Script& script, const Args& args);
Step blockMCPEBotBox(Script& script, const Args& args);
Step blockMCPEBotLine(Script& script, const Args& args);
Step blockMCPEBotCylinder(Script& script, const Args& args);
Step blockMCPEBotSphere(Script& script, const Args& args);
Step blockMCPEBotHemisphere(Script& script, const Args& args);
Step blockMCPEBotPrism(Script& script, const Args& args);
Step blockMCPEBotStairs(Script& script, const Args& args);
Step blockMCPESay(Script& script, const Args& args);
Step blockMCPETell(Script& script, const Args& args);
Step blockMCPESetTime(Script& script, const Args& args);
Step blockMCPESetTimeByName(Script& script, const Args& args);
Step blockMCPEAddTime(Script& script, const Args& args);
// Leaves nothing for valueMCPETimeQuery to pick up: the reporter gives nil before and after it.
Step blockMCPETimeQuery(Script& script, const Args& args);
BlockValue valueMCPETimeQuery(Script& script, const Args& args);
Step blockMCPEGameMode(Script& script, const Args& args);
Step blockMCPESetWeather(Script& script, const Args& args);
Step blockMCPEExecute(Script& script, const Args& args);
Step blockMCPESetBlock(Script& script, const Args& args);
Step blockMCPESetBlockData(Script& script, const Args& args);
Step blockMCPEFillBlock(Script& script, const Args& args);
Step blockMCPESummon(Script& script, const Args& args);
// The three type reporters give nil, not the type chosen in the block, so a block that takes one
// of them as an argument has to cope with nil.
BlockValue valueMCPEItemType(Script& script, const Args& args);
BlockValue valueMCPEBlockType(Script& script, const Args& args);
BlockValue valueMCPEMobType(Script& script, const Args& args);

}
