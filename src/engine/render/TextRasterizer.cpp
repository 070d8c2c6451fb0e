/*
 * Holds the host's rasterizer without owning it, and clears what SetText remembers whenever
 * another is set.
 */
#include "engine/render/TextRasterizer.h"

#include "engine/render/SetText.h"

namespace engine {

namespace {

TextRasterizer* g_rasterizer = nullptr;

}

TextRasterizer* TextRasterizer::sharedInstance() {
    return g_rasterizer;
}

void TextRasterizer::setSharedInstance(TextRasterizer* rasterizer) {
    g_rasterizer = rasterizer;
    SetText::forgetAll();
}

}
