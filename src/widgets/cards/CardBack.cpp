/*
 * Builds the buttons of a card's back from its table of operations and stacks them in a column.
 * `add` looks an operation up in `descriptions`, which keeps the translated texts until the
 * language changes. The menu and `m_vItems` both list each button, so `clear` empties both.
 */
#include "widgets/cards/CardBack.h"

#include "data/i18n/VexlorI18N.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

const std::map<int, MenuItemDescription>& CardBack::descriptions() const {
    const std::string current = VexlorI18N::getLanguage();
    if (m_descriptions.empty() || m_sLanguage != current) {
        m_sLanguage = current;
        m_descriptions.clear();
        for (const Entry& entry : m_entries) m_descriptions[entry.operation] = {entry.image, tr(entry.key)};
    }
    return m_descriptions;
}

void CardBack::add(Menu* menu, int operation, MenuItem::Handler handler) {
    const auto& all = descriptions();
    const auto found = all.find(operation);
    if (found == all.end()) return;
    auto* look = IconLabel::create(found->second.image, found->second.text, dp(25), {.color = m_textColor});
    // The icons are white art that takes the colour of their text.
    look->setIconColor(m_textColor);
    auto* item = SpriteButton::create(look, std::move(handler));
    item->setTag(operation);
    item->setAnchorPoint(Anchor::Center);
    menu->addChild(item);
    m_vItems.push_back(item);
}

// Needs buttons that still exist; once the card's content has gone, `forget` is the one to call.
void CardBack::clear() {
    for (MenuItem* item : m_vItems) item->removeFromParent();
    m_vItems.clear();
}

void CardBack::layout(Point centre, float lift) const {
    if (m_vItems.empty()) return;
    const auto n = static_cast<float>(m_vItems.size());
    const float h = heightOf(m_vItems.front());
    // The centre of the top button. With three buttons of height 40 and no lift the column is 160
    // high, so they stand at +60, 0 and -60 from `centre`.
    float y = centre.y + (n * h + (n - 1) * h / 2) / 2 - h / 2 + lift * h;
    for (MenuItem* item : m_vItems) {
        item->setPosition({centre.x, y});
        y -= 1.5f * h;
    }
}

}
