#pragma once

#include <string>

#include "designer/dnd/Draggable.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class DrawNode;
class Sprite;
}

namespace appui {
class InfoDialog;
}

namespace editor {

class DragObject;
class TrashListener;

/// The trash: a dark panel with a bin that slides over the palette while a block is dragged. A block dropped on it is
/// deleted; a variable, list or function definition is undefined once the user says yes.
class DeleteDropTarget : public engine::Layer, public Draggable {
public:
    static DeleteDropTarget* create() { return engine::create<DeleteDropTarget>(); }
    bool init() override;
    ~DeleteDropTarget() override;

    void setListener(TrashListener* listener) { m_pListener = listener; }
    void setDeleteSize(engine::Size size);
    engine::Size getDeleteSize() const;
    void setDeletePosition(engine::Point position);
    engine::Point getDeletePosition() const;
    bool isPanelShown() const;

    /// The answers of the question.
    void deleteVariable(appui::InfoDialog* sender);
    void deleteFunction(appui::InfoDialog* sender);
    void cancelDelete(appui::InfoDialog* sender);
    /// Closes an open question as No would answer it, so that its block goes back.
    void withdrawQuestion();
    DragObject* getPendingDrag() const { return m_pPendingDrag; }
    const std::string& getPendingName() const { return m_sPendingName; }
    appui::InfoDialog* getQuestion() const { return m_pQuestion; }

    engine::Node* getEditNode(int, int) override { return nullptr; }
    void edit(engine::Node*, int, int) override {}
    bool canDrag(int, int) override { return false; }
    DragObject* getDragObject(int, int) override { return nullptr; }
    void dragOver(DragObject* drag, int x, int y) override;
    bool canDrop(DragObject* drag, int x, int y) override;
    bool drop(DragObject* drag, int x, int y) override;
    void dragCanceled(DragObject* drag, bool animated) override;
    bool viewVisible() override { return isVisible(); }
    engine::Rect getBounds() override { return getBoundingBox(); }
    void dragReset() override { _hidePanel(); }
    bool onTouchBegan(const engine::Touch&) override { return false; }
    void onTouchMoved(const engine::Touch&) override {}
    void onTouchEnded(const engine::Touch&) override {}
    void onTouchCancelled(const engine::Touch*) override {}

private:
    void _hidePanel();
    void _ask(DragObject* drag, const std::string& name, bool function);
    void _discardPending();

    engine::Ref<engine::DrawNode> m_pTrashPanel;
    engine::Ref<engine::Sprite> m_pTrashIcon;
    std::string m_sPendingName;
    engine::Ref<DragObject> m_pPendingDrag;
    engine::Ref<appui::InfoDialog> m_pQuestion;
    TrashListener* m_pListener = nullptr;
    engine::Size m_panelSize{1024, 1024};
};

}
