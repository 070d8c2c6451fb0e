// The sign-in and registration page that the app shows in its web view, and the one-time tokens that leave it.
//
// The page ends at "/app/signinreg_token?token=T". The app's web view stops there and trades T, which works once and
// only for a few minutes, for the user's record at "/auth/mobilelogin". Nothing here logs a password or a token.

#include <stdexcept>

#include "service/areas/accounts/Accounts.h"
#include "service/areas/signin/SignInPages.h"

namespace service {
namespace {

constexpr std::size_t kMinPasswordLength = 6;
constexpr std::size_t kMaxNameLength = 40;

SignInForm formOf(const Request& request) {
    return {.context = request.text("ctx", "default"),
            .origin = request.text("orig", "default"),
            .install = request.text("id"),
            .username = request.text("username")};
}

Reply formPage(const SignInForm& form, Status status = Status::Ok) {
    switch (signInWayOf(form.context)) {
        case SignInWay::Register: return Reply::page(registerPage(form), status);
        case SignInWay::Verified: return Reply::page(verifiedPage(), status);
        case SignInWay::SignIn: break;
    }
    return Reply::page(signInPage(form), status);
}

Reply refused(SignInForm form, std::string error) {
    form.error = std::move(error);
    return formPage(form, Status::Ok);
}

/// A name that reads plainly in lists: letters, digits and a few marks.
bool isGoodName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::ranges::all_of(
        name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'; });
}

Reply tokenRedirect(Accounts& accounts, const User& user) {
    return Reply::redirect("/app/signinreg_token?token=" + accounts.issueOneTimeToken(user));
}

Reply showForm(const Request& request, Store&) {
    return formPage(formOf(request));
}

Reply submitForm(const Request& request, Store& store) {
    SignInForm form = formOf(request);
    Accounts accounts(store);
    const std::string password = request.text("password");

    if (request.text("action") == "register") {
        if (!isGoodName(form.username)) return refused(form, "Please use only letters and numbers in your name.");
        if (password.size() < kMinPasswordLength) return refused(form, "Your password needs at least 6 letters.");
        const Accounts::Attempt made =
            accounts.registerFrom({.username = form.username,
                                   .role = std::string(registersParent(form.context) ? User::kParent : User::kStudent),
                                   .contactEmail = request.text("email")},
                                  password, request.clientAddress());
        if (made.refusal == Accounts::Refusal::TooManyAccounts) {
            return refused(form, "Many accounts were made here already. Please try again in an hour.");
        }
        if (!made.user) return refused(form, "That name is taken already. Please pick another one.");
        return tokenRedirect(accounts, *made.user);
    }

    const Accounts::Attempt attempt =
        accounts.checkPassword(form.username, password, request.clientAddress(), form.install);
    switch (attempt.refusal) {
        case Accounts::Refusal::TooManyTries:
            return refused(form, "Too many tries. Please wait a little, then try again.");
        case Accounts::Refusal::WrongPassword:
        case Accounts::Refusal::NameTaken:
        case Accounts::Refusal::TooManyAccounts:
            return refused(form, "That name and password do not match. Please try again.");
        case Accounts::Refusal::None: break;
    }
    if (!attempt.user) throw std::logic_error("a sign-in that was not refused has no user");
    return tokenRedirect(accounts, *attempt.user);
}

/// The app's web view stops before this page; a browser that gets here shows that it may be closed.
Reply tokenPage(const Request&, Store&) {
    return Reply::page(closedPage());
}

Reply closePage(const Request&, Store&) {
    return Reply::page(closedPage());
}

}

Area signInArea() {
    return {
        .name = "signin",
        .routes =
            {
                {Method::Get, "/app/signinreg", showForm},
                {Method::Post, "/app/signinreg", submitForm},
                {Method::Get, "/app/signinreg_token", tokenPage},
                {Method::Get, "/app/signinreg_close", closePage},
                {Method::Get, "/app/close", closePage},
            },
    };
}

}
