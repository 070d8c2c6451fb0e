/*
 * Declares the panel for one actor's values, with the controls kept as members so that the same
 * pointers serve to lay out, to fill and to tell which value an edit is for. The controls are
 * built once, in init, and layout and refresh work on them afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "editor/properties/PropertiesPanel.h"
#include "engine/core/Ref.h"
#include "engine/ui/EditBox.h"

class VexlorCheckbox;

namespace runtime {
class Sprite;
}

namespace editor {

/// An actor's name, visibility, place on the stage, layer, size and angle. Each accepted edit reaches the actor at
/// once and is one undo step.
class SpritePanel : public PropertiesPanel, public engine::EditBoxDelegate {
public:
    static SpritePanel* create(runtime::Sprite* actor, engine::Size size) {
        return engine::create<SpritePanel>(actor, size);
    }
    using PropertiesPanel::init;
    bool init(runtime::Sprite* actor, engine::Size size);

    // Sets positions alone, while refresh sets contents alone, so after init either can run
    // without the other.
    void layout() override;
    void refresh() override;

    void _onShowHideActor(engine::MenuItem* sender);
    void _onNumericEditBoxClicked(engine::MenuItem* field);
    // `field` has to be one of this panel's numeric fields; a node without a field's text is
    // ignored.
    void _keyboardCallback(engine::Node* field, const std::string& text);
    void editBoxEditingDidEnd(engine::EditBox* box) override;

    engine::EditBox* getNameBox() const { return m_pNameBox; }
    VexlorCheckbox* getHiddenCheckbox() const { return m_pHidden; }
    engine::MenuItem* getXField() const { return m_pX; }
    engine::MenuItem* getYField() const { return m_pY; }
    engine::MenuItem* getLayerField() const { return m_pLayer; }
    engine::MenuItem* getSizeField() const { return m_pSize; }
    engine::MenuItem* getAngleField() const { return m_pAngle; }

private:
    engine::Label* _createRetainAndAddLabel(std::string_view key);
    engine::MenuItem* _createRetainAndAddInput(FieldMode mode);
    /// The text that the field shows for the actor as it is.
    std::string _shownText(const engine::MenuItem* field) const;
    // Needs an actor that has a stage node and does not check for it; the caller does.
    void _apply(const engine::MenuItem* field, const std::string& shown, double value);
    void _changed();

    // Keeps the actor alive as long as the panel; with a null actor the edit handlers do nothing.
    engine::Ref<runtime::Sprite> m_pActor;
    engine::Label* m_pNameLabel = nullptr;
    engine::EditBox* m_pNameBox = nullptr;
    VexlorCheckbox* m_pHidden = nullptr;
    engine::Label* m_pXLabel = nullptr;
    engine::Label* m_pYLabel = nullptr;
    engine::Label* m_pLayerLabel = nullptr;
    engine::Label* m_pSizeLabel = nullptr;
    engine::Label* m_pAngleLabel = nullptr;
    // The five fields are told apart by comparing pointers, since their tags hold just the mode.
    engine::MenuItem* m_pX = nullptr;
    engine::MenuItem* m_pY = nullptr;
    engine::MenuItem* m_pLayer = nullptr;
    engine::MenuItem* m_pSize = nullptr;
    engine::MenuItem* m_pAngle = nullptr;
    // Collects the menu's items while init creates them, and holds a reference to each from then
    // on.
    std::vector<engine::Ref<engine::MenuItem>> m_vItems;
};

}
