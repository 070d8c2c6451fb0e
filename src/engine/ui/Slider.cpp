/*
 * Builds a slider from three pictures and keeps its value, thumb and filled track in step. Every
 * change passes through `_show`, which clamps and draws; `setValue`, which drags use too, then
 * calls back.
 */
#include "engine/ui/Slider.h"

#include "engine/render/Sprite.h"

namespace engine {

bool Slider::init(std::string_view track, std::string_view progress, std::string_view thumb) {
    Sprite* background = Sprite::create(track);
    m_pProgress = Sprite::create(progress);
    m_pThumb = Sprite::create(thumb);
    if (!background || !m_pProgress || !m_pThumb || !Control::init()) return false;

    // Kept because `_show` crops the picture from its full size each time.
    m_progressSize = m_pProgress->getContentSize();
    const Size size(background->getContentSize().width,
                    std::max(background->getContentSize().height, m_pThumb->getContentSize().height));
    setContentSize(size);
    m_pProgress->setAnchorPoint({0, 0.5f});
    for (Sprite* part : {background, m_pProgress, m_pThumb}) {
        part->setPosition(size.at(part->getAnchorPoint()));
        addChild(part);
    }
    _show(m_fValue);
    return true;
}

void Slider::setRange(float minimum, float maximum) {
    m_fMinimum = minimum;
    m_fMaximum = std::max(minimum, maximum);
    _show(m_fValue);
}

void Slider::setValue(float value) {
    _show(value);
    notify(m_valueChanged, this);
}

// Half a thumb is added at either end, so that a thumb at the edge can be gripped.
bool Slider::isHit(Point point) const {
    return Rect({}, getContentSize()).inset(-m_pThumb->getContentSize().width / 2, 0).contains(point);
}

void Slider::dragged(Point point) {
    // On a track 200 wide, 150 gives 0.75 of the range; points beyond the ends are clamped later.
    setValue(std::lerp(m_fMinimum, m_fMaximum, point.x / getContentSize().width));
}

void Slider::_show(float value) {
    m_fValue = std::max(m_fMinimum, std::min(value, m_fMaximum));
    // An empty range counts as 0, which avoids dividing by zero.
    const float share = m_fMaximum > m_fMinimum ? (m_fValue - m_fMinimum) / (m_fMaximum - m_fMinimum) : 0;
    m_pThumb->setPositionX(share * getContentSize().width);
    m_pProgress->setTextureRect({0, 0, share * m_progressSize.width, m_progressSize.height});
    m_pProgress->setVisible(share > 0);
}

}
