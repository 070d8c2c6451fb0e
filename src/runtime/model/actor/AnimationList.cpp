/*
 * Holds an actor's running animations, steps them from the back of the list and reports a name as
 * done once no animation here carries it. Costume cycles differ: adding one drops those of other
 * groups unreported and renews one already running. Each change of the list's length also adjusts
 * s_iRunning.
 */
#include "runtime/model/actor/AnimationList.h"

#include <algorithm>
#include <string>

#include "runtime/model/actor/Animation.h"
#include "runtime/scheduler/Runtime.h"

namespace runtime {
namespace {

bool isCostumeCycle(const Animation* animation) {
    return animation->stepper == animationSwitchCostume;
}

}

int AnimationList::count(std::optional<std::string_view> name) const {
    return static_cast<int>(name ? std::ranges::count(m_vItems, *name, &Animation::name) : std::ssize(m_vItems));
}

void AnimationList::add(engine::Ref<Animation> animation) {
    if (isCostumeCycle(animation) && _renewCycle(*animation)) return;
    m_vItems.push_back(std::move(animation));
    ++s_iRunning;
}

bool AnimationList::_renewCycle(const Animation& cycle) {
    s_iRunning -= std::erase_if(
        m_vItems, [&](const Animation* other) { return isCostumeCycle(other) && other->group != cycle.group; });
    // Only cycles of the same group are left, so a running one takes the new duration and the
    // caller drops the new object.
    const auto running = std::ranges::find_if(m_vItems, isCostumeCycle);
    if (running == m_vItems.end()) return false;
    (*running)->startTime = Animation::now();
    (*running)->duration = cycle.duration;
    return true;
}

void AnimationList::remove(Animation& animation) {
    // Keeps the animation alive past the erase, as its name is read below.
    const engine::Ref held(&animation);
    s_iRunning -= std::erase(m_vItems, held);
    const bool wasLastOfItsName = std::ranges::find(m_vItems, animation.name, &Animation::name) == m_vItems.end();
    if (wasLastOfItsName) Runtime::sharedInstance()->triggerAnimationDone(animation.name, &m_actor);
}

void AnimationList::removeAll() {
    // Emptied before reporting, so a listener that calls back finds none of these; `removed` also
    // keeps alive the names that `reported` views.
    const Items removed = std::exchange(m_vItems, {});
    s_iRunning -= removed.size();
    std::vector<std::string_view> reported;
    for (const Animation* animation : removed) {
        if (animation->name.empty() || std::ranges::find(reported, animation->name) != reported.end()) continue;
        reported.push_back(animation->name);
        Runtime::sharedInstance()->triggerAnimationDone(animation->name, &m_actor);
    }
}

void AnimationList::advance() {
    // A listener that hears of a started script may stop the project, and so shorten the list in mid-walk.
    for (size_t end = m_vItems.size(); end > 0; end = std::min(end - 1, m_vItems.size())) {
        // Stays valid if the step clears the list; with 5 items, end then becomes min(4, 0) = 0
        // and the walk stops.
        const engine::Ref<Animation> animation = m_vItems[end - 1];
        if (animation->stepper(m_actor, *animation)) remove(*animation);
    }
}

}
