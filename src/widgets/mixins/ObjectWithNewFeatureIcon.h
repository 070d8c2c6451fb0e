#pragma once

#include "engine/scene/Node.h"

namespace vxlrapp {

enum class NewFeatureIconPosition {
    TopRightCorner = 0,  ///< a small picture, inside the corner
    RightSide = 1,       ///< the word "new", beside the edge
};

/// A widget that can be marked as new. The badge is a child of the node that is passed in.
class ObjectWithNewFeatureIcon {
public:
    virtual ~ObjectWithNewFeatureIcon() = default;

    virtual void showFeatureIcon(bool show, NewFeatureIconPosition position) = 0;

protected:
    static void _showFeatureIcon(engine::Node* node, bool show, NewFeatureIconPosition position);
    static void _updateAndLayoutFeatureIcon(engine::Node* node, NewFeatureIconPosition position, int zOrder);
    static void _createIcon(engine::Node* node, NewFeatureIconPosition position, int zOrder);
    static void _layoutFeatureIcon(engine::Node* node, engine::Size size, NewFeatureIconPosition position);
    static void _clearIcon(engine::Node* node);
};

}
