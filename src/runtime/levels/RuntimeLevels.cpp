// How the runtime goes from one level to another.

#include <fmt/format.h>

#include <optional>

#include "engine/core/Log.h"
#include "platform/CppUtil.h"
#include "runtime/format/Serialize.h"
#include "runtime/levels/RuntimeLevelManager.h"
#include "runtime/model/actor/InterLevelState.h"
#include "runtime/model/actor/SpriteState.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/ActorsLayer.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/ViewerLayer.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"

namespace runtime {
namespace {

constexpr int64_t kBytesPerKilobyte = 1000;

/// Reads the level's file unless its document is at hand already. False when there is none to be had.
bool ensureCached(LevelSummary& level, const std::string& path) {
    if (level.isCached()) return true;
    util::JsonDocument document;
    if (!Serialize::load(document, path) || !document.IsObject()) {
        engine::log("Unable to load file");
        return false;
    }
    level.getDoc().Swap(document);
    level.setCached(true);
    return true;
}

std::vector<SpriteState> saveSpriteStates(const Runtime& runtime, const std::vector<std::string>& labels) {
    std::vector<SpriteState> states;
    for (const std::string& label : labels) {
        if (const Sprite* actor = runtime.getSpriteByName(label)) states.emplace_back().serialize(actor);
    }
    return states;
}

/// Puts the new level's stage where the old one was shown: where the host puts it, or else in the viewer, if that is
/// on the screen.
void showNewStage(Runtime& runtime, const std::function<void()>& placeByHost) {
    if (placeByHost) placeByHost();
    ViewerLayer* viewer = ViewerLayer::madeInstance();
    if (viewer && viewer->getParent() && !runtime.getStage()->getParent()) viewer->reset();
}

/// Reads a level's document, which makes a new stage: it keeps the bubbles as the host had them on the old one.
void readLevel(Runtime& runtime, const util::JsonValue& document, const SerializeContext& context) {
    const std::optional<bool> padded =
        runtime.hasStage() ? std::optional(runtime.getStage()->getActorsLayer()->usesRightPaddingForBgSpeechBubbles())
                           : std::nullopt;
    Serialize::deserialize(document, context);
    if (padded) runtime.getStage()->getActorsLayer()->setUseRightPaddingForBgSpeechBubbles(*padded);
}

void loadSpriteStates(Runtime& runtime, const std::vector<SpriteState>& states) {
    for (const SpriteState& state : states) {
        if (Sprite* namesake = runtime.getSpriteByName(state.getSpriteName())) runtime.removeSprite(namesake);
        state.deserialize();
    }
}

}

bool Runtime::loadLevel(int levelId, bool editing, bool reload, bool fromProjectFile,
                        const std::vector<std::string>& carriedActors) {
    bool hasUnsavedChanges = false;
    if (levelId == getRuntimeLevelManager()->getCurrentLevelId() && !reload) {
        if (editing) stopScripts();
    } else {
        if (fromProjectFile) {
            _openProjectFile();
        } else {
            hasUnsavedChanges = _changeLevel(levelId, carriedActors);
        }
        if (!editing) startScripts();
    }
    Sprite::updateHardwareDiscovery();
    return hasUnsavedChanges;
}

bool Runtime::loadLevelByIndex(int index, const std::vector<std::string>& carriedActors) {
    if (const LevelSummary* level = getRuntimeLevelManager()->getLevelByIndex(index))
        loadLevel(level->getLevelId(), false, false, false, carriedActors);
    return true;
}

void Runtime::_openProjectFile() {
    stopScripts();
    const std::string path = getRuntimeLevelManager()->getLevelFile(LevelSummary::kFirstLevelId);
    util::JsonDocument document;
    if (Serialize::load(document, path) && document.IsObject()) {
        readLevel(*this, document, {});
        if (LevelSummary* level = getRuntimeLevelManager()->findCurrentLevel()) {
            level->getDoc().Swap(document);
            level->setCached(true);
        }
    } else {
        reportUnreadableProjectFile(path);
    }
}

void Runtime::reportUnreadableProjectFile(const std::string& path) const {
    if (!m_reportLoadError) return;
    m_reportLoadError(Utils::fileExists(path) ? "unloadableprojectfile-" + m_sProjectType
                                              : fmt::format("missingprojectfile-{}-{}", m_sProjectType,
                                                            data::CppUtil::freeDiskSpaceInBytes() / kBytesPerKilobyte));
}

bool Runtime::_changeLevel(int levelId, const std::vector<std::string>& carriedActors) {
    const bool wasPlaying = m_bPlaying;
    // Before the stop, which puts the variables back to their defaults: what goes along is what the level ended with.
    if (wasPlaying) saveInterLevelState();
    const auto carried = wasPlaying ? saveSpriteStates(*this, carriedActors) : std::vector<SpriteState>();
    stopScripts();

    RuntimeLevelManager& manager = *getRuntimeLevelManager();
    const int previousId = manager.getCurrentLevelId();
    manager.setCurrentLevelId(levelId);
    LevelSummary* level = manager.findCurrentLevel();
    const bool hasUnsavedChanges = level && level->isCached() && level->isCacheDirty();
    if (!level || !ensureCached(*level, manager.getLevelFile(levelId))) {
        // The old level's actors are still here, and must not be saved as the new one's.
        manager.setCurrentLevelId(previousId);
        m_pInterLevelState.reset();
        return false;
    }

    readLevel(*this, level->getDoc(), {.m_bLevelOnly = true});
    if (wasPlaying) {
        restoreInterLevelState();
        loadSpriteStates(*this, carried);
    } else {
        showNewStage(*this, m_resetViewer);
    }
    return hasUnsavedChanges;
}

void Runtime::saveInterLevelState() {
    m_pInterLevelState = std::make_shared<InterLevelState>();
    m_pBackground->saveInterLevelState(*m_pInterLevelState);
}

void Runtime::restoreInterLevelState() {
    const auto state = std::exchange(m_pInterLevelState, nullptr);
    if (!state) return;
    m_pBackground->restoreInterLevelState(*state);
    showNewStage(*this, m_resetViewer);
}

const std::shared_ptr<RuntimeLevelManager>& Runtime::getSharedRuntimeLevelManager() {
    if (!m_pLevelManager) {
        m_pLevelManager = std::make_shared<RuntimeLevelManager>();
        m_pLevelManager->setProjectPath(m_sProjectPath);
    }
    return m_pLevelManager;
}

int Runtime::getCurrentLevel() {
    return getRuntimeLevelManager()->getCurrentLevelIndex();
}

std::string Runtime::getCurrentLevelName() {
    return getRuntimeLevelManager()->getCurrentLevelName();
}

int Runtime::getNumLevels() {
    return getRuntimeLevelManager()->getNumLevels();
}

std::optional<int> Runtime::findLevelIdByName(std::string_view name) {
    return getRuntimeLevelManager()->findLevelIdByName(name);
}

std::vector<LevelSummary*> Runtime::getLevelSummaries() {
    return getRuntimeLevelManager()->getLevelSummaries();
}

}
