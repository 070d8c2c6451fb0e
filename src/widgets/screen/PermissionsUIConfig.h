#pragma once

// What a screen and the sign-in dialog tell each other when the user taps a locked item.

#include <string>
#include <string_view>

namespace vxlrapp::appui {

struct PermissionsUIConfig {
    std::string errorMessage = {};   ///< shown when the reason for the lock is unknown
    std::string reasonMessage = {};  ///< names what is locked, in the message for when there is no connection
    std::string subjectName = {};    ///< the locked item, in the dialog's subtitles
    std::string otherName = {};      ///< another item that signing in unlocks
};

enum class MVOLoginRegInitialState { HomeRegistration = 0, SchoolLogin = 1, VerifyEmail = 2, VerifyParentEmail = 3 };

class MVOLoginRegDialogListener {
public:
    virtual ~MVOLoginRegDialogListener() = default;

    /// The user asks for the sign-in page.
    virtual void onLoginActionSelected(std::string_view context, std::string_view origin) = 0;
};

}
