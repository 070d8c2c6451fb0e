#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "runtime/model/actor/AnimationList.h"
#include "runtime/model/actor/Bubble.h"
#include "runtime/model/actor/PenState.h"
#include "runtime/model/actor/SpriteProperties.h"
#include "runtime/scheduler/RuntimeListener.h"
#include "util/ValueTable.h"
#include "util/json/JsonFwd.h"

namespace editor {
class ProjectEditorViewState;
}

namespace engine {
class Label;
class SkeletonData;
class Texture;
}

namespace runtime {

class Block;
class Costume;
class InterLevelState;
class Sound;
class SpriteObj;
template <class Item>
class MediaList;

/// An actor: whatever owns scripts in a project. That is also the stage's own actor (the background), a code library,
/// and an instance that the clone block has made. The background and libraries have no display node.
///
/// Main thread only.
class Sprite final : public engine::Object, public RuntimeListener {
public:
    using Scripts = std::vector<engine::Ref<Block>>;
    using Costumes = std::vector<engine::Ref<Costume>>;
    using Sounds = std::vector<engine::Ref<Sound>>;

    static constexpr int kNoCostume = -1;
    static constexpr int kNoSoundChain = -1;
    /// The name of the blank first costume that stands for the skeleton of a character.
    static constexpr std::string_view kSkeletonCostumeName = "blank";

    Sprite();
    ~Sprite() override;

    // Making and removing

    /// Owned by its caller alone, and so gone with the last reference: a stage that a reset replaces frees its
    /// variables and lists then, not when the pool of the frame is drained.
    static engine::Ref<Sprite> createBackground();
    /// An actor with a node, a body and a label that no other has. Runtime and stage do not know it yet.
    static Sprite* createSprite(const SpriteProperties& properties);
    /// Hands `actor` to the runtime and the stage, and gives it back.
    static Sprite* registerSprite(Sprite* actor);
    static Sprite* addSprite(const SpriteProperties& properties) { return registerSprite(createSprite(properties)); }
    static Sprite* addSpriteLibrary(std::string_view name);
    static Sprite* getSpriteByName(std::string_view label);

    /// A registered copy whose hats listen for their events; null for an actor without a node. A deep copy is an
    /// actor of its own. Any other is an instance, which shares this actor's costumes, sounds and blocks.
    engine::Ref<Sprite> clone(bool deep);
    /// Has the runtime remove it at the end of the frame.
    void deleteActor();
    /// Has the runtime remove it at once.
    void purgeActor();
    /// Forgets what a run has left behind, and puts the variables back to their defaults.
    void cleanup();

    // Identity

    const std::string& getLabel() const { return m_sLabel; }
    void setLabel(std::string_view label) { m_sLabel = label; }
    const std::string& getClassname() const { return m_sClassname; }
    void setClassname(std::string_view name) { m_sClassname = name; }
    const std::string& getLibraryName() const { return m_sLibraryName; }
    void setLibraryName(std::string_view name) { m_sLibraryName = name; }
    bool isInstantiated() const { return m_bInstantiated; }
    /// The label of the actor at the start of the line of instances.
    const std::string& getInstantiatedFrom() const { return m_sInstantiatedFrom; }
    void setInstantiatedFrom(std::string_view label) { m_sInstantiatedFrom = label; }

    const std::vector<std::string>& getTags() const { return m_vTags; }
    void setTags(std::vector<std::string> tags) { m_vTags = std::move(tags); }
    bool hasTag(std::string_view tag) const;

    editor::ProjectEditorViewState* getViewState() const { return m_pViewState; }
    void setViewState(editor::ProjectEditorViewState* state);

    // Scripts

    /// The top blocks, in the editor's order. Taking them to change counts as a change of the list.
    Scripts& getScripts() {
        ++m_iScriptChanges;
        return m_vScripts;
    }
    const Scripts& getScripts() const { return m_vScripts; }
    /// An index outside the list appends.
    void insertScriptAt(Block* script, int index);
    void adjustScriptIndex(Block* script, int index);
    void reorderRuntimeBlocks(Scripts scripts) {
        m_vScripts = std::move(scripts);
        ++m_iScriptChanges;
    }
    Block* findBlock(int webId) const;
    /// The hat that defines the function: the first script of that name. Calls find it in an index of the
    /// definitions, which is made again after an edit of any block or a change of the list of scripts.
    Block* findFunction(const Name& name) const;
    void dumpScripts() const;

    // Variables and lists

    ValueTable& getVariables() { return m_variables; }
    const ValueTable& getVariables() const { return m_variables; }
    /// What the variables go back to when the project stops. One whose default is nil keeps its value.
    ValueTable& getVarDefaults() { return m_varDefaults; }
    const ValueTable& getVarDefaults() const { return m_varDefaults; }
    /// Those that were set without being declared. They go when the project stops.
    ValueTable& getVarTransient() { return m_varTransient; }
    const ValueTable& getVarTransient() const { return m_varTransient; }
    ValueTable& getLists() { return m_lists; }
    const ValueTable& getLists() const { return m_lists; }
    std::vector<std::string> getVariableNames() const { return m_variables.keys(); }
    /// Drops the transient variables and gives the others their defaults. Lists stay as they are.
    void resetVariables();

    /// Carry the variables and lists into the next level, where their present values are the defaults.
    void saveInterLevelState(InterLevelState& state) const;
    void restoreInterLevelState(const InterLevelState& state);

    // On the stage

    /// Null for the background and for libraries, which measure 0 and count as visible.
    SpriteObj* getSpriteObj() const { return m_pNode; }
    double getCx() const;
    double getCy() const;
    double getWidth() const;
    double getHeight() const;
    bool isVisible() const;
    /// Whether it can be dragged while the project plays.
    bool isDraggable() const { return m_bDraggable; }
    /// Makes it visible, large enough to touch, and at least partly on the stage.
    void bringIntoView();

    /// What it says. A backslash followed by "n" becomes a line break.
    void setText(std::string_view text);
    const std::string& getText() const { return m_sText; }
    Bubble& getBubble() { return m_bubble; }
    const Bubble& getBubble() const { return m_bubble; }
    PenState& getPen() { return m_pen; }
    const PenState& getPen() const { return m_pen; }
    /// Writes `text` on the actor in the pen's font. Null for the empty text, and without a node.
    engine::Label* showLabel(std::string_view text);

    // Costumes. An index wraps around the list, so -1 is the last.

    Costumes& getCostumes();
    const Costumes& getCostumes() const;
    /// Renames the costume when it has no name or one that is taken.
    void addCostume(engine::Ref<Costume> costume);
    int getNumCostumes() const;
    /// Null when there are none.
    Costume* getCostume(int index) const;
    int getCurrentCostume() const { return m_iCurrentCostume; }
    bool hasCostumeIdx(int index) const;
    bool hasCostumeWithName(std::string_view name) const;
    /// A text that names no costume counts as a number from 1.
    int getCostumeIdxByName(std::string_view name) const;
    /// `force` shows the costume again even when it is the current one.
    void setCostume(int index, bool force = false);
    void deleteCostumeByName(std::string_view name);
    void deleteAllCostumes();
    /// False when another costume has the name.
    bool renameCostume(Costume* costume, std::string_view name);
    /// Moves on by one of the costumes whose names start with `prefix`; by one of all when `steps` is negative.
    void nextCostumeInGroup(std::string_view prefix, int steps);
    /// Shows the camera picture in place of a costume: live, or one still frame.
    void useVideoAsCostume(bool still);
    /// Called once a frame.
    void updateCostume() { applyFilters(); }

    // Filters and visual effects

    /// "ghost" and "opacity" make the actor `value` per cent transparent, from the next `applyFilters` on.
    void setFilter(std::string_view name, int value);
    std::optional<int> getFilter(std::string_view name) const;
    void clearFilters();
    void applyFilters();
    void setVisualEffect(std::string_view name, float value);
    void clearVisualEffect();

    // Animations

    const AnimationList::Items& getAnimations() const { return m_animations.items(); }
    /// Of that name, or of any.
    int getNumAnimations(std::optional<std::string_view> name = std::nullopt) const { return m_animations.count(name); }
    /// A costume cycle replaces one of another group and renews one of the same.
    void addAnimation(engine::Ref<Animation> animation) { m_animations.add(std::move(animation)); }
    /// Removing the last animation of a name starts the scripts that wait for its end.
    void removeAnimation(Animation& animation) { m_animations.remove(animation); }
    void removeAnimations() { m_animations.removeAll(); }
    /// Removes them all and starts no scripts, for when the project stops.
    void dropAnimations() { m_animations.clear(); }
    /// Called once a frame.
    void animate() { m_animations.advance(); }
    const std::string& getAnimationEasing() const { return m_sAnimationEasing; }
    void setAnimationEasing(std::string_view name) { m_sAnimationEasing = name; }

    // Sounds. Volume and effects are clamped to between 0 and 100.

    Sounds& getSounds();
    const Sounds& getSounds() const;
    /// Renames the sound when it has no name or one that is taken.
    void addSound(engine::Ref<Sound> sound);
    int getNumSounds() const;
    /// Null outside the list.
    Sound* getSound(int index) const;
    /// A text that names no sound counts as a number from 1, wrapped. Null when there are no sounds.
    Sound* getSoundByName(std::string_view name) const;
    void deleteSoundByName(std::string_view name);
    /// False when another sound has the name.
    bool renameSound(Sound* sound, std::string_view name);
    void stopAllSounds();

    int getVolume() const { return m_voice.volume; }
    void setVolume(int percent);
    int getReverb() const { return m_voice.reverb; }
    void setReverb(int percent);
    int getDelay() const { return m_voice.delay; }
    void setDelay(int percent);
    int getDistortion() const { return m_voice.distortion; }
    void setDistortion(int percent);
    float getDelayBeats() const { return m_voice.delayBeats; }
    void setDelayBeats(float beats) { m_voice.delayBeats = beats; }
    int getInstrument() const { return m_voice.instrument; }
    void setInstrument(int instrument) { m_voice.instrument = instrument; }
    int getVexlorSoundEngineSoundChainId() const { return m_voice.chainId; }
    void setVexlorSoundEngineSoundChainId(int id) { m_voice.chainId = id; }

    // What it has sensed

    /// An actor's label, or the name of an edge or of tiles.
    const std::string& lastCollisionName() const { return m_lastCollision.name; }
    void setLastCollisionName(std::string_view name) { m_lastCollision.name = name; }
    engine::Point getLastCollisionNormal() const { return m_lastCollision.normal; }
    void setLastCollisionNormal(engine::Point normal) { m_lastCollision.normal = normal; }
    const std::string& lastActorCollisionName() const { return m_lastActorCollision.name; }
    void setLastActorCollisionName(std::string_view label) { m_lastActorCollision.name = label; }
    engine::Point getLastActorCollisionNormal() const { return m_lastActorCollision.normal; }
    void setLastActorCollisionNormal(engine::Point normal) { m_lastActorCollision.normal = normal; }

    /// The time of the camera frame in which it last found a colour, and where on the stage.
    double getVideoUpdated() const { return m_fVideoUpdated; }
    void setVideoUpdated(double time) { m_fVideoUpdated = time; }
    engine::Point getLastVideoColorCenter() const { return m_lastVideoColorCenter; }
    void setLastVideoColorCenter(engine::Point centre) { m_lastVideoColorCenter = centre; }

    /// Forgets the last answer, before a new request.
    void beginNetworkRequest();
    /// Takes the body of an answer. An empty one ends the wait, too, but keeps the text.
    void networkAPICallback(std::string_view body);
    bool isNetworkDone() const { return m_bNetworkDone; }
    const std::string& getNetworkResponse() const { return m_sNetworkResponse; }

    // Devices. An actor stands for one by having the variable "hardware_" + kind + "_id".

    bool hasHardware(std::string_view kind) const;
    /// Whether it stands for a device of any kind that the app supports.
    bool hasHardware() const;
    bool hasHardwareUIController() const;
    std::string getHardwareModel() const;
    int getHardwareHelpId() const;
    int getConnectionState() const;
    bool isConnected() const;
    int getBatteryLevel() const;
    static void updateHardwareDiscovery();
    static void shutdownHardware();
    /// Passes an event of the runtime on to the device.
    void runtimeEvent(std::string_view event, Argument first, Argument second) override;

    // Skeleton characters

    /// The types of character with their parts, macros, presets and options: those built in and those installed.
    static const util::JsonDocument& getCharacters();
    /// Has the next `getCharacters` look at the installed presets again.
    static void markCharactersDirty();
    /// Replaces what `document` holds by the characters that come with the app.
    static void setBundledCharacters(util::JsonDocument& document);
    /// Adds the presets installed on the device to the characters.
    static void updateDynamicCharacters();
    static void updateDynamicCharacter(const std::string& previews, const std::string& skins, const std::string& type);
    static void updateDynamicCharacterType(const std::string& previews, const std::string& type,
                                           const std::string& preset);
    /// Whether `array` holds `name`, or anything that is no text.
    static bool containsCategory(const util::JsonValue& array, std::string_view name);

    void loadSkeleton(std::string_view type, SkeletonSkins parts);
    const std::string& getSkeletonType() const { return m_character.type; }
    /// Null for an actor that is no character.
    const SkeletonSkins* getSkeletonParts() const { return m_character.parts ? &*m_character.parts : nullptr; }
    /// When set, its skins are used as they are, without being checked against the presets.
    void setHasCourseOrProjectCharacterSkins(bool has) { m_character.hasOwnSkins = has; }
    /// A character that the character builder may dress anew: not one that wears a course's or project's own skins.
    bool canEditSkeleton() const { return m_character.parts && !m_character.hasOwnSkins; }
    std::string getSkinNameForSkeletonPartOrMacro(std::string_view name) const;
    const engine::SkeletonData* getSkeleton() const;
    bool hasSkeletonAnimation(std::string_view name) const;
    /// False when the skeleton has no such animation.
    bool setSkeletonAnimation(std::string_view name);
    void clearSkeletonAnimation();
    const std::string& getCurrentAnimation() const { return m_character.animation; }
    void setAnimationSpeed(float speed);
    float getAnimationSpeed() const;
    /// Its picture for the editor's panels.
    engine::Texture* getTextureForUI();

private:
    struct Filter {
        std::string name;
        int value;
    };
    struct Voice {
        int volume = 100;
        int reverb = 0;
        int delay = 0;
        int distortion = 0;
        float delayBeats = 0.5f;
        int instrument = 1;
        int chainId = kNoSoundChain;
    };
    struct Collision {
        std::string name;
        engine::Point normal;
    };
    struct Character {
        std::string type;
        std::optional<SkeletonSkins> parts;
        std::string animation;
        bool hasOwnSkins = false;
    };

    /// An actor with a blank node and no body.
    static engine::Ref<Sprite> _create(std::string_view label);
    void _becomeCharacter(const SpriteProperties& properties);
    void _copySettings(const Sprite& source);
    void _copyMedia(const Sprite& source);
    void _becomeInstanceOf(const Sprite& source);
    void _copyLooks(const Sprite& source);
    void _copyBodyAndSkeleton(const Sprite& source);
    void _copyScripts(const Sprite& source, bool deep);
    void _copyCodeState(const Sprite& source);
    engine::Ref<Sprite> _cloneToPersistAcrossLevels() const;
    void _setOpacity(uint8_t opacity);
    void _indexFunctions() const;

    /// The definitions by name, and what the list of scripts and the blocks were when they were found.
    struct Functions {
        bool made = false;
        uint64_t edits = 0;
        uint64_t changes = 0;
        size_t count = 0;
        const engine::Ref<Block>* first = nullptr;
        std::vector<std::pair<Name, Block*>> byName;
    };

    std::string m_sLabel;
    std::string m_sClassname;
    std::string m_sLibraryName;
    std::string m_sInstantiatedFrom;
    bool m_bInstantiated = false;
    bool m_bDraggable = false;
    std::vector<std::string> m_vTags;
    engine::Ref<editor::ProjectEditorViewState> m_pViewState;

    Scripts m_vScripts;
    uint64_t m_iScriptChanges = 0;  // counts the changes of the list that its members make or may make
    mutable Functions m_functions;
    ValueTable m_variables;
    ValueTable m_varDefaults;
    ValueTable m_varTransient;
    ValueTable m_lists;

    engine::Ref<SpriteObj> m_pNode;
    std::string m_sText;
    Bubble m_bubble;
    PenState m_pen;
    std::shared_ptr<MediaList<Costume>> m_pCostumes;
    int m_iCurrentCostume = kNoCostume;
    std::vector<Filter> m_vFilters;
    bool m_bFiltersChanged = false;
    AnimationList m_animations{*this};
    std::string m_sAnimationEasing;
    Character m_character;

    std::shared_ptr<MediaList<Sound>> m_pSounds;
    Voice m_voice;

    Collision m_lastCollision;
    Collision m_lastActorCollision;
    double m_fVideoUpdated = 0;
    engine::Point m_lastVideoColorCenter;
    std::string m_sNetworkResponse;
    bool m_bNetworkDone = false;
};

}
