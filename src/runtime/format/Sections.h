#pragma once

// The sections of a level document, which the sources of `Serialize` read and write for one another.

#include "runtime/format/Members.h"

namespace runtime {

class Costume;
class Runtime;

namespace format {

// The stage with its actors: SerializeStage.cpp

void readStage(Runtime& runtime, const JsonValue& project);
JsonValue serializeProject(Runtime& runtime, JsonAllocator& allocator);

// What belongs to the whole project: SerializeProjectData.cpp

void deserializeProjectData(Runtime& runtime, const JsonValue& project);
void serializeProjectDataV1(Runtime& runtime, ObjectBuilder& project);
/// Not for a level of its own, nor for a snapshot, which keep the levels they have.
void deserializeProjectLevelsV1(Runtime& runtime, const JsonValue& project);
/// Not for a level of its own.
void serializeProjectLevelsV1(Runtime& runtime, ObjectBuilder& project);
void readTutorial(Runtime& runtime, const JsonValue& document);

// What actors and the stage have in common: SerializeActors.cpp

/// Takes the members that are lists or objects.
void readLists(ValueTable& lists, const JsonValue& object);
void addCostumeWithCentre(Sprite& actor, const JsonValue& entry);
/// By its name, or its number from 1.
void selectCostume(Sprite& actor, const JsonValue& choice);
void readSounds(Sprite& actor, const JsonValue& entries);
JsonValue writeCostumes(const Sprite& actor, JsonAllocator& allocator);
JsonValue writeSounds(const Sprite& actor, JsonAllocator& allocator);

}
}
