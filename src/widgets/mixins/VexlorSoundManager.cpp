/*
 * Asks the sound policy in force at each call before handing the path to the audio engine; a
 * refused sound is dropped, not kept for later.
 */
#include "widgets/mixins/VexlorSoundManager.h"

#include "engine/audio/AudioEngine.h"
#include "runtime/sound/SoundPolicy.h"

void VexlorSoundManager::playEffect(std::string_view path) {
    if (data::SoundPolicyStack::current()->okToPlayInterfaceSounds())
        engine::AudioEngine::sharedInstance()->playEffect(path);
}
