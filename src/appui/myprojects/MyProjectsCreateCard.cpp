/*
 * Builds the create tile as a picture above a name strip, captioned from the item if that has a
 * name and from the translations otherwise; a touch goes on to the list.
 */
#include "appui/myprojects/MyProjectsCreateCard.h"

#include "appui/myprojects/QVMyProjectSelector.h"
#include "data/projects/ProjectItem.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kNameStrip = 50;
constexpr const char* kPicture = "projects/qv-stack-create.png";

}

bool MyProjectsCreateCard::init(data::ProjectItem* item, Size cellSize) {
    if (!VexlorCard::init()) return false;
    setContentSize(cellSize);
    layoutCardContent(cellSize, cellSize.center());
    // What is left above the name strip: a cell 305.5 points tall leaves 255.5 for the picture,
    // which is centred there.
    const Size area{cellSize.width, cellSize.height - dp(kNameStrip)};
    auto* picture = makeSprite(kPicture);
    scaleToFit(picture, area - Size{dp(12.5f), dp(12.5f)});
    addAt(this, picture, Anchor::Center, {area.width / 2, dp(kNameStrip) + area.height / 2});
    auto* caption = makeLabel(item && !item->getName().empty() ? item->getName() : tr("TEXT_CARD_CREATE_NEW_PROJECT"),
                              dp(24), {.width = cellSize.width - dp(10), .height = dp(48)});
    addAt(this, caption, Anchor::Top, {cellSize.width / 2, dp(kNameStrip) - dp(5)});
    return true;
}

void MyProjectsCreateCard::update(data::ProjectItem* item) {
    const Size size = getContentSize();
    // init adds its children anew, so without this a second picture and caption would lie over the
    // first.
    removeAllChildrenWithCleanup(true);
    init(item, size);
}

void MyProjectsCreateCard::tableCellTouched() {
    if (m_pListener) m_pListener->onCreateProjectCardTouched(nullptr);
}

}
