/*
 * Keeps a set of media kinds as one bit per kind in an unsigned number, with operators that
 * combine whole sets.
 */
#pragma once

#include <cstdint>

namespace editor {

/// A set of media kinds, handed to the media chooser and the paint editor.
class MediaTypes {
public:
    enum Kind : unsigned { Image = 0, Sound = 1, Skeleton = 2, Scene = 3, Code = 4 };
    // One bit for each kind from 0 to 4; a further kind needs a wider mask and a higher limit in
    // the constructor.
    static constexpr unsigned kMask = 0x1F;

    static const MediaTypes xImage;
    static const MediaTypes xSound;
    static const MediaTypes xSkeleton;
    static const MediaTypes xScene;
    static const MediaTypes xCode;
    static const MediaTypes xAll;

    constexpr MediaTypes() = default;
    /// Throws `std::out_of_range` for a kind above 4.
    explicit MediaTypes(unsigned kind);

    explicit operator bool() const { return (m_bits & kMask) != 0; }
    unsigned bits() const { return m_bits & kMask; }

    friend MediaTypes operator|(MediaTypes a, MediaTypes b) { return fromBits(a.m_bits | b.m_bits); }
    friend MediaTypes operator&(MediaTypes a, MediaTypes b) { return fromBits(a.m_bits & b.m_bits); }
    friend MediaTypes operator~(MediaTypes a) { return fromBits(~a.m_bits); }
    friend bool operator==(MediaTypes a, MediaTypes b) { return a.bits() == b.bits(); }

private:
    // Masking clears the bits above the fifth, so the complement of Image, ~1, becomes 0x1E: the
    // other four kinds.
    static constexpr MediaTypes fromBits(unsigned bits) {
        MediaTypes types;
        types.m_bits = bits & kMask;
        return types;
    }

    unsigned m_bits = 0;
};

}
