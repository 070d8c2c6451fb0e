#pragma once

// The names that all screens share: fonts, colours, touch priorities, depths and tags.
// A number that matters to one class only is named in that class.

#include <initializer_list>

#include "engine/core/Color.h"

namespace fonts {

inline constexpr const char* kBold = "exo-bold.ttf";  ///< nearly everything
inline constexpr const char* kTitle = "exo-blackitalic.ttf";
inline constexpr const char* kBlock = "hammersmith.ttf";
inline constexpr const char* kPlain = "Helvetica";  ///< text fields and small print

}

namespace colors {

using engine::kBlack;
using engine::kTransparent;
using engine::kWhite;

// The palette of content/look/palette.py. White text reads on the dark grounds, `kIndigo` on all the others.
inline constexpr auto kNight = engine::Color::rgb(0x151935);
inline constexpr auto kIndigo = engine::Color::rgb(0x1F2547);
inline constexpr auto kDusk = engine::Color::rgb(0x2E3768);
inline constexpr auto kSlate = engine::Color::rgb(0x566091);
inline constexpr auto kSteel = engine::Color::rgb(0xAEB7D3);
inline constexpr auto kMist = engine::Color::rgb(0xE1E6F5);
inline constexpr auto kPaper = engine::Color::rgb(0xF5F7FD);
inline constexpr auto kSky = engine::Color::rgb(0x2FA8F5);    ///< actions
inline constexpr auto kGreen = engine::Color::rgb(0x3CC46B);  ///< go
inline constexpr auto kSun = engine::Color::rgb(0xFFC83D);    ///< rewards
inline constexpr auto kCoral = engine::Color::rgb(0xFF6B5E);  ///< danger

// Text on light grounds.
inline constexpr auto kMenuText = engine::Color::grey(68);
inline constexpr engine::Color kRowText{52, 68, 78};
inline constexpr auto kDisabledText = engine::Color::grey(119);

// Text on dark grounds.
inline constexpr auto kLightText = engine::Color::grey(239);
inline constexpr engine::Color kMutedText{190, 188, 189};
inline constexpr engine::Color kPaleBlueText{153, 222, 252};

inline constexpr auto kRow = engine::Color::grey(238);
inline constexpr auto kRowPressed = engine::Color::grey(221);
inline constexpr engine::Color kViews{47, 172, 185};  ///< also remixes
inline constexpr engine::Color kLikes{211, 94, 41};

}

/// Touch priorities. The lowest is asked first and, among equals, whoever entered the scene last.
namespace priority {

inline constexpr int kScreen = 0;
inline constexpr int kMenu = -128;  ///< also a bare mask and an edit box
inline constexpr int kAboveMenus = -129;
inline constexpr int kTutorial = -130;
inline constexpr int kPlayButton = -135;
inline constexpr int kBelowDialog = -137;  ///< the mask of the app's own dialogs, whose menus are at `kDialog`
inline constexpr int kDialog = -138;       ///< a dialog's mask, and controls that enter after it
inline constexpr int kDialogControls = -139;
inline constexpr int kPrompt = -140;
inline constexpr int kOverlay = -148;  ///< the busy spinner, and panels above prompts
inline constexpr int kAboveOverlay = -149;
inline constexpr int kLevelNavigator = -228;
inline constexpr int kLevelPrompt = -248;
inline constexpr int kTopmost = -1000;

}

/// Z orders.
namespace depth {

inline constexpr int kBackground = -10;
inline constexpr int kContent = 0;
inline constexpr int kControls = 10;
inline constexpr int kToolbar = 15;
inline constexpr int kTitle = 16;
inline constexpr int kDropdown = 20;
inline constexpr int kSpinner = 100;
inline constexpr int kDialog = 200;
inline constexpr int kAboveDialog = 201;

}

/// Tags by which one class finds a node or an action of another.
namespace tags {

inline constexpr int kCardMenu = 11;
inline constexpr int kScreenLayer = 100;
inline constexpr int kToolbar = 501;
inline constexpr int kStandardDialog = 65450;
inline constexpr int kDialogButtons = 65482;
inline constexpr int kNewFeatureIcon = 67989;
inline constexpr int kSpinner = 0x1234ABCD;
inline constexpr int kPressZoom = static_cast<int>(0xA0000002);

}

namespace UIStyle {

inline constexpr int kSmallestFontSize = 16;

/// The next step down the ladder 56, 44, 30, 22, 16, in points; never less than the last.
constexpr int getNextSmallerFontSize(float points) {
    for (const int step : {56, 44, 30, 22}) {
        if (points > static_cast<float>(step)) return step;
    }
    return kSmallestFontSize;
}

}
