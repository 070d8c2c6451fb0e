#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/characters/CharacterEditor.h"
#include "editor/media/MediaCategory.h"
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

    const std::vector<engine::Ref<MediaCategory>>& getRows() const { return m_rows; }
    const std::vector<Button>& getButtons() const { return m_buttons; }
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    bool isSelectionInProgress() const { return m_bSelecting; }

private:
    const Button* _find(const engine::MenuItem* item) const;
    MediaCategory* _makeRow(std::string_view label);
    void _addStoredCharacters();
    void _addPresets();
    SpriteButton* _makePresetButton(const std::string& type, const std::string& preset);
    void _place(MediaCategory* row, SpriteButton* button, float width, float& x, float& tallest);
    void _finishRow(MediaCategory* row, float x, float tallest);
    bool _hasAssets(const std::string& type, const CharacterParts& parts) const;
    void _layOutFlat(engine::Size view);

    const util::JsonDocument* m_pDocument = nullptr;
    std::unique_ptr<util::JsonDocument> m_pFilter;
    bool m_bCategorised = true;
    PresetSelectedListener* m_pListener = nullptr;

    engine::Ref<engine::ScrollView> m_pScrollView;
    std::vector<engine::Ref<MediaCategory>> m_rows;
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

}
