/*
 * Creates picture buttons from files or nodes and answers a press with the click and the zoom.
 */
#include "widgets/buttons/ImageButton.h"

#include "widgets/mixins/VexlorSoundManager.h"

ImageButton* ImageButton::create(std::string_view image, Handler handler) {
    auto* button = engine::create<ImageButton>();
    return button->initWithNormalImage(image, {}, {}, std::move(handler)) ? button : nullptr;
}

ImageButton* ImageButton::create(std::string_view normal, std::string_view selected, std::string_view disabled,
                                 bool clickSound) {
    auto* button = engine::create<ImageButton>();
    button->setClickSound(clickSound);
    return button->initWithNormalImage(normal, selected, disabled) ? button : nullptr;
}

ImageButton* ImageButton::create(Node* normal, Node* selected, Node* disabled, Handler handler) {
    auto* button = engine::create<ImageButton>();
    return button->initWithNormalSprite(normal, selected, disabled, std::move(handler)) ? button : nullptr;
}

void ImageButton::selected() {
    if (!isEnabled()) return;
    // Sets the pressed flag here because m_zoom.press, which also sets it, is not reached with
    // feedback off.
    MenuItem::selected();  // NOLINT(bugprone-parent-virtual-call): it keeps its normal picture
    if (!m_bFeedback) return;
    // The zoom does not depend on the sound: with the click off the button still swells.
    if (m_bClickSound) VexlorSoundManager::playClick();
    m_zoom.press(*this);
}
