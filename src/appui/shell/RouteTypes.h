#pragma once

// The small values that routes take.

#include <string_view>

namespace appui {

class BackStackState;

/// How a screen is reached. The default is a fresh visit.
struct Visit {
    bool back = false;                ///< its entry is on top of the stack already, so nothing is saved or pushed
    BackStackState* state = nullptr;  ///< what the screen restores; only valid during its `init`
};

enum class ProjectFilterType { All = 0, Unpublished = 1, Published = 2, Stored = 3 };
enum class CommunityCategoryType { Recent = 0, Featured = 1, Stored = 2 };

/// Whether the next home screen is the work of the edition switcher.
enum class AppSwitch { ToHome = 0, ToSchool = 1, None = 2 };

/// The keys of the back stack that several screens share.
namespace stateKeys {

inline constexpr std::string_view kScroll = "scroll";
inline constexpr std::string_view kCameBack = "bss_back";  ///< one-time notices are skipped

}

}
