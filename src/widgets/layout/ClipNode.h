#pragma once

#include "engine/scene/Node.h"

/// A plain node whose children are cut off at its edges.
class ClipNode : public engine::Node {
public:
    static ClipNode* create() { return engine::create<ClipNode>(); }
    ClipNode() { setClipsToBounds(true); }
};
