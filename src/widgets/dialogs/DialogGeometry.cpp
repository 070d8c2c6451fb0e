/*
 * Builds the stretchable frame of a dialog and cuts a wished size down to the window; both clamps
 * share one helper, which limits each axis separately and never enlarges.
 */
#include "widgets/dialogs/DialogGeometry.h"

#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

using data::CppUtil;
using engine::Size;

namespace widgets {

namespace {

Size clampToWindow(Size size, Size margins) {
    const Size room = windowSize() - margins;
    return {std::min(size.width, room.width), std::min(size.height, room.height)};
}

}

engine::NineSlice* makeDialogFrame(std::string_view file) {
    return makeFrame(file, dpSize(40, 40), {dpPoint(18, 18), dpSize(2, 2)});
}

Size clampToSafeArea(Size size) {
    return clampToWindow(size, Size(CppUtil::getNotchInsetInScenePx(), CppUtil::getBottomInsetInScenePx()) * 2);
}

Size clampForCornerButton(Size size, const engine::Node* button) {
    if (!CppUtil::isPhone() || CppUtil::getBottomInsetInScenePx() > 0) return size;
    // The margin is the total for an axis: a button 50 wide takes 60 off the window's width and
    // height.
    const float margin = 1.2f * widthOf(button);
    return clampToWindow(size, {margin, margin});
}

}
