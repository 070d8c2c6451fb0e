#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/characters/CharacterEditor.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "util/json/JsonFwd.h"
#include "widgets/mixins/VexlorTrackedLayer.h"

class SpriteButton;

namespace engine {
class Label;
class Menu;
class MenuItem;
}

namespace editor {

class PresetSelectedListener {
public:
    virtual ~PresetSelectedListener() = default;
    virtual void onPresetSelected(const std::string& rigType, const CharacterParts& character) = 0;
};

/// A preset of the characters file: its rig and its id.
struct CharacterPresetIdentifier {
    std::string type;
    std::string preset;
    bool operator==(const CharacterPresetIdentifier&) const = default;
};

class CharacterPresetRow;

/// The character builder's first page: the characters the child made lately, newest first, then a row of presets for
/// each rig of the characters document. Choosing one hands its rig and parts to the listener.
class CharacterPresets : public VexlorTrackedLayer, public engine::ScrollViewDelegate {
public:
    /// `filter`, when given, maps a rig to the presets that may be listed. `categorised` puts each rig in a row of its
    /// own; otherwise all flow together.
    static CharacterPresets* create(const util::JsonDocument& document, const util::JsonValue* filter,
                                    bool categorised) {
        return engine::create<CharacterPresets>(document, filter, categorised);
    }
    CharacterPresets();
    ~CharacterPresets() override;
    using Layer::init;
    bool init(const util::JsonDocument& document, const util::JsonValue* filter, bool categorised);
    std::string logId() const override { return "characterpresetspanel"; }

    /// Not owned.
    void setPresetSelectedListener(PresetSelectedListener* listener) { m_pListener = listener; }
    static std::vector<CharacterPresetIdentifier> getPresetIdentifiers();

    void setContentSize(engine::Size size) override;

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void onTouchCancelled(const engine::Touch* touch) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}

    void personalSelected(engine::MenuItem* button);
    void presetSelected(engine::MenuItem* button);

    /// One button: a stored character (its parts) or a preset (its id).
    struct Button {
        engine::Ref<SpriteButton> item;
        std::string type;
        std::string preset;
        CharacterParts parts;
        bool stored = false;
    };

    const std::vector<engine::Ref<CharacterPresetRow>>& getRows() const { return m_rows; }
    const std::vector<Button>& getButtons() const { return m_buttons; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    bool isSelectionInProgress() const { return m_bSelecting; }

private:
    const Button* _find(const engine::MenuItem* item) const;
    CharacterPresetRow* _makeRow(std::string_view label);
    void _addStoredCharacters();
    void _addPresets();
    SpriteButton* _makePresetButton(const std::string& type, const std::string& preset);
    void _place(CharacterPresetRow* row, SpriteButton* button, float width, float& x, float& tallest);
    void _finishRow(CharacterPresetRow* row, float x, float tallest);
    bool _hasAssets(const std::string& type, const CharacterParts& parts) const;
    void _layOutFlat(engine::Size view);

    const util::JsonDocument* m_pDocument = nullptr;
    std::unique_ptr<util::JsonDocument> m_pFilter;
    bool m_bCategorised = true;
    PresetSelectedListener* m_pListener = nullptr;

    engine::Ref<engine::ScrollView> m_pScrollView;
    std::vector<engine::Ref<CharacterPresetRow>> m_rows;
    std::vector<Button> m_buttons;
    engine::Ref<engine::Menu> m_pMenu;  // flat
    engine::Ref<engine::Menu> m_pActiveMenu;
    engine::Point m_touchStart;
    bool m_bSelecting = false;

    enum class Direction { Undecided, Horizontal, Vertical };
    Direction m_direction = Direction::Undecided;
    bool m_bScrollingAllowed = true;
    bool m_bMoved = false;
};

/// A labelled row of buttons that scrolls sideways. Its owner hands it the touches.
class CharacterPresetRow : public engine::Node {
public:
    static CharacterPresetRow* create(std::string_view label) { return engine::create<CharacterPresetRow>(label); }
    using Node::init;
    bool init(std::string_view label);

    void addButton(engine::MenuItem* button);
    size_t count() const { return m_pMenu->getChildrenCount(); }
    engine::Label* getLabel() const { return m_pLabel; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::ScrollView* getView() const { return m_pView; }
    /// The size of all its buttons.
    void setMenuContentSize(engine::Size size);
    /// The size of the row as it shows.
    void setCategorySize(engine::Size size);
    engine::Size getCategorySize() const { return getContentSize(); }
    void setScrollDelegate(engine::ScrollViewDelegate* delegate) { m_pView->setDelegate(delegate); }
    /// Shows only the buttons within its visible part.
    void refresh();

    void touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void touchCancelled(const engine::Touch& touch);

private:
    engine::Ref<engine::Label> m_pLabel;
    engine::Ref<engine::ScrollView> m_pView;
    engine::Ref<engine::Menu> m_pMenu;
    bool m_bMenuTouched = false;
};

}
