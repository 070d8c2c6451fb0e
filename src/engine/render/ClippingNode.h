#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Shows its children only where its stencil draws, or, when inverted, only where it does not.
/// For upright rectangles `Node::setClipsToBounds` is cheaper.
class ClippingNode : public Node {
public:
    static ClippingNode* create(Node* stencil = nullptr) { return engine::create<ClippingNode>(stencil); }
    explicit ClippingNode(Node* stencil = nullptr) : m_pStencil(stencil) {}

    /// It lies in this node's space but is no child. A null or invisible stencil covers nothing.
    void setStencil(Node* stencil) { m_pStencil = stencil; }
    Node* getStencil() const { return m_pStencil; }

    /// Below 1, only the stencil's pixels above this alpha count; at 1, the default, all of its geometry does.
    void setAlphaThreshold(float threshold) { m_fAlphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_fAlphaThreshold; }

    void setInverted(bool inverted) { m_bInverted = inverted; }
    bool isInverted() const { return m_bInverted; }

protected:
    void visitContents() override;

private:
    Ref<Node> m_pStencil;
    float m_fAlphaThreshold = 1;
    bool m_bInverted = false;
};

}
