#pragma once

// The stage or one actor at a moment: what play takes and stop puts back.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakRef.h"
#include "runtime/model/actor/SpriteProperties.h"
#include "runtime/physics/PhysicsBodyOpts.h"
#include "util/ValueTable.h"

namespace runtime {
class Sprite;
}

namespace editor {

class ProjectState : public engine::Object {
public:
    /// The stage's record keeps its backdrop; an actor's record also its place, turn, size and visibility.
    static engine::Ref<ProjectState> take(runtime::Sprite* sprite, bool stage);
    /// Puts the sprite back as it was; nothing when it has gone meanwhile.
    void restore() const;

    /// As `take`, with the variables, lists, body and, for the stage, the tile map: the whole state that the editor
    /// puts back when a run stops in a project without levels.
    static engine::Ref<ProjectState> takeAll(runtime::Sprite* sprite, bool stage);
    /// Puts everything of `takeAll` back; nothing when the sprite has gone meanwhile.
    void restoreAll() const;
    runtime::Sprite* getSprite() const { return m_pSprite; }

    double x = 0;
    double y = 0;
    double rotation = 0;
    double scale = 1;
    bool hidden = false;
    unsigned costume = 0;
    runtime::RotateLock rotateLock = runtime::RotateLock::AllAround;
    runtime::ValueTable variables;
    runtime::ValueTable lists;
    std::string geometry;
    runtime::PhysicsBodyOpts bodyOptions;
    std::vector<std::vector<uint32_t>> tileMap;

private:
    engine::WeakRef<runtime::Sprite> m_pSprite;
    bool m_bStage = false;
};

using ProjectStates = std::vector<engine::Ref<ProjectState>>;

/// Records the stage, then every actor in runtime order.
ProjectStates takeStartState();
/// Puts back every record whose sprite is still in the project, and skips the others.
void restoreStartState(const ProjectStates& states);

/// The whole state of the stage and the actors, for a run of a project without levels.
ProjectStates takeEditState();
/// Puts it back, skipping actors that are gone, and resets the gravity to the stage's first.
void restoreEditState(const ProjectStates& states);

}
