/*
 * Supplies the runtime with pictures of blocks and with the wording of else, through the two hooks
 * that install sets.
 */
#include "editor/blocks/BlockServices.h"

#include "editor/blocks/RenderBlock.h"
#include "editor/blocks/RenderCode.h"
#include "engine/render/RenderTexture.h"
#include "runtime/format/Serialize.h"
#include "util/BlockValue.h"
#include "util/JsonUtils.h"

namespace editor {

// The static object lives until the program ends, so the pointer handed over stays valid, and a
// second call passes the same one.
void BlockServices::install() {
    static BlockServices services;
    BlockPictures::install(&services);
    runtime::Serialize::setElseLabelSource(RenderCode::getElseLabel);
}

engine::Ref<engine::Image> BlockServices::draw(std::string_view code, float viewScale) {
    util::JsonDocument document;
    if (!util::JsonUtils::readFromString(document, code)) return nullptr;
    runtime::Block* block = runtime::Serialize::deserializeScriptStep(document);
    if (!block) return nullptr;

    RenderBlock* view = RenderBlock::createRendered(block);
    const float fullHeight = view->getBlockTotalHeight() * viewScale;
    const int width = runtime::saturatedInt(view->getBlockMaxWidth() * viewScale);
    const int height = runtime::saturatedInt(fullHeight);
    // A size that comes to 0, as with a scale of 0, gives null just as unreadable code does.
    auto* picture = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
    if (!picture) return nullptr;

    view->setScale(viewScale);
    // Blocks are drawn downwards from their origin, so that goes to the top edge: at a scale of
    // 0.5, a block 148 high is placed at y = 74.
    view->setPosition({0, fullHeight});
    picture->beginWithClear();
    view->visit();
    picture->end();
    return picture->newImage();
}

}
