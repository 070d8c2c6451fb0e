/*
 * Fills a layer with one untextured quad the size of its content. A plain layer gives the four
 * corners the same colour, while a gradient works out one for each corner.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

bool LayerColor::initWithColor(Color color, std::optional<Size> size) {
    Node::setColor(color);
    // setColor drops the alpha, so it has to be handed over separately as the opacity.
    Node::setOpacity(color.a);
    Node::setContentSize(size.value_or(Director::sharedInstance()->getWinSize()));
    return true;
}

void LayerColor::drawSelf() {
    if (getDisplayedOpacity() == 0) return;
    Renderer::sharedInstance()->drawQuad({}, makeQuad({{}, getContentSize()}, kWholeTexture, getVertexColor()));
}

bool LayerGradient::init(Color start, Color end, Point direction) {
    m_start = start;
    m_end = end;
    // A zero direction keeps the present one, since drawSelf divides by the sum of its parts.
    if (direction != Point()) m_direction = direction;
    return initWithColor(kWhite);
}

void LayerGradient::drawSelf() {
    // The direction is taken in a unit square, and scaled so that its farthest corners get the two colours.
    const Point slope = m_direction / (std::abs(m_direction.x) + std::abs(m_direction.y));
    Quad quad = makeQuad({{}, getContentSize()}, kWholeTexture, kWhite);
    for (Vertex& vertex : quad) {
        // Direction (1, 1) gives the slope (0.5, 0.5): the upper right corner gets 0.5 + 0.5 = 1,
        // the end colour, and the lower left one 0.
        const Point fromCenter(vertex.texCoord.x - 0.5f, 0.5f - vertex.texCoord.y);
        const ColorF color = mix(premultiplied(m_start), premultiplied(m_end), 0.5f + slope.dot(fromCenter));
        vertex.color = modulated(color.toColor(), getVertexColor());
    }
    Renderer::sharedInstance()->drawQuad({}, quad);
}

}
