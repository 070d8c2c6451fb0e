/*
 * Keeps the lower zoom limit in step with the view and the content, refitting it whenever either
 * size is set.
 */
#include "designer/canvas/ZoomView.h"

#include <algorithm>

namespace editor {

bool ZoomView::init(engine::Size viewSize, engine::Node* container) {
    if (!initWithViewSize(viewSize, container)) return false;
    setMaxZoom(kMaxZoom);
    return true;
}

void ZoomView::setViewSize(engine::Size size) {
    ScrollView::setViewSize(size);
    _fitMinZoom();
}

void ZoomView::setContentSize(engine::Size size) {
    ScrollView::setContentSize(size);
    _fitMinZoom();
}

void ZoomView::_fitMinZoom() {
    if (!getContainer()) return;
    const engine::Size view = getViewSize();
    const engine::Size content = getContentSize();
    if (content.width <= 0 || content.height <= 0) return;
    // An 800 by 600 view on 1600 by 2400 content gives 0.5 and 0.25, so 0.25.
    setMinZoom(std::min(view.width / content.width, view.height / content.height));
}

}
