#pragma once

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

private:
    void _scaleContentTo(float scale);

    engine::Ref<Node> m_pContent;
    float m_fRestingScale = 1;
};

}
