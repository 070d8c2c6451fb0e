/*
 * Loads rigs, dresses them with skins and renders them into sprites or image files. A character
 * names its skins by part, so `slotsForParts` first translates parts into the rig's slots. The
 * measures of the cards come from one table, with neutral values for a rig that is not in it. Both
 * functions that draw a skeleton change its position and scale and leave them changed.
 */
#include "runtime/stage/SkeletonUtils.h"

#include <cmath>

#include "data/characters/CharacterDef.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "runtime/model/Sprite.h"
#include "util/JsonUtils.h"
#include "util/files/Paths.h"

namespace util {

namespace {

constexpr int kSavedSide = 700;
constexpr float kSavedScale = 0.7f;
constexpr size_t kBytesPerPixel = 4;

/// How the cards show a rig: their picture's size in points, how much of its height they keep, the rig's scale in
/// it, and how far above the bottom its feet stand.
struct RigImage {
    std::string_view rig;
    engine::Size size;
    float heightFactor;
    float scale;
    float offset;
    float phoneEditorScale;
};

constexpr RigImage kRigImages[] = {
    {"Female", {120, 250}, 0.64f, 0.2f, 0, 0.8f},     {"Male", {120, 250}, 0.64f, 0.2f, 0, 0.8f},
    {"Quadruped", {250, 250}, 0.64f, 0.25f, 5, 0.8f}, {"Troll", {150, 150}, 0.804f, 0.3f, 0, 1.0f},
    {"Tiny", {100, 100}, 1.0f, 0.5f, 0, 1.0f},
};
// The zero size makes `makeSkeletonImage` return a plain sprite, and the factors of 1 leave scales
// as they are.
constexpr RigImage kUnknownRig{"", {0, 0}, 1, 1, 0, 1};

const RigImage& rigImage(std::string_view rig) {
    const auto* found = std::ranges::find(kRigImages, rig, &RigImage::rig);
    return found == std::end(kRigImages) ? kUnknownRig : *found;
}

bool isRigName(std::string_view rig) {
    // The name becomes part of a file path, so two dots in a row are refused wherever they stand:
    // "a..b" fails too.
    return isSafeName(rig) && rig.find("..") == rig.npos;
}

engine::SkeletonAnimation* loadRig(std::string_view rig) {
    engine::SkeletonAnimation* skeleton =
        isRigName(rig) ? engine::SkeletonAnimation::createWithFile("skel/rigs/" + std::string(rig) + ".json") : nullptr;
    // Callers dereference the result without a check, so a refused name or a rig that fails to
    // load must still yield a skeleton.
    return skeleton ? skeleton : engine::SkeletonAnimation::createEmpty();
}

void pose(engine::SkeletonAnimation& skeleton) {
    skeleton.setSlotsToSetupPose();
    skeleton.setAnimation("Idle", true);
    skeleton.setTimeScale(1);
    // A step of zero length: the caller gets the skeleton at the very start of "Idle".
    skeleton.update(0);
}

/// The smallest box around the pixels that are not transparent, in rows from the bottom; none when all are.
std::optional<engine::Rect> coveredBox(const std::vector<uint8_t>& pixels, int side) {
    // The box starts inside out, so the first covered pixel sets all four sides, and `right` is
    // still -1 if there was none.
    int left = side, right = -1, bottom = side, top = -1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Alpha is the last of a pixel's four bytes: with side 700, the one for x = 2, y = 1
            // is at (700 + 2) * 4 + 3 = 2811.
            if (pixels[(static_cast<size_t>(y) * side + x) * kBytesPerPixel + 3] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (right < 0) return std::nullopt;
    // Both edges are covered pixels, hence the 1: columns 10 to 12 are 3 wide, and a single pixel
    // gives a box of 1 by 1.
    return engine::Rect(left, bottom, right - left + 1, top - bottom + 1);
}

}

engine::SkeletonAnimation* SkeletonUtils::getSkeleton(std::string_view rig) {
    engine::SkeletonAnimation* skeleton = loadRig(rig);
    pose(*skeleton);
    return skeleton;
}

engine::SkeletonAnimation* SkeletonUtils::makeSkeleton(std::string_view rig, const runtime::SkeletonSkins& parts) {
    engine::SkeletonAnimation* skeleton = loadRig(rig);
    skeleton->setPartsMapping(rig, slotsForParts(rig, parts));
    pose(*skeleton);
    return skeleton;
}

void SkeletonUtils::setSkeletonParts(engine::SkeletonAnimation& skeleton, const data::CharacterDef& character) {
    // Changes the skins in place and, unlike `makeSkeleton`, leaves the pose and the animation
    // alone.
    skeleton.setPartsMapping(character.getType(), slotsForParts(character.getType(), character.getPartToSkinMap()));
}

runtime::SkeletonSkins SkeletonUtils::getSkeletonParts(const JsonValue& object) {
    runtime::SkeletonSkins parts;
    const JsonValue* skins = object.IsObject() ? JsonUtils::getObject(object, "skeletonParts") : nullptr;
    if (!skins) return parts;
    for (const auto& member : skins->GetObject()) {
        // Members that are not strings are skipped; the others still count.
        if (member.value.IsString())
            parts.set(JsonUtils::view(member.name), std::string(JsonUtils::view(member.value)));
    }
    return parts;
}

float SkeletonUtils::getThumbnailScale(std::string_view rig) {
    // This is the share of the picture's height that is kept, not the scale of the rig, which
    // `getThumbnailSkeletonScale` gives.
    return rigImage(rig).heightFactor;
}

engine::Size SkeletonUtils::getThumbnailSize(std::string_view rig) {
    return rigImage(rig).size;
}

float SkeletonUtils::getThumbnailSkeletonScale(std::string_view rig) {
    return rigImage(rig).scale;
}

float SkeletonUtils::getPhoneEditorScale(std::string_view rig) {
    return rigImage(rig).phoneEditorScale;
}

// Looks up the rig's "parts" in the characters' document, where each part lists its slots. The
// result has the type of `parts` but is keyed by slot: if a part "Hat" lists "front" and "back",
// its skin is set for both. It is empty when the rig or its "parts" cannot be found.
runtime::SkeletonSkins SkeletonUtils::slotsForParts(std::string_view rig, const runtime::SkeletonSkins& parts) {
    const JsonDocument& characters = runtime::Sprite::getCharacters();
    const JsonValue* type = characters.IsObject() ? JsonUtils::getObject(characters, rig) : nullptr;
    const JsonValue* slotsOfParts = type ? JsonUtils::getObject(*type, "parts") : nullptr;
    runtime::SkeletonSkins slots;
    if (!slotsOfParts) return slots;
    for (const auto& [part, skin] : parts) {
        for (const std::string& slot : JsonUtils::getArrayOfStrings(*slotsOfParts, part)) slots.set(slot, skin);
    }
    return slots;
}

engine::Sprite* SkeletonUtils::makeSkeletonImage(std::string_view rig, engine::SkeletonAnimation& skeleton) {
    const RigImage& image = rigImage(rig);
    const auto width = static_cast<int>(image.size.width);
    // Truncated to whole pixels: "Troll" gets 150 * 0.804 = 120.6, so 120 rows.
    const auto height = static_cast<int>(image.size.height * image.heightFactor);
    engine::RenderTexture* picture = width > 0 && height > 0 ? engine::RenderTexture::create(width, height) : nullptr;
    if (!picture) return engine::Sprite::create();

    // The texture of a render texture is upside down: drawn upside down, the skeleton stands upright in sprites of it.
    skeleton.setPosition({image.size.width * 0.5f, image.size.height * image.heightFactor - image.offset});
    skeleton.setScaleX(image.scale * skeleton.getScaleX());
    // These scales multiply the ones the skeleton has and stay on it, so a second call with the
    // same skeleton would shrink it further and turn it the other way up.
    skeleton.setScaleY(-(image.scale * skeleton.getScaleY()));
    picture->beginWithClear();
    skeleton.visit();
    picture->end();
    return engine::Sprite::createWithTexture(picture->getTexture());
}

bool SkeletonUtils::saveSkeletonImage(engine::SkeletonAnimation& skeleton, const std::string& path,
                                      engine::Point position) {
    engine::RenderTexture* picture = engine::RenderTexture::create(kSavedSide, kSavedSide);
    if (!picture) return false;
    // Whatever falls outside the square of 700 at this position and scale is lost from the image.
    skeleton.setPosition(position);
    skeleton.setScale(kSavedScale);
    picture->beginWithClear();
    skeleton.visit();
    picture->end();

    const std::vector<uint8_t> pixels = picture->readPixels(0, 0, kSavedSide, kSavedSide);
    const std::optional<engine::Rect> box = coveredBox(pixels, kSavedSide);
    // A skeleton that left no visible pixel writes no file.
    if (!box) return false;
    const auto left = static_cast<size_t>(box->origin.x);
    const auto width = static_cast<size_t>(box->size.width);
    const auto height = static_cast<int>(box->size.height);
    std::vector<uint8_t> cropped;
    cropped.reserve(width * height * kBytesPerPixel);
    for (int row = height - 1; row >= 0; --row) {  // top row first
        // Rows of the box count from its bottom: with its origin at (10, 100) and a height of 50,
        // the first row copied is 149, at byte (149 * 700 + 10) * 4 = 417240, and the last is 100.
        const size_t start = ((static_cast<size_t>(box->origin.y) + row) * kSavedSide + left) * kBytesPerPixel;
        const auto first = pixels.begin() + static_cast<std::ptrdiff_t>(start);
        cropped.insert(cropped.end(), first, first + static_cast<std::ptrdiff_t>(width * kBytesPerPixel));
    }
    return engine::Image::fromPixels(static_cast<int>(width), height, std::move(cropped),
                                     engine::AlphaMode::Premultiplied)
        ->saveToFile(path);
}

}
