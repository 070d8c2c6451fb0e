#pragma once

#include "engine/actions/Action.h"
#include "widgets/buttons/SystemButton.h"

class VexlorDropdownMenuWithMask;

/// Shows the chosen entry of a list, and opens the list below itself. Its owner, on a screen, gives it a size.
class ButtonDropdown : public SystemButton, public engine::TweenDelegate {
public:
    static ButtonDropdown* create(float fontSize) { return engine::create<ButtonDropdown>(fontSize); }
    using SystemButton::init;
    bool init(float fontSize);

    void addItem(std::string_view text, int tag);
    /// An index out of range shows the nearest entry.
    void selectItem(int index);
    /// The first entry with the button's text, or else 0.
    int itemSelected() const;

    void showDropdown(bool show);
    void closeMenu() { showDropdown(false); }

    void selected() override;
    /// Also ends the look of a press that slid off without opening the list.
    void unselected() override;
    void externallyUnselected() override;
    void updateTweenAction(float value, std::string_view key) override;
    void onExit() override;

protected:
    virtual void _onMenuItemSelected(engine::MenuItem* entry);

    // A subclass may change these before `init`.
    engine::Color m_buttonColor = colors::kRow;
    engine::Color m_buttonPressedColor = colors::kRowPressed;
    engine::Color m_textColor = engine::Color::grey(17);
    engine::Color m_textPressedColor = engine::Color::grey(34);

private:
    void _menuToggle();
    void _menuDismiss();
    void _fadeColors(std::string_view key);
    void _showPressed(float amount);

    engine::Ref<VexlorDropdownMenuWithMask> m_pMenu;
};
