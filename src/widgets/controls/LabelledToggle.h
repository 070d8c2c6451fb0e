#pragma once

// Check boxes and radio buttons. The text beside the mark can be tapped too.

#include <string>
#include <string_view>

#include "widgets/layout/Layout.h"

class LabelledToggle : public engine::MenuItemToggle {
public:
    const std::string& getLabel() const { return m_sLabel; }

protected:
    /// Appends the look of one state.
    void _addLook(std::string_view mark, engine::Label* label, float gap);

private:
    std::string m_sLabel;
};

/// A tap checks or unchecks it, and then calls the handler.
class VexlorCheckbox : public LabelledToggle {
public:
    /// `spacing`, between the box and the text, is in points.
    static VexlorCheckbox* createWithTarget(Handler handler, std::string_view text, float fontSize,
                                            engine::Color color = colors::kWhite, std::string_view font = fonts::kBold,
                                            float spacing = 10);

    bool isSelected() const override { return getSelectedIndex() == kChecked; }
    /// Calls nobody.
    void setChecked(bool checked) { setSelectedIndex(checked ? kChecked : kUnchecked); }

private:
    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 1;
};

/// A tap only calls the handler: the owner says which button of a group is selected, this one included.
class VexlorRadioButton : public LabelledToggle {
public:
    static VexlorRadioButton* createWithTarget(Handler handler, std::string_view text, float fontSize,
                                               engine::Color color = colors::kWhite,
                                               std::string_view font = fonts::kBold);

    void activate() override { MenuItem::activate(); }  // NOLINT(bugprone-parent-virtual-call): the owner toggles it
    void setSelected(bool selected);
    void setEnabled(bool enabled) override;

private:
    static constexpr int kUnselected = 0;
    static constexpr int kSelected = 1;
    static constexpr int kDisabled = 2;

    void _showState();
};
