#pragma once

// The stage or one actor at a moment: what play takes and stop puts back.

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakRef.h"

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
    runtime::Sprite* getSprite() const { return m_pSprite; }

    double x = 0;
    double y = 0;
    double rotation = 0;
    double scale = 1;
    bool hidden = false;
    unsigned costume = 0;

private:
    engine::WeakRef<runtime::Sprite> m_pSprite;
    bool m_bStage = false;
};

using ProjectStates = std::vector<engine::Ref<ProjectState>>;

/// Records the stage, then every actor in runtime order.
ProjectStates takeStartState();
/// Puts back every record whose sprite is still in the project, and skips the others.
void restoreStartState(const ProjectStates& states);

}
