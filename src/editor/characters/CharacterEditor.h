#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "util/json/JsonFwd.h"
#include "widgets/mixins/VexlorTrackedLayer.h"

class SpriteButton;
class SystemButton;

namespace engine {
class Dictionary;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemSprite;
class NineSlice;
class SkeletonAnimation;
class Sprite;
}

namespace editor {

/// The skin of each part of a character, by part name. "blank" shows nothing.
using CharacterParts = engine::OrderedMap<std::string>;

/// The parts as a dictionary of texts, and back; entries that are no text are skipped.
engine::Dictionary* toDictionary(const CharacterParts& parts);
CharacterParts partsOf(const engine::Dictionary* dictionary);
/// What the builder hands back: "skeleton" (the parts), "type" (the rig) and "path" ("avatar://spine").
engine::Dictionary* makeCharacterCostume(std::string_view type, const CharacterParts& parts);

class CharacterSavedListener {
public:
    virtual ~CharacterSavedListener() = default;
    /// `costume` is a costume dictionary (`makeCharacterCostume`).
    virtual void onCharacterSaved(engine::Dictionary* costume) = 0;
};

/// The character builder's page on which a character is dressed part by part: the groupings and their
/// subcategories, the skins of the chosen subcategory, the character playing "Idle" on its platform, its other
/// animations, and Save and Reset.
///
/// It reads the rig from the characters document each time, since that document may be read again in place; the
/// document must outlive the editor. A rig that it lacks leaves the columns empty.
class CharacterEditor : public VexlorTrackedLayer {
public:
    /// `filter`, when given, maps a rig to the skins that may be offered.
    static CharacterEditor* create(const util::JsonDocument& document, std::string_view rigType,
                                   const CharacterParts& parts, const util::JsonValue* filter = nullptr) {
        return engine::create<CharacterEditor>(document, rigType, parts, filter);
    }
    CharacterEditor();
    ~CharacterEditor() override;
    using Layer::init;
    bool init(const util::JsonDocument& document, std::string_view rigType, const CharacterParts& parts,
              const util::JsonValue* filter);
    std::string logId() const override { return "charactereditorpanel"; }

    /// Not owned; may be null.
    void setCharacterSavedListener(CharacterSavedListener* listener) { m_pListener = listener; }
    /// Lays the page out.
    void setContentSize(engine::Size size) override;

    void showGrouping(std::string_view grouping);
    void showSubcategory(std::string_view subcategory);

    // The menus' handlers.
    void handleGrouping(engine::MenuItem* item);
    void handleSubcategory(engine::MenuItem* item);
    void handlePart(engine::MenuItem* item);
    void handleMacroPart(engine::MenuItem* item);
    void handleAnimation(engine::MenuItem* item);
    void confirmChanges(engine::MenuItem* sender);
    void resetChanges(engine::MenuItem* sender);

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;

    /// An icon of the groupings column: a grouping, or a subcategory of the grouping at `grouping`.
    struct GroupingItem {
        engine::Ref<engine::MenuItemSprite> item;
        std::string name;
        std::optional<size_t> grouping;  ///< for a subcategory, the index of its grouping
    };
    /// A skin offered for the current subcategory.
    struct OptionItem {
        engine::Ref<SpriteButton> item;
        std::string skin;
        std::string group;
    };
    struct AnimationButton {
        engine::Ref<SystemButton> item;
        std::string name;
    };

    const std::string& getRigType() const { return m_sRigType; }
    const CharacterParts& getCurrentCharacter() const { return m_current; }
    const std::string& getCurrentSubcategory() const { return m_sSubcategory; }
    const std::vector<GroupingItem>& getGroupingItems() const { return m_groupings; }
    const std::vector<OptionItem>& getOptionItems() const { return m_options; }
    const std::vector<AnimationButton>& getAnimationButtons() const { return m_animations; }
    engine::SkeletonAnimation* getPreview() const { return m_pPreview; }
    SystemButton* getSaveButton() const { return m_pSave; }
    SystemButton* getResetButton() const { return m_pReset; }
    engine::ScrollView* getGroupingsView() const { return m_pGroupingsView; }
    engine::ScrollView* getOptionsView() const { return m_pOptionsView; }
    engine::ScrollView* getAnimationsView() const { return m_pAnimationsView; }
    engine::Menu* getAnimationsMenu() const { return m_pAnimationsMenu; }
    engine::Node* getPlatform() const { return m_pPlatform; }

private:
    /// Null when the document lacks the rig. Looked up afresh each time.
    const util::JsonValue* _rig() const;
    const util::JsonValue* _rigMember(std::string_view key) const;
    bool _isMacro(std::string_view name) const;
    bool _isOffered(std::string_view subcategory, std::string_view skin) const;
    /// Whether the subcategory icons of the macro grouping show.
    bool _overrideShows(std::string_view macro) const;
    void _hideSubcategoriesUnlessOverridden(std::string_view grouping);
    void _setSubcategoriesVisible(std::string_view grouping, bool visible);
    void _setIcon(engine::MenuItemSprite& item, const std::string& file, std::optional<float> width);
    void _addGroupings();
    void _addAnimations();
    void loadImages();
    std::string _partsDir() const;

    void _layOutGroupings(engine::Size size);
    void _layOutOptions(engine::Size size);
    void _layOutAnimations(engine::Size size);

    struct Column {
        engine::ScrollView* view;
        engine::Menu* menu;
    };
    bool _beginTouchIn(const Column& column, const engine::Touch& touch);

    std::string m_sRigType;
    std::string m_sSubcategory;
    CharacterParts m_current;
    CharacterParts m_initial;
    const util::JsonDocument* m_pDocument = nullptr;
    std::unique_ptr<util::JsonDocument> m_pFilter;
    CharacterSavedListener* m_pListener = nullptr;

    engine::Ref<engine::Sprite> m_pBackground;
    engine::Ref<engine::Sprite> m_pPlatform;
    engine::Ref<engine::LayerColor> m_pShade;
    engine::Ref<engine::NineSlice> m_pOptionsBackground;
    engine::Ref<engine::SkeletonAnimation> m_pPreview;

    std::vector<GroupingItem> m_groupings;
    engine::Ref<engine::ScrollView> m_pGroupingsView;
    engine::Ref<engine::Menu> m_pGroupingsMenu;
    std::vector<OptionItem> m_options;
    engine::Ref<engine::ScrollView> m_pOptionsView;
    engine::Ref<engine::Menu> m_pOptionsMenu;
    std::vector<AnimationButton> m_animations;
    engine::Ref<engine::ScrollView> m_pAnimationsView;
    engine::Ref<engine::Menu> m_pAnimationsMenu;
    engine::Ref<SystemButton> m_pSave;
    engine::Ref<SystemButton> m_pReset;

    engine::Ref<engine::Menu> m_pActiveMenu;
    engine::Ref<engine::ScrollView> m_pActiveView;
    engine::Point m_touchStart;
};

}
