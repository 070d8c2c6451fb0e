/*
 * Turns a JSON array into the items that InfoDialog shows as rows. Each object is read on its own,
 * its texts first, then its link, then either a picture or a drawn block. An element that cannot
 * be used is left out, and the others keep their order.
 */
#include "widgets/dialogs/InfoItem.h"

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "runtime/model/BlockPictures.h"
#include "runtime/scheduler/Runtime.h"
#include "util/JsonUtils.h"
#include "util/files/Paths.h"
#include "util/text/Text.h"
#include "widgets/pictures/OptionalSprite.h"

using util::JsonUtils;
using util::JsonValue;

namespace appui {

namespace {

// A missing key and a value that is not a string both give no text, while an empty string still
// counts as one.
InfoItem::Text readText(const JsonValue& object, std::string_view key) {
    const JsonValue* value = JsonUtils::find(object, key);
    return value && value->IsString() ? InfoItem::Text(JsonUtils::view(*value)) : std::nullopt;
}

/// One of the app's pictures, or else one of the running project's.
engine::Sprite* loadImage(const std::string& name) {
    // Tested before any lookup, because the name is appended to the project's path below.
    if (!util::isSafeRelativePath(name)) return nullptr;
    if (engine::Sprite* image = widgets::loadIfPresent(name)) return image;
    if (!runtime::Runtime::hasSharedInstance()) return nullptr;
    return widgets::loadIfPresent(runtime::Runtime::sharedInstance()->getProjectPath() + "assets/" + name);
}

engine::Sprite* drawBlock(const JsonValue* step) {
    runtime::BlockPictures* pictures = runtime::BlockPictures::installed();
    // Without a step or an installed drawer the item just has no block picture; unlike a missing
    // image, that does not discard it.
    if (!step || !pictures) return nullptr;

    const engine::Ref<engine::Image> image = pictures->draw(JsonUtils::json2string(*step), 1);
    engine::Texture* texture = image ? engine::Texture::createWithImage(image) : nullptr;
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

bool leadsToWeb(std::string_view link) {
    // Compared in lower case, so a scheme written in capitals passes too.
    const std::string lower = runtime::Utils::toLower(link);
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::optional<InfoItem> readItem(const JsonValue& object) {
    InfoItem item{.text = readText(object, "text"),
                  .title = readText(object, "title"),
                  .heading = readText(object, "heading"),
                  .indent = readText(object, "indent"),
                  .linkText = readText(object, "linktext")};
    // With another scheme the link stays empty: a button with link text still appears and accepts,
    // but opens nothing.
    if (const std::string link = JsonUtils::getString(object, "link"); leadsToWeb(link)) item.link = link;

    if (const InfoItem::Text name = readText(object, "image")) {
        item.image = loadImage(*name);
        if (!item.image) {
            engine::log("Unable to load sprite for {}", *name);
            // Drops the whole item, texts included, rather than showing it without its picture.
            return std::nullopt;
        }
    } else {
        item.code = drawBlock(JsonUtils::getObject(object, "code", nullptr));
    }
    return item;
}

}

InfoItems readInfoItems(const JsonValue& array) {
    InfoItems items;
    if (!array.IsArray()) return items;

    for (const JsonValue& element : array.GetArray()) {
        if (!element.IsObject()) continue;
        if (std::optional<InfoItem> item = readItem(element)) items.push_back(std::move(*item));
    }
    return items;
}

}
