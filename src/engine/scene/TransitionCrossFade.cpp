/*
 * Draws the incoming scene with a fading picture of the outgoing one on top. `_keepPictureOf`
 * renders that picture once; from then on `update` just adds up the time, and `visitContents`
 * turns it into the picture's opacity.
 */
#include "engine/scene/TransitionCrossFade.h"

#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float seconds, Scene* incoming) {
    return engine::create<TransitionCrossFade>(seconds, incoming);
}

bool TransitionCrossFade::init(float seconds, Scene* incoming) {
    m_fDuration = seconds;
    m_pIncoming = incoming;
    return incoming != nullptr;
}

void TransitionCrossFade::_keepPictureOf(Scene& outgoing) {
    const Director* director = Director::sharedInstance();
    m_pPicture = RenderTexture::create(director->getOpenGLView()->getViewportRect().size);
    // With no picture, `visitContents` shows the incoming scene at full strength from the start.
    if (!m_pPicture) return;

    m_pPicture->setDrawingSize(director->getWinSize());
    m_pPicture->beginWithClear(kBlack);
    outgoing.visit();
    m_pPicture->end();
    m_pPicture->getSprite()->setContentSize(director->getWinSize());
    m_pPicture->setPosition(director->getWinSize().center());
}

void TransitionCrossFade::onEnter() {
    Scene::onEnter();
    scheduleUpdate();
    m_pIncoming->onEnter();
}

void TransitionCrossFade::update(float seconds) {
    m_fElapsed += seconds;
}

void TransitionCrossFade::visitContents() {
    m_pIncoming->visit();
    // With 0.5 of 2 seconds gone, the opacity is 255 * 0.75, cut to 191. `_isOver` also keeps a
    // duration of 0 from the division.
    if (m_pPicture && !_isOver()) {
        m_pPicture->getSprite()->setOpacity(static_cast<uint8_t>(255 * (1 - m_fElapsed / m_fDuration)));
        m_pPicture->visit();
    }
    Scene::visitContents();
}

}
