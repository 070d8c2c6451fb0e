#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace runtime {

struct Animation;
class Sprite;

/// The running animations of one actor. When the last of a name goes, it starts the actor's "animation done" scripts.
class AnimationList {
public:
    using Items = std::vector<engine::Ref<Animation>>;

    explicit AnimationList(Sprite& actor) : m_actor(actor) {}
    AnimationList(const AnimationList&) = delete;
    AnimationList& operator=(const AnimationList&) = delete;
    ~AnimationList() { s_iRunning -= m_vItems.size(); }

    /// Whether any list holds an animation: when none does, no actor needs to be asked, which every frame would.
    static bool anyRunning() { return s_iRunning > 0; }

    const Items& items() const { return m_vItems; }
    int count(std::optional<std::string_view> name) const;

    void add(engine::Ref<Animation> animation);
    void remove(Animation& animation);
    void removeAll();
    /// As `removeAll`, but starts no scripts.
    void clear() {
        s_iRunning -= m_vItems.size();
        m_vItems.clear();
    }
    void advance();

private:
    /// Ends the cycles of other groups. True when one of the same group runs and has taken `cycle`'s duration.
    bool _renewCycle(const Animation& cycle);

    Sprite& m_actor;
    Items m_vItems;

    static inline size_t s_iRunning = 0;  // in all lists
};

}
