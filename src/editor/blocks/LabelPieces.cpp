#include "editor/blocks/LabelPieces.h"

#include "editor/blocks/RenderCode.h"
#include "engine/render/Label.h"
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
    if (!util::isSafeRelativePath(file)) return nullptr;
    if (engine::Sprite* icon = engine::Sprite::create(file)) return icon;
    return engine::Sprite::create(runtime::Runtime::sharedInstance()->getProjectPath() + "assets/" + file);
}

}

void RenderLabelPiece::_addIcon(const std::string& file) {
    engine::Sprite* icon = loadIcon(file);
    if (!icon) return;

    const engine::Size size = icon->getContentSize();
    icon->setScale(dp(kIconHeight) / size.height);
    icon->setAnchorPoint({0, 0.5f});
    addChild(icon);
    _setSize(static_cast<int>(size.width * dp(kIconHeight) / size.height), units(kIconHeight));
}

void RenderLabelText::_render() {
    const engine::Color usual = RenderCode::isTextCode() ? m_textColor : kTextColor;
    m_sketch.begin();
    const engine::Size size =
        m_sketch.addText(m_sText, getLabelFont(), isPlaceholder() ? kPlaceholderTextColor : usual).getContentSize();
    m_sketch.end();
    _setSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

RenderLabelBreak::RenderLabelBreak() {
    const BlockFont font = getLabelFont();
    const engine::Size size = engine::Label::create("M", font.name, dp(font.points))->getContentSize();
    _setSize(static_cast<int>(size.width), static_cast<int>(size.height));
}

}
