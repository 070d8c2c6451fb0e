#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "widgets/buttons/PressZoom.h"
#include "widgets/buttons/SystemButtonType.h"
#include "widgets/focus/Focusable.h"
#include "widgets/layout/Layout.h"

namespace engine {
class DrawNode;
}

enum class LayoutGravity { Top = 0, Center = 1 };

/// The standard text button: a frame that grows around a text and an optional icon, and zooms and clicks when pressed.
///
///     SystemButton::create(SystemButtonType::Primary, tr("TEXT_OK"), weakCall(this, &Prompt::_confirmed))
class SystemButton : public engine::MenuItemSprite, public Focusable {
public:
    /// In white and bold, at the size that the type sets or else at 20 points.
    static SystemButton* create(SystemButtonType type, std::string_view text, Handler handler = {});
    static SystemButton* create(SystemButtonType type, std::string_view text, std::string_view font, float fontSize,
                                engine::Color color = colors::kWhite, bool clickSound = true);
    /// With `keepFrameHeight` a tall icon or a new text does not make the frame higher.
    static SystemButton* createWithIcon(SystemButtonType type, std::string_view icon, std::string_view text,
                                        std::string_view font, float fontSize, engine::Color color = colors::kWhite,
                                        bool clickSound = true, bool keepFrameHeight = false);
    using MenuItemSprite::init;
    /// `icon` may be empty.
    bool init(SystemButtonType type, std::string_view icon, std::string_view text, std::string_view font,
              float fontSize, engine::Color color, bool clickSound, bool keepFrameHeight);

    // Text and size

    /// The frame follows the text, unless its width is fixed or the text is empty.
    void setText(std::string_view text);
    const std::string& getText() const { return m_sText; }
    /// Does not lay the button out again.
    void setFontSize(float fontSize);
    float getFontSize() const { return _normal().label->getFontSize(); }
    engine::Size getTextSize() const { return _textSize(); }

    /// Centres the contents in `width`, from now on. A text that is too long is cut; with `shrinkText` it first
    /// steps down as far as 16 points.
    void setFixedWidth(float width, bool shrinkText = false);
    void setSize(engine::Size size);
    /// Places the text and the icon of an icon link or a row link.
    void layout();

    // Look

    /// For icon links.
    void setTextColors(engine::Color normal, engine::Color pressed);
    void setLayoutGravity(LayoutGravity gravity);
    void setIconOnLeft();
    /// Takes the icon's place while a link is pressed.
    void setSelectedIcon(std::string_view file);
    /// Makes a link zoom like the other types, rather than change colour.
    void setTextLabelScaleWhenSelected(bool zooms) { m_bLinkZooms = zooms; }

    /// Does not lay the button out again.
    void setIconVisible(bool visible);
    void setIconColor(engine::Color color);
    /// Turns the icon, or stops it where it is.
    virtual void startSpinning(bool spinning);

    void setSelectedScaleFactor(float factor) { m_zoom.setFactor(factor); }
    /// When positive, a press makes the button this many points wider rather than zooming it by the factor.
    void setScaleDips(float points) { m_zoom.setGrowth(points); }
    float getScaleDips() const { return m_zoom.getGrowth(); }

    /// Of the text and the icon only.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override { return _normal().label->getOpacity(); }
    void setOpacityIncludingImages(uint8_t opacity);
    /// Also of a link's underline.
    void setOpacityV1(uint8_t opacity);
    /// A fading menu fades all of the button.
    void updateDisplayedOpacity(uint8_t inherited) override;

    // Pressing

    void selected() override;
    void unselected() override;
    /// While this is on, the button looks pressed until its owner calls `externallyUnselected`.
    void setExternallyUnselected(bool external) { m_bExternallyUnselected = external; }
    virtual void externallyUnselected() { _unselected(); }
    void doFocusedAction() override { activate(); }

protected:
    /// Tints the text and the icon.
    void _setContentColor(engine::Color color);
    void _showLinkPressed(bool pressed);

private:
    /// How the button looks in one state. The frame holds the other two.
    struct Face {
        engine::NineSlice* frame = nullptr;
        engine::Label* label = nullptr;
        engine::Sprite* icon = nullptr;
    };

    Face _makeFace(std::string_view frame, std::string_view icon, engine::Label* label) const;
    std::span<const Face> _faces() const { return std::span(m_faces).first(m_faces.back().frame ? 2 : 1); }
    const Face& _normal() const { return m_faces.front(); }

    float _padding() const { return dp(m_pStyle->padding) - m_pStyle->paddingTrim; }
    bool _is(SystemButtonStyle::Kind kind) const { return m_pStyle->kind == kind; }
    bool _hasIcon() const { return _normal().icon && _normal().icon->isVisible(); }
    engine::Size _iconSize() const { return _hasIcon() ? sizeOf(_normal().icon) : engine::Size(); }
    engine::Size _textSize() const { return sizeOf(_normal().label); }
    bool _recolorsWhenPressed() const;

    void _wrapContents();
    float _wrappedHeight() const;
    void _setFrameSize(engine::Size size);
    void _placeText(engine::Point anchor, engine::Point position);
    void _placeIcon(engine::Point center);
    void _centerContents();
    void _layOutIconLink();
    void _layOutRowLink();
    void _shrinkText(float width);
    void _fitText(float width, std::string_view suffix);
    void _fitFixedWidth();
    void _drawUnderline(float height);

    void _unselected();

    const SystemButtonStyle* m_pStyle = nullptr;
    std::string m_sText;          // whole, where the label may show less
    std::array<Face, 2> m_faces;  // the normal one and, for some types, the disabled one
    engine::Sprite* m_pSelectedIcon = nullptr;
    engine::DrawNode* m_pUnderline = nullptr;
    PressZoom m_zoom;
    engine::Color m_normalTextColor = colors::kWhite;
    engine::Color m_pressedTextColor = engine::Color::grey(102);
    LayoutGravity m_gravity = LayoutGravity::Top;
    bool m_bClickSound = true;
    bool m_bKeepFrameHeight = false;
    bool m_bFixedWidth = false;
    bool m_bExternallyUnselected = false;
    bool m_bLinkZooms = false;
    bool m_bIconOnLeft = false;
};
