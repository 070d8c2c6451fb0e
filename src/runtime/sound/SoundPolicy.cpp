/*
 * Keeps a stack of mute choices, the last of which applies. The stack is handed out with a default
 * policy at the bottom, and push, pop and remove apply whatever is then on top. The preferences
 * hold the reverse of the choice: true means muted.
 */
#include "runtime/sound/SoundPolicy.h"

#include <vector>

#include "data/storage/Prefs.h"
#include "engine/core/Immortal.h"
#include "runtime/scheduler/Runtime.h"

namespace data {

namespace {

constexpr std::string_view kMuteInterfaceKey = "sound.muteinterface";

struct Policies {
    std::vector<engine::Ref<SoundPolicy>> stack;
};

/// The default policy at the bottom reads the preferences when it is first needed.
auto& policies() {
    auto& stack = engine::immortal<Policies>().stack;
    if (stack.empty()) stack.push_back(engine::makeRef<DefaultSoundPolicy>());
    return stack;
}

}

DefaultSoundPolicy::DefaultSoundPolicy() : m_bSounds(!Prefs::prefs()->isSet(kMuteInterfaceKey)) {}

void DefaultSoundPolicy::changePolicy(bool allow) {
    m_bSounds = allow;
    Prefs::prefs()->setBoolValue(kMuteInterfaceKey, !allow, Prefs::Write::Flush);
    implement();
}

// Unmutes the runtime even when m_bSounds is false: that flag counts only for those who ask the
// policy.
void DefaultSoundPolicy::implement() {
    runtime::Runtime::setMute(false);
}

PuzzlePlayerSoundPolicy::PuzzlePlayerSoundPolicy(std::string_view key)
    : m_sKey(key), m_bAllow(!Prefs::prefs()->isSet(key)) {}

void PuzzlePlayerSoundPolicy::changePolicy(bool allow) {
    m_bAllow = allow;
    Prefs::prefs()->setBoolValue(m_sKey, !allow);
    implement();
}

void PuzzlePlayerSoundPolicy::implement() {
    runtime::Runtime::setMute(!m_bAllow);
}

SoundPolicy* SoundPolicyStack::current() {
    return policies().back();
}

void SoundPolicyStack::push(SoundPolicy* policy) {
    policies().emplace_back(policy)->implement();
}

void SoundPolicyStack::pop() {
    if (policies().size() > 1) policies().pop_back();
    current()->implement();
}

// Searches from the top, so of a policy pushed twice the later entry goes. With the default alone,
// end() equals begin() + 1 and the loop does not run.
void SoundPolicyStack::remove(SoundPolicy* policy) {
    auto& stack = policies();
    // The default at the bottom stays.
    for (auto it = stack.end(); it != stack.begin() + 1;) {
        if (*--it == policy) {
            stack.erase(it);
            break;
        }
    }
    current()->implement();
}

void SoundPolicyStack::reset() {
    engine::immortal<Policies>().stack.clear();
    // Not done through current(), which would make the new default, and read the preferences,
    // right now.
    runtime::Runtime::setMute(false);
}

}
