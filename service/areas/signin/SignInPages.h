#pragma once

// The pages of signing in and registering, in each of the ways the app asks for them.

#include <string>
#include <string_view>

#include "service/support/Page.h"

namespace service {

/// What the app asked for, read from "ctx".
enum class SignInWay { SignIn, Register, Verified };

struct SignInForm {
    std::string context;  ///< as the app sent it; only ever shown escaped
    std::string origin;
    std::string install{};  ///< the app's installation, which the form sends on: one that signed in before is known
    std::string username{};
    std::string error{};
};

SignInWay signInWayOf(std::string_view context);
/// Whether the context registers a parent rather than a child.
bool registersParent(std::string_view context);
Page signInPage(const SignInForm& form);
Page registerPage(const SignInForm& form);
Page verifiedPage();
Page closedPage();

}
