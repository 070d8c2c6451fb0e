/*
 * Passes requests on to the shared VoiceoverPlayer, which holds the playing state; an element
 * keeps just its clip and its flag.
 */
#include "runtime/sound/VexlorUIAccessibility.h"

#include "runtime/sound/VoiceoverPlayer.h"

void VexlorUIAccessibility::replay() const {
    // Without this check an accessibility element with no clip would fade out the one that is
    // playing, since playVoiceover takes an empty clip as a stop.
    if (!m_sAccessibilityAudio.empty()) VoiceoverPlayer::sharedInstance()->playVoiceover(*this);
}

void VexlorUIAccessibility::onDialogShow() {
    VoiceoverPlayer::sharedInstance()->stopVoiceover();
}

void VexlorUIAccessibility::onFlashAnimationShow() {
    VoiceoverPlayer::sharedInstance()->stopVoiceover();
}

void VexlorUIAccessibility::onVexlorLayerExit() {
    VoiceoverPlayer::sharedInstance()->stopVoiceover();
}

void VexlorUIAccessibility::onProjectEditorDIYFocusLost() {
    VoiceoverPlayer::sharedInstance()->hardStopVoiceover();
}
