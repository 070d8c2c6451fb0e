/*
 * Gives label texts, breaks and icons their sizes at construction or in `_render`, so that whoever
 * lays out a line can place them by `m_size` alone.
 */
#include "editor/blocks/LabelPieces.h"

#include "editor/blocks/RenderCode.h"
#include "engine/render/Sprite.h"
#include "runtime/scheduler/Runtime.h"
#include "util/Dp.h"
#include "util/files/Paths.h"

namespace editor {

namespace {

constexpr int kIconHeight = 30;
constexpr engine::Color kTextColor = engine::Color::rgb(0xE5E5E5);
constexpr engine::Color kPlaceholderTextColor = engine::Color::rgb(0xCCCCCC);

engine::Sprite* loadIcon(const std::string& file) {
    // A refused path gives null, like a missing file. The app's own pictures come first, so one of
    // them hides a project asset of the same name.
    if (!util::isSafeRelativePath(file)) return nullptr;
    if (engine::Sprite* icon = engine::Sprite::create(file)) return icon;
    return engine::Sprite::create(runtime::Runtime::sharedInstance()->getProjectPath() + "assets/" + file);
}

}

void RenderLabelPiece::_addIcon(const std::string& file) {
    engine::Sprite* icon = loadIcon(file);
    if (!icon) return;

    const engine::Size size = icon->getContentSize();
    // One factor serves both axes: if dp(30) is 60, a 50 by 100 picture is scaled by 0.6 and
    // becomes 30 wide.
    icon->setScale(dp(kIconHeight) / size.height);
    icon->setAnchorPoint({0, 0.5f});
    addChild(icon);
    _setSize(static_cast<int>(size.width * dp(kIconHeight) / size.height), units(kIconHeight));
}

engine::Color RenderLabelText::getShownColor() const {
    if (isPlaceholder()) return kPlaceholderTextColor;
    return RenderCode::isTextCode() ? m_textColor : kTextColor;
}

void RenderLabelText::_render() {
    m_pSetText = Sketch::set(m_sText, getLabelFont());
    const engine::Size size = m_pSetText ? m_pSetText->getSize() : engine::Size();
    _setSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

// Measured here because the inherited `_render` does nothing.
RenderLabelBreak::RenderLabelBreak() {
    const BlockFont font = getLabelFont();
    const engine::Size size = Sketch::measure("M", font);
    _setSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

}
