#include "designer/players/ProjectState.h"

#include <algorithm>

#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"

namespace editor {

namespace {

bool isInProject(const runtime::Sprite* sprite) {
    const runtime::Runtime& project = *runtime::Runtime::sharedInstance();
    if (sprite == project.getBackground()) return true;
    return std::ranges::any_of(project.getSprites(), [&](const auto& actor) { return actor.get() == sprite; });
}

}

engine::Ref<ProjectState> ProjectState::take(runtime::Sprite* sprite, bool stage) {
    auto state = engine::makeRef<ProjectState>();
    state->m_pSprite = sprite;
    state->m_bStage = stage;
    if (!sprite) return state;
    state->costume = static_cast<unsigned>(std::max(sprite->getCurrentCostume(), 0));
    if (const runtime::SpriteObj* node = stage ? nullptr : sprite->getSpriteObj()) {
        state->x = node->spriteGetPositionX();
        state->y = node->spriteGetPositionY();
        state->rotation = node->spriteGetRotation();
        state->scale = node->spriteGetScale();
        state->hidden = !node->spriteIsVisible();
    }
    return state;
}

void ProjectState::restore() const {
    runtime::Sprite* sprite = m_pSprite;
    if (!sprite || !isInProject(sprite)) return;
    sprite->setCostume(static_cast<int>(costume));
    if (m_bStage) return;
    runtime::SpriteObj* node = sprite->getSpriteObj();
    if (!node) return;
    node->spriteSetPosition(x, y);
    node->spriteSetRotation(rotation);
    node->spriteSetScale(scale);
    if (hidden) {
        node->spriteHide();
    } else {
        node->spriteShow();
    }
}

ProjectStates takeStartState() {
    const runtime::Runtime& project = *runtime::Runtime::sharedInstance();
    ProjectStates states;
    states.push_back(ProjectState::take(project.getBackground(), true));
    for (const auto& actor : project.getSprites()) states.push_back(ProjectState::take(actor, false));
    return states;
}

void restoreStartState(const ProjectStates& states) {
    for (const auto& state : states) {
        if (state) state->restore();
    }
}

}
