#pragma once

// The media kinds that a chooser may offer.

#include <cstdint>
#include <stdexcept>

namespace data {

/// A set of the five media kinds, one bit each.
class MediaTypes {
public:
    enum MediaType : unsigned { Image = 0, Sound = 1, Skeleton = 2, Scene = 3, Code = 4 };
    static constexpr uint8_t kMask = 0x1F;

    static constexpr uint8_t xImage = 1 << Image;
    static constexpr uint8_t xSound = 1 << Sound;
    static constexpr uint8_t xSkeleton = 1 << Skeleton;
    static constexpr uint8_t xScene = 1 << Scene;
    static constexpr uint8_t xCode = 1 << Code;
    static constexpr uint8_t xAll = kMask;

    /// From a set of bits; only the low five count.
    constexpr MediaTypes(uint8_t kinds = 0) : m_kinds(kinds & kMask) {}
    /// The set of one kind. Throws `std::out_of_range` for a kind above `Code`.
    static MediaTypes ofKind(unsigned kind) {
        if (kind > Code) throw std::out_of_range("no such media kind");
        return MediaTypes(static_cast<uint8_t>(1u << kind));
    }

    constexpr bool has(uint8_t kind) const { return (m_kinds & kind) != 0; }
    constexpr uint8_t bits() const { return m_kinds; }
    constexpr explicit operator bool() const { return m_kinds != 0; }
    constexpr bool operator==(const MediaTypes&) const = default;

    friend constexpr MediaTypes operator|(MediaTypes a, MediaTypes b) {
        return MediaTypes(static_cast<uint8_t>(a.m_kinds | b.m_kinds));
    }
    friend constexpr MediaTypes operator&(MediaTypes a, MediaTypes b) {
        return MediaTypes(static_cast<uint8_t>(a.m_kinds & b.m_kinds));
    }
    friend constexpr MediaTypes operator~(MediaTypes a) { return MediaTypes(static_cast<uint8_t>(~a.m_kinds)); }

private:
    uint8_t m_kinds;
};

}
