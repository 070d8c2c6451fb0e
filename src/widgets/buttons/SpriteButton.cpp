/*
 * Plays the click for an enabled button and leaves the zoom to PressZoom, which itself ignores a
 * disabled one.
 */
#include "widgets/buttons/SpriteButton.h"

#include "widgets/mixins/VexlorSoundManager.h"

bool SpriteButton::init(Node* normal, Node* selected, bool clickSound) {
    m_bClickSound = clickSound;
    return initWithNormalSprite(normal, selected);
}

void SpriteButton::selected() {
    if (isEnabled() && m_bClickSound) VexlorSoundManager::playClick();
    m_zoom.press(*this);
}
