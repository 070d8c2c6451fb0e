/*
 * Turns a sound record in JSON into a GPHSound, with fallbacks for the type and the gain.
 */
#include "runtime/sound/SoundUtil.h"

#include "runtime/sound/GPHSound.h"
#include "util/JsonUtils.h"

namespace glyphor::gphutil {

namespace {

using manager::GPHSound;
using manager::SoundCategory;

/// The gains of the levels 1 to 4, from the voice down to the quietest background.
constexpr float kLevelGains[] = {0.79f, 0.31f, 0.10f, 0.05f};

// A type that is neither of these two makes an effect.
SoundCategory categoryNamed(std::string_view type) {
    if (type == "vo") return SoundCategory::Voiceover;
    if (type == "background") return SoundCategory::BackgroundMusic;
    return SoundCategory::Effect;
}

float levelGain(int level) {
    return level >= 1 && level <= 4 ? kLevelGains[level - 1] : GPHSound::kDefaultVolume;
}

}

manager::GPHSound* SoundUtil::deserializeSound(std::string_view json) {
    util::JsonDocument document;
    if (!util::JsonUtils::readFromString(document, json) || !document.IsObject()) return nullptr;

    using util::JsonUtils;
    const std::string file = JsonUtils::getString(document, "resource");
    const SoundCategory category = categoryNamed(JsonUtils::getString(document, "type", "effect"));
    const bool loop = JsonUtils::getBoolean(document, "loop");
    const int level = JsonUtils::getInteger(document, "level", -1);
    // A gain in the record wins over the level. Without one, level 2 gives 0.31, and a level
    // outside 1 to 4, such as the -1 of a record without a level, gives the default volume.
    const auto gain = static_cast<float>(JsonUtils::getDoubleFromAnyNumber(document, "gain", levelGain(level)));
    return GPHSound::create(file, category, gain, loop);
}

}
