// The blocks of Minecraft mods. Their programs run inside the game, which reaches them through the add-on, never on
// the stage: here a project that holds them loads and runs as if they were absent. A hat registers nothing, so its
// script never starts; a command is done at once, taking no turn of its own; a reporter gives nil. Each block keeps a
// function of its own, since kinds are told apart by it.

#include "runtime/blocks/devices/MinecraftBlocks.h"

#include "runtime/blocks/StepSupport.h"

#define VEXLOR_GAME_STEP(name)        \
    Step name(Script&, const Args&) { \
        return Step::Done;            \
    }
#define VEXLOR_GAME_REPORTER(name)          \
    BlockValue name(Script&, const Args&) { \
        return {};                          \
    }

namespace runtime {

// Events of the game

VEXLOR_GAME_STEP(registerMCPECommand)
VEXLOR_GAME_STEP(registerMCPEEventChat)
VEXLOR_GAME_STEP(registerMCPEEventChatAny)
VEXLOR_GAME_STEP(registerMCPEEventTell)
VEXLOR_GAME_STEP(registerMCPEEventTellAny)
VEXLOR_GAME_STEP(registerMCPEEventPlayer)
VEXLOR_GAME_STEP(registerMCPEEventPlayerTravelChoice)
VEXLOR_GAME_STEP(registerMCPEEventDied)
VEXLOR_GAME_STEP(registerMCPEEventTeleported)
VEXLOR_GAME_STEP(registerMCPEEventBounced)
VEXLOR_GAME_STEP(registerMCPEEventBlockPlaced)
VEXLOR_GAME_STEP(registerMCPEEventBlockPlacedAny)
VEXLOR_GAME_STEP(registerMCPEEventBlockPlacedAnyData)
VEXLOR_GAME_STEP(registerMCPEEventBlockBroken)
VEXLOR_GAME_STEP(registerMCPEEventBlockBrokenAny)
VEXLOR_GAME_STEP(registerMCPEEventBlockBrokenAnyData)
VEXLOR_GAME_STEP(registerMCPEEventMobKilled)
VEXLOR_GAME_STEP(registerMCPEEventMobKilledAny)
VEXLOR_GAME_STEP(registerMCPEEventEntitySpawned)
VEXLOR_GAME_STEP(registerMCPEEventEntitySpawnedAny)
VEXLOR_GAME_STEP(registerMCPEEventItemAcquired)
VEXLOR_GAME_STEP(registerMCPEEventItemAcquiredAny)
VEXLOR_GAME_STEP(registerMCPEEventItemDropped)
VEXLOR_GAME_STEP(registerMCPEEventItemDroppedAny)
VEXLOR_GAME_STEP(registerMCPEEventItemUsed)
VEXLOR_GAME_STEP(registerMCPEEventItemUsedAny)
VEXLOR_GAME_STEP(registerMCPEEventItemInteracted)
VEXLOR_GAME_STEP(registerMCPEEventItemInteractedAny)

// Commands to the game

VEXLOR_GAME_STEP(blockMCPEEffect)
VEXLOR_GAME_STEP(blockMCPEEffectClear)
VEXLOR_GAME_STEP(blockMCPEEnchant)
VEXLOR_GAME_STEP(blockMCPEEnchantLevels)
VEXLOR_GAME_STEP(blockMCPEGive)
VEXLOR_GAME_STEP(blockMCPETeleport)
VEXLOR_GAME_STEP(blockMCPEKill)
VEXLOR_GAME_STEP(blockMCPEAgentTeleport)
VEXLOR_GAME_STEP(blockMCPEAgentMove)
VEXLOR_GAME_STEP(blockMCPEAgentTurn)
VEXLOR_GAME_STEP(blockMCPEAgentSetItem)
VEXLOR_GAME_STEP(blockMCPEAgentPlace)
VEXLOR_GAME_STEP(blockMCPEAgentDetect)
VEXLOR_GAME_STEP(blockMCPEAgentInspect)
VEXLOR_GAME_STEP(blockMCPEAgentAttack)
VEXLOR_GAME_STEP(blockMCPEAgentDestroy)
VEXLOR_GAME_STEP(blockMCPEAgentCollect)
VEXLOR_GAME_STEP(blockMCPEAgentTill)
VEXLOR_GAME_STEP(blockMCPEAgentDropall)
VEXLOR_GAME_STEP(blockMCPEBotTestForBlock)
VEXLOR_GAME_STEP(blockMCPEBotStart)
VEXLOR_GAME_STEP(blockMCPEBotFlush)
VEXLOR_GAME_STEP(blockMCPEBotClear)
VEXLOR_GAME_STEP(blockMCPEBotMoveBy)
VEXLOR_GAME_STEP(blockMCPEBotMoveTo)
VEXLOR_GAME_STEP(blockMCPEBotMoveToPlayer)
VEXLOR_GAME_STEP(blockMCPEBotMove)
VEXLOR_GAME_STEP(blockMCPEBotTurnLeft)
VEXLOR_GAME_STEP(blockMCPEBotTurnRight)
VEXLOR_GAME_STEP(blockMCPEBotPointDirection)
VEXLOR_GAME_STEP(blockMCPEBotSaveCheckpoint)
VEXLOR_GAME_STEP(blockMCPEBotRestoreCheckpoint)
VEXLOR_GAME_STEP(blockMCPEBotSummon)
VEXLOR_GAME_STEP(blockMCPEBotTeleport)
VEXLOR_GAME_STEP(blockMCPEBotPlaceBlock)
VEXLOR_GAME_STEP(blockMCPEBotBox)
VEXLOR_GAME_STEP(blockMCPEBotLine)
VEXLOR_GAME_STEP(blockMCPEBotCylinder)
VEXLOR_GAME_STEP(blockMCPEBotSphere)
VEXLOR_GAME_STEP(blockMCPEBotHemisphere)
VEXLOR_GAME_STEP(blockMCPEBotPrism)
VEXLOR_GAME_STEP(blockMCPEBotStairs)
VEXLOR_GAME_STEP(blockMCPESay)
VEXLOR_GAME_STEP(blockMCPETell)
VEXLOR_GAME_STEP(blockMCPESetTime)
VEXLOR_GAME_STEP(blockMCPESetTimeByName)
VEXLOR_GAME_STEP(blockMCPEAddTime)
VEXLOR_GAME_STEP(blockMCPETimeQuery)
VEXLOR_GAME_STEP(blockMCPEGameMode)
VEXLOR_GAME_STEP(blockMCPESetWeather)
VEXLOR_GAME_STEP(blockMCPEExecute)
VEXLOR_GAME_STEP(blockMCPESetBlock)
VEXLOR_GAME_STEP(blockMCPESetBlockData)
VEXLOR_GAME_STEP(blockMCPEFillBlock)
VEXLOR_GAME_STEP(blockMCPESummon)

// What the game answers. "time as" stands in a script as a command, which is done once it has reported.

VEXLOR_GAME_REPORTER(valueMCPEAgentDetect)
VEXLOR_GAME_REPORTER(valueMCPEAgentInspect)
VEXLOR_GAME_REPORTER(valueMCPEResult)
VEXLOR_GAME_REPORTER(valueMCPETimeQuery)
VEXLOR_GAME_REPORTER(valueMCPEItemType)
VEXLOR_GAME_REPORTER(valueMCPEBlockType)
VEXLOR_GAME_REPORTER(valueMCPEMobType)

}
