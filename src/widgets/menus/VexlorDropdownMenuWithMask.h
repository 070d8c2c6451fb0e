#pragma once

#include "engine/ui/Menu.h"

class DialogMask;

namespace engine {
class NineSlice;
}

/// A panel of entries that hangs below a button, over an unseen mask that catches every other tap.
///
/// Entries run from the top down, aligned left and all as wide as the widest. They are addressed by tag, and an
/// unknown tag does nothing. The panel starts visible, and closing it is up to its owner.
class VexlorDropdownMenuWithMask : public engine::Layer {
public:
    static VexlorDropdownMenuWithMask* create() { return engine::create<VexlorDropdownMenuWithMask>(); }
    bool init() override;

    /// Called for a tap that hits no entry.
    void setHandler(engine::Callback<> handler);
    /// Of the mask and the entries; `priority::kMenu` unless set.
    void setTouchPriority(int priority) override;

    /// Showing puts the panel's top right corner at `corner` and pops the entries in.
    void setVisible(bool visible, engine::Point corner);
    using Layer::setVisible;

    /// Follows by itself whenever entries come or go.
    void layout();

    void addItem(engine::MenuItem* item);
    void removeItem(engine::MenuItem* item);
    void removeItemByTag(int tag) { removeItem(getItemByTag(tag)); }
    void removeAllItems();

    bool hasItem(int tag) const { return getItemByTag(tag) != nullptr; }
    engine::MenuItem* getItemByTag(int tag) const { return m_pMenu->getChild<engine::MenuItem>(tag); }
    /// An index out of range gives the nearest entry.
    engine::MenuItem* getItem(int index) const;
    int numItems() const { return static_cast<int>(m_pMenu->getChildrenCount()); }

    /// A hidden entry takes no room.
    void setMenuItemVisible(int tag, bool visible);
    /// These two act only on entries that show an `IconLabel`.
    void setMenuItemEnabled(int tag, bool enabled);
    void setMenuItemColor(int tag, engine::Color color);

private:
    void _popEntriesIn();

    DialogMask* m_pMask = nullptr;
    engine::NineSlice* m_pBackground = nullptr;
    engine::Menu* m_pMenu = nullptr;
};
