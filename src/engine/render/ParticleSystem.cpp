/*
 * Moves a set of particles about the node's origin and draws each as a square. `onEnter` schedules
 * `update`, which moves and ages the particles, adds new ones, drops the expired and at last
 * removes the node itself. Drawing and bounds both read the particles as `update` left them, so it
 * invalidates the bounds each time.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

constexpr ParticleSystem::Settings kFlower{
    .maxParticles = 250,
    .emissionRate = 60,
    .life = {3, 0.75f},
    .angle = {0, 180},
    .speed = {90, 25},
    .size = {40, 14},
    .radialAcceleration = -50,
    .tangentialAcceleration = 20,
    .startColor = {0.75f, 0.55f, 0.45f},
    .colorVariance = 0.55f,
    .endColor = {1, 0.7f, 0.1f, 0},
};

// Angles run from 78 to 102 degrees, so flames rise. At 120 a second and 0.9 seconds each, about
// 108 are alive at a time, well below the maximum.
constexpr ParticleSystem::Settings kFire{
    .maxParticles = 250,
    .emissionRate = 120,
    .life = {0.9f, 0.25f},
    .angle = {90, 12},
    .speed = {170, 60},
    .size = {80, 20},
    .area = {50, 24},
    .startColor = {1, 0.7f, 0.2f},
    .colorVariance = 0.1f,
    .endColor = {0.9f, 0.15f, 0.05f, 0},
};

/// How much of what is behind it a particle hides. Pure light would not show on a white ground.
constexpr float kCover = 0.85f;

float roll(ParticleSystem::Spread spread) {
    return spread.value + Random::between(-spread.variance, spread.variance);
}

}

ParticleSystem* ParticleSystem::createFlower() {
    return engine::create<ParticleSystem>(kFlower);
}

ParticleSystem* ParticleSystem::createFire() {
    return engine::create<ParticleSystem>(kFire);
}

ParticleSystem::ParticleSystem(const Settings& settings) : m_settings(settings) {}

void ParticleSystem::setLife(float seconds) {
    Spread& life = m_settings.life;
    // The variance is worked out from the old life before either is replaced: {0.9, 0.25} set to
    // 1.8 seconds becomes {1.8, 0.5}. An old life of 0 has no proportion to keep.
    life = {seconds, life.value > 0 ? life.variance * seconds / life.value : 0};
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float seconds) {
    for (Particle& particle : m_vParticles) {
        const Point away = particle.position.normalized();
        // A quarter turn anticlockwise from `away`: (1, 0) gives (0, 1).
        const Point around(-away.y, away.x);
        particle.velocity +=
            (away * m_settings.radialAcceleration + around * m_settings.tangentialAcceleration) * seconds;
        particle.position += particle.velocity * seconds;
        particle.age += seconds;
    }
    // Emitting after the move leaves new particles at their starting places with age 0. The time
    // is added only afterwards, so the step in which the duration runs out still emits in full.
    if (isEmitting()) _emit(seconds);
    m_fElapsed += seconds;
    // This also drops a particle born with a life of 0 or less, so `drawSelf` never divides by
    // such a life.
    std::erase_if(m_vParticles, [](const Particle& particle) { return !(particle.age < particle.life); });

    invalidateBounds();
    // Kept last, as the node may not outlive its removal.
    if (!isEmitting() && m_vParticles.empty()) removeFromParent();
}

void ParticleSystem::_emit(float seconds) {
    // Fractions carry over: 120 a second over 0.02 seconds owes 2.4, which makes two particles and
    // leaves 0.4.
    m_fOwedParticles += m_settings.emissionRate * seconds;
    for (; m_fOwedParticles >= 1 && m_vParticles.size() < m_settings.maxParticles; --m_fOwedParticles)
        m_vParticles.push_back(_makeParticle());
    // While the system is full the debt would grow, and then burst out as soon as there was room.
    m_fOwedParticles = std::min(m_fOwedParticles, 1.f);
}

ParticleSystem::Particle ParticleSystem::_makeParticle() const {
    const float angle = toRadians(roll(m_settings.angle));
    const ColorF& color = m_settings.startColor;
    const float variance = m_settings.colorVariance;
    return {
        .position = {roll({0, m_settings.area.width}), roll({0, m_settings.area.height})},
        .velocity = Point(std::cos(angle), std::sin(angle)) * roll(m_settings.speed),
        .startColor = {roll({color.r, variance}), roll({color.g, variance}), roll({color.b, variance}), color.a},
        .size = roll(m_settings.size),
        .life = roll(m_settings.life),
    };
}

void ParticleSystem::drawSelf() {
    for (const Particle& particle : m_vParticles) {
        Color color =
            premultiplied(mix(particle.startColor, m_settings.endColor, particle.age / particle.life).toColor());
        // Lowered after premultiplying, so the colour keeps its full strength: an alpha of 255
        // becomes 216.
        color.a = static_cast<uint8_t>(color.a * kCover);
        Renderer::sharedInstance()->drawQuad(
            {m_pTexture}, makeQuad(particle.getBox(), kWholeTexture, modulated(color, getVertexColor())));
    }
}

std::optional<Rect> ParticleSystem::getDrawBounds() const {
    Rect bounds;
    for (const Particle& particle : m_vParticles) bounds = bounds.united(particle.getBox());
    return bounds;
}

}
