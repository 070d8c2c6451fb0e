#pragma once

#include "data/analytics/ObjectWithAnalytics.h"
#include "designer/dnd/Draggable.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "widgets/dialogs/InfoItem.h"

class ImageButton;

namespace engine {
class Menu;
class MenuItem;
class Sprite;
}

namespace editor {

/// The help avatar at the editor's edge. While a block is dragged it opens up; a block dropped in the right half of the
/// screen above its base goes back where it came from, and the avatar shows that block's help page.
class HelpDropTarget : public engine::Node, public Draggable, public ObjectWithAnalytics {
public:
    static constexpr int kBubbleTag = 257;
    static constexpr const char* kSeenHelpKey = "ide.seenhelp";

    static HelpDropTarget* create() { return engine::create<HelpDropTarget>(); }
    bool init() override;
    ~HelpDropTarget() override;

    void showAvatar(engine::MenuItem* sender);
    void hideAvatar(engine::MenuItem* sender);
    virtual void setPopupBubble(bool popup) { m_bPopupBubble = popup; }
    std::string logId() const override { return "helpdroptarget"; }

    /// The help page of a block kind, as the help file tells it.
    static appui::InfoItems helpItems(std::string_view stepName);

    bool isOpen() const;
    bool isBubbleShown() const;

    engine::Node* getEditNode(int, int) override { return nullptr; }
    void edit(engine::Node*, int, int) override {}
    bool canDrag(int, int) override { return false; }
    DragObject* getDragObject(int, int) override { return nullptr; }
    void dragOver(DragObject* drag, int x, int y) override;
    bool canDrop(DragObject* drag, int x, int y) override;
    bool drop(DragObject* drag, int x, int y) override;
    void dragCanceled(DragObject* drag, bool animated) override;
    bool viewVisible() override { return isVisible(); }
    engine::Rect getBounds() override;
    void dragReset() override;
    bool onTouchBegan(const engine::Touch&) override { return false; }
    void onTouchMoved(const engine::Touch&) override {}
    void onTouchEnded(const engine::Touch&) override {}
    void onTouchCancelled(const engine::Touch*) override {}

private:
    void _close();

    engine::Ref<engine::Menu> m_pMenu;
    engine::Ref<ImageButton> m_pAvatarButton;
    engine::Ref<ImageButton> m_pAvatarPopupButton;
    engine::Ref<engine::Sprite> m_pHelpBubble;
    bool m_bPopupBubble = true;
};

}
