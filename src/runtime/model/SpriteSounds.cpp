// An actor's sounds, and how they sound.

#include <algorithm>

#include "runtime/model/Sound.h"
#include "runtime/model/Sprite.h"
#include "runtime/model/actor/MediaList.h"

namespace runtime {
namespace {

// Out-of-range input goes to the nearer end and is not refused: 150 becomes 100 and -20 becomes 0.
int clampPercent(int percent) {
    return std::clamp(percent, 0, 100);
}

}

Sprite::Sounds& Sprite::getSounds() {
    return m_pSounds->items();
}

const Sprite::Sounds& Sprite::getSounds() const {
    return m_pSounds->items();
}

void Sprite::addSound(engine::Ref<Sound> sound) {
    m_pSounds->add(std::move(sound), "TEXT_IDE_DEFAULT_SOUND_NAME", "TEXT_IDE_UNIQUE_SOUND_NAME_FORMAT");
}

int Sprite::getNumSounds() const {
    return m_pSounds->count();
}

Sound* Sprite::getSound(int index) const {
    return m_pSounds->at(index);
}

Sound* Sprite::getSoundByName(std::string_view name) const {
    return getSound(m_pSounds->findByNameOrNumber(name));
}

void Sprite::deleteSoundByName(std::string_view name) {
    m_pSounds->remove(name);
}

bool Sprite::renameSound(Sound* sound, std::string_view name) {
    return m_pSounds->rename(*sound, name);
}

void Sprite::stopAllSounds() {
    for (Sound* sound : getSounds()) sound->stopSound();
}

void Sprite::setVolume(int percent) {
    m_voice.volume = clampPercent(percent);
    // The cast comes before the division, since whole-number division would give 0 for everything
    // below 100. With it, 35 becomes 0.35, and each sound gets a factor from 0 to 1.
    for (Sound* sound : getSounds()) sound->setVolume(static_cast<float>(m_voice.volume) / 100);
}

// Reverb, like delay and distortion, is only stored in `m_voice` here; no loop hands it to the
// sounds as `setVolume` does with the volume.
void Sprite::setReverb(int percent) {
    m_voice.reverb = clampPercent(percent);
}

void Sprite::setDelay(int percent) {
    m_voice.delay = clampPercent(percent);
}

void Sprite::setDistortion(int percent) {
    m_voice.distortion = clampPercent(percent);
}

}
