/*
 * Shows a help avatar as two buttons, one for closed and one for open, and turns a dropped block
 * into a help dialog. A drag comes in through dragOver, which opens the avatar, then canDrop and
 * drop; drop reads the step name, returns the payload to its source and fills a dialog through
 * helpItems. The state between calls lies in the visibility of the buttons and the bubble, plus a
 * stored preference that keeps the bubble away once something was dropped here. Opening and
 * closing use both buttons unchecked, so init must have succeeded first.
 */
#include "designer/dnd/HelpDropTarget.h"

#include <algorithm>

#include "data/i18n/VexlorI18N.h"
#include "data/storage/Prefs.h"
#include "designer/dnd/DragObject.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "runtime/format/Serialize.h"
#include "runtime/model/Block.h"
#include "util/JsonUtils.h"
#include "util/RenderConstants.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {

namespace {

constexpr int kDialogPriority = -140;
constexpr int kDialogDepth = 200;

// Scales layout numbers: with a multiplier of 2, the label's width of 170 becomes 340.
float m() {
    return static_cast<float>(RenderConstants::getMultiplier());
}

// The type alone does not settle it, because Block also covers a RenderLabel; the cast turns that
// into null, as it does a payload whose node was already released.
RenderBlock* carried(DragObject* drag) {
    if (!drag || drag->getObjType() != DragObjectType::Block) return nullptr;
    return dynamic_cast<RenderBlock*>(drag->getObject());
}

/// A block drawn for the help page, sized to its shape.
engine::Node* picture(runtime::Block* block) {
    if (!block) return nullptr;
    RenderBlock* view = RenderBlock::createRendered(block);
    // A block draws down from its top left corner; the dialog places rows by their lower left one.
    const engine::Size size{static_cast<float>(view->getBlockWidth()), static_cast<float>(view->getBlockTotalHeight())};
    // A block 120 wide and 40 high in total gets a 120 by 40 frame with the view at (0, 40), so it
    // draws from the top edge down to 0.
    engine::Node* frame = engine::Node::create();
    frame->setAnchorPoint({0, 0});
    frame->setContentSize(size);
    view->setPosition({0, size.height});
    frame->addChild(view);
    return frame;
}

appui::InfoItem text(std::string value) {
    return {.text = std::move(value)};
}

appui::InfoItem heading(std::string_view key) {
    return {.heading = VexlorI18N::get(key)};
}

}

bool HelpDropTarget::init() {
    if (!Node::init()) return false;
    m_pAvatarButton = ImageButton::create("ide/help-avatar.png", engine::weakCall(this, &HelpDropTarget::showAvatar));
    m_pAvatarPopupButton =
        ImageButton::create("ide/help-avatar-popup.png", engine::weakCall(this, &HelpDropTarget::hideAvatar));
    // Both buttons are required, while a missing bubble image is tolerated; that is why each use
    // of the bubble tests it for null.
    if (!m_pAvatarButton || !m_pAvatarPopupButton) return false;
    const engine::Size closed = m_pAvatarButton->getContentSize();
    const engine::Size open = m_pAvatarPopupButton->getContentSize();
    // The larger width and height of the two images, so both fit and share one bottom centre: 80
    // by 100 and 90 by 95 give 90 by 100.
    const engine::Size size{std::max(closed.width, open.width), std::max(closed.height, open.height)};
    setContentSize(size);
    for (ImageButton* avatar : {m_pAvatarButton.get(), m_pAvatarPopupButton.get()}) {
        avatar->setAnchorPoint({0.5f, 0});
        avatar->setPosition({size.width / 2, 0});
    }
    m_pAvatarPopupButton->setVisible(false);
    setAnchorPoint({0.5f, 0});

    m_pMenu = engine::Menu::createWithItem(m_pAvatarButton);
    m_pMenu->setPosition({0, 0});
    m_pMenu->addChild(m_pAvatarPopupButton);
    addChild(m_pMenu, 10);

    m_pHelpBubble = engine::Sprite::create("ide/help-bubble.png");
    if (m_pHelpBubble) {
        m_pHelpBubble->setAnchorPoint({1, 1});
        // This places the bubble's top right corner. With a multiplier of 1 and a width of 100 it
        // lands at x = -35, left of the avatar.
        m_pHelpBubble->setPosition({15 * m() - size.width / 2, size.height});
        const engine::Size bubble = m_pHelpBubble->getContentSize();
        engine::Label* invitation = engine::Label::create(VexlorI18N::get("TEXT_HELP"), "exo-bold.ttf", 22 * m(),
                                                          {170 * m(), 0}, engine::TextAlignment::Center);
        invitation->setAnchorPoint({0, 1});
        invitation->setColor({68, 68, 68});
        VexlorI18N::scaleText(invitation, {bubble.width, bubble.height - 30 * m()});
        // The content size does not include the scale that scaleText may have set, so the drawn
        // width needs both. With a multiplier of 1, a bubble 200 wide and text 150 wide, x becomes
        // (200 - 10 - 150) / 2 = 20, which leaves 30 on the right.
        const float width = invitation->getContentSize().width * invitation->getScale();
        invitation->setPosition({(bubble.width - 10 * m() - width) / 2, bubble.height - 15 * m()});
        m_pHelpBubble->addChild(invitation);
        m_pHelpBubble->setVisible(false);
        addChild(m_pHelpBubble, 0, kBubbleTag);
    }
    return true;
}

HelpDropTarget::~HelpDropTarget() = default;

void HelpDropTarget::showAvatar(engine::MenuItem*) {
    if (m_pHelpBubble) m_pHelpBubble->setVisible(true);
    m_pAvatarButton->setVisible(false);
    m_pAvatarPopupButton->setVisible(true);
}

void HelpDropTarget::hideAvatar(engine::MenuItem*) {
    if (m_pHelpBubble) m_pHelpBubble->setVisible(false);
    _close();
}

// Leaves the bubble alone; callers that want it gone hide it themselves.
void HelpDropTarget::_close() {
    m_pAvatarButton->setVisible(true);
    m_pAvatarPopupButton->setVisible(false);
}

// The open button's visibility is the state itself; there is no separate flag to keep in step.
bool HelpDropTarget::isOpen() const {
    return m_pAvatarPopupButton->isVisible();
}

bool HelpDropTarget::isBubbleShown() const {
    return m_pHelpBubble && m_pHelpBubble->isVisible();
}

// Covering the whole window from (0, 0) makes the points passed to canDrop window coordinates,
// which its two comparisons rely on.
engine::Rect HelpDropTarget::getBounds() {
    return {{0, 0}, engine::Director::sharedInstance()->getWinSize()};
}

// Hiding the bubble first means each call decides anew whether it shows. A null payload, or one
// without a block, closes the avatar.
void HelpDropTarget::dragOver(DragObject* drag, int, int) {
    if (m_pHelpBubble) m_pHelpBubble->setVisible(false);
    if (!carried(drag)) return _close();
    m_pAvatarButton->setVisible(true);
    m_pAvatarPopupButton->setVisible(true);
    const bool seen = data::Prefs::prefs()->getValue(kSeenHelpKey) == "true";
    if (m_bPopupBubble && !seen && m_pHelpBubble) m_pHelpBubble->setVisible(true);
}

// Both limits are strict: in a window 800 wide, x = 400 is refused and 401 passes, provided y lies
// above this node's own position.
bool HelpDropTarget::canDrop(DragObject* drag, int x, int y) {
    return carried(drag) && static_cast<float>(y) > getPositionY() &&
           static_cast<float>(x) > engine::Director::sharedInstance()->getWinSize().width / 2;
}

bool HelpDropTarget::drop(DragObject* drag, int, int) {
    // From now on dragOver finds this value and no longer shows the bubble.
    data::Prefs::prefs()->setValue(kSeenHelpKey, "true");
    RenderBlock* block = carried(drag);
    // The name has to be read before the source gets the payload back, since the source may take
    // the block out of it or discard it.
    const std::string stepName = block && block->getBlock() ? std::string(block->getBlock()->getStepName()) : "";
    if (Draggable* source = drag->getSource()) source->dragCanceled(drag, false);
    _close();

    const std::string file = VexlorI18N::getHelpResourceFile("blocks.json");
    const std::optional<std::string> bytes = engine::FileUtils::sharedInstance()->getFileData(file);
    // Without a help file no dialog opens, yet the drop still counts as taken, because the payload
    // has already gone back to its source.
    if (!bytes || bytes->empty()) return true;
    appui::InfoItems items = helpItems(stepName);
    appui::InfoDialog* dialog = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                                           .buttons = appui::ConfirmButtonType::OrangeBlue,
                                                           .touchPriority = kDialogPriority,
                                                           // A page with samples is taller than the screen.
                                                           .scrollbar = true,
                                                           .legacyLayout = true});
    if (!dialog) return true;
    dialog->show(items, true);
    if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene()) {
        scene->addChild(dialog, kDialogDepth);
    }
    return true;
}

// Gives an empty list when the help file is missing or empty, but an apology page when the file
// has no entry for the step or cannot be parsed as an array.
appui::InfoItems HelpDropTarget::helpItems(std::string_view stepName) {
    appui::InfoItems items;
    const std::string file = VexlorI18N::getHelpResourceFile("blocks.json");
    const std::optional<std::string> bytes = engine::FileUtils::sharedInstance()->getFileData(file);
    if (!bytes || bytes->empty()) return items;
    util::JsonDocument document;
    const bool read = util::JsonUtils::readFromString(document, *bytes) && document.IsArray();
    if (read) {
        for (const auto& entry : document.GetArray()) {
            // An empty name must match no entry, so it ends at the apology. The loop does not stop
            // at a match: two entries for one step both go on the page, in file order.
            if (!entry.IsObject() || util::JsonUtils::getString(entry, "func") != stepName || stepName.empty())
                continue;
            items.push_back({.title = util::JsonUtils::getString(entry, "blockname")});
            const engine::Ref<runtime::Block> shown = runtime::Block::create(stepName);
            items.push_back({.code = picture(shown)});
            items.push_back(heading("TEXT_HELP_HEADER_DESCRIPTION"));
            items.push_back(text(util::JsonUtils::getString(entry, "answer")));
            const std::vector<std::string> parameters = util::JsonUtils::getArrayOfStrings(entry, "parameters");
            if (!parameters.empty()) {
                items.push_back(heading("TEXT_HELP_HEADER_PARAMETERS"));
                for (const std::string& parameter : parameters) items.push_back(text(parameter));
            }
            const std::vector<std::string> samples = util::JsonUtils::getArrayOfStrings(entry, "code");
            if (!samples.empty()) {
                items.push_back(heading("TEXT_HELP_HEADER_SAMPLE_CODE"));
                for (const std::string& sample : samples) {
                    util::JsonDocument step;
                    // Each sample is a string that holds JSON of its own, so it is parsed
                    // separately; one that fails to parse or gives no block is left out and the
                    // rest still show.
                    if (!util::JsonUtils::readFromString(step, sample)) continue;
                    const engine::Ref<runtime::Block> script =
                        engine::Ref<runtime::Block>(runtime::Serialize::deserializeScriptStep(step));
                    if (engine::Node* code = picture(script)) items.push_back({.code = code});
                }
            }
        }
    }
    if (items.empty()) {
        items.push_back({.title = VexlorI18N::get("TEXT_HELP_OOPS")});
        items.push_back(text(VexlorI18N::get("TEXT_HELP_NO_HELP_FOR_BLOCK")));
    }
    return items;
}

// Unlike dragReset, this does not touch the bubble.
void HelpDropTarget::dragCanceled(DragObject*, bool) {
    _close();
}

void HelpDropTarget::dragReset() {
    if (m_pHelpBubble) m_pHelpBubble->setVisible(false);
    _close();
}

}
