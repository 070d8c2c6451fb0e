// Skeleton characters: the document of their types, parts and presets, and an actor's skeleton and its animations.

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/SpriteObj.h"
#include "util/JsonUtils.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"
#include "util/text/Text.h"

namespace runtime {
namespace {

// Keeps one shared JSON document of character types, filled on demand from the bundled file and
// then extended with presets found in the installed folder. Loading a skeleton checks the
// requested skins against that document, spreads them over the rig's slots and passes the result
// to the actor's node. The skin, animation and speed methods then work on that node's skeleton
// object together with the choice remembered in m_character. Pictures for previews and panels are
// made by borrowing the live skeleton for one off-screen drawing.
constexpr std::string_view kBundledCharacters = "skel/characters.json";
constexpr std::string_view kInstalledCharacters = "installed/skel";
constexpr std::string_view kBlankSkin = "blank";
constexpr std::string_view kWalk = "Walk";
constexpr std::string_view kSideWalk = "Side Walk";

constexpr float kPreviewSide = 250;
constexpr float kPictureSide = 300;
constexpr float kPictureFill = 0.9f;

// Shared by all actors. Strings and arrays added later must come from this document's own
// allocator, because RapidJSON values do not own their memory separately.
util::JsonDocument m_chars;
// Starts true so that the first use loads the document; markCharactersDirty raises it again and
// updateDynamicCharacters lowers it.
bool bDirty = true;

/// The scale of a character in the preview of its costume.
constexpr std::pair<std::string_view, float> kPreviewScales[] = {
    {"Quadruped", 0.3125f},
    {"Troll", 0.375f},
    {"Tiny", 0.625f},
};
constexpr float kDefaultPreviewScale = 0.25f;

const util::JsonValue* typeObject(std::string_view type) {
    return m_chars.IsObject() ? util::JsonUtils::getObject(m_chars, type) : nullptr;
}

util::JsonValue* writableTypeObject(const std::string& type) {
    return m_chars.IsObject() ? util::JsonUtils::getWriteableObject(m_chars, type) : nullptr;
}

std::vector<std::string> listed(const util::JsonValue* type, std::string_view member, std::string_view key) {
    // A null type or a missing table gives an empty list, so callers can pass on the result of
    // typeObject unchecked.
    const util::JsonValue* table = type ? util::JsonUtils::getObject(*type, member) : nullptr;
    return table ? util::JsonUtils::getArrayOfStrings(*table, key) : std::vector<std::string>();
}

std::vector<std::string> entriesOf(const std::string& dir) {
    std::vector<std::string> names;
    for (const util::DirEntry& entry : util::listDir(dir)) {
        // The directory's links to itself and its parent would otherwise be taken for a type or a
        // preset.
        if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    }
    return names;
}

void append(util::JsonValue& array, std::string_view text) {
    // This constructor copies the text into the document's allocator, so the caller's string may
    // go away afterwards.
    array.PushBack(util::JsonValue(text.data(), static_cast<rapidjson::SizeType>(text.size()), m_chars.GetAllocator()),
                   m_chars.GetAllocator());
}

void ensureCharacters() {
    // A document that is not an object is loaded again on the next call even when the flag is
    // down, so a failed load is retried rather than remembered.
    if (m_chars.IsObject() && !bDirty) return;
    // The bundled document has to come first: parsing replaces the whole content, and the
    // installed presets are merged into what it holds.
    Sprite::setBundledCharacters(m_chars);
    Sprite::updateDynamicCharacters();
}

/// The skin that a part wears on its rig: one of the presets of the type, unless the actor brings its own.
std::string checkedSkin(const util::JsonValue* type, const std::string& skin, bool hasOwnSkins) {
    // Neither the blank skin nor an actor's own skins need to appear among the presets, so both
    // pass unchecked.
    if (skin == kBlankSkin || hasOwnSkins) return skin;
    const std::vector<std::string> presets =
        type ? util::JsonUtils::getArrayOfStrings(*type, "presets") : std::vector<std::string>();
    if (presets.empty()) return {};
    // An unknown skin falls back to the first preset: with presets "a" and "b", a request for "c"
    // yields "a".
    return std::ranges::find(presets, skin) != presets.end() ? skin : presets.front();
}

/// Draws the actor's skeleton alone, centred on `centre`, into a new texture. Such a texture is upside down, so the
/// skeleton is drawn upside down too, and sprites of it show it upright.
engine::RenderTexture* renderSkeleton(SpriteObj& node, float side, engine::Point centre, float scale) {
    SkeletonAnimationWithShader* skeleton = node.getSkeletonObj();
    engine::RenderTexture* picture = engine::RenderTexture::create(static_cast<int>(side), static_cast<int>(side));
    // Without a skeleton the caller still gets a texture, with nothing drawn into it; only a
    // failed creation gives null.
    if (!skeleton || !picture) return picture;
    // This is the actor's live skeleton, not a copy, so everything changed below is saved here and
    // put back after drawing.
    const engine::Point position = skeleton->getPosition();
    const float scaleX = skeleton->getScaleX();
    const float scaleY = skeleton->getScaleY();
    const bool visible = skeleton->isVisible();

    // The box is measured at the origin and at scale 1, so that the placement below can apply the
    // wanted scale to plain rig units.
    skeleton->setPosition({0, 0});
    skeleton->setScale(1);
    const engine::Rect box = skeleton->getBoundingBox();
    skeleton->setScaleX(scale * (scaleX < 0 ? -1 : 1));
    skeleton->setScaleY(-scale);
    // The vertical sign is opposite because the skeleton is flipped. With a centre of 125, a scale
    // of 0.25 and a box from 0 to 400, y becomes 125 + 200 * 0.25 = 175, and the box's middle is
    // drawn at 175 - 50 = 125.
    skeleton->setPosition({centre.x - (box.origin.x + box.size.width / 2) * scale,
                           centre.y + (box.origin.y + box.size.height / 2) * scale});
    // A hidden actor must still appear in its picture; its real visibility returns after the
    // drawing.
    skeleton->setVisible(true);
    picture->beginWithClear();
    skeleton->visit();
    picture->end();

    skeleton->setVisible(visible);
    skeleton->setPosition(position);
    skeleton->setScaleX(scaleX);
    skeleton->setScaleY(scaleY);
    return picture;
}

bool isPlaceholder(const Costume& costume) {
    // Both the name and the URL must match, so a costume that merely shares the placeholder's name
    // keeps its own picture.
    return costume.getName() == Sprite::kSkeletonCostumeName && costume.getUrl() == Costume::kBlankUrl;
}

}

// The characters document

const util::JsonDocument& Sprite::getCharacters() {
    // The reference stays valid, but values inside the document can be replaced when it is
    // reloaded, so callers should not hold pointers into it across a markCharactersDirty.
    ensureCharacters();
    return m_chars;
}

void Sprite::markCharactersDirty() {
    // Nothing is read here; the reload happens the next time ensureCharacters runs.
    bDirty = true;
}

void Sprite::setBundledCharacters(util::JsonDocument& document) {
    engine::FileUtils& files = *engine::FileUtils::sharedInstance();
    files.setMissingFileNotice(false);
    const std::optional<std::string> data = files.getFileData(kBundledCharacters);
    // Missing or empty data leaves the document as it was, so an earlier load survives.
    if (data && !data->empty()) document.Parse(data->data(), data->size());
}

void Sprite::updateDynamicCharacters() {
    if (const auto installed = engine::FileUtils::sharedInstance()->find(kInstalledCharacters)) {
        // Each entry below "previews" names a character type, and the entries below that name its
        // presets.
        for (const std::string& type : entriesOf(*installed + "/previews"))
            updateDynamicCharacter(*installed + "/previews", *installed + "/skins", type);
    }
    bDirty = false;
}

// The previews folder decides which presets exist, and the skins folder decides whether each one
// is installed. Installed presets become selectable, while the others are only listed under
// "_uninstalledPresets".
void Sprite::updateDynamicCharacter(const std::string& previews, const std::string& skins, const std::string& type) {
    for (const std::string& preset : entriesOf(previews + "/" + type)) {
        const bool isInstalled = Utils::fileExists(skins + "/" + type + "/" + preset);
        const std::string index = previews + "/" + type + "/" + preset + "/index.png";
        if (!Utils::fileExists(index)) {
            engine::log("Empty character dir: {}", index);
            continue;
        }
        util::JsonValue* object = writableTypeObject(type);
        // A folder can only extend a type that the document already describes; it does not create
        // a new one.
        if (!object) continue;
        util::JsonValue* presets = util::JsonUtils::getWriteableArray(*object, "presets");
        // A preset that is already listed is left alone, so neither its name nor its part options
        // are added twice.
        if (!presets || containsCategory(*presets, preset)) continue;
        if (isInstalled) {
            append(*presets, preset);
            updateDynamicCharacterType(previews, type, preset);
            continue;
        }
        if (!util::JsonUtils::getWriteableArray(*object, "_uninstalledPresets")) {
            // AddMember does not look for an existing name, so a member of that name that is not
            // an array must go first, or the object would hold two.
            object->RemoveMember("_uninstalledPresets");
            object->AddMember("_uninstalledPresets", util::JsonValue(rapidjson::kArrayType), m_chars.GetAllocator());
        }
        // Looked up afresh because the array may have just been moved into the object.
        util::JsonValue& uninstalled = *util::JsonUtils::getWriteableArray(*object, "_uninstalledPresets");
        if (!containsCategory(uninstalled, preset)) append(uninstalled, preset);
    }
}

void Sprite::updateDynamicCharacterType(const std::string& previews, const std::string& type,
                                        const std::string& preset) {
    util::JsonValue* object = writableTypeObject(type);
    util::JsonValue* options = object ? util::JsonUtils::getWriteableObject(*object, "options") : nullptr;
    if (!options) return;
    for (const std::string& file : entriesOf(previews + "/" + type + "/" + preset)) {
        // The file name up to its first dot is the part, so "Head.png" offers the preset for
        // "Head". Files whose name has no list in the options, as may be the case for the index
        // picture, are skipped.
        const std::string part = Utils::split(file, ".").front();
        util::JsonValue* skins = util::JsonUtils::getWriteableArray(*options, part);
        if (!skins) continue;
        const bool endsWithBlank = !skins->Empty() && (*skins)[skins->Size() - 1].IsString() &&
                                   util::JsonUtils::view((*skins)[skins->Size() - 1]) == kBlankSkin;
        // The blank choice stays last: adding "c" to "a", "blank" gives "a", "c", "blank".
        if (endsWithBlank) skins->PopBack();
        append(*skins, preset);
        if (endsWithBlank) append(*skins, kBlankSkin);
    }
}

bool Sprite::containsCategory(const util::JsonValue& array, std::string_view name) {
    if (!array.IsArray()) return false;
    return std::any_of(array.Begin(), array.End(), [&](const util::JsonValue& item) {
        return !item.IsString() || util::JsonUtils::view(item) == name;
    });
}

// An actor's skeleton

void Sprite::loadSkeleton(std::string_view type, SkeletonSkins parts) {
    if (!m_pNode) return;
    m_character.type = type;
    ensureCharacters();

    const util::JsonValue* description = typeObject(type);
    SkeletonSkins slots;
    for (const auto& [part, skin] : parts) {
        const std::string worn = checkedSkin(description, skin, m_character.hasOwnSkins);
        // One part can cover several slots of the rig, and all of them get the same checked skin.
        // A part that the type does not list reaches no slot.
        for (const std::string& slot : listed(description, "parts", part)) slots.set(slot, worn);
    }
    // The skins are remembered as requested, not as checked, and the move must wait until the loop
    // above has read them.
    m_character.parts = std::move(parts);
    m_pNode->loadSkeleton(type, std::move(slots));

    // An instance shares its costumes, and their preview, with the actor that it was made from.
    if (m_bInstantiated) return;
    const auto placeholder = std::ranges::find_if(getCostumes(), [](const auto& each) { return isPlaceholder(*each); });
    if (placeholder == getCostumes().end() || !m_pNode->getSkeletonObj()) return;
    const auto scale = std::ranges::find(kPreviewScales, type, &std::pair<std::string_view, float>::first);
    // Types outside the table use the default scale. A "Troll" 400 units tall takes 400 * 0.375 =
    // 150 of the preview's 250 pixels.
    const float previewScale = scale == std::end(kPreviewScales) ? kDefaultPreviewScale : scale->second;
    engine::RenderTexture* preview =
        renderSkeleton(*m_pNode, kPreviewSide, {kPreviewSide / 2, kPreviewSide / 2}, previewScale);
    if (preview) (*placeholder)->setPreviewTexture(preview->getTexture());
}

std::string Sprite::getSkinNameForSkeletonPartOrMacro(std::string_view name) const {
    if (name.empty()) return std::string(kBlankSkin);
    ensureCharacters();
    const util::JsonValue* type = typeObject(m_character.type);
    const util::JsonValue* macros = type ? util::JsonUtils::getObject(*type, "macros") : nullptr;
    std::string part(name);
    // A macro stands for several parts and is answered by its first one; a name that is no macro
    // is used as the part itself.
    if (macros && util::JsonUtils::find(*macros, name)) {
        const std::vector<std::string> parts = util::JsonUtils::getArrayOfStrings(*macros, name);
        if (!parts.empty()) part = parts.front();
    }
    const std::vector<std::string> slots = listed(type, "parts", part);
    // The node's images are asked before the remembered parts, because loadSkeleton may have
    // replaced a requested skin with a preset. Only the part's first slot is read, as loadSkeleton
    // gives all its slots the same skin.
    const SkeletonSkins* shown = m_pNode ? m_pNode->getSkeletonImages() : nullptr;
    if (!slots.empty() && shown) {
        if (const std::string* skin = shown->find(slots.front())) return *skin;
    }
    if (m_character.parts) {
        if (const std::string* skin = m_character.parts->find(part)) return *skin;
    }
    return std::string(kBlankSkin);
}

const engine::SkeletonData* Sprite::getSkeleton() const {
    return m_pNode ? m_pNode->getSkeleton() : nullptr;
}

bool Sprite::hasSkeletonAnimation(std::string_view name) const {
    // Without loaded parts the actor does not count as a skeleton character, whatever its node
    // holds.
    const engine::SkeletonData* skeleton = m_character.parts ? getSkeleton() : nullptr;
    return skeleton && skeleton->findAnimation(name);
}

bool Sprite::setSkeletonAnimation(std::string_view name) {
    const engine::SkeletonData* skeleton = m_character.parts ? getSkeleton() : nullptr;
    if (!skeleton || skeleton->getAnimations().empty()) return false;
    // Rigs that have a side walk play it when the plain walk is asked for.
    const std::string_view played = name == kWalk && skeleton->findAnimation(kSideWalk) ? kSideWalk : name;
    if (!skeleton->findAnimation(played)) return false;
    // The comparison uses the requested name, as does the assignment below, so repeating "Walk"
    // does not restart a running "Side Walk".
    if (name == m_character.animation) {
        m_pNode->updateSkeleton();
        return true;
    }
    if (SkeletonAnimationWithShader* animation = m_pNode->getSkeletonObj()) {
        animation->clearTrack();
        animation->setAnimation(played, true);
        // Recorded only when there was an animation object to start, so a later call with the same
        // name tries again otherwise.
        m_character.animation = name;
        // A step of zero time brings in the new animation without advancing it.
        animation->update(0);
    }
    m_pNode->updateSkeleton();
    return true;
}

void Sprite::clearSkeletonAnimation() {
    if (!m_character.parts) return;
    // Forgetting the name lets the same animation be started again by setSkeletonAnimation, which
    // would otherwise treat it as already running.
    m_character.animation.clear();
    if (SkeletonAnimationWithShader* animation = m_pNode ? m_pNode->getSkeletonObj() : nullptr) animation->clearTrack();
}

void Sprite::setAnimationSpeed(float speed) {
    if (SkeletonAnimationWithShader* animation = m_pNode ? m_pNode->getSkeletonObj() : nullptr)
        animation->setTimeScale(speed);
}

float Sprite::getAnimationSpeed() const {
    const SkeletonAnimationWithShader* animation = m_pNode ? m_pNode->getSkeletonObj() : nullptr;
    return animation ? animation->getTimeScale() : 1.0f;
}

engine::Texture* Sprite::getTextureForUI() {
    if (getNumCostumes() == 0) return engine::TextureCache::sharedInstance()->addImage("common/defaultbg.jpg");
    // With no costume chosen yet, the first one stands in.
    Costume* costume = getCostume(m_iCurrentCostume == kNoCostume ? 0 : m_iCurrentCostume);
    if (!isPlaceholder(*costume) || !m_pNode || !m_pNode->getSkeletonObj()) return costume->getTexture();
    // Rigs differ in size by far more than the panels do, so the character fills the picture, with a margin.
    const double side = std::max(getWidth(), getHeight());
    // The longer side fills 270 of the 300 pixels: a character 540 units wide is drawn at 270 /
    // 540 = 0.5. A size of zero falls back to scale 1 and avoids the division.
    const auto scale = static_cast<float>(side > 0 ? kPictureSide * kPictureFill / side : 1);
    engine::RenderTexture* picture =
        renderSkeleton(*m_pNode, kPictureSide, {kPictureSide / 2, kPictureSide / 2}, scale);
    return picture ? picture->getTexture() : costume->getTexture();
}

}
