/*
 * Fills in sound records, giving those without a volume of their own the one fixed for their
 * category.
 */
#include "runtime/sound/GPHSound.h"

#include "engine/core/AutoreleasePool.h"

namespace glyphor::manager {

namespace {

float defaultVolumeOf(SoundCategory category) {
    switch (category) {
        case SoundCategory::Effect: return 0.31f;
        case SoundCategory::BackgroundMusic: return 0.10f;
        case SoundCategory::Voiceover: return 0.79f;
    }
    return 1;
}

}

GPHSound* GPHSound::create(std::string_view file, SoundCategory category, float volume, bool loop) {
    return engine::create<GPHSound>(file, category, volume, loop);
}

bool GPHSound::init(std::string_view file, SoundCategory category, float volume, bool loop) {
    m_sFile = file;
    m_eCategory = category;
    // Resolved once, here: an effect created with -1 reports 0.31 from `getVolume`, while a value
    // given later to `setVolume` is kept as it is.
    m_fVolume = volume == kDefaultVolume ? defaultVolumeOf(category) : volume;
    m_bWillLoop = loop;
    return true;
}

}
