/*
 * Builds the list that opens beside a socket and writes the picked choice back into it. getType
 * resolves a type to pairs of value and label, asking the overrides before the built-in choices,
 * and init turns these pairs into a menu whose item tags are indexes into m_vItems. menuSelected
 * follows the tag back to the value, commits it and closes the list. The position depends on the
 * size of the list, so the content size has to be known before the list is placed.
 */
#include "editor/values/inline/InputDropDown.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "editor/EditorHost.h"
#include "editor/blocks/BlockStyle.h"
#include "editor/blocks/RenderLabelInput.h"
#include "editor/blocks/Web2MobileMapper.h"
#include "editor/values/ValueCommit.h"
#include "editor/values/inline/InputDropDownMenuItem.h"
#include "runtime/model/Choices.h"
#include "widgets/layout/Layout.h"

namespace editor {

using engine::Point;
using engine::Size;

namespace {

// In points.
constexpr int kFontSize = 40;
constexpr int kHorizontalMargin = 20;
constexpr int kVerticalMargin = 10;

constexpr int kMenuPriority = -139;

/// Lists whose entries are shown as they are stored, in every language.
constexpr std::string_view kUntranslatedLists[] = {"math", "math2", "operator", "fontsize", "mathunary", "constants"};

}

InputDropDown* InputDropDown::create(RenderLabelInput* socket, std::string_view type) {
    const std::optional<DropDownItems> items = getType(type);
    return items ? create(socket, *items) : nullptr;
}

std::optional<DropDownItems> InputDropDown::getType(std::string_view type) {
    if (const auto found = m_overrides.find(type); found != m_overrides.end()) return found->second;

    // An override is returned before this test, so even an empty one counts as a list. A built-in
    // type without choices gives nullopt, which makes create return null.
    const auto choices = getChoices(type);
    if (choices.empty()) return std::nullopt;

    const bool asStored =
        VexlorI18N::isEnglish() || std::ranges::find(kUntranslatedLists, type) != std::end(kUntranslatedLists);
    DropDownItems items;
    for (const std::string_view choice : choices) {
        if (asStored) {
            // Only the label goes through the mapper; the value stays as it is stored.
            items.push_back({std::string(choice), Web2MobileMapper::web2MobileChoices(type, choice)});
        } else if (const std::string* translated =
                       VexlorI18N::findChoice(std::string(type) + ":" + std::string(choice))) {
            // The key joins type and choice with a colon, so type "a" and choice "b" look up
            // "a:b". A choice without a translation gets no entry, so the list can be shorter than
            // the choices.
            items.push_back({std::string(choice), *translated});
        }
    }
    return items;
}

void InputDropDown::addOverride(std::string type, DropDownItems items) {
    // A second override of the same type replaces the first.
    m_overrides.insert_or_assign(std::move(type), std::move(items));
}

bool InputDropDown::init(RenderLabelInput* socket, const DropDownItems& items) {
    if (!InputBase::init(socket)) return false;
    m_vItems = items;

    // Font size and name are settings of the class, not of one item, so they must be set before
    // the items are created.
    engine::MenuItemFont::setFontSize(dp(kFontSize));
    engine::MenuItemFont::setFontName(RenderBlockConstants::getLabelFontFamily());
    const int horizontal = units(kHorizontalMargin);
    const int vertical = units(kVerticalMargin);

    engine::Menu::Items menuItems;
    float widest = 0;
    float total = 0;
    for (size_t i = 0; i < m_vItems.size(); ++i) {
        auto* item = InputDropDownMenuItem::create(m_vItems[i].label, horizontal, vertical);
        item->setTarget(this, &InputDropDown::menuSelected);
        item->setColor(colors::kBlack);
        item->setTag(static_cast<int>(i));
        widest = std::max(widest, item->getContentSize().width);
        // Each row takes its text height plus a margin above and below. Two texts 50 high with a
        // margin of 10 give a total of 140.
        total += item->getContentSize().height + 2.0f * static_cast<float>(vertical);
        menuItems.emplace_back(item);
    }
    setContentSize({widest + 2.0f * static_cast<float>(horizontal), total});

    float top = total;
    for (const auto& item : menuItems) {
        // Read before the resize below, since it starts from the height of the text alone. In the
        // example with a total of 140, both rows are 70 high and their centres stand at 105 and
        // 35.
        const float height = item->getContentSize().height + 2.0f * static_cast<float>(vertical);
        item->setContentSize({widest, height});
        place(item.get(), Anchor::Center, {widest / 2 + static_cast<float>(horizontal), top - height / 2});
        top -= height;
    }

    addChild(place(makeBox(getContentSize(), colors::kWhite), Anchor::BottomLeft, {}), depth::kBackground);
    addMenu(this, menuItems, kMenuPriority);
    // Comes last because the position is worked out from the content size set above.
    place(this, Anchor::TopLeft, getPositionWithinCanvas());
    return true;
}

Point InputDropDown::getPositionWithinCanvas() const {
    if (!m_pInput) return {};
    const Point socket = m_pInput->getBlockPosition();
    const float height = static_cast<float>(m_pInput->getBlockHeight());
    Point corner{socket.x, socket.y - height / 2};
    // The socket's position is the middle of its height. With y 100, a block 40 high and a list
    // 200 high, the list first hangs from 80 down to -120; if that leaves the view, its top moves
    // to 320 and its bottom rests on the socket's upper edge at 120.
    if (extendsOffBottom(corner)) corner = {socket.x, socket.y + height / 2 + getContentSize().height};
    float overflow = 0;
    // A list that is too high even above the socket is pushed down by the overflow, and may then
    // cover the socket.
    if (extendsOffTop(corner, overflow)) corner.y -= overflow;
    corner.x = static_cast<float>(getAdjustedUpperLeftX(corner));
    return corner;
}

bool InputDropDown::extendsOffBottom(Point corner) const {
    return EditorHost::current().extendsOffBottom(corner, getContentSize());
}

bool InputDropDown::extendsOffTop(Point corner, float& overflow) const {
    return EditorHost::current().extendsOffTop(corner, getContentSize(), overflow);
}

int InputDropDown::getAdjustedUpperLeftX(Point corner) const {
    return EditorHost::current().getAdjustedUpperLeftX(corner, getContentSize());
}

void InputDropDown::menuSelected(engine::MenuItem* item) {
    // Holds the list until the method ends, since dismiss may drop the last other reference.
    const engine::Ref self = this;
    // A null item becomes -1, which fails the range check: nothing is committed, but the list
    // still closes.
    const int index = item ? item->getTag() : -1;
    if (m_pInput && index >= 0 && index < static_cast<int>(m_vItems.size()))
        commitValue(m_pInput, runtime::BlockValue(m_vItems[static_cast<size_t>(index)].value));
    dismiss();
}

bool InputDropDown::onTouchBegan(const engine::Touch& touch) {
    // The menu ahead of this takes the touches on the choices; any other closes the list and goes on to the canvas.
    if (!getWorldBoundingBox().contains(touch.getLocation())) dismiss();
    return false;
}

}
