#pragma once

// What a media chooser may offer, and what it hands back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor {

class MediaTypes {
public:
    static constexpr uint8_t xImage = 1;
    static constexpr uint8_t xSound = 2;
    static constexpr uint8_t xScene = 4;
    static constexpr uint8_t xAll = xImage | xSound | xScene;

    constexpr MediaTypes(uint8_t kinds = 0) : m_kinds(kinds) {}
    constexpr bool has(uint8_t kind) const { return (m_kinds & kind) != 0; }
    constexpr uint8_t bits() const { return m_kinds; }
    constexpr bool operator==(const MediaTypes&) const = default;

private:
    uint8_t m_kinds;
};

/// One asset that the user picked. A key that the chosen entry lacks is empty here.
struct ChosenMedia {
    struct Costume {
        std::optional<std::string> name;
        std::optional<std::string> file;
    };

    std::optional<std::string> name;
    std::optional<std::string> file;
    /// A whole actor was picked: its costumes, in order.
    std::optional<std::vector<Costume>> actorCostumes;
};

}
