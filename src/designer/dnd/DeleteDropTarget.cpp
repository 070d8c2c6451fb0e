/*
 * Decides what becomes of a block let go over the trash. `dragOver` brings the panel up and
 * `canDrop` checks the point. `drop` then either discards the block at once or, for a definition,
 * parks the drag in `m_pPendingDrag` and opens a question. The answer comes back through
 * `deleteVariable`, `deleteFunction` or `cancelDelete`, and whichever runs first takes the parked
 * drag out, so a later one finds nothing left to discard or send back.
 */
#include "designer/dnd/DeleteDropTarget.h"

#include "data/i18n/VexlorI18N.h"
#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragObject.h"
#include "designer/dnd/TrashListener.h"
#include "editor/EditorHost.h"
#include "editor/blocks/RenderBlock.h"
#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "runtime/blocks/FunctionBlocks.h"
#include "runtime/blocks/ListBlocks.h"
#include "runtime/blocks/VariableBlocks.h"
#include "runtime/model/Block.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {

namespace {

constexpr engine::ColorF kPanelColor{34 / 255.0f, 36 / 255.0f, 53 / 255.0f, 204 / 255.0f};
constexpr int kQuestionPriority = -140;
constexpr int kDialogDepth = 200;

RenderBlock* carried(DragObject* drag) {
    if (!drag || drag->getObjType() != DragObjectType::Block) return nullptr;
    return dynamic_cast<RenderBlock*>(drag->getObject());
}

/// The first table that has the name loses it.
void undefine(const std::string& name) {
    const runtime::Name key(name);
    runtime::Sprite* actor = EditorHost::current().getEditingSprite();
    runtime::Sprite* stage = runtime::Runtime::sharedInstance()->getBackground();
    // The edited sprite comes before the stage, and variables before lists. If the sprite has a
    // list `score` and the stage a variable `score`, the sprite's list goes and the stage's
    // variable stays.
    for (runtime::Sprite* owner : {actor, stage}) {
        if (!owner) continue;
        for (runtime::ValueTable* table : {&owner->getVariables(), &owner->getLists()}) {
            if (table->contains(key)) {
                table->erase(key);
                return;
            }
        }
    }
}

}

bool DeleteDropTarget::init() {
    if (!Node::init()) return false;
    m_pTrashPanel = engine::DrawNode::create();
    m_pTrashPanel->setAnchorPoint({0.5f, 0});
    m_pTrashPanel->setContentSize(m_panelSize);
    m_pTrashPanel->setPosition({0, 0});
    m_pTrashIcon = engine::Sprite::create("ide/popup-trash.png");
    if (m_pTrashIcon) {
        m_pTrashIcon->setAnchorPoint({0.5f, 0.5f});
        m_pTrashIcon->setPosition({m_panelSize.width / 2, m_panelSize.height / 2});
        m_pTrashPanel->addChild(m_pTrashIcon);
    }
    m_pTrashPanel->setVisible(false);
    addChild(m_pTrashPanel);
    return true;
}

DeleteDropTarget::~DeleteDropTarget() = default;

void DeleteDropTarget::setDeleteSize(engine::Size size) {
    m_panelSize = size;
    m_pTrashPanel->setContentSize(size);
    // Drawing adds to what the node already holds, so without the clear the translucent rectangles
    // would pile up and darken. `init` draws none itself, so the panel has no dark ground until
    // this method is called.
    m_pTrashPanel->clear();
    m_pTrashPanel->drawRect({{0, 0}, size}, kPanelColor);
    if (m_pTrashIcon) m_pTrashIcon->setPosition({size.width / 2, size.height / 2});
}

engine::Size DeleteDropTarget::getDeleteSize() const {
    return m_panelSize;
}

void DeleteDropTarget::setDeletePosition(engine::Point position) {
    m_pTrashPanel->setPosition(position);
}

engine::Point DeleteDropTarget::getDeletePosition() const {
    return m_pTrashPanel->getPosition();
}

bool DeleteDropTarget::isPanelShown() const {
    return m_pTrashPanel->isVisible() && m_pTrashPanel->getPositionY() >= 0;
}

void DeleteDropTarget::_hidePanel() {
    // Position and visibility change together, since `dragOver` and `isPanelShown` read both. A
    // panel 300 high rests at y = -300.
    m_pTrashPanel->setPositionY(-m_panelSize.height);
    m_pTrashPanel->setVisible(false);
}

void DeleteDropTarget::dragOver(DragObject* drag, int, int) {
    if (!carried(drag)) {
        // A null drag is how `DragLayer` reports that the payload is not over this view. A panel
        // already below 0 has been put away, so nothing is done again.
        if (m_pTrashPanel->getPositionY() >= 0) _hidePanel();
        return;
    }
    if (m_pTrashPanel->getPositionY() <= -m_panelSize.height || !m_pTrashPanel->isVisible()) {
        m_pTrashPanel->setVisible(true);
        m_pTrashPanel->setPositionY(0);
    }
}

bool DeleteDropTarget::canDrop(DragObject* drag, int x, int y) {
    // The upper bounds are excluded: on a panel 200 wide, x = 199 is accepted and 200 is not.
    return carried(drag) && x >= 0 && x < m_panelSize.width && y >= 0 && y < m_panelSize.height;
}

bool DeleteDropTarget::drop(DragObject* drag, int, int) {
    RenderBlock* block = carried(drag);
    runtime::Block* program = block ? block->getBlock() : nullptr;
    const runtime::StepFunction step = program ? program->getStepInfo().function : runtime::StepFunction{};
    const bool fromPalette = m_pListener && m_pListener->isPalette(drag->getSource());
    // A variable or list block from the palette stands for the definition itself, so its removal
    // is asked about. The same block from the canvas is one use of it and falls to the last
    // branch.
    if (fromPalette && (step == runtime::valueVar || step == runtime::valueList)) {
        _ask(drag, program->getName(), false);
    } else if (step == runtime::registerFunction) {
        _ask(drag, program->getName(), true);
    } else {
        // Noted before the discard, so that the undo step does not depend on what the drag holds
        // afterwards. A block that came from elsewhere saves no undo step.
        const bool fromCanvas = dynamic_cast<CodeCanvas*>(drag->getSource()) != nullptr;
        if (auto* canvas = dynamic_cast<CodeCanvas*>(drag->getSource()); canvas && block) canvas->trashEffect(block);
        drag->discard(true);
        if (fromCanvas) EditorHost::current().saveUndo();
    }
    _hidePanel();
    return true;
}

void DeleteDropTarget::_ask(DragObject* drag, const std::string& name, bool function) {
    m_sPendingName = name;
    // The reference keeps the drag alive after the touch has ended, until an answer comes.
    m_pPendingDrag = drag;
    appui::InfoDialog* question = appui::InfoDialog::create({.background = appui::BackgroundType::Standard,
                                                             .buttons = appui::ConfirmButtonType::OrangeGray,
                                                             .touchPriority = kQuestionPriority,
                                                             .scrollbar = false,
                                                             .legacyLayout = true});
    // With no dialog to ask in, the drop counts as a No and the block goes back.
    if (!question) return cancelDelete(nullptr);
    question->setYesNoButtonSpacing(16);
    question->setRelativeButtonScaling(true);
    question->setButtonConfiguration(
        {.centered = false, .naturalWidths = true, .yesOnLeft = false, .bottomAnchored = false});
    question->setAcceptTarget(
        engine::weakCall(this, function ? &DeleteDropTarget::deleteFunction : &DeleteDropTarget::deleteVariable));
    question->setCancelTarget(engine::weakCall(this, &DeleteDropTarget::cancelDelete));
    // A dismissal counts as No. If it follows another answer, `cancelDelete` finds no parked drag
    // and sends nothing back.
    question->setDismissTarget(engine::weakCall(this, &DeleteDropTarget::cancelDelete));
    question->showConfirm(VexlorI18N::format("TEXT_UNDEFINE_CONFIRM", name), VexlorI18N::get("TEXT_CONFIRM_YES"),
                          VexlorI18N::get("TEXT_CONFIRM_NO"));
    m_pQuestion = question;
    if (engine::Scene* scene = engine::Director::sharedInstance()->getRunningScene()) {
        scene->addChild(question, kDialogDepth);
    }
}

void DeleteDropTarget::_discardPending() {
    // The member is emptied before the calls below, so a `cancelDelete` set off by them cannot
    // send back a block that is being deleted. The local reference keeps the drag usable to the
    // end.
    const engine::Ref<DragObject> drag = std::exchange(m_pPendingDrag, nullptr);
    m_pQuestion = nullptr;
    if (!drag) return;
    if (auto* canvas = dynamic_cast<CodeCanvas*>(drag->getSource())) canvas->forgetDrag();
    drag->discard(true);
}

void DeleteDropTarget::deleteVariable(appui::InfoDialog*) {
    undefine(m_sPendingName);
    if (m_pListener) m_pListener->variableUndefined(m_sPendingName);
    _discardPending();
    EditorHost::current().setDirty();
}

void DeleteDropTarget::deleteFunction(appui::InfoDialog*) {
    if (m_pListener) m_pListener->functionUndefined(m_sPendingName);
    _discardPending();
    EditorHost::current().setDirty();
}

void DeleteDropTarget::cancelDelete(appui::InfoDialog*) {
    const engine::Ref<DragObject> drag = std::exchange(m_pPendingDrag, nullptr);
    m_pQuestion = nullptr;
    if (drag && drag->getSource()) drag->getSource()->dragCanceled(drag, true);
}

void DeleteDropTarget::withdrawQuestion() {
    if (!m_pPendingDrag) return;
    // Removing the dialog may itself set off `cancelDelete`; the direct call then does nothing
    // more, and otherwise it sends the block back. `self` keeps this object through both.
    const engine::Ref<DeleteDropTarget> self = this;
    if (m_pQuestion) m_pQuestion->removeFromParent();
    cancelDelete(nullptr);
}

void DeleteDropTarget::dragCanceled(DragObject*, bool) {
    _hidePanel();
}

}
