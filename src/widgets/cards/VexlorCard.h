#pragma once

#include "engine/core/Callback.h"
#include "engine/ui/TableView.h"

namespace appui {

/// The base of all cards in lists. Its children live in a content node, which swells while the card is pressed.
///
/// For a `TableViewAdapter` a card also has `create(item, cellSize)`, `setListener(listener)` and `update(item)`.
/// Beside the last, write `using Node::update;`.
class VexlorCard : public engine::TableViewCell {
public:
    /// Starts the card afresh with an empty content node, so `update` may call it again.
    bool init() override;

    /// The card has been tapped.
    virtual void tableCellTouched() {}

    void highlight();
    void unhighlight();
    /// Ends the card's own animations and its swelling.
    void willRecycle();

    /// False while the back shows, or the card turns to it.
    bool isFrontShown() const { return m_bFrontShown; }

    /// The content node swells about its centre, which is put at `center`.
    void layoutCardContent(engine::Size size, engine::Point center);
    Node* getCardContent() const { return m_pContent; }

    // What the card shows lives in the content node.
    virtual void addCardChild(Node* child, int zOrder) { m_pContent->addChild(child, zOrder); }
    virtual Node* getCardChildByTag(int tag) const { return m_pContent->getChildByTag(tag); }
    virtual void removeAllCardChildrenWithCleanup(bool cleanup) { m_pContent->removeAllChildrenWithCleanup(cleanup); }

    // So do the node's own forms.
    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;
    Node* getChildByTag(int tag) const override { return getCardChildByTag(tag); }
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override { removeAllCardChildrenWithCleanup(cleanup); }

protected:
    /// Turns the card over about its middle, like a page: `halfway` runs when it stands edge on, to change what shows.
    void flipOver(engine::Callback<> halfway);
    /// Turns the card to its back or its front, unless it shows that side already: halfway `showSide(toBack)` changes
    /// what shows, unless the card was started afresh meanwhile and keeps its new front.
    void turnTo(bool toBack, engine::Callback<bool> showSide);

private:
    void _scaleContentTo(float scale);

    engine::Ref<Node> m_pContent;
    float m_fRestingScale = 1;
    bool m_bFrontShown = true;
    int m_iStarts = 0;  ///< how often `init` ran, so that a turn begun before knows it is out of date
};

}
