#pragma once

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Sends glowing particles out from its position while it is on a running scene.
/// Given a duration, it removes itself once the last of them has faded.
class ParticleSystem : public Node {
public:
    static constexpr float kEndless = -1;

    /// A value, and how far chance may move it either way.
    struct Spread {
        float value = 0;
        float variance = 0;
    };

    struct Settings {
        size_t maxParticles = 0;
        /// Particles a second.
        float emissionRate = 0;
        /// Seconds.
        Spread life;
        /// Degrees, anticlockwise from the right.
        Spread angle;
        Spread speed;
        Spread size;
        /// How far from the centre a particle may start.
        Size area;
        /// Away from the centre, and around it.
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        ColorF startColor;
        float colorVariance = 0;
        ColorF endColor;
    };

    /// A burst of many colours in all directions.
    static ParticleSystem* createFlower();
    /// Rising flames.
    static ParticleSystem* createFire();

    explicit ParticleSystem(const Settings& settings);

    void setTexture(Texture* texture) { m_pTexture = texture; }
    /// For how many seconds it emits.
    void setDuration(float seconds) { m_fDuration = seconds; }
    void setSpeed(float speed) { m_settings.speed.value = speed; }
    /// The variance keeps its proportion.
    void setLife(float seconds);
    void setEmissionRate(float perSecond) { m_settings.emissionRate = perSecond; }

    size_t getParticleCount() const { return m_vParticles.size(); }
    bool isEmitting() const { return m_fDuration < 0 || m_fElapsed < m_fDuration; }

    void onEnter() override;
    void update(float seconds) override;

protected:
    void drawSelf() override;
    std::optional<Rect> getDrawBounds() const override;

private:
    struct Particle {
        Point position;
        Point velocity;
        ColorF startColor;
        float size = 0;
        float life = 0;
        float age = 0;

        Rect getBox() const { return {position - Point(size, size) / 2, {size, size}}; }
    };

    void _emit(float seconds);
    Particle _makeParticle() const;

    Settings m_settings;
    Ref<Texture> m_pTexture;
    std::vector<Particle> m_vParticles;
    float m_fDuration = kEndless;
    float m_fElapsed = 0;
    float m_fOwedParticles = 0;
};

}
