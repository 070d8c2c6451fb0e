/*
 * Masks the children with what the stencil draws: the stencil is visited first, then the children,
 * then the mask is popped.
 */
#include "engine/render/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace engine {

void ClippingNode::visitContents() {
    const Ref<Node> stencil = m_pStencil;
    if (!stencil || !stencil->isVisible()) {
        // With nothing covered, no mask is needed.
        if (m_bInverted) Node::visitContents();
        return;
    }

    Renderer* renderer = Renderer::sharedInstance();
    renderer->beginMask(m_bInverted, m_fAlphaThreshold);
    stencil->visit();
    renderer->endMask();
    Node::visitContents();
    renderer->popMask();
}

}
