/*
 * Pictures menus, tabs, scrolling views and card tables, with content chosen to fit, to overflow
 * or to be absent. Two helpers supply shared material: one makes menu entries, the other a strip
 * of numbered buttons. Children and sizes are set before a view is scrolled or exhibited, since
 * positions and arrows depend on them.
 */
#include "tests/widgets/support/Gallery.h"
#include "tests/widgets/support/SampleCards.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/menus/MVOFlyoutMenu.h"
#include "widgets/menus/MenuItemSeparator.h"
#include "widgets/menus/VexlorDropdownMenuWithMask.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/scroll/Pagination.h"
#include "widgets/scroll/ScrollViewWithScrollArrows.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"
#include "widgets/tabs/QVTabBar.h"
#include "widgets/text/IconLabel.h"

namespace test {
namespace {

using namespace engine;

Menu::Items entries(Color color, bool withSeparator) {
    const auto entry = [&](std::string_view icon, std::string_view text) {
        auto* label = IconLabel::create(icon, text, dp(22), {.color = color, .spacing = dp(10)});
        return VexlorMenuItem::create(label);
    };
    Menu::Items items{entry("ide/label-reset-actors.png", "Start again"), entry("ide/label-blank.png", "Звук"),
                      entry("ide/label-sign-out.png", "Sign out")};
    // Inserting before the last entry sets "Sign out" apart: three entries become four items, with
    // the separator at index 2.
    if (withSeparator) items.insert(items.end() - 1, MenuItemSeparator::create());
    return items;
}

// Slots are 100 wide in a 420 wide view, so two buttons take 200 and fit, while eight take 800 and
// need scrolling.
ScrollViewWithScrollArrows* arrowStrip(int buttons) {
    const Size slot = dpSize(100, 50);
    auto* strip = ScrollViewWithScrollArrows::create(dpSize(420, 50));
    for (int index = 0; index < buttons; ++index) {
        Node* face = makeBox(slot - dpSize(10, 0), colors::kSun);
        addPinned(face, makeLabel(std::to_string(index + 1), dp(22), {colors::kIndigo}));
        // Adding a half centres a button in its slot: the one at index 2 sits at x = 250.
        strip->addMenuChild(place(SpriteButton::create(face), Anchor::Center, slot.at({index + 0.5, 0.5})));
    }
    // The total size is given once the buttons are in; it counts whole slots, including the 10
    // left free beside each face.
    strip->endAddingChildren({slot.width * static_cast<float>(buttons), slot.height});
    strip->endRefresh();
    return strip;
}

TEST_P(Gallery, Menus) {
    auto* dropdown = show(VexlorDropdownMenuWithMask::create());
    for (MenuItem* item : entries(colors::kMenuText, true)) dropdown->addItem(item);
    // The entries are added before the menu is made visible at its place near the top right
    // corner.
    dropdown->setVisible(true, winSize().at({0.95, 0.9}));
    show(MVOFlyoutMenu::create(entries(colors::kWhite, false), winSize().at({0.3, 0.6})))->present();
    show(MVOVertFlyoutMenu::create(entries(colors::kWhite, true), winSize().at({0.5, 0.9})))->present();
    seconds(0.5);
    hang();
}

TEST_P(Gallery, TabsAndScrolling) {
    // Besides a plain title, the tabs get one in another script, an empty one and one too long for
    // its share of the width.
    exhibit("tabs", QVTabBar::create({"My projects", "我的收藏", "", "A title that is far too long"}, dp(640)));
    exhibit("arrows", arrowStrip(8));
    exhibit("no need for arrows", arrowStrip(2));

    auto* dots = appui::Pagination::create("controls/radio-selected.png", "controls/radio-unselected.png");
    dots->setTotalPages(4);
    exhibit("page dots", dots);

    auto* view = ScrollViewWithScrollbar::create(dpSize(300, 120));
    Label* text = makeLabel(
        "Drag a block from the palette and drop it under another one. When they snap together, "
        "press Play and watch what your actor does. Then try another block!",
        dp(22), {.width = dp(285), .align = TextAlignment::Left});
    view->addChild(text);
    view->setContentSize(sizeOf(text));
    // The lowest offset brings the top of the text into view. It depends on the content size, so
    // that is set first.
    view->setContentOffset({0, view->minContainerOffset().y});
    exhibit("scroll bar, on phones", view);
    seconds(0.6);
    hang();
}

TEST_P(Gallery, CardTables) {
    // Both samples live until the end of the test, so their tables are still there when the
    // picture is hung.
    SampleCards full(30, {1100, 1100});
    full.items[0]->tag = 1;
    Node* header = makeBox({1100, 120}, colors::kDusk);
    addPinned(header, makeLabel("Header", dp(22)));
    full.table->addHeader(header);
    exhibit("cards", full.table.get());

    SampleCards empty(0, {1100, 1100});
    empty.table->setMessage("There is nothing here yet. Make your first project!", "loginreg/create-account-img.png");
    exhibit("an empty list", empty.table.get());
    hang();
}

}
}
