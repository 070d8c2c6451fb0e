#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "runtime/scheduler/Roster.h"
#include "runtime/scheduler/RuntimeListener.h"
#include "runtime/scheduler/Scheduler.h"

namespace engine {
class Dictionary;
}

namespace data {
class Tutorial;
}

namespace runtime {

class Block;
class BlockVisitor;
class InterLevelState;
class LevelSummary;
class ProjectMetadata;
class RuntimeLevelManager;
class Sound;
class Sprite;
class Stage;

/// The events that start scripts. A hat's step enters its script in the list of one of them.
enum class Trigger {
    Flag,
    Key,
    Tilt,
    Screen,
    SpriteClicked,
    Condition,
    SceneChange,
    Broadcast,
    Collision,
    Draw,
    AnimationDone,
    Hardware,
};

/// The one interpreter, and the owner of the loaded project: stage, actors, libraries, triggers and running scripts.
/// The stage's update calls `runner` once a frame. Main thread only.
class Runtime {
public:
    using SpriteList = std::vector<engine::Ref<Sprite>>;

    // The events that listeners hear, with their arguments.
    static constexpr std::string_view RT_BROADCAST = "broadcast";  ///< The message; its value's text, if it has one.
    static constexpr std::string_view RT_ENDOFCYCLE = "endOfCycle";
    static constexpr std::string_view RT_STARTED = "started";                ///< A script starts while none runs.
    static constexpr std::string_view RT_STOPPED = "stopped";                ///< On every idle frame, and on `reset`.
    static constexpr std::string_view RT_SPRITEADDED = "spriteadd";          ///< The actor's label.
    static constexpr std::string_view RT_SPRITEREMOVED = "spritedel";        ///< The actor's label.
    static constexpr std::string_view RT_SPRITECLICKED = "spriteclicked";    ///< The label; none for the stage.
    static constexpr std::string_view RT_SPRITEMODIFIED = "spritemodified";  ///< The actor's label.
    static constexpr std::string_view RT_SPRITERELEASED = "spritereleased";  ///< The actor's label, or none.
    static constexpr std::string_view RT_INITIALIZE_HARDWARE = "initializehardware";  ///< To hardware actors only.
    static constexpr std::string_view RT_SHUTDOWN_HARDWARE = "shutdownhardware";      ///< To hardware actors only.

    static constexpr std::string_view UNKNOWN_LEVEL_NAME = "";

    static Runtime* sharedInstance() { return m_pInstance ? m_pInstance : _createSharedInstance(); }
    static bool hasSharedInstance() { return m_pInstance != nullptr; }

    /// Use `sharedInstance`.
    Runtime();

    /// Empties the runtime for the project in the folder `path`.
    void init(std::string_view path);
    /// Empties the runtime. Stage and background are replaced, so keep no pointer to them. Listeners stay.
    void reset(bool newLevels);

    // The project

    /// Ends with a slash.
    const std::string& getProjectPath() const { return m_sProjectPath; }
    const std::vector<std::string>& getAssetPaths() const { return m_vAssetPaths; }
    void setAssetPaths(std::vector<std::string> paths) { m_vAssetPaths = std::move(paths); }
    const std::string& getTitle() const { return m_sTitle; }
    void setTitle(std::string_view title) { m_sTitle = title; }
    const std::string& getDescription() const { return m_sDescription; }
    void setDescription(std::string_view description) { m_sDescription = description; }
    const std::string& getInstructions() const { return m_sInstructions; }
    void setInstructions(std::string_view instructions) { m_sInstructions = instructions; }
    /// Of the project that this one was copied from.
    const std::string& getOriginalId() const { return m_sOriginalId; }
    void setOriginalId(std::string_view id) { m_sOriginalId = id; }
    const std::string& getProjectType() const { return m_sProjectType; }
    void setProjectType(std::string_view type) { m_sProjectType = type; }
    data::Tutorial* getTutorial() const { return m_pTutorial; }
    void setTutorial(engine::Ref<data::Tutorial> tutorial) { m_pTutorial = std::move(tutorial); }
    ProjectMetadata* getProjectMetadata() const { return m_pMetadata; }
    void setProjectMetadata(engine::Ref<ProjectMetadata> metadata) { m_pMetadata = std::move(metadata); }
    /// From the screen that opened the project.
    engine::Dictionary* getSessionData() const { return m_pSessionData; }
    void setSessionData(engine::Ref<engine::Dictionary> data) { m_pSessionData = std::move(data); }
    /// A text that projects store and read; it outlives them.
    const std::string& getWorldState() const { return m_sWorldState; }
    void setWorldState(std::string state) { m_sWorldState = std::move(state); }
    double getNotchInsetInVexlorProjectPx() const { return 0; }

    // Stage, actors and libraries

    /// Made on first use: a program that only computes needs neither a stage nor its physics.
    Stage* getStage();
    bool hasStage() const { return m_pStage; }
    void setStage(Stage* stage);
    /// The stage's own actor. Never null.
    Sprite* getBackground() const { return m_pBackground; }
    void setBackground(Sprite* background);

    /// In stage order, clones included. Walk a copy if actors may come or go meanwhile.
    const SpriteList& getSprites() const { return m_sprites.items(); }
    int getSpriteCount() const { return static_cast<int>(getSprites().size()); }
    Sprite* getSprite(int index) const;
    Sprite* getSpriteByName(std::string_view label) const;
    std::vector<std::string> getSpriteNames(bool withInstances) const;
    void addSprite(Sprite* sprite);
    /// Takes the actor out of the triggers, the physics world and the stage. In mid-frame it lives to the frame's end.
    void removeSprite(Sprite* sprite);
    /// Removes the actor at the end of the frame.
    void addToPurge(Sprite* sprite);
    /// False when the label is taken.
    bool renameSprite(Sprite* sprite, std::string_view label);

    void addLibrary(Sprite* library);
    int getLibraryCount() const { return static_cast<int>(m_vLibraries.size()); }
    Sprite* getLibrary(int index) const;
    Sprite* getLibraryByName(std::string_view name) const;
    /// Keeps the place of a library that could not be read, so that saving the project does not forget it.
    void addMissingLibrary(std::string_view name) { m_vMissingLibraries.emplace_back(getLibraryCount(), name); }
    /// Of the libraries and the missing ones, in the order in which they were added.
    std::vector<std::string> getLibraryNames() const;

    Block* findBlock(int webId) const;
    int getNextBlockId();
    /// Lets `getNextBlockId` go on from the largest id in the project.
    void _initializeLargestId();
    /// Gives an id to every block that has none.
    void _assignIds();

    // Running

    /// One frame: physics, slices, costumes, condition hats, animations, events, and the purge of deleted actors.
    void runner();
    /// Sets playing, then does `triggerFlag`.
    void startScripts();
    /// Starts a script. One that is running starts over, and keeps its place.
    void scheduleToRun(Script* script);
    /// Stops the scripts acting for `sprite`, or for anyone, all but `except`. With neither, it is the full stop,
    /// which ends in `cleanup`.
    void stopScripts(Sprite* sprite = nullptr, Script* except = nullptr);
    /// Stops the first running script with that top block.
    void stopBlock(const Block* topBlock);
    /// Puts the project back as it was before it ran: no clones, variables at their defaults.
    void cleanup();

    bool isRunning() const { return !getRunningScripts().empty(); }
    const ScriptList& getRunningScripts() const { return m_scheduler.scripts(); }
    /// Whether a running script passes the filter.
    bool isAnyRunning(const ScriptFilter& filter) const;
    Script* getCurrentScript() const { return m_scheduler.current(); }

    /// Running on the stage, as opposed to being edited.
    bool isPlaying() const { return m_bPlaying; }
    void setPlaying(bool playing) { m_bPlaying = playing; }
    bool isInteractionsEnabled() const { return m_bInteractionsEnabled; }
    void enableInteractions(bool enabled) { m_bInteractionsEnabled = enabled; }
    RunMode getRunMode() const { return m_eRunMode; }
    void setRunMode(RunMode mode) { m_eRunMode = mode; }
    /// Waits and the physics step are multiplied by it. Only values between 0 and 2, both excluded, are taken.
    double getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(double scale);
    /// When the project's timer started, on the 31-bit millisecond clock.
    int64_t getTimer() const { return m_iTimerStart; }
    void resetTimer();

    bool hasAnimations() const;
    /// True when an actor still has an animation afterwards.
    bool processAnimations();
    void removeAnimations();

    // Triggers

    /// Runs the hat of each of the actor's scripts once, which enters the script in its list.
    void registerScripts(Sprite* sprite);
    /// The same for one top block; nothing when it is no hat.
    void registerBlock(Sprite* sprite, Block* topBlock);
    void unregisterScripts(Sprite* sprite);
    /// Takes that script out of every list, and stops it.
    void unregisterBlock(Sprite* sprite, const Block* topBlock);

    /// A list holds a script once.
    void addTrigger(Trigger trigger, Script* script);
    const ScriptList& getTriggers(Trigger trigger) const { return _triggers(trigger).items(); }
    /// Starts or restarts the scripts of a list that pass the filter, calling `started` for each. True if any did.
    bool fire(Trigger trigger, const ScriptFilter& filter = {}, const std::function<void(Script&)>& started = {});

    /// Starts the "on start" scripts, and with them the project.
    void triggerFlag();
    void triggerKey(std::string_view key);
    void triggerTilt(std::string_view direction);
    void triggerScreen(std::string_view action);
    /// For every actor when `sprite` is null.
    void triggerAnimationDone(std::string_view animation, const Sprite* sprite);
    void spriteClicked(Sprite* sprite);
    void backgroundClicked();
    void onHardwareEvent();
    /// Starts each "when ... occurs" script whose condition has turned true.
    void processExternalTriggers();
    /// A message from outside the program, in the stage's name. True when a script was started.
    bool broadcastEvent(std::string_view message, std::optional<std::string_view> target = {},
                        std::optional<std::string_view> value = {});
    /// Runs the draw scripts of one actor, or of all.
    void redrawSprite(const Sprite* sprite);
    /// Runs a draw script to its end at once.
    void runScript(Script* script);

    void triggerKeyDown(std::string_view key) { m_keysDown.emplace(key); }
    void triggerKeyUp(std::string_view key) { m_keysDown.erase(std::string(key)); }
    bool isKeyPressed(std::string_view key) const { return m_keysDown.contains(key); }
    void addKeyUsed(std::string_view key) { m_vKeysUsed.emplace_back(key); }
    const std::vector<std::string>& getKeysUsed() const { return m_vKeysUsed; }

    // Listeners

    void addRuntimeListener(RuntimeListener* listener) { m_listeners.add(listener); }
    void removeRuntimeListener(RuntimeListener* listener) { m_listeners.remove(listener); }
    void broadcastRuntimeEvent(std::string_view event, RuntimeListener::Argument first = {},
                               RuntimeListener::Argument second = {});
    void initializeHardwareBeforePlaying();
    void shutdownHardwareBeforeStopping();

    // Sound

    static bool isMute() { return m_bMute; }
    static void setMute(bool mute);
    /// Plays a sound that belongs to no actor, in place of the last one.
    void playRuntimeSound(std::string_view path);
    void stopRuntimeSound();
    void removeReferenceToSoundChainId(int chainId);
    void removeAllReferencesToSoundChainIds();

    // Levels

    /// Replaces what is on the stage by a level, carrying the named actors over while playing. True only when the
    /// level came from a cached document with unsaved changes. When it cannot be read, the old level stays.
    bool loadLevel(int levelId, bool editing, bool reload, bool fromProjectFile,
                   const std::vector<std::string>& carriedActors = {});
    bool loadLevelByIndex(int index, const std::vector<std::string>& carriedActors = {});
    void saveInterLevelState();
    void restoreInterLevelState();
    /// The position of the current level in the list of levels.
    int getCurrentLevel();
    std::string getCurrentLevelName();
    int getNumLevels();
    std::optional<int> findLevelIdByName(std::string_view name);
    std::vector<LevelSummary*> getLevelSummaries();
    /// Made on first use after a reset with new levels, with the project path.
    const std::shared_ptr<RuntimeLevelManager>& getSharedRuntimeLevelManager();
    RuntimeLevelManager* getRuntimeLevelManager() { return getSharedRuntimeLevelManager().get(); }
    const std::string& getFirstLevelName() const { return m_sFirstLevelName; }
    void setFirstLevelName(std::string_view name) { m_sFirstLevelName = name; }
    /// Is told, in a word for analytics, why a project's file did not load. Null tells nobody.
    void setLoadErrorReporter(std::function<void(std::string_view)> reporter) {
        m_reportLoadError = std::move(reporter);
    }
    /// Tells that reporter whether the project file at `path` is missing or could not be read.
    void reportUnreadableProjectFile(const std::string& path) const;
    /// Has the viewer take up the new stage after a change of level.
    void setLevelViewerReset(std::function<void()> reset) { m_resetViewer = std::move(reset); }

private:
    using SpriteRoster = Roster<engine::Ref<Sprite>>;
    using ScriptRoster = Roster<engine::Ref<Script>>;
    static constexpr size_t kTriggerCount = static_cast<size_t>(Trigger::Hardware) + 1;

    static Runtime* _createSharedInstance();

    ScriptRoster& _triggers(Trigger trigger) { return m_triggers[static_cast<size_t>(trigger)]; }
    const ScriptRoster& _triggers(Trigger trigger) const { return m_triggers[static_cast<size_t>(trigger)]; }
    void _runFrame();
    bool _awaitsInput() const;
    void _unregister(const ScriptFilter& isChosen);
    void _purgeDeleted();
    void _purgeInstances();
    void _dropActors();
    void _holdUntilFrameEnds(const engine::Object* object);
    void _visitAllBlocks(BlockVisitor& visitor) const;
    void _openProjectFile();
    bool _changeLevel(int levelId, const std::vector<std::string>& carriedActors);

    static inline Runtime* m_pInstance = nullptr;
    static inline bool m_bMute = false;

    engine::Ref<Sprite> m_pBackground;
    engine::Ref<Stage> m_pStage;
    SpriteRoster m_sprites;
    SpriteRoster m_hardwareSprites;
    SpriteRoster m_purgeList;
    SpriteList m_vLibraries;
    std::vector<std::pair<int, std::string>> m_vMissingLibraries;  // each with the number of libraries before it
    int m_iLargestBlockId = 0;

    Scheduler m_scheduler;
    std::array<ScriptRoster, kTriggerCount> m_triggers;
    Roster<RuntimeListener*> m_listeners;
    std::set<std::string, std::less<>> m_keysDown;
    std::vector<std::string> m_vKeysUsed;
    std::vector<engine::Ref<const engine::Object>> m_vHeldForFrame;
    RunMode m_eRunMode = RunMode::Normal;
    double m_fTimeScale = 1;
    int64_t m_iTimerStart = 0;
    bool m_bInFrame = false;
    bool m_bStarted = false;
    bool m_bPlaying = false;
    bool m_bInteractionsEnabled = true;
    engine::Ref<Sound> m_pRuntimeSound;

    std::string m_sProjectPath;
    std::vector<std::string> m_vAssetPaths;
    std::string m_sTitle;
    std::string m_sDescription;
    std::string m_sInstructions;
    std::string m_sOriginalId;
    std::string m_sProjectType;
    std::string m_sWorldState;
    engine::Ref<data::Tutorial> m_pTutorial;
    engine::Ref<ProjectMetadata> m_pMetadata;
    engine::Ref<engine::Dictionary> m_pSessionData;

    std::shared_ptr<RuntimeLevelManager> m_pLevelManager;
    std::shared_ptr<InterLevelState> m_pInterLevelState;
    std::string m_sFirstLevelName;
    std::function<void(std::string_view)> m_reportLoadError;
    std::function<void()> m_resetViewer;
};

}
