#include "engine/ui/Widget.h"

namespace engine {

bool Widget::init() {
    initRenderer();
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void Widget::setSize(Size size) {
    m_customSize = size;
}

void Widget::visit() {
    if (m_bEnabled) Node::visit();
}

}
