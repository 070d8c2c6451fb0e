#pragma once

#include "widgets/dialogs/DialogAnimation.h"
#include "widgets/layout/Layout.h"
#include "widgets/mixins/VexlorTrackedLayer.h"

class DialogMask;
class ImageButton;

/// What `Dialog` and `FlatDialog` share: a layer over the whole window with a mask, and a frame that opens and closes.
///
/// Children that are added to it, looked up in it or removed from it are those of the content node in the frame.
class DialogBase : public VexlorTrackedLayer {
public:
    // Opening and closing

    virtual void showTopDown() { _open(AppearType::FromTop, {}); }
    virtual void showFromPoint(engine::Point point) { _open(AppearType::FromPoint, point); }
    /// `showFromPoint` at the centre of the window.
    void showCentered() { showFromPoint(windowSize().center()); }
    /// Decides how the frame goes, for a dialog that was placed by hand.
    void setHideTransition(AppearType type) { m_animation.setAppearType(type); }

    /// Starts to close, and calls the dismiss target at once. `sender` is null for the Back key.
    virtual void dismiss(Node* sender = nullptr) = 0;
    void setDismissTarget(engine::Callback<> target) { m_dismissTarget = std::move(target); }

    // The mask. A dialog that is not modal has none, and ignores these.

    /// Makes a tap on the mask dismiss the dialog.
    void setBackgroundDismiss(bool dismisses);
    /// Except for a tap within the frame.
    void setIgnoreClicksOnDialog(bool ignore) { m_bIgnoreClicksOnDialog = ignore; }
    void setMaskAlpha(float alpha);
    /// A tap beside a dialog that can be tapped away, begun before the dialog has come in, was meant for what the
    /// child saw there: the mask lets it through.
    bool letsTouchesThrough() const { return m_bBackgroundDismiss && m_animation.isOpening(m_pFrame); }

    // Size

    engine::Size getDialogSize() const { return m_pFrame->getContentSize(); }
    /// The room for the controls.
    engine::Size getBodySize() const { return m_pContent->getContentSize(); }
    /// The parent of the controls, to measure by: `addPinned(getBody(), button, Anchor::BottomRight)`.
    Node* getBody() const { return m_pContent; }
    Node* getFrame() const { return m_pFrame; }

    // The content

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override { m_pContent->addChild(child, zOrder, tag); }
    void removeChild(Node* child, bool cleanup = true) override { m_pContent->removeChild(child, cleanup); }
    void removeAllChildrenWithCleanup(bool cleanup) override { m_pContent->removeAllChildrenWithCleanup(cleanup); }
    Node* getChildByTag(int tag) const override { return m_pContent->getChildByTag(tag); }
    const Children& getChildren() const override { return m_pContent->getChildren(); }
    /// On the frame.
    engine::Action* runAction(engine::Action* action) { return m_pFrame->runAction(action); }

protected:
    void _buildFrame(engine::NineSlice* body, bool modal, bool clip);
    /// Adds the menu of the frame's own buttons, with a close button unless its image is empty.
    void _addFrameMenu(std::string_view closeImage);
    void _setFrameSize(engine::Size size);

    bool _isIgnoredClick(const Node* sender) const;
    void _close();

    DialogMask* m_pMask = nullptr;
    Node* m_pFrame = nullptr;
    engine::NineSlice* m_pBodySprite = nullptr;
    Node* m_pContent = nullptr;
    engine::Menu* m_pFrameMenu = nullptr;
    ImageButton* m_pCloseButton = nullptr;

private:
    void _open(AppearType type, engine::Point start);
    bool _lastClickOnDialog() const;

    DialogAnimation m_animation;
    engine::Callback<> m_dismissTarget;
    bool m_bIgnoreClicksOnDialog = false;
    bool m_bBackgroundDismiss = false;
};
