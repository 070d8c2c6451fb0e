/*
 * Declares the choice buttons and the pop-ups that hold them. A base class handles selection,
 * outside taps and closing, and the paint version adds sliders and a grid of buttons. The code
 * that opens a pop-up sets one callback and reads the chosen button, size or opacity from the
 * pop-up when it runs. Pop-ups keep their buttons alive through counted references, while the
 * pointers to the selected and the triggering button own nothing.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Slider.h"

namespace editor {

/// A choice in a tool pop-up: a picture, and another that shows while it is the chosen one.
class EditorToolPropertiesButton : public engine::Layer {
public:
    using Callback = std::function<void(EditorToolPropertiesButton*)>;

    static EditorToolPropertiesButton* create(engine::Node* normal, engine::Node* selected = nullptr) {
        return engine::create<EditorToolPropertiesButton>(normal, selected);
    }
    bool init(engine::Node* normal, engine::Node* selected);

    // Holds one callback only; a second call replaces the first. PaintToolProperties::init sets
    // its own on every button it is given.
    void setTarget(Callback callback) { m_callback = std::move(callback); }
    void setSelected(bool selected);
    // Tells what is displayed, not what was chosen: it stays false for a button without a selected
    // picture. Ask the pop-up's getSelectedButton for the choice.
    bool isShownSelected() const { return m_pSelected && m_pSelected->isVisible(); }
    // Changes the content size, so call it before handing the button to a pop-up, which measures
    // its grid cells from that size.
    void setScale(float scale) override;
    /// What the button stands for: a size, a stamp's file or a shape.
    int getValue() const { return m_iValue; }
    // The value and the text are only carried along; nothing in the button or the pop-ups acts on
    // them.
    void setValue(int value) { m_iValue = value; }
    const std::string& getText() const { return m_sText; }
    void setText(std::string text) { m_sText = std::move(text); }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    // Runs the callback without checking position or visibility, so code can use it to press the
    // button too. Without a callback it does nothing.
    void click() {
        if (m_callback) m_callback(this);
    }

private:
    bool _contains(engine::Point world) const;

    Callback m_callback;
    engine::Ref<engine::Node> m_pNormal;
    engine::Ref<engine::Node> m_pSelected;
    int m_iValue = 0;
    std::string m_sText;
};

/// A pop-up beside a tool button. A touch outside it applies what it shows and closes it.
class EditorToolProperties : public engine::Layer {
public:
    using Callback = std::function<void(EditorToolProperties*)>;

    // Runs for a button tap, a slider move and a tap outside alike, so it must cope with being
    // called when nothing has changed.
    void setTarget(Callback callback) { m_callback = std::move(callback); }
    // Use this to show the current choice on opening, since it does not run the callback.
    void setSelectedButton(EditorToolPropertiesButton* button);
    EditorToolPropertiesButton* getSelectedButton() const { return m_pSelectedButton; }
    const std::vector<engine::Ref<EditorToolPropertiesButton>>& getButtons() const { return m_vButtons; }
    engine::NineSlice* getContainer() const { return m_pContainer.get(); }

    virtual void dismiss();
    // Decides whether a button tap also closes the pop-up once the callback has run.
    virtual bool shouldAutoDismiss() const { return true; }
    virtual void buttonClicked(EditorToolPropertiesButton* sender);

    bool onTouchBegan(const engine::Touch& touch) override;

protected:
    // Call this first, then fill the container, then call _finishLayoutPopup with the size of the
    // content.
    void _layoutPopup(engine::Point point);
    void _finishLayoutPopup(engine::Point point, engine::Size content);
    void _notify() {
        if (m_callback) m_callback(this);
    }

    Callback m_callback;
    engine::Ref<engine::NineSlice> m_pContainer;
    std::vector<engine::Ref<EditorToolPropertiesButton>> m_vButtons;
    // Does not keep the button alive; the references in m_vButtons do that.
    EditorToolPropertiesButton* m_pSelectedButton = nullptr;
};

/// The paint tools' pop-up: buttons, a size slider and a transparency slider, each shown when asked for.
class PaintToolProperties : public EditorToolProperties {
public:
    static constexpr int kTag = 376;

    // Buttons may be an empty list. A width below 1 lets the pop-up work out the grid's width from
    // its slider rows or a default.
    static PaintToolProperties* create(engine::Point point, const std::vector<EditorToolPropertiesButton*>& buttons,
                                       int width, bool showSize, bool showTransparency) {
        return engine::create<PaintToolProperties>(point, buttons, width, showSize, showTransparency);
    }
    bool init(engine::Point point, const std::vector<EditorToolPropertiesButton*>& buttons, int width, bool showSize,
              bool showTransparency);

    /// The button whose tap runs the current call, else null.
    EditorToolPropertiesButton* getButtonTrigger() const { return m_pButtonTrigger; }
    void setSize(int size);
    int getSize() const { return m_iSize; }
    void setToolOpacity(float opacity);
    // A fraction where 1 is fully opaque, the reverse of the percentage on the slider.
    float getToolOpacity() const { return m_fOpacity; }
    // Null when the pop-up was made without this row, as is the transparency slider below.
    engine::Slider* getSizeSlider() const { return m_pSizeSlider.get(); }
    engine::Slider* getTransparencySlider() const { return m_pTransparencySlider.get(); }
    // Gives an empty text when the row was not asked for.
    std::string getSizeText() const { return m_pSizeLabel ? m_pSizeLabel->getString() : ""; }
    std::string getTransparencyText() const { return m_pTransparencyLabel ? m_pTransparencyLabel->getString() : ""; }

    void dismiss() override;
    // Stays open after a button tap, so that a shape or stamp can be combined with the sliders.
    bool shouldAutoDismiss() const override { return false; }
    void buttonClicked(EditorToolPropertiesButton* sender) override;

private:
    void sizeChanged(engine::Slider* slider);
    void opacityChanged(engine::Slider* slider);
    /// Adds a slider row at the cursor and moves the cursor above it.
    engine::Slider* _addRow(float& y, float& width, float minimum, float maximum, const char* text, const char* icon,
                            engine::Ref<engine::Label>& label, std::function<void(engine::Slider*)> changed);

    // Not null only while buttonClicked is running its callback.
    EditorToolPropertiesButton* m_pButtonTrigger = nullptr;
    engine::Ref<engine::Slider> m_pSizeSlider;
    engine::Ref<engine::Label> m_pSizeLabel;
    engine::Ref<engine::Slider> m_pTransparencySlider;
    engine::Ref<engine::Label> m_pTransparencyLabel;
    int m_iSize = 1;
    float m_fOpacity = 1;
};

}
