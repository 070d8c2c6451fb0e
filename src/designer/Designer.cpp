/*
 * Works out where a running project's bottom controls and the toolbar lie in the window, and ends
 * a drag or an open stage question on request. The stage comes from the shared runtime at each
 * call, and a missing stage, toolbar, drag layer or canvas is tolerated.
 */
#include "designer/Designer.h"

#include <algorithm>

#include "designer/canvas/CodeCanvas.h"
#include "designer/dnd/DragLayer.h"
#include "platform/CppUtil.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/stage/Stage.h"
#include "runtime/stage/StageMessageBox.h"
#include "util/Dp.h"
#include "widgets/layout/Layout.h"
#include "widgets/toolbar/AppToolbar.h"

namespace editor {

engine::Rect Designer::getBottomRuntimeControlRectInScreenCoordinates() const {
    const float window = windowSize().width;
    runtime::Stage* stage = runtime::Runtime::sharedInstance()->getStage();
    const float scale = stage ? stage->getCanvasScale() : 1;
    const float canvas = stage ? static_cast<float>(stage->getCanvasSize().width) * scale : window;
    const float left = (window - canvas) / 2;
    // A canvas 600 wide in a window 1000 wide starts at 200, so the band starts at 200 + dp(8) and
    // is 600 - dp(16) wide. Its height is 0 unless the hook below sets one.
    engine::Rect band{left + dp(8), std::max(dp(24), data::CppUtil::getBottomInsetInScenePx()), canvas - dp(16), 0};
    _adjustBottomControlRect(band);
    return band;
}

void Designer::settleDrags() {
    // Holds a reference so that this object outlasts both calls, whatever they release.
    const engine::Ref<Designer> self = this;
    if (DragLayer* layer = getDragLayer()) layer->cancelDrag();
    // A block that was cancelled flies back over a moment; it lands at once instead.
    if (CodeCanvas* canvas = getEditor()) canvas->settleDrag();
}

engine::Rect Designer::getTopControlRectInScreenCoordinates() const {
    const AppToolbar* toolbar = getToolbar();
    if (!toolbar || !toolbar->isVisibleInTree()) return {};
    const engine::Point low = toolbar->convertToWorldSpace({});
    const float top = windowSize().height;
    return low.y < top ? engine::Rect{0, low.y, windowSize().width, top - low.y} : engine::Rect{};
}

bool Designer::closeStageQuestion() {
    runtime::Stage* stage = runtime::Runtime::sharedInstance()->getStage();
    runtime::StageMessageBox* box = stage ? stage->getMessageBox() : nullptr;
    return box && box->closeDialog();
}

}
