/*
 * Lays out a table of assets as a grid in a scroll view and writes the name of the touched cell
 * into a socket. Each cell's tag is an index into the list of names, which is how the selection
 * handler finds the value. The scroll view and the menu have their own touch handling switched
 * off: the dialog receives the touches and passes them to a helper that serves both.
 */
#include "editor/values/pickers/AssetPicker.h"

#include <algorithm>

#include "editor/values/ValueCommit.h"
#include "editor/values/pickers/AssetButton.h"
#include "engine/ui/ScrollView.h"
#include "platform/CppUtil.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kRowGap = 8;
constexpr float kColumnGap = 16;
// A row takes 128 + 8 = 136 points and a column 112 + 16 = 128, so six columns are 768 wide.
constexpr float kRowPitch = AssetButton::kHeight + kRowGap;
constexpr float kColumnPitch = AssetButton::kWidth + kColumnGap;
constexpr float kPhoneRows = 2.5f;
constexpr float kTabletRows = 3.3f;
constexpr float kEdge = 10;

constexpr int kGridDepth = 10;

}

std::string AssetPicker::pictureFile(std::string_view folder, std::string_view name) {
    std::string file(name);
    if (const size_t colon = file.find(':'); colon != std::string::npos) file.replace(colon, 1, "-d");
    return std::string(folder) + file + ".png";
}

bool AssetPicker::init(RenderLabelInput* socket, std::span<const AssetInfo> table, std::string_view folder) {
    m_pInput = socket;
    const Size size =
        dpSize(kColumns * kColumnPitch, (data::CppUtil::isPhone() ? kPhoneRows : kTabletRows) * kRowPitch);
    if (!Dialog::init(size, {.title = tr("TEXT_SELECT_TITLE"), .padding = 10, .clip = true})) return false;
    setBodySize(size);
    setBackgroundDismiss(true);
    setIgnoreClicksOnDialog(true);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(priority::kDialogControls);

    Menu::Items items;
    float tallest = 0;
    for (size_t n = 0; n < table.size(); ++n) {
        MenuItem* item = createAssetButton(pictureFile(folder, table[n].key), table[n].title, table[n].key);
        const auto column = static_cast<float>(n % kColumns);
        const size_t rowIndex = n / kColumns;
        const auto row = static_cast<float>(rowIndex);
        const Size cell = item->getContentSize();
        // Y is counted down from the top here, as the height of the content is known only once the
        // tallest cell is.
        item->setPosition({cell.width / 2 + dp(kRowGap) + (dp(kColumnGap) + cell.width) * column,
                           cell.height / 2 + dp(4 + kEdge) + (dp(kRowGap) + cell.height) * row});
        tallest = std::max(tallest, cell.height);
        items.emplace_back(item);
    }
    const size_t rows = table.size() / kColumns + 1;
    const float contentHeight = dp(2 * kEdge) + (dp(kRowGap) + tallest) * static_cast<float>(rows);
    // Turns distances from the top into heights from the bottom. With 14 cells of 128 points there
    // are 14 / 6 + 1 = 3 rows and 20 + 3 * 136 = 428 points of content: the first row's centre
    // goes from 78 to 350, the last row's from 350 to 78.
    for (const auto& item : items) item->setPositionY(contentHeight - item->getPositionY());

    m_pScrollView = ScrollView::create(getBodySize());
    place(m_pScrollView, Anchor::BottomLeft, {});
    m_pScrollView->setDirection(ScrollDirection::Vertical);
    m_pScrollView->setTouchEnabled(false);
    addChild(m_pScrollView);
    m_pScrollView->setContentSize({size.width, contentHeight});
    m_pScrollView->setContentOffset(m_pScrollView->minContainerOffset());

    m_pGrid = makeMenu(items, priority::kDialog);
    m_pGrid->setTouchEnabled(false);
    m_pScrollView->getContainer()->addChild(m_pGrid, kGridDepth);

    showCentered();
    return true;
}

MenuItem* AssetPicker::createAssetButton(const std::string& picture, std::string_view caption, std::string_view name) {
    auto* item = MenuItemLabel::create(AssetButton::create(picture, caption));
    item->setTarget(this, &AssetPicker::assetSelected);
    // Taken before the name is appended, so that the tag is that name's index.
    item->setTag(static_cast<int>(m_vNames.size()));
    m_vNames.emplace_back(name.empty() ? caption : name);
    return item;
}

void AssetPicker::assetSelected(MenuItem* item) {
    // Keeps the picker alive until the method returns, as dismissing may release it. A tag outside
    // the names writes nothing, yet the picker still closes.
    const Ref self = this;
    const int index = item ? item->getTag() : -1;
    if (m_pInput && index >= 0 && index < static_cast<int>(m_vNames.size()))
        commitValue(m_pInput, runtime::BlockValue(m_vNames[static_cast<size_t>(index)]));
    dismiss(item);
}

bool AssetPicker::onTouchBegan(const Touch& touch) {
    // Inside the grid the picker keeps the touch even when the scroll view refuses it.
    return m_touches.began(*m_pScrollView, *m_pGrid, touch) ||
           m_pScrollView->getViewRect().contains(touch.getLocation());
}

void AssetPicker::onTouchMoved(const Touch& touch) {
    ScrolledMenuTouches::moved(*m_pScrollView, touch);
}

void AssetPicker::onTouchEnded(const Touch& touch) {
    const Ref self = this;
    m_touches.ended(*m_pScrollView, touch);
}

void AssetPicker::onTouchCancelled(const Touch* touch) {
    m_touches.cancelled(*m_pScrollView, touch);
}

}
