#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "widgets/layout/Layout.h"
#include "widgets/mixins/ObjectWithNewFeatureIcon.h"

enum class GravityType {
    Plain = 0,   ///< icon first, and both at the bottom
    Center = 1,  ///< centred on each other, with a margin when there is a background
};

enum class OrientationType { Horizontal = 0, Vertical = 1 };

struct IconLabelOptions {
    engine::Color color = colors::kWhite;  ///< of the text
    std::string_view font = fonts::kBold;
    GravityType gravity = GravityType::Center;
    OrientationType orientation = OrientationType::Horizontal;
    /// Between an icon and the text beside it. Unless given, 5 points with plain gravity and none otherwise.
    std::optional<float> spacing = {};
    engine::NineSlice* background = nullptr;
    bool iconFirst = true;
};

/// An icon beside or above a text: a menu entry, a counter, a caption.
class IconLabel : public engine::Node, public engine::LabelProtocol, public vxlrapp::ObjectWithNewFeatureIcon {
public:
    /// `icon` may be empty.
    static IconLabel* create(std::string_view icon, std::string_view text, float fontSize,
                             const IconLabelOptions& options = {}) {
        return engine::create<IconLabel>(icon, text, fontSize, options);
    }
    using Node::init;
    bool init(std::string_view icon, std::string_view text, float fontSize, const IconLabelOptions& options);

    /// A horizontal label is then centred with its icon first, however it was made.
    void setText(std::string_view text);
    const std::string& getText() const { return m_pLabel->getString(); }
    void setString(std::string_view text) override { setText(text); }
    const std::string& getString() const override { return getText(); }

    void setIconColor(engine::Color color);
    void setFontColor(engine::Color color) { m_pLabel->setColor(color); }
    engine::Color getFontColor() const { return m_pLabel->getColor(); }
    void setIconAndFontColor(engine::Color color);
    void setDisabledColor(engine::Color color) { m_disabledColor = color; }
    /// Paints both in the colour that the label was made with, or in the disabled one.
    void setIconAndFontEnabled(bool enabled) { setIconAndFontColor(enabled ? m_normalColor : m_disabledColor); }

    /// Of the icon and the text, but not of the background.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return m_pLabel->getOpacity(); }
    bool hasOpacity() const override { return true; }

    /// Widens the label without moving its parts. A vertical one keeps the width when its text changes.
    void setMinWidth(float width);
    bool hasMinWidth() const { return m_minWidth.has_value(); }
    /// The spacing; `fallback` becomes it if none has been chosen.
    float getDrawableSpacing(float fallback);
    float getIconWidth() const { return widthOf(m_pIcon); }

    void showFeatureIcon(bool show, vxlrapp::NewFeatureIconPosition position) override {
        _showFeatureIcon(this, show, position);
    }

private:
    void _layOutVertically();
    void _layOutCentered(bool iconFirst);
    void _layOutPlainly();
    void _fitBackground();

    engine::Sprite* m_pIcon = nullptr;
    engine::Label* m_pLabel = nullptr;
    engine::NineSlice* m_pBackground = nullptr;
    engine::Color m_normalColor;
    engine::Color m_disabledColor;
    OrientationType m_orientation = OrientationType::Horizontal;
    std::optional<float> m_minWidth;
    std::optional<float> m_spacing;
};
