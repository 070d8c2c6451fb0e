#pragma once

#include <string_view>

#include "widgets/buttons/SpriteButton.h"

class VexlorDropdownMenuWithMask;

class ToolbarButtonDropdownListener {
public:
    virtual ~ToolbarButtonDropdownListener() = default;

    /// The list is about to open.
    virtual void onPrepareOptionsMenu() = 0;
};

/// Marks a screen that hosts the lists of all the drop-down buttons below it, however deep they lie.
class ObjectWithToolbarButtonDropdown {
public:
    virtual ~ObjectWithToolbarButtonDropdown() = default;
};

/// A button that opens a list of menu entries below itself. Entries are addressed by their tags.
class ToolbarButtonDropdown : public SpriteButton {
public:
    static ToolbarButtonDropdown* create(std::string_view image, bool clickSound = true);
    static ToolbarButtonDropdown* create(Node* normal, Node* selected, bool clickSound) {
        return engine::create<ToolbarButtonDropdown>(normal, selected, clickSound);
    }
    using SpriteButton::init;
    bool init(Node* normal, Node* selected, bool clickSound);

    void setListener(ToolbarButtonDropdownListener* listener) { m_pListener = listener; }

    void menuToggle();
    void menuDismiss() { showDropdown(false); }
    void showDropdown(bool show);
    bool isOpen() const;

    void addItem(engine::MenuItem* item);
    void removeItem(engine::MenuItem* item);
    void removeItemByTag(int tag);
    void removeAllItems();
    engine::MenuItem* getMenuItem(int tag) const;
    bool hasItem(int tag) const { return getMenuItem(tag) != nullptr; }
    void setMenuItemVisible(int tag, bool visible);
    void setMenuItemEnabled(int tag, bool enabled);
    void setMenuItemColor(int tag, engine::Color color);
    void setTouchPriority(int priority);
    void layout();

    /// The list does not stay open without its button.
    void onExit() override;

private:
    void setup();
    void _attachDropdown();

    engine::Ref<VexlorDropdownMenuWithMask> m_pDropdown;
    engine::WeakRef<ToolbarButtonDropdownListener> m_pListener;
};
