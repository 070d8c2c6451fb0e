#include "runtime/sound/VexlorSoundEngine.h"

#include "engine/audio/AudioEngine.h"

void VexlorSoundEngine::stopAllSounds() {
    engine::AudioEngine::sharedInstance()->stopAllEffects();
    engine::AudioEngine::sharedInstance()->stopBackgroundMusic();
}
