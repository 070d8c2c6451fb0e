#pragma once

// The looks of the standard button. A "fading" one has a paler frame for when it is disabled.

#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

enum class SystemButtonType {
    Orange = 0,
    Blue = 1,
    Gray = 2,
    GraySquare = 3,
    Glass = 4,
    GlassSquare = 5,
    GlassSquareTall = 6,
    OrangeTiny = 7,
    OrangeTinyFading = 8,
    OrangeTinyOutlined = 9,
    Link = 10,
    LinkTight = 11,
    GrayTiny = 12,
    GraySmall = 13,
    BlueSmall = 14,
    IconLink = 15,
    IconLinkTight = 16,
    RowLink = 17,
    OrangeMessage = 18,
    OrangeSmall = 19,
    Primary = 20,
    PrimaryFading = 21,
    Secondary = 22,
    Accent = 23,
    Invisible = 24,
    HomeScreen = 25,
    PrimaryLarge = 26,
    PrimaryHuge = 27,
    PrimaryHugeAnyFont = 28,
    InvisibleTight = 29,
    WhiteHuge = 30,
    White = 31,
    WhiteLarge = 32,
    OrangeHuge = 33,
    SearchTag = 34,
    TopSearch = 35,
    Level = 36,
    NewBadge = 37,
    DialogPrimary = 38,
    DialogPrimaryFading = 39,
    DialogSecondary = 40,
    DialogAccent = 41,
    DialogPrimaryLarge = 42,
    DialogPrimaryHuge = 43,
};

/// What a `SystemButtonType` stands for. Lengths are points.
struct SystemButtonStyle {
    enum class Kind {
        Framed,
        Underlined,
        IconLink,  ///< changes colour while pressed
        RowLink,   ///< the same, with the text on the left and the icon on the right
        Level,     ///< of one width, to which its text is cut
    };

    SystemButtonType type;
    std::string_view frame;
    /// Where the frame stretches; at its middle point when empty.
    engine::Rect stretch = {};
    std::string_view disabledFrame = {};
    engine::Color disabledText = engine::kWhite;
    Kind kind = Kind::Framed;
    float padding = 10;
    /// Design units taken off the padding.
    float paddingTrim = 0;
    /// Whether the frame keeps the height of its picture, rather than following the text.
    bool imageHeight = false;
    float growth = 0;
    /// When set, the text is bold and of this size, whatever the caller asks for.
    std::optional<float> fontSize = {};
    float minWidth = 0;
    float minHeight = 0;

    /// An unknown type looks like `HomeScreen`.
    static const SystemButtonStyle& of(SystemButtonType type);
};
