/*
 * Builds the strip of frame cards with its buttons and turns taps into calls on a listener. A tap
 * on a card moves the selected flag between frames at once, while moving, renaming, deleting,
 * copying and adding are only passed on. Once the frames have changed, onDataChanged has to be
 * called to reread the selection and reload the table. Cards are looked up by their index among
 * the frames not deleted, but the position for a copy counts the marked ones too.
 */
#include "editor/paint/PaintEditorImageSelector.h"

#include "data/i18n/VexlorI18N.h"
#include "editor/paint/ImageSelectorFlyoutMenu.h"
#include "engine/render/NineSlice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace editor {

namespace {

constexpr int kTouchPriority = -139;
constexpr float kButtonsFromTop = 15;
constexpr float kButtonGap = 5;
constexpr float kTableTop = 10;
constexpr float kTableBottom = 15;
constexpr float kMenuFontSize = 20;
// The flyout's frame is dark, so its entries are light, and dimmer when they cannot be chosen.
constexpr Color kMenuText = colors::kWhite;
constexpr Color kMenuDisabled = colors::kSlate;

}

bool PaintEditorImageSelector::init(PaintEditorImageManager* manager, int height, uint8_t baseOpacity) {
    if (!LayerColor::init(Color{255, 255, 255, 0}, {dp(kWidth), static_cast<float>(height)})) return false;
    m_pManager = manager;
    m_iBaseOpacity = baseOpacity;
    const Size size = getContentSize();
    // Its own claim comes after its cards' and buttons', and before anything beneath the paint editor.
    setTouchMode(TouchMode::OneByOne);
    // The buttons and the table use kTouchPriority itself, so this number puts the strip one step
    // behind them.
    setTouchPriority(kTouchPriority + 1);
    setTouchEnabled(true);

    m_pBackground = makeFrame("paint/image-selector-bg-9-slice.png", size);
    m_pBackground->setPosition(size.center());
    m_pBackground->setOpacity(baseOpacity);
    addChild(m_pBackground.get(), -10);

    m_pPlayButton = ImageButton::create(makeSprite("paint/btn-play.png"), makeSprite("paint/btn-play.png"),
                                        makeSprite("paint/btn-play-disabled.png"),
                                        weakCall(this, &PaintEditorImageSelector::_playSelected));
    m_pDuplicateButton =
        ImageButton::create("paint/btn-duplicate.png", weakCall(this, &PaintEditorImageSelector::_duplicateSelected));
    // Both buttons share this centre line, set so that the top of the play button lies 15 points
    // below the strip's top.
    const float line = size.height - dp(kButtonsFromTop) - heightOf(m_pPlayButton.get()) / 2;
    m_pPlayButton->setPosition({size.width / 2 - dp(kButtonGap) - widthOf(m_pPlayButton.get()) / 2, line});
    m_pDuplicateButton->setPosition({size.width / 2 + dp(kButtonGap) + widthOf(m_pDuplicateButton) / 2, line});
    Menu* buttons = addMenu(this, {m_pPlayButton.get(), m_pDuplicateButton}, kTouchPriority);
    buttons->setPosition({});

    // The manager may be null; the methods that read it check for that.
    m_iSelectedId = manager ? manager->findSelectedImageId() : 0;
    m_pFrames = std::make_unique<Frames>(manager);
    const Size cell = dpSize(kCellSize.width, kCellSize.height);
    m_pAdapter = Adapter::create(m_pFrames.get(), cell, this);
    // The table gets what the button row leaves. In points, a strip 700 high with a play button of
    // 50 gives 700 - (10 + 15 + 50) - 15 = 610.
    const float tableHeight =
        size.height - (dp(kTableTop + kButtonsFromTop) + heightOf(m_pPlayButton.get())) - dp(kTableBottom);
    m_pTable = appui::VexlorMultiColumnTableView::create(m_pAdapter.get(), {size.width, tableHeight});
    m_pTable->setDelegate(m_pAdapter.get());
    m_pTable->setAutoScrollCellInView(true);
    m_pTable->configureVexlorMultiColumnTableView({0, dp(kTableBottom)});
    m_pTable->setTouchPriority(kTouchPriority);
    addChild(m_pTable.get());
    m_pFooter = AddImageFooter::create(cell);
    m_pFooter->setListener(this);
    m_pTable->addFooter(m_pFooter);
    m_pTable->reloadData();
    _configurePlayButton();
    return true;
}

PaintEditorImageSelector::~PaintEditorImageSelector() {
    // The flyout hangs in the running scene and not in the strip, so it would stay on screen after
    // the strip is gone.
    if (m_pContextMenu) m_pContextMenu->removeFromParent();
}

// Walks the whole tree below the node. A child without an opacity of its own is still searched for
// children that have one, and the background is passed over because setOpacity scales it
// separately.
void PaintEditorImageSelector::_applyOpacity(Node* node, uint8_t opacity) {
    for (Node* child : node->getChildren()) {
        if (child == m_pBackground.get()) continue;
        if (child->hasOpacity()) child->setOpacity(opacity);
        _applyOpacity(child, opacity);
    }
}

void PaintEditorImageSelector::setOpacity(uint8_t opacity) {
    _applyOpacity(this, opacity);
    // With a base of 200, an opacity of 128 gives 200 * 128 / 255 = 100, and 255 gives the base
    // back exactly. The product is worked out as an int, so it does not overflow a byte.
    if (m_pBackground) m_pBackground->setOpacity(static_cast<uint8_t>(m_iBaseOpacity * opacity / 255));
}

// The play button speaks for the strip, since setOpacity gives it the value unscaled. Before the
// button exists the strip counts as opaque.
uint8_t PaintEditorImageSelector::getOpacity() const {
    return m_pPlayButton ? m_pPlayButton->getOpacity() : 255;
}

// A hidden or fully faded strip lets the touch through.
bool PaintEditorImageSelector::onTouchBegan(const Touch& touch) {
    // Nothing beneath the strip hears a touch that lands on it.
    if (!isVisible() || getOpacity() == 0) return false;
    return Rect({}, getContentSize()).contains(convertToNodeSpace(touch.getLocation()));
}

void PaintEditorImageSelector::_configurePlayButton() {
    // Playing takes at least two frames that are not deleted.
    if (m_pPlayButton) m_pPlayButton->setEnabled(m_pManager && m_pManager->getNotDeletedImagesCount() > 1);
}

// Gives null when the table has no card at that index, so callers must check.
PaintEditorImageCard* PaintEditorImageSelector::_findCardByIndex(int index) const {
    return m_pTable ? dynamic_cast<PaintEditorImageCard*>(m_pTable->cellAtIndex(index)) : nullptr;
}

void PaintEditorImageSelector::onCardTouched(int id) {
    if (!m_pManager || id == m_iSelectedId) return;
    PaintEditorImage* previous = m_pManager->findImage(m_iSelectedId);
    PaintEditorImage* next = m_pManager->findImage(id);
    // The flags change before the cards are updated, because a card reads its frame's flag to
    // decide whether to show the name, border and menu button.
    if (previous) previous->setSelected(false);
    if (next) next->setSelected(true);
    for (PaintEditorImage* frame : {previous, next}) {
        if (!frame) continue;
        // A previous frame that has since been marked for delete has no index, and so no card to
        // redraw.
        const int index = m_pManager->findNotDeletedIndexById(frame->getImageId());
        if (PaintEditorImageCard* card = index >= 0 ? _findCardByIndex(index) : nullptr) card->update(frame);
    }
    // Set before the listener is called, so that getSelectedId already gives the new frame from
    // inside that call.
    m_iSelectedId = id;
    _editImage(id);
}

void PaintEditorImageSelector::_addMenuItem(Menu::Items& items, std::string_view icon, std::string_view text, int tag,
                                            bool enabled, MenuItem::Handler handler) {
    auto* label = IconLabel::create(icon, text, dp(kMenuFontSize),
                                    {.color = kMenuText, .font = fonts::kBold, .gravity = GravityType::Plain});
    label->setDisabledColor(kMenuDisabled);
    label->setIconAndFontEnabled(enabled);
    auto* item = VexlorMenuItem::create(label, std::move(handler));
    item->setTag(tag);
    // The label's look and the item's response to touches are set separately, so both need the
    // flag.
    item->setEnabled(enabled);
    items.push_back(item);
}

void PaintEditorImageSelector::onCardContextMenuSelected(int id) {
    if (!m_pManager) return;
    const int index = m_pManager->findNotDeletedIndexById(id);
    const int count = m_pManager->getNotDeletedImagesCount();
    Menu::Items items;
    const auto chosen = weakCall(this, &PaintEditorImageSelector::_onMenuItemSelected);
    // With three frames, the one at index 0 can only move down and the one at index 2 only up.
    // Delete is disabled for a lone frame, so the menu cannot empty the list.
    _addMenuItem(items, "ide/label-up.png", VexlorI18N::get("TEXT_MENU_MOVE_UP"), kMoveUp, index > 0, chosen);
    _addMenuItem(items, "ide/label-down.png", VexlorI18N::get("TEXT_MENU_MOVE_DOWN"), kMoveDown, index < count - 1,
                 chosen);
    _addMenuItem(items, "ide/label-edit.png", VexlorI18N::get("TEXT_PROJECTS_TILE_RENAME"), kRename, true, chosen);
    _addMenuItem(items, "ide/label-delete-white.png", VexlorI18N::get("TEXT_PROJECTS_TILE_DELETE"), kDelete, count > 1,
                 chosen);

    float y = 0;
    // The flyout is levelled with the middle of the card; without a card its height stays 0.
    if (PaintEditorImageCard* card = index >= 0 ? _findCardByIndex(index) : nullptr) {
        y = card->convertToWorldSpace(card->getContentSize().center()).y;
    }
    // The strip's position is in its parent's coordinates, so it is the parent that converts it.
    const Point left = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    // An open flyout has to go first, since the assignment below replaces the reference to it.
    _menuDismiss();
    m_pContextMenu = ImageSelectorFlyoutMenu::create({left.x, y}, items);
    if (!m_pContextMenu) return;
    if (Scene* scene = Director::sharedInstance()->getRunningScene()) scene->addChild(m_pContextMenu.get(), 200);
    m_pContextMenu->present();
}

void PaintEditorImageSelector::_onMenuItemSelected(MenuItem* item) {
    // Only a selected card has the menu button, so the operation goes to the selected frame. The
    // menu is dismissed last because the item belongs to it and its tag is still needed here.
    _onImageOpSelected(m_iSelectedId, item->getTag());
    _menuDismiss();
}

void PaintEditorImageSelector::_menuDismiss() {
    // The member is emptied before dismiss runs, so a call back into this method finds nothing to
    // do. The local reference keeps the menu alive until dismiss returns.
    if (const Ref<ImageSelectorFlyoutMenu> menu = std::exchange(m_pContextMenu, nullptr)) menu->dismiss();
}

void PaintEditorImageSelector::_onImageOpSelected(int id, int tag) {
    switch (tag) {
        // Up means towards the start of the list, hence -1. An unknown tag does nothing.
        case kMoveUp: return _changeImageOrder(id, -1);
        case kMoveDown: return _changeImageOrder(id, +1);
        case kRename: return _renameImage(id);
        case kDelete: return _deleteImage(id);
        default: return;
    }
}

void PaintEditorImageSelector::_editImage(int id) {
    if (m_pListener) m_pListener->onEditImage(id);
}

void PaintEditorImageSelector::_deleteImage(int id) {
    if (m_pListener) m_pListener->onDeleteImage(id);
}

void PaintEditorImageSelector::_renameImage(int id) {
    if (m_pListener) m_pListener->onRenameImage(id);
}

void PaintEditorImageSelector::_changeImageOrder(int id, int direction) {
    if (m_pListener) m_pListener->onReorderImage(id, direction);
}

void PaintEditorImageSelector::_importImages(MenuItem* /*sender*/) {
    onFooterSelected();
}

void PaintEditorImageSelector::onFooterSelected() {
    if (!m_pListener || !m_pManager) return;
    const int count = m_pManager->getNotDeletedImagesCount();
    const PaintEditorImage* last = count > 0 ? m_pManager->getNotDeletedImageAt(count - 1) : nullptr;
    // The listener gets the id of the last frame not deleted, or -1 when there is none.
    m_pListener->onImportImages(last ? last->getImageId() : -1);
}

void PaintEditorImageSelector::_playSelected(MenuItem* /*sender*/) {
    if (m_pListener) m_pListener->onAnimateImages();
}

void PaintEditorImageSelector::_duplicateSelected(MenuItem* /*sender*/) {
    if (!m_pListener || !m_pManager) return;
    // The place right after the source in the full list: a source at position 2 gives 3.
    // findIndexById counts marked frames, just as duplicateImage does.
    m_pListener->onDuplicateImage(m_iSelectedId, m_pManager->findIndexById(m_iSelectedId) + 1);
}

// Reads the manager given to init, not the argument. The selected id is fetched first, as the
// scrolling after the reload depends on it.
void PaintEditorImageSelector::onDataChanged(PaintEditorImageManager* /*manager*/) {
    if (!m_pManager) return;
    m_iSelectedId = m_pManager->findSelectedImageId();
    m_pTable->startRefresh(false);
    m_pTable->reloadData();
    m_pTable->endRefresh();
    const int index = m_pManager->findNotDeletedIndexById(m_iSelectedId);
    if (index >= 0) m_pTable->autoScrollCellInView(index);
    _configurePlayButton();
}

void PaintEditorImageSelector::onCurrentSelectionChanged() {
    if (!m_pManager) return;
    // A selected id without an index falls back to the first card. The check against the count
    // then stops an update when no frame is left.
    const int index = std::max(0, m_pManager->findNotDeletedIndexById(m_iSelectedId));
    if (index < m_pManager->getNotDeletedImagesCount()) m_pTable->updateCellAtIndex(index);
}

}
