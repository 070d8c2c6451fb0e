/*
 * Records the stage and the actors and later writes the recorded values back to the same objects.
 * The start-state pair covers costume, place, turn, size and visibility; the edit-state pair goes
 * through takeAll and restoreAll and adds variables, lists, physics body and tile map. A record
 * made by one pair belongs with the restore of that pair, since take leaves the fields of the
 * fuller state at their defaults. Each record refers to its sprite weakly and checks that it is
 * still in the project before writing.
 */
#include "designer/players/ProjectState.h"

#include <algorithm>

#include "runtime/model/Sprite.h"
#include "runtime/physics/Physics.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/SpriteObj.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/TileLayer.h"

namespace editor {

namespace {

// Compares addresses and does not read through the pointer. A sprite can outlive its place in the
// project, so a live weak reference alone is not enough for a restore.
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
    // A negative costume index is stored as 0, because the field is unsigned: -1 would otherwise
    // become a huge number.
    state->costume = static_cast<unsigned>(std::max(sprite->getCurrentCostume(), 0));
    // For the stage the node stays null, so its record keeps the default place, turn and scale,
    // and restore returns before using them.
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

engine::Ref<ProjectState> ProjectState::takeAll(runtime::Sprite* sprite, bool stage) {
    engine::Ref<ProjectState> state = take(sprite, stage);
    if (!sprite) return state;
    // Copies are taken here and again when restoring, so a running project changes its own tables
    // and the record can be put back more than once.
    state->variables = sprite->getVariables().makeCopy();
    state->lists = sprite->getLists().makeCopy();
    if (stage) {
        state->tileMap = runtime::Runtime::sharedInstance()->getStage()->getTileLayer()->getMap();
    } else if (const runtime::SpriteObj* node = sprite->getSpriteObj()) {
        state->rotateLock = node->spriteGetRotateLock();
        state->bodyOptions = runtime::Physics::sharedInstance()->getSpriteProperties(node);
        // The geometry string is moved out of the options into its own field. Whoever uses
        // bodyOptions later has to put it back first, as restoreAll does on a local copy.
        state->geometry = std::move(state->bodyOptions.geometry);
    }
    return state;
}

void ProjectState::restoreAll() const {
    runtime::Sprite* sprite = m_pSprite;
    if (!sprite || !isInProject(sprite)) return;
    runtime::Stage& stage = *runtime::Runtime::sharedInstance()->getStage();
    if (m_bStage) {
        sprite->setCostume(static_cast<int>(costume));
        sprite->clearFilters();
        sprite->getVariables() = variables.makeCopy();
        sprite->getLists() = lists.makeCopy();
        stage.getTileLayer()->setMap(tileMap);
        // Gravity belongs to the world and not to a record, so it is set from the stage's initial
        // values.
        runtime::Physics::sharedInstance()->updateGravity(stage.getInitialGravityX(), stage.getInitialGravityY());
        return;
    }
    runtime::SpriteObj* node = sprite->getSpriteObj();
    if (node) {
        node->clearVisualEffect(true);
        runtime::PhysicsBodyOpts options = bodyOptions;
        options.geometry = geometry;
        runtime::Physics::sharedInstance()->resetBody(node, options);
    }
    sprite->setCostume(static_cast<int>(costume));
    sprite->clearFilters();
    if (node) {
        node->spriteSetPosition(x, y);
        node->spriteSetRotation(rotation);
        node->spriteSetRotateLock(rotateLock);
        node->spriteSetScale(scale);
        if (hidden) {
            node->spriteHide();
        } else {
            node->spriteShow();
        }
        // Follows the costume and scale calls, so the recorded outline is the last one written.
        node->setGeometry(geometry);
    }
    sprite->getVariables() = variables.makeCopy();
    sprite->getLists() = lists.makeCopy();
}

ProjectStates takeEditState() {
    const runtime::Runtime& project = *runtime::Runtime::sharedInstance();
    ProjectStates states;
    // The stage goes first, and restoreEditState keeps that order: tile map and gravity are back
    // before the actors' bodies are reset.
    states.push_back(ProjectState::takeAll(project.getBackground(), true));
    for (const auto& actor : project.getSprites()) states.push_back(ProjectState::takeAll(actor, false));
    return states;
}

void restoreEditState(const ProjectStates& states) {
    for (const auto& state : states) {
        if (state) state->restoreAll();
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
