#pragma once

#include "editor/MediaTypes.h"
#include "editor/properties/PropertiesPanel.h"
#include "engine/core/Ref.h"
#include "engine/ui/EditBox.h"

namespace engine {
class ScrollView;
}

namespace runtime {
class Sprite;
}

namespace editor {

/// The sounds of an actor or of the stage: one row each to play, rename or remove, and a button that adds more.
class SoundsPanel : public PropertiesPanel, public engine::EditBoxDelegate {
public:
    // Tags of a row's parts, plus the sound's index.
    static constexpr int kNameTag = 0;
    static constexpr int kSpeakerTag = 256;
    static constexpr int kRemoveTag = 512;
    static constexpr int kRowMenuTag = 65408;

    static SoundsPanel* create(runtime::Sprite* actor, engine::Size size) {
        return engine::create<SoundsPanel>(actor, size);
    }
    using PropertiesPanel::init;
    bool init(runtime::Sprite* actor, engine::Size size);

    void layout() override;
    void refresh() override;

    void _addSoundSelected(engine::MenuItem* sender);
    void _addSound(const ChosenMedia& sound);
    void _soundSelected(engine::MenuItem* sender);
    void _deleteSoundSelected(engine::MenuItem* sender);
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    engine::ScrollView* getScrollView() const { return m_pScroll; }
    engine::Menu* getRowMenu() const;
    engine::EditBox* getNameBox(int index) const;
    engine::MenuItem* getAddButton() const { return m_pAddButton; }

private:
    void _changed();

    engine::Ref<runtime::Sprite> m_pActor;
    engine::Label* m_pTitle = nullptr;
    engine::MenuItem* m_pAddButton = nullptr;
    engine::ScrollView* m_pScroll = nullptr;
};

}
