/*
 * Keeps the looks of the standard button in a table fixed at compile time and hands out its rows.
 * `of` searches the table by type, and a `SystemButton` works out its padding and its layout from
 * the row it gets. A row names only what differs from the defaults in `SystemButtonStyle`; the
 * rows of the large buttons come from `bold`, or from `dialog`, which builds on it. Rows are found
 * by type and not by position, so their order is free, but of two rows with one type only the
 * first would be found.
 */
#include "widgets/buttons/SystemButtonType.h"

#include <algorithm>

namespace {

using enum SystemButtonType;
using Style = SystemButtonStyle;
using Kind = Style::Kind;

// The patch of the picture that may stretch: here one by one at 31, 26, so that the rounded
// corners around it keep their shape. It belongs to the picture and must change along with it.
constexpr engine::Rect kRound{31, 26, 1, 1};
constexpr engine::Rect kSquare{24, 22, 1, 1};
constexpr engine::Rect kTiny{7, 7, 6, 4};

constexpr std::string_view kOrange = "controls/btn-orange-redesign.png";
constexpr std::string_view kOrangeLarge = "controls/btn-orange-redesign-large.png";
constexpr std::string_view kOrangeHuge = "controls/btn-orange-redesign-vlarge.png";
constexpr std::string_view kFadedOrange = "controls/btn-faded-orange-redesign.png";
constexpr std::string_view kGray = "controls/btn-gray-redesign.png";
constexpr std::string_view kBlue = "controls/btn-blue-redesign.png";
constexpr std::string_view kFadedTiny = "controls/button-light-gray-small.png";
// The rows that use this name it as their disabled frame too, so they count as types with a
// disabled look.
constexpr std::string_view kInvisible = "controls/button-invisible.png";
constexpr std::string_view kBlank = "blank.png";
// Goes with `kFadedTiny`; the rows without it keep white text when disabled.
constexpr auto kFadedTinyText = engine::Color::grey(204);

/// The big buttons of screens and dialogs.
constexpr Style bold(SystemButtonType type, std::string_view frame, std::optional<float> fontSize,
                     std::string_view disabledFrame = {}, float minWidth = 0) {
    // `stretch` stays empty, so these frames stretch at their middle point. A `fontSize` of
    // `std::nullopt` leaves the font and size to the caller, as `PrimaryHugeAnyFont` does.
    return {.type = type,
            .frame = frame,
            .disabledFrame = disabledFrame,
            .padding = 12,
            .imageHeight = true,
            .growth = 16,
            .fontSize = fontSize,
            .minWidth = minWidth};
}

// Fixes the text at 22 points and the width at 120 or more. `DialogPrimaryHuge` calls `bold`
// itself, so it gets 30 points and no least width.
constexpr Style dialog(SystemButtonType type, std::string_view frame, std::string_view disabledFrame = {}) {
    return bold(type, frame, 22, disabledFrame, 120);
}

// clang-format off
constexpr Style kStyles[] = {
    {Orange, "controls/button-orange.png", kRound},
    {Blue, "controls/button-blue.png", kRound},
    {Gray, "controls/button-gray.png", kRound},
    {GraySquare, "controls/button-graysquare.png", kSquare},
    {Glass, "controls/button-trans.png"},
    {GlassSquare, "controls/button-transquare.png", kSquare},
    {.type = GlassSquareTall, .frame = "controls/button-transquare.png", .stretch = kSquare, .minHeight = 45},
    {OrangeTiny, "controls/button-orange-small.png", kTiny},
    {OrangeTinyFading, "controls/button-orange-small.png", kTiny, kFadedTiny, kFadedTinyText},
    {OrangeTinyOutlined, "controls/button-orange-small-stroke.png", kTiny, kFadedTiny, kFadedTinyText},
    {.type = Link, .frame = kBlank, .kind = Kind::Underlined},
    {.type = LinkTight, .frame = kBlank, .kind = Kind::Underlined, .padding = 0},
    {GrayTiny, "controls/button-gray-16.png", {7, 7, 2, 2}},
    {GraySmall, "controls/btn-gray-small.png"},
    {BlueSmall, "controls/btn-blue-small.png"},
    {.type = IconLink, .frame = kBlank, .kind = Kind::IconLink, .paddingTrim = 6},
    {.type = IconLinkTight, .frame = kBlank, .kind = Kind::IconLink, .padding = 2},
    {.type = RowLink, .frame = "common/button-white-1.png", .kind = Kind::RowLink, .paddingTrim = 2},
    {OrangeMessage, "controls/button-orange-message.png"},
    {OrangeSmall, "controls/btn-orange-small.png", {}, "controls/btn-faded-orange-small.png"},
    bold(Primary, kOrange, 26),
    bold(PrimaryFading, kOrange, 26, kFadedOrange),
    bold(Secondary, kGray, 26),
    bold(Accent, kBlue, 26),
    {Invisible, kInvisible, {}, kInvisible},
    {HomeScreen, "controls/btn-gray-home-screen.png"},
    bold(PrimaryLarge, kOrangeLarge, 26),
    bold(PrimaryHuge, kOrangeHuge, 30),
    bold(PrimaryHugeAnyFont, kOrangeHuge, std::nullopt),
    {.type = InvisibleTight, .frame = kInvisible, .disabledFrame = kInvisible, .padding = 0},
    {.type = WhiteHuge, .frame = "controls/btn-white-redesign-vlarge.png", .imageHeight = true},
    {.type = White, .frame = "controls/btn-white-redesign.png", .imageHeight = true},
    {.type = WhiteLarge, .frame = "controls/btn-white-redesign-large.png", .imageHeight = true},
    {.type = OrangeHuge, .frame = kOrangeHuge, .imageHeight = true},
    {.type = SearchTag, .frame = "controls/search-tag-refinement.png", .padding = 6},
    {TopSearch, "controls/top-search-button.png"},
    {.type = Level, .frame = "controls/9-slice-btn-level.png", .kind = Kind::Level, .padding = 8,
     .imageHeight = true, .growth = 16},
    {.type = NewBadge, .frame = "controls/9-slice-new.png", .padding = 6, .imageHeight = true},
    dialog(DialogPrimary, kOrange),
    dialog(DialogPrimaryFading, kOrange, kFadedOrange),
    dialog(DialogSecondary, kGray),
    dialog(DialogAccent, kBlue),
    dialog(DialogPrimaryLarge, kOrangeLarge),
    bold(DialogPrimaryHuge, kOrangeHuge, 30),
};
// clang-format on

}

// The row lives as long as the program, so a button can keep a pointer to it.
const SystemButtonStyle& SystemButtonStyle::of(SystemButtonType type) {
    const auto found = std::ranges::find(kStyles, type, &Style::type);
    // An unlisted value such as 99 searches once more, for `HomeScreen`. That row must stay in the
    // table, or this call would never end.
    return found == std::end(kStyles) ? of(HomeScreen) : *found;
}
