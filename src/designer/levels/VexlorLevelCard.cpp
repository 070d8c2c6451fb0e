/*
 * Shows one level as a card with two faces, built in init and rebuilt from nothing in update. The
 * dots button starts a turn whose callback reveals the back frame and creates its menu entries
 * afresh; the check button turns the card back and removes them. A chosen entry reaches the
 * listener as the level id and the operation kept in the item's tag, so the card itself changes no
 * level. m_cardSize and m_bDamaged must be set before the children are built, because the frames
 * and the picture depend on them.
 */
#include "designer/levels/VexlorLevelCard.h"

#include "designer/ScreenshotManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/Menu.h"
#include "runtime/levels/LevelSummary.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/buttons/SpriteButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/pictures/ClipToFitSprite.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kNameStrip = 50;
constexpr float kFrameMargin = 12.5f;
constexpr float kPictureHeight = 200;
constexpr Color kFrameTint{239, 239, 239};
constexpr Color kDots{190, 188, 189};
constexpr Color kBackText{71, 158, 208};
constexpr Color kDisabled{187, 187, 187};

struct BackEntry {
    int operation;
    const char* image;
    const char* key;
};

constexpr BackEntry kBackEntries[] = {
    {LevelOpType::Edit, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_EDIT"},
    {LevelOpType::Duplicate, "projects/duplicate-icon.png", "TEXT_PROJECTS_TILE_DUPLICATE"},
    {LevelOpType::Delete, "projects/delete-icon.png", "TEXT_PROJECTS_TILE_DELETE"},
    {LevelOpType::Rename, "projects/rename-icon.png", "TEXT_PROJECTS_TILE_RENAME"},
    {LevelOpType::DeleteNotAllowed, "projects/delete-icon-white.png", "TEXT_PROJECTS_TILE_DELETE"},
};

}

// A null level is accepted and gives an empty name, the id -1 and the fallback picture.
bool VexlorLevelCard::init(runtime::LevelSummary* level, Size cellSize) {
    if (!VexlorCard::init()) return false;
    m_bFrontShown = true;
    m_iLevelId = level ? level->getLevelId() : -1;
    m_bDamaged = level && level->isUnreadable();
    // On a rebuild the old entries have already gone with the other children, so these plain
    // pointers must not be used again.
    m_vBackItems.clear();

    m_cardSize = {cellSize.width, cellSize.height - dp(kNameStrip)};
    setContentSize(cellSize);
    layoutCardContent(cellSize, {cellSize.width / 2, cellSize.height / 2});

    m_pName = makeLabel(level ? level->getName() : std::string(), dp(24),
                        {.width = cellSize.width - dp(10), .height = dp(48)});
    addChild(m_pName, 2);

    m_pDotsButton =
        ImageButton::create("projects/dots-icon.png", weakCall(this, &VexlorLevelCard::_onShowBacksideMenuSelected));
    m_pDotsButton->setColor(kDots);
    m_pCheckButton =
        ImageButton::create("projects/check-icon.png", weakCall(this, &VexlorLevelCard::_onHideBacksideMenuSelected));
    m_pCheckButton->setVisible(false);
    m_pMenu = makeMenu({m_pDotsButton, m_pCheckButton});
    // The menu does not take touches by itself; it is handed out through getMenu and can be found
    // by its tag.
    m_pMenu->setTouchEnabled(false);
    m_pMenu->setPosition({});
    addChild(m_pMenu, 20, tags::kCardMenu);

    m_pBackFrame = makeFrame("projects/project.png", m_cardSize);
    m_pBackFrame->setVisible(false);
    addChild(m_pBackFrame, 10);
    m_pFrame = makeFrame("projects/project.png", m_cardSize);
    m_pFrame->setColor(kFrameTint);
    addChild(m_pFrame, 1);
    m_pFill = makeBox(m_cardSize - Size{dp(2 * kFrameMargin), dp(2 * kFrameMargin)}, kFrameTint);
    addChild(m_pFill, 2);

    _buildScreenshot(level);
    layout();
    return true;
}

// Picks the picture file by falling through from the preview to the first level's own picture and
// then to the plain screenshot. A file that is missing or does not load leads to the blank
// pictures, and if those fail too, m_pScreenshot stays null.
void VexlorLevelCard::_buildScreenshot(const runtime::LevelSummary* level) {
    std::string file;
    if (level && !level->getScreenshotDir().empty()) {
        const editor::ScreenshotManager pictures(level->getScreenshotDir());
        // Once the project has several levels, its saved picture shows them all, and the first level's own lies in
        // "level/0/".
        const std::string firstLevelOwn = level->getScreenshotDir() + "level/0/screenshot.png";
        if (pictures.hasScreenshotPreview()) {
            file = pictures.getScreenshotPreviewPath();
        } else if (level->getLevelId() == runtime::LevelSummary::kFirstLevelId &&
                   runtime::Utils::fileExists(firstLevelOwn)) {
            file = firstLevelOwn;
        } else if (pictures.hasScreenshot()) {
            file = pictures.getScreenshotPath();
        }
    }
    // Overrides whatever was found above, so a damaged level does not show an old picture as if it
    // could be opened.
    if (m_bDamaged) file = "projects/damaged-screenshot.png";
    ClipToFitSprite* picture = file.empty() ? nullptr : ClipToFitSprite::create(file);
    // A level that has no picture yet shows the one of a new level rather than an empty frame.
    if (!picture) picture = ClipToFitSprite::create(editor::ScreenshotManager::kBlankPicture);
    if (!picture) picture = ClipToFitSprite::create("blank.png");
    if (!picture) return;
    picture->setContentSize({m_cardSize.width - dp(2 * kFrameMargin), dp(kPictureHeight - 2 * kFrameMargin)});
    m_pScreenshot = picture;
    addChild(m_pScreenshot, 3);
    if (m_bDamaged) {
        // Says why it cannot be opened, on the picture, as a damaged project's card does.
        const Size room{widthOf(picture) - dp(40), heightOf(picture) * 0.55f};
        auto* why = makeLabel(tr("TEXT_MVO_LEVEL_DAMAGED"), dp(18), {.color = colors::kIndigo, .width = room.width});
        shrinkToFit(why, room);
        picture->addChild(why, 1);
        place(why, Anchor::Center, {widthOf(picture) / 2, heightOf(picture) * 0.38f});
    }
}

void VexlorLevelCard::layout() {
    const float bottom = dp(kNameStrip);
    const float margin = dp(kFrameMargin);
    for (NineSlice* frame : {m_pFrame, m_pBackFrame}) {
        frame->setContentSize(m_cardSize);
        place(frame, Anchor::BottomLeft, {0, bottom});
    }
    place(m_pFill, Anchor::BottomLeft, {margin, bottom + margin});
    if (m_pScreenshot) {
        // Keeps the picture's top one margin below the frame's top, whatever the card's height.
        // With a card 230 dp high the picture starts at 50 + 12.5 + 230 - 200 = 92.5 dp, and being
        // 175 dp high it ends at 267.5, which is 12.5 below the frame's top at 280.
        place(m_pScreenshot, Anchor::BottomLeft, {margin, bottom + margin + m_cardSize.height - dp(kPictureHeight)});
    }
    place(m_pName, Anchor::Top, {m_cardSize.width / 2, bottom - dp(5)});
    const Point corner{m_cardSize.width - dp(15), bottom + dp(15)};
    place(m_pDotsButton, Anchor::BottomRight, corner);
    place(m_pCheckButton, Anchor::BottomRight, corner);
}

// Reuses the card for another level or for changed data. The size is read first because init needs
// it, and the scale and running actions are reset so that a rebuild in the middle of a turn starts
// from a still, full-width front.
void VexlorLevelCard::update(runtime::LevelSummary* level) {
    const Size cellSize = getContentSize();
    setScaleX(1);
    stopAllActions();
    removeAllChildrenWithCleanup(true);
    // layout tests this pointer, and _buildScreenshot may return without setting it.
    m_pScreenshot = nullptr;
    init(level, cellSize);
}

void VexlorLevelCard::tableCellTouched() {
    // The flag changes as a turn begins, so a tap no longer opens the level from then on, even
    // while the front is still in view.
    if (m_pListener && m_bFrontShown) m_pListener->onCardTouched(m_iLevelId);
}

Rect VexlorLevelCard::adjustedRect() const {
    const Rect box = getBoundingBox();
    // Measured down from the top edge: in a cell 250 dp high the lowest 50 dp, the name strip, are
    // left out.
    return Rect::fromEdges(box.minX(), box.maxY() - dp(kPictureHeight), box.maxX(), box.maxY());
}

void VexlorLevelCard::_onShowBacksideMenuSelected(MenuItem*) {
    // The flag is switched before the animation, so a second tap on the same button ends here
    // instead of starting another turn.
    if (!m_bFrontShown) return;
    m_bFrontShown = false;
    _flip(true);
}

void VexlorLevelCard::_onHideBacksideMenuSelected(MenuItem*) {
    // Also makes hideBacksideMenu harmless on a card that shows its front. The item is not used,
    // so null may be passed.
    if (m_bFrontShown) return;
    m_bFrontShown = true;
    _flip(false);
}

void VexlorLevelCard::_flip(bool toBack) {
    // The faces are swapped in the callback and not here, which leaves the old face in place until
    // flipOver calls it.
    flipOver([this, toBack] { toBack ? _showBacksideMenu() : _hideBacksideMenu(); });
}

void VexlorLevelCard::_showBacksideMenu() {
    m_pBackFrame->setVisible(true);
    m_pCheckButton->setVisible(true);
    m_pDotsButton->setVisible(false);
    // Entries are built anew for each turn, so leftovers must go first or they would lie under the
    // new ones.
    for (MenuItem* item : m_vBackItems) item->removeFromParent();
    m_vBackItems.clear();
    // A level that does not read can only go: a new name or a copy would need its document.
    if (!m_bDamaged) {
        _addBacksideMenuItem(LevelOpType::Rename);
        _addBacksideMenuItem(LevelOpType::Duplicate);
    }
    // One of the two is added in either case, and both are in kBackEntries, so the list is not
    // empty when front() is read below.
    _addBacksideMenuItem(m_iLevelId != runtime::LevelSummary::kFirstLevelId ? LevelOpType::Delete
                                                                            : LevelOpType::DeleteNotAllowed);
    const auto n = static_cast<float>(m_vBackItems.size());
    const float h = heightOf(m_vBackItems.front());
    // Centres the column on the frame, with gaps of half an entry. For three entries of height 40
    // the column is 3 * 40 + 2 * 20 = 160 high, so the first centre lies 80 - 20 = 60 above the
    // middle and steps of 60 put the others at 0 and -60.
    float y = dp(kNameStrip) + m_cardSize.height / 2 + (n * h + (n - 1) * h / 2) / 2 - h / 2;
    for (MenuItem* item : m_vBackItems) {
        item->setPosition({m_cardSize.width / 2, y});
        y -= 1.5f * h;
    }
}

void VexlorLevelCard::_hideBacksideMenu() {
    m_pBackFrame->setVisible(false);
    m_pCheckButton->setVisible(false);
    m_pDotsButton->setVisible(true);
    for (MenuItem* item : m_vBackItems) item->removeFromParent();
    m_vBackItems.clear();
}

// Adds one entry to the menu and to m_vBackItems, which must stay in step because the list is what
// later removes the entries. An operation without a description is skipped.
void VexlorLevelCard::_addBacksideMenuItem(int operation) {
    const auto& descriptions = getMenuItemDescriptions();
    const auto found = descriptions.find(operation);
    if (found == descriptions.end()) return;
    auto* look = IconLabel::create(found->second.image, found->second.text, dp(25), {.color = kBackText});
    look->setIconColor(kBackText);
    auto* item = SpriteButton::create(look, weakCall(this, &VexlorLevelCard::_onCardMenuItemSelected));
    // The tag is the only record of what the entry does; _onCardMenuItemSelected reads it back.
    item->setTag(operation);
    item->setAnchorPoint(Anchor::Center);
    if (operation == LevelOpType::DeleteNotAllowed) {
        // The first level is the project itself.
        look->setDisabledColor(kDisabled);
        look->setIconAndFontEnabled(false);
        item->setEnabled(false);
    }
    m_pMenu->addChild(item);
    m_vBackItems.push_back(item);
}

void VexlorLevelCard::_onCardMenuItemSelected(MenuItem* item) {
    const Ref<VexlorLevelCard> self(this);  // the navigator may rebuild the grid
    if (m_pListener) m_pListener->onCardMenuItemSelected(m_iLevelId, item->getTag());
}

const std::map<int, MenuItemDescription>& VexlorLevelCard::getMenuItemDescriptions() {
    static std::map<int, MenuItemDescription> descriptions;
    // Filled on the first call and then kept, so the returned reference stays valid. The operation
    // is the key: of two rows with the same one, the later would win.
    if (descriptions.empty()) {
        for (const BackEntry& entry : kBackEntries) descriptions[entry.operation] = {entry.image, tr(entry.key)};
    }
    return descriptions;
}

}
