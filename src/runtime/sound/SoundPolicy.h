#pragma once

// What decides whether the app may make sounds, and remembers the choice.

#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"

namespace data {

class SoundPolicy : public engine::Object {
public:
    /// Stores the choice and applies it.
    virtual void changePolicy(bool allow) = 0;
    /// Mutes or unmutes the runtime.
    virtual void implement() = 0;

    /// Clicks and voice-overs.
    virtual bool okToPlayInterfaceSounds() const { return allowSounds(); }
    virtual bool allowSounds() const = 0;
};

/// Governs the sounds of the interface. Projects always keep theirs.
class DefaultSoundPolicy : public SoundPolicy {
public:
    static DefaultSoundPolicy* create() { return engine::create<DefaultSoundPolicy>(); }
    DefaultSoundPolicy();

    void changePolicy(bool allow) override;
    void implement() override;
    bool allowSounds() const override { return m_bSounds; }

private:
    bool m_bSounds;
};

/// Governs all sound while a puzzle plays. The preference `key` is true when it is muted.
class PuzzlePlayerSoundPolicy : public SoundPolicy {
public:
    /// Where the course puzzles remember theirs.
    static constexpr std::string_view kCoursePuzzlesKey = "sound.mutecoursepuzzles";

    static PuzzlePlayerSoundPolicy* create(std::string_view key) {
        return engine::create<PuzzlePlayerSoundPolicy>(key);
    }
    explicit PuzzlePlayerSoundPolicy(std::string_view key);

    void changePolicy(bool allow) override;
    void implement() override;
    bool allowSounds() const override { return m_bAllow; }

private:
    std::string m_sKey;
    bool m_bAllow;
};

/// The policies in force. The top one counts; the default one at the bottom is never popped.
class SoundPolicyStack {
public:
    static SoundPolicy* current();
    /// Both implement the policy that is then on top.
    static void push(SoundPolicy* policy);
    static void pop();
    /// Takes this policy out wherever it lies, as when what pushed it goes before what was pushed after it.
    static void remove(SoundPolicy* policy);
    /// Drops every policy and unmutes the runtime: the next use starts from a default policy that reads the
    /// preferences then, as a new start of the app does.
    static void reset();
};

}
