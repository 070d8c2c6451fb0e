#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/ui/MenuItem.h"
#include "widgets/menus/MenuItemDescription.h"

namespace engine {
class Menu;
}

namespace appui {

/// What the back of a card that turns round offers: a column of buttons, each an icon and a text, that report their
/// operation as their tag. The card says which operations its back has each time it turns to it.
class CardBack {
public:
    /// One row of a card's table of operations.
    struct Entry {
        template <class Operation>
        constexpr Entry(Operation op, const char* image, const char* key)
            : operation(static_cast<int>(op)), image(image), key(key) {}

        int operation;
        const char* image;
        const char* key;
    };

    /// `entries` is a table that outlives the back.
    CardBack(std::span<const Entry> entries, engine::Color textColor) : m_entries(entries), m_textColor(textColor) {}

    /// The table's entries by operation, in the current language.
    const std::map<int, MenuItemDescription>& descriptions() const;

    /// Adds the button of `operation` to `menu`; an operation that the table lacks adds nothing.
    void add(engine::Menu* menu, int operation, engine::MenuItem::Handler handler);
    /// Takes every button off the menu.
    void clear();
    /// Lets go of the buttons, which went with the card's old content.
    void forget() { m_vItems.clear(); }
    /// Stacks the buttons about `centre`, one and a half of their height apart, the column raised by `lift` of a
    /// button's height.
    void layout(engine::Point centre, float lift = 0) const;

    const std::vector<engine::MenuItem*>& items() const { return m_vItems; }

private:
    std::span<const Entry> m_entries;
    engine::Color m_textColor;
    std::vector<engine::MenuItem*> m_vItems;  // children of the card's menu
    mutable std::map<int, MenuItemDescription> m_descriptions;
    mutable std::string m_sLanguage;
};

}
