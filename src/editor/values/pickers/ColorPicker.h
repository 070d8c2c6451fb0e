#pragma once

#include <string>
#include "editor/blocks/RenderLabelInput.h"

#include "engine/ui/EditBox.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/tabs/QVTabBar.h"

namespace engine {
class ColorWheel;
class DrawNode;
}

namespace editor {

/// A colour wheel, a field for "#RRGGBB" and 48 swatches. A swatch, or the preview of the wheel's colour, writes the
/// colour and closes; any other way of closing leaves the socket as it was. On phones the wheel and the swatches share
/// the room under two tabs.
class ColorPicker : public Dialog, public engine::EditBoxDelegate, public QVTabBarListener {
public:
    static ColorPicker* create(RenderLabelInput* socket) { return engine::create<ColorPicker>(socket); }
    using Dialog::init;
    bool init(RenderLabelInput* socket);

    /// "#" and six upper-case hexadecimal digits.
    static std::string colorText(engine::Color color);

    void colorSwatchSelected(engine::MenuItem* swatch);
    void colorPickerColorSelected(engine::MenuItem* preview);
    void colorValueChanged(engine::ColorWheel* wheel);
    void onQVTabBarTabSelected(int index) override;

    void editBoxEditingDidEnd(engine::EditBox* box) override { _takeFieldText(box); }
    void editBoxReturn(engine::EditBox* box) override { _takeFieldText(box); }

    engine::Color getCurrentColor() const { return m_color; }
    engine::ColorWheel* getWheel() const { return m_pWheel; }
    engine::EditBox* getHexField() const { return m_pHexField; }

    static constexpr int kSwatchesTag = 11;
    static constexpr int kPreviewTag = 12;
    static constexpr std::string_view kDefaultColor = "#FF9999";

private:
    engine::MenuItem* createColorButton(uint32_t color, int column, int row);
    void _showColorWheel(bool show);
    void _showSwatches(bool show);
    void _showColor();
    void _takeFieldText(engine::EditBox* box);
    void _commit(engine::Color color, engine::MenuItem* sender);

    engine::Ref<RenderLabelInput> m_pInput;
    engine::ColorWheel* m_pWheel = nullptr;
    engine::DrawNode* m_pPreview = nullptr;
    engine::EditBox* m_pHexField = nullptr;
    engine::Color m_color = engine::kWhite;
    bool m_bPhone = false;
};

}
