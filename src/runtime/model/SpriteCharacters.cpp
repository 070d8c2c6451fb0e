// Skeleton characters: the document of character types, the skins that an actor's parts wear, its skeleton
// animations and its picture for the editor's panels.
//
// The document is built in ("skel/characters.json"); presets that content packages install later are merged into it
// from the "installed/skel" folder, whose "previews/TYPE/PRESET" folders hold "index.png" and a picture per part, and
// whose "skins/TYPE/PRESET" folder exists once the preset's skins are there.

#include <algorithm>
#include <filesystem>
#include <ranges>

#include "engine/core/FileUtils.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "runtime/model/Costume.h"
#include "runtime/model/Sprite.h"
#include "runtime/stage/SkeletonAnimationWithShader.h"
#include "runtime/stage/SpriteObj.h"
#include "util/JsonUtils.h"
#include "util/text/Text.h"

namespace runtime {

namespace {

using util::JsonUtils;
using util::JsonValue;

constexpr std::string_view kBlank = "blank";

struct Characters {
    util::JsonDocument document;
    bool isDirty = true;
};

Characters& characters() {
    return engine::immortal<Characters>();
}

/// The names in a folder, in order; none when it cannot be read.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::ranges::sort(names);
    return names;
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

/// Whether the array holds the name, or anything that is no text.
bool containsCategory(const JsonValue& array, std::string_view name) {
    return std::ranges::any_of(
        array.GetArray(), [name](const JsonValue& each) { return !each.IsString() || JsonUtils::view(each) == name; });
}

JsonValue textValue(std::string_view text, util::JsonAllocator& allocator) {
    return JsonValue(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

JsonValue* writeableMember(JsonValue& object, std::string_view key) {
    return object.IsObject() ? JsonUtils::find(object, key) : nullptr;
}

void setBundledCharacters(util::JsonDocument& document) {
    engine::FileUtils& files = *engine::FileUtils::sharedInstance();
    files.setMissingFileNotice(false);
    const auto data = files.getFileData("skel/characters.json");
    if (data && !data->empty()) JsonUtils::readFromString(document, *data);
}

/// Offers the preset for each part that it has a picture of, before the closing "blank" of that part's options.
void updateDynamicCharacterType(util::JsonDocument& document, const std::string& previews, std::string_view type,
                                std::string_view preset) {
    JsonValue* typeObject = writeableMember(document, type);
    JsonValue* options = typeObject ? writeableMember(*typeObject, "options") : nullptr;
    if (!options || !options->IsObject()) return;

    const std::string folder = previews + "/" + std::string(type) + "/" + std::string(preset);
    for (const std::string& file : entriesOf(folder)) {
        const std::string part = Utils::split(file, ".").front();
        JsonValue* offered = writeableMember(*options, part);
        if (!offered || !offered->IsArray() || containsCategory(*offered, preset)) continue;

        const bool endsWithBlank = !offered->Empty() && JsonUtils::view((*offered)[offered->Size() - 1]) == kBlank;
        if (endsWithBlank) offered->PopBack();
        offered->PushBack(textValue(preset, document.GetAllocator()), document.GetAllocator());
        if (endsWithBlank) offered->PushBack(textValue(kBlank, document.GetAllocator()), document.GetAllocator());
    }
}

void updateDynamicCharacter(util::JsonDocument& document, const std::string& previews, const std::string& skins,
                            const std::string& type) {
    util::JsonAllocator& allocator = document.GetAllocator();
    for (const std::string& preset : entriesOf(previews + "/" + type)) {
        const std::string index = previews + "/" + type + "/" + preset + "/index.png";
        if (!exists(index)) {
            engine::log("Empty character dir: {}", index);
            continue;
        }
        JsonValue* typeObject = writeableMember(document, type);
        JsonValue* presets = typeObject ? writeableMember(*typeObject, "presets") : nullptr;
        const bool isListed = presets && presets->IsArray() && containsCategory(*presets, preset);

        if (exists(skins + "/" + type + "/" + preset)) {
            if (presets && presets->IsArray() && !isListed) presets->PushBack(textValue(preset, allocator), allocator);
            updateDynamicCharacterType(document, previews, type, preset);
        } else if (presets && presets->IsArray() && !isListed) {
            JsonValue* uninstalled = writeableMember(*typeObject, "_uninstalledPresets");
            if (!uninstalled || !uninstalled->IsArray()) {
                if (uninstalled) typeObject->RemoveMember("_uninstalledPresets");
                typeObject->AddMember("_uninstalledPresets", JsonValue(rapidjson::kArrayType), allocator);
                uninstalled = writeableMember(*typeObject, "_uninstalledPresets");
            }
            if (!containsCategory(*uninstalled, preset)) uninstalled->PushBack(textValue(preset, allocator), allocator);
        }
    }
}

void updateDynamicCharacters(Characters& state) {
    const std::string installed = engine::FileUtils::sharedInstance()->fullPathForFilename("installed/skel");
    for (const std::string& type : entriesOf(installed + "/previews")) {
        updateDynamicCharacter(state.document, installed + "/previews", installed + "/skins", type);
    }
    state.isDirty = false;
}

/// The first text of the array member `key` of `object`; empty when there is none.
std::string firstTextOf(const JsonValue& object, std::string_view key) {
    const JsonValue* array = JsonUtils::getArray(object, key);
    return array->Empty() ? std::string() : std::string(JsonUtils::view((*array)[0]));
}

const JsonValue& typeOf(std::string_view type) {
    return *JsonUtils::getObject(Sprite::getCharacters(), type);
}

bool isPlaceholder(const Costume& costume) {
    return costume.getName() == kBlank && costume.getUrl() == "blank.png";
}

/// Draws the character's node into a picture, placed and scaled for it, and leaves the node as it was.
engine::RenderTexture* renderCharacter(SpriteObj& node, int side, engine::Point position, float scale) {
    engine::RenderTexture* picture = engine::RenderTexture::create(side, side);
    if (!picture) return nullptr;
    const engine::Point oldPosition = node.getPosition();
    const float oldScaleX = node.getScaleX();
    const float oldScaleY = node.getScaleY();
    node.setPosition(position);
    node.setScaleX(scale);
    node.setScaleY(-scale);  // the texture is upside down
    picture->beginWithClear();
    node.visit();
    picture->end();
    node.setPosition(oldPosition);
    node.setScaleX(oldScaleX);
    node.setScaleY(oldScaleY);
    return picture;
}

float previewScale(std::string_view type) {
    if (type == "Quadruped") return 0.3125f;
    if (type == "Troll") return 0.375f;
    if (type == "Tiny") return 0.625f;
    return 0.25f;
}

struct Framing {
    std::string_view type;
    engine::Point position;
    float scale;
};

constexpr Framing kPanelFramings[] = {
    {"Med", {150, 250}, 1.875f},      {"Tiny", {150, 250}, 1.875f}, {"Troll", {150, 250}, 1.125f},
    {"Male", {150, 350}, 0.75f},      {"Teen", {150, 350}, 0.75f},  {"Female", {150, 350}, 0.75f},
    {"Quadruped", {0, 300}, 0.9375f},
};
constexpr Framing kOtherFraming{"", {150, 150}, 0.75f};

}

const util::JsonDocument& Sprite::getCharacters() {
    Characters& state = characters();
    if (!state.document.IsObject() || state.isDirty) {
        setBundledCharacters(state.document);
        if (!state.document.IsObject()) state.document.SetObject();  // no types: nothing is dressed
        updateDynamicCharacters(state);
    }
    return state.document;
}

void Sprite::markCharactersDirty() {
    characters().isDirty = true;
}

void Sprite::loadSkeleton(std::string_view type, SkeletonSkins parts) {
    SpriteObj* node = getSpriteObj();
    if (!node) return;
    m_character.type = type;
    m_character.parts = std::move(parts);

    const JsonValue& character = typeOf(type);
    const JsonValue* presets = JsonUtils::getArray(character, "presets");
    const JsonValue* slotsOfParts = JsonUtils::getObject(character, "parts");
    SkeletonSkins slots;
    for (const auto& [part, given] : *m_character.parts) {
        std::string skin = given;
        if (skin != kBlank && !m_character.hasOwnSkins) {
            const bool isPreset = std::ranges::any_of(
                presets->GetArray(), [&skin](const JsonValue& preset) { return JsonUtils::view(preset) == skin; });
            if (!isPreset) skin = presets->Empty() ? std::string() : std::string(JsonUtils::view((*presets)[0]));
        }
        for (const std::string& slot : JsonUtils::getArrayOfStrings(*slotsOfParts, part)) slots.set(slot, skin);
    }
    node->loadSkeleton(type, std::move(slots));

    const auto placeholder = std::ranges::find_if(getCostumes(), [](const auto& each) { return isPlaceholder(*each); });
    if (placeholder == getCostumes().end()) return;
    if (engine::RenderTexture* preview = renderCharacter(*node, 250, {125, 125}, previewScale(type))) {
        (*placeholder)->setPreviewTexture(preview->getSprite()->getTexture());
    }
}

std::string Sprite::getSkinNameForSkeletonPartOrMacro(std::string_view name) const {
    if (name.empty()) return std::string(kBlank);
    const JsonValue& character = typeOf(m_character.type);
    std::string part = firstTextOf(*JsonUtils::getObject(character, "macros"), name);
    if (part.empty()) part = name;
    const std::string slot = firstTextOf(*JsonUtils::getObject(character, "parts"), part);

    const SkeletonSkins* dressed = m_pNode ? m_pNode->getSkeletonImages() : nullptr;
    if (const std::string* skin = dressed && !slot.empty() ? dressed->find(slot) : nullptr) return *skin;
    if (const std::string* skin = m_character.parts ? m_character.parts->find(part) : nullptr) return *skin;
    return std::string(kBlank);
}

const engine::SkeletonData* Sprite::getSkeleton() const {
    return m_pNode ? m_pNode->getSkeleton() : nullptr;
}

bool Sprite::hasSkeletonAnimation(std::string_view name) const {
    const engine::SkeletonData* skeleton = m_character.parts ? getSkeleton() : nullptr;
    return skeleton && skeleton->findAnimation(name);
}

bool Sprite::setSkeletonAnimation(std::string_view name) {
    const engine::SkeletonData* skeleton = m_character.parts ? getSkeleton() : nullptr;
    if (!skeleton || skeleton->getAnimations().empty()) return false;
    // Side-on rigs walk sideways.
    const std::string_view played = name == "Walk" && skeleton->findAnimation("Side Walk") ? "Side Walk" : name;
    if (!skeleton->findAnimation(played)) return false;

    if (name != m_character.animation) {
        if (SkeletonAnimationWithShader* animation = m_pNode->getSkeletonObj()) {
            animation->clearTrack();
            animation->setAnimation(played, true);
            m_character.animation = name;
            animation->update(0);
        }
    }
    m_pNode->updateSkeleton();
    return true;
}

void Sprite::clearSkeletonAnimation() {
    if (!m_character.parts) return;
    m_character.animation.clear();
    if (SkeletonAnimationWithShader* animation = m_pNode ? m_pNode->getSkeletonObj() : nullptr) animation->clearTrack();
}

void Sprite::setAnimationSpeed(float speed) {
    if (SkeletonAnimationWithShader* animation = m_pNode ? m_pNode->getSkeletonObj() : nullptr) {
        animation->setTimeScale(speed);
    }
}

float Sprite::getAnimationSpeed() const {
    const SkeletonAnimationWithShader* animation = m_pNode ? m_pNode->getSkeletonObj() : nullptr;
    return animation ? animation->getTimeScale() : 1.0f;
}

engine::Texture* Sprite::getTextureForUI() {
    if (getCostumes().empty()) {
        const engine::Sprite* ground = engine::Sprite::create("common/defaultbg.jpg");
        return ground ? ground->getTexture() : nullptr;
    }
    Costume* costume = getCostume(getCurrentCostume());
    if (!isPlaceholder(*costume) || !m_pNode) return costume->getTexture();

    const auto framing = std::ranges::find(kPanelFramings, std::string_view(m_character.type), &Framing::type);
    const Framing& chosen = framing == std::end(kPanelFramings) ? kOtherFraming : *framing;
    engine::RenderTexture* picture = renderCharacter(*m_pNode, 300, chosen.position, chosen.scale);
    return picture ? picture->getTexture() : costume->getTexture();
}

}
