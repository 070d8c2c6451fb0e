/*
 * Builds a node tree for the thumbnail, draws it into an off-screen texture and saves that to a
 * file. The layout is computed from the output size: a main picture that covers everything, then a
 * panel on the right with framed, cropped pictures stacked downwards. Nodes are added back to
 * front, so the order of the `addAt` calls decides what covers what. Each small picture must be
 * scaled before it is cropped, because the crop reads the sprite's scale.
 */
#include "designer/LevelThumbnailCreator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "util/RenderConstants.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

constexpr int kMaxShown = 5;
constexpr Color kPanel = Color::grey(102);
constexpr Color kFrame = Color::grey(238);
constexpr uint8_t kBadgeOpacity = 102;
constexpr float kCountFontSize = 28;
/// The count is drawn at a fixed size for a picture 350 wide.
constexpr float kCountScalePerWidth = 1.0f / 350;

int trunc(double value) {
    return static_cast<int>(value);
}

}

bool LevelThumbnailCreator::createLevelThumbnail(const std::vector<std::string>& images, const std::string& outputPath,
                                                 Size size) {
    return _createLevelThumbnail(images, outputPath, trunc(size.width), trunc(size.height));
}

Sprite* LevelThumbnailCreator::_genSprite(std::string_view path, float width, float height) {
    // Read afresh: a picture cached under this name may be an older preview.
    const Ref<Image> image = path.empty() ? nullptr : Image::load(path);
    Texture* texture = image ? Texture::createWithImage(image.get()) : nullptr;
    if (!texture) return createRectSpriteWithColor(width, height, kWhite);
    return Sprite::createWithTexture(texture);
}

Sprite* LevelThumbnailCreator::createRectSpriteWithColor(float width, float height, Color color) {
    Sprite* rect = makeBox({width, height}, kWhite);
    rect->setColor(color);
    return rect;
}

// Taking the larger ratio leaves no gap; the excess overhangs. A 400 × 300 sprite for 100 × 100
// has ratios 0.25 and 0.333, so it is scaled by 0.333 and the result is true. An empty side counts
// as ratio 1.
bool LevelThumbnailCreator::scaleZoomFit(Sprite* sprite, float width, float height) {
    const Size own = sprite->getContentSize();
    const float across = own.width > 0 ? width / own.width : 1;
    const float down = own.height > 0 ? height / own.height : 1;
    sprite->setScale(std::max(across, down));
    return down >= across;
}

void LevelThumbnailCreator::cropWhatsOutside(Sprite* sprite, float width, float height, bool horizontal) {
    const float scale = sprite->getScale() > 0 ? sprite->getScale() : 1;
    const Size own = sprite->getContentSize();
    // The texture rectangle is in unscaled units, so the target size is divided by the scale. In
    // the 400 × 300 example, 100 / 0.333 gives 300, and the cut starts at (400 - 300) / 2 = 50.
    const float w = width / scale;
    const float h = height / scale;
    if (horizontal) {
        sprite->setTextureRect({static_cast<float>(trunc(std::abs(w - own.width) * 0.5)), 0, w, h});
    } else {
        sprite->setTextureRect({0, static_cast<float>(trunc(std::abs(h - own.height) * 0.5)), w, h});
    }
}

bool LevelThumbnailCreator::_createLevelThumbnail(const std::vector<std::string>& images, const std::string& outputPath,
                                                  int width, int height) {
    // Sizes are already truncated here, so 0.9 is refused as 0. This also keeps `W / H` below from
    // dividing by zero.
    if (width <= 0 || height <= 0) return false;
    const float W = static_cast<float>(width);
    const float H = static_cast<float>(height);
    const float m = 2 * RenderConstants::getMultiplier();
    const int n = static_cast<int>(images.size());
    const int k = std::min(n, kMaxShown);

    const float top = static_cast<float>(trunc(H * 0.13 * 0.5));
    // Four slots need three gaps of 1.5 m and a margin of m at both ends, 6.5 m in all. For 400 ×
    // 300 with m = 2, `top` is 19, the slot height (261 - 13) / 4 = 62 and the slot width 82.
    const float slotHeight = static_cast<float>(trunc((H * 0.87 - 6.5 * m) * 0.25));
    const float slotWidth = static_cast<float>(trunc((W / H) * slotHeight));

    Node* root = place(makeGroup({W, H}), Anchor::BottomLeft, {0, 0});
    if (k >= 1) {
        Sprite* main = _genSprite(images[0], W, H);
        scaleZoomFit(main, W, H);
        // Not cropped: what overhangs falls outside the render target.
        addAt(root, main, Anchor::Center, {W / 2, H / 2});
    }
    if (k >= 2) {
        // With five pictures, m = 2 and slots 62 high, p is 3 * 3 + 4 * 62 = 257.
        const float p = k == 2 ? slotHeight : (k - 2) * 1.5f * m + (k - 1) * slotHeight;
        Sprite* panel = createRectSpriteWithColor(static_cast<float>(trunc(2 * m + slotWidth)),
                                                  static_cast<float>(trunc(p + 2 * m)), kPanel);
        addAt(root, panel, Anchor::TopRight, {W, H - top});
    }
    for (int i = 1; i < k; ++i) {
        const float row = static_cast<float>(i - 1);
        const float frameHeight = static_cast<float>(trunc(m + slotHeight));
        Sprite* frame = createRectSpriteWithColor(static_cast<float>(trunc(m + slotWidth)), frameHeight, kFrame);
        // Frames step by m / 2 plus their own height, 1 + 64 = 65 in that example. The pictures
        // step by 1.5 m + 62, also 65, so each stays m / 2 inside its frame.
        addAt(root, frame, Anchor::TopRight, {W - m / 2, (H - top - m / 2) - (m / 2 + frameHeight) * row});

        Sprite* image = _genSprite(images[i], W, H);
        const Size own = image->getContentSize();
        scaleZoomFit(image, slotWidth, slotHeight);
        const bool horizontal = slotWidth / own.width <= slotHeight / own.height;
        cropWhatsOutside(image, slotWidth, slotHeight, horizontal);
        addAt(root, image, Anchor::TopRight, {W - m, (H - top - m) - (1.5f * m + slotHeight) * row});
    }
    if (n > kMaxShown) {
        Sprite* badge = createRectSpriteWithColor(slotWidth, slotHeight, kBlack);
        badge->setOpacity(kBadgeOpacity);
        // `k` is 5 here, so the badge lies on row 3, the last picture. The text gets the total: 8
        // levels pass 8, not the 3 left out.
        addAt(root, badge, Anchor::TopRight, {W - m, (H - top - m) - (1.5f * m + slotHeight) * (k - 2)});
        // The count stays opaque over the dimmed badge.
        Label* count = makeLabel(tr("TEXT_ELLIPSIS", n), kCountFontSize);
        count->setScale(W * kCountScalePerWidth);
        addAt(root, count, Anchor::Center, pointOf(badge, Anchor::Center), depth::kControls);
    }

    RenderTexture* target = RenderTexture::create(width, height);
    if (!target) return false;
    // One unit to each pixel of the file, whatever the screen's scale.
    target->setDrawingSize({W, H});
    target->beginWithClear(kTransparent);
    // The tree hangs in no scene, so it is visited by hand, between begin and end, to land in the
    // target.
    root->visit();
    target->end();
    return target->saveToFile(outputPath);
}

}
