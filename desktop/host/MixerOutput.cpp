/*
 * Plays the engine's effects and music through SDL_mixer, whose own thread reads the sounds while
 * they play. Loading looks at a file's first bytes and its length, and gives a clip: decoded whole
 * for an effect, streamed for music. Playing hands the clip to the mixer and keeps a reference to
 * it, and a sound is halted before that reference goes. A voice's index is also its mixer channel.
 */
#include "desktop/host/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <semaphore>
#include <span>

#include "desktop/host/Handle.h"
#include "engine/core/Log.h"

namespace desktop {
namespace {

using engine::Clock;
using Seconds = std::chrono::duration<double>;

constexpr int kBufferFrames = 1024;
constexpr int kRepeatForever = -1;
constexpr int kAllChannels = -1;
/// Effects are decoded whole, at 10 MB a minute.
constexpr std::chrono::minutes kLongestEffect{10};
constexpr std::chrono::hours kLongestMusic{24};

// A gain of 1 is 128 and 0.5 is 64. SDL_mixer takes a negative volume as a question and leaves the
// setting as it is.
int mixerVolume(float gain) {
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

SDL_RWops* openBytes(const std::string& bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

/// Sounds come from strangers, so the mixer's many other decoders are never offered one.
Mix_MusicType typeOf(std::string_view bytes) {
    if (bytes.starts_with("RIFF")) return MUS_WAV;
    if (bytes.starts_with("OggS")) return MUS_OGG;
    // An MP3 frame starts with eleven set bits: 0xFF, then a byte whose top three are set. So 0xFB
    // passes, since 0xFB & 0xE0 is 0xE0.
    constexpr char kFrameSyncBits = '\xE0';
    const bool startsWithFrame =
        bytes.size() > 1 && bytes[0] == '\xFF' && (bytes[1] & kFrameSyncBits) == kFrameSyncBits;
    return startsWithFrame || bytes.starts_with("ID3") ? MUS_MP3 : MUS_NONE;
}

/// Decoded as it plays, from the bytes that it keeps.
struct StreamedClip final : engine::SoundClip {
    explicit StreamedClip(std::string file) : bytes(std::move(file)) {
        if (const Mix_MusicType type = typeOf(bytes); type != MUS_NONE)
            music.reset(Mix_LoadMUSType_RW(openBytes(bytes), type, SDL_TRUE));
        if (music) length = Seconds(Mix_MusicDuration(music.get()));
    }

    // The length stays zero when loading failed and is negative when the mixer cannot tell it, so
    // both are refused here.
    bool isPlayableWithin(Seconds limit) const { return length.count() > 0 && length <= limit; }
    Clock::Duration duration() const override { return std::chrono::round<Clock::Duration>(length); }

    // Declared before `music`, so destroyed after it: the decoder reads from this buffer, not from
    // a copy.
    std::string bytes;
    Handle<Mix_Music, Mix_FreeMusic> music;
    Seconds length{};
};

struct DecodedClip final : engine::SoundClip {
    explicit DecodedClip(const std::string& file) : chunk(Mix_LoadWAV_RW(openBytes(file), SDL_TRUE)) {}

    Clock::Duration duration() const override {
        // 44100 frames of two 16-bit samples make 176400 bytes a second, so 88200 bytes last half
        // a second.
        constexpr double kBytesPerSecond =
            static_cast<double>(MixerOutput::kSampleRate) * MixerOutput::kOutputChannels * sizeof(int16_t);
        return std::chrono::round<Clock::Duration>(Seconds(chunk->alen / kBytesPerSecond));
    }

    Handle<Mix_Chunk, Mix_FreeChunk> chunk;
};

/// Filled on the mixer's thread.
struct Recording {
    static void append(void* self, Uint8* stream, int size) {
        auto& recording = *static_cast<Recording*>(self);
        const auto room = std::as_writable_bytes(std::span(recording.samples)).subspan(recording.filledBytes);
        if (room.empty()) return;
        const size_t taken = std::min(room.size(), static_cast<size_t>(size));
        std::memcpy(room.data(), stream, taken);
        recording.filledBytes += taken;
        // Later calls find no room, so this releases once. Half a second is 88200 bytes: with
        // buffers of 4096, the 22nd gives its first 2184 and wakes `record`.
        if (taken == room.size()) recording.full.release();
    }

    std::vector<int16_t> samples;
    size_t filledBytes = 0;
    std::binary_semaphore full{0};
};

bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // SDL then converts for hardware that differs, so the format that `duration` and `record`
    // count on holds.
    constexpr int kKeepOurFormat = 0;
    if (Mix_OpenAudioDevice(MixerOutput::kSampleRate, AUDIO_S16SYS, MixerOutput::kOutputChannels, kBufferFrames,
                            nullptr, kKeepOurFormat) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}

MixerOutput::MixerOutput(Device device) {
    if (device == Device::Speakers) {
        m_bOpen = openMixer();
        if (!m_bOpen) engine::log("No sound device, so running silently: {}", SDL_GetError());
    }
    if (!m_bOpen) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_bOpen = openMixer();
    }
    if (m_bOpen) Mix_AllocateChannels(kVoiceCount);
}

MixerOutput::~MixerOutput() {
    if (!m_bOpen) return;
    Mix_HaltChannel(kAllChannels);
    // Left to the members' own destruction, the clips would go only after the mixer had closed.
    m_vVoices = {};
    stopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<int16_t> MixerOutput::record(std::chrono::milliseconds length) {
    const auto frames = static_cast<size_t>(Seconds(length).count() * kSampleRate);
    // With no frames to fill, the semaphore would never be released and the wait would not end.
    if (!m_bOpen || frames == 0) return {};
    Recording recording{std::vector<int16_t>(frames * kOutputChannels)};
    Mix_SetPostMix(&Recording::append, &recording);
    recording.full.acquire();
    // The mixer's thread must be done with the local `recording` before it goes; SDL_mixer swaps
    // the hook under its audio lock.
    Mix_SetPostMix(nullptr, nullptr);
    return std::move(recording.samples);
}

std::shared_ptr<engine::SoundClip> MixerOutput::loadEffect(std::string bytes) {
    if (!m_bOpen) return nullptr;
    // Opened as a stream first to learn the length, so that a small file that unpacks to hours is
    // refused before it is decoded into memory.
    const StreamedClip header(std::move(bytes));
    if (!header.isPlayableWithin(kLongestEffect)) return nullptr;
    auto clip = std::make_shared<DecodedClip>(header.bytes);
    return clip->chunk && clip->chunk->alen > 0 ? clip : nullptr;
}

std::shared_ptr<engine::SoundClip> MixerOutput::loadMusic(std::string bytes) {
    if (!m_bOpen) return nullptr;
    auto clip = std::make_shared<StreamedClip>(std::move(bytes));
    return clip->isPlayableWithin(kLongestMusic) ? clip : nullptr;
}

void MixerOutput::playEffect(engine::EffectId id, std::shared_ptr<engine::SoundClip> clip, bool loop, float gain) {
    const int channel = _channelForNewEffect();
    // The old clip must fall silent before its voice is overwritten below, which may free it.
    Mix_HaltChannel(channel);
    Mix_Volume(channel, mixerVolume(gain));
    Mix_PlayChannel(channel, static_cast<DecodedClip&>(*clip).chunk.get(), loop ? kRepeatForever : 0);
    m_vVoices[channel] = {id, loop, std::move(clip)};
    ++m_iEffectsStarted;
}

void MixerOutput::setEffectGain(engine::EffectId id, float gain) {
    _withChannelOf(id, [&](int channel) { Mix_Volume(channel, mixerVolume(gain)); });
}

void MixerOutput::stopEffect(engine::EffectId id) {
    _withChannelOf(id, [&](int channel) {
        Mix_HaltChannel(channel);
        m_vVoices[channel] = {};
    });
}

void MixerOutput::playMusic(std::shared_ptr<engine::SoundClip> clip, bool loop, float gain) {
    stopMusic();
    m_pMusic = std::move(clip);
    setMusicGain(gain);
    // Here the number counts plays, so 1 is once, where an effect's counts repeats and takes 0.
    Mix_PlayMusic(static_cast<StreamedClip&>(*m_pMusic).music.get(), loop ? kRepeatForever : 1);
}

void MixerOutput::setMusicGain(float gain) {
    Mix_VolumeMusic(mixerVolume(gain));
}

void MixerOutput::setMusicPaused(bool paused) {
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
}

void MixerOutput::stopMusic() {
    Mix_HaltMusic();
    m_pMusic.reset();
}

/// A silent channel; when there is none, that of the oldest effect, sparing those that loop.
int MixerOutput::_channelForNewEffect() const {
    for (int channel = 0; channel < kVoiceCount; ++channel)
        if (!Mix_Playing(channel)) return channel;
    // False sorts before true, then low ids before high, so ids must rise with time. Of a looping
    // 5 and unlooped 7 and 9, 7 gives way; if all loop, the lowest id does.
    const auto oldest = std::ranges::min_element(m_vVoices, {}, [](const Voice& v) { return std::pair(v.loop, v.id); });
    return static_cast<int>(oldest - m_vVoices.begin());
}

template <class Function>
void MixerOutput::_withChannelOf(engine::EffectId id, Function function) {
    // An effect whose channel has since gone to another is not found, and the call does nothing.
    const auto voice = std::ranges::find(m_vVoices, id, &Voice::id);
    if (voice != m_vVoices.end()) function(static_cast<int>(voice - m_vVoices.begin()));
}

}
