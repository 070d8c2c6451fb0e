#pragma once

#include "engine/ui/MenuItem.h"

namespace editor {

/// One choice of the inline dropdown: a text in the class-wide font over a highlight that darkens while pressed.
class InputDropDownMenuItem : public engine::MenuItemFont {
public:
    static InputDropDownMenuItem* create(std::string_view text, int horizontalMargin, int verticalMargin) {
        return engine::create<InputDropDownMenuItem>(text, horizontalMargin, verticalMargin);
    }
    using MenuItemFont::init;
    bool init(std::string_view text, int horizontalMargin, int verticalMargin);

    /// The highlight spans the row, margins included.
    void setContentSize(engine::Size size) override;
    void selected() override;
    void unselected() override;

    static constexpr uint8_t kPressedOpacity = 30;

private:
    void initAux(int horizontalMargin, int verticalMargin);

    int m_iHorizontalMargin = 0;
    int m_iVerticalMargin = 0;
    engine::Node* m_pHighlight = nullptr;
};

}
