/*
 * Builds the HTML of the sign-in and registration pages from a SignInForm and decides from its
 * context which of them applies. The request handler asks signInWayOf for the way, then calls the
 * matching page function. The form on that page posts back to "/app/signinreg" with the context,
 * origin and install as hidden fields, so they survive a refusal. Nothing is kept between
 * requests, and text from the SignInForm goes through escapeHtml before it enters the markup.
 */
#include "service/areas/signin/SignInPages.h"

#include "service/http/Request.h"

#include <fmt/format.h>

#include <array>

namespace service {
namespace {

struct Way {
    std::string_view context;
    SignInWay way;
};

// A context that is not listed counts as signing in, so a new way to register needs an entry here
// or its users get the sign-in form. For example, "default", the handler's fallback for "ctx",
// matches no entry and gives SignIn.
constexpr std::array kWays{
    Way{"registerhomestudent", SignInWay::Register},
    Way{"registerhomeparent", SignInWay::Register},
    Way{"notificationregister", SignInWay::Register},
    Way{"resendemail", SignInWay::Verified},
    Way{"resendparentemail", SignInWay::Verified},
    Way{"notificationresendemail", SignInWay::Verified},
    Way{"notificationresendparentemail", SignInWay::Verified},
};

std::string hidden(std::string_view name, std::string_view value) {
    return fmt::format(R"(<input type="hidden" name="{}" value="{}">)", name, escapeHtml(value));
}

// Label and value are escaped, but name, type and autocomplete go in as they are, so callers must
// pass literals for those.
std::string field(std::string_view label, std::string_view name, std::string_view type, std::string_view value,
                  std::string_view autocomplete) {
    return fmt::format(R"(<label>{0}<input name="{1}" type="{2}" value="{3}" autocomplete="{4}" required></label>)",
                       escapeHtml(label), name, type, escapeHtml(value), autocomplete);
}

std::string errorLine(std::string_view error) {
    if (error.empty()) return {};
    return fmt::format(R"(<p class="error" role="alert" style="color:#B3261E;font-weight:bold">{}</p>)",
                       escapeHtml(error));
}

/// A link to the other form, keeping what the app asked for.
std::string switchLink(const SignInForm& form, std::string_view context, std::string_view label) {
    // Two layers are needed here: encodeParam keeps an "&" inside a value from starting a new
    // parameter, and escapeHtml then keeps a quote from ending the attribute. The context goes in
    // raw, so it must be a literal.
    return fmt::format(R"(<p><a href="/app/signinreg?ctx={}&amp;orig={}&amp;id={}">{}</a></p>)", context,
                       escapeHtml(encodeParam(form.origin)), escapeHtml(encodeParam(form.install)), escapeHtml(label));
}

std::string closeLink() {
    return R"(<p><a href="/app/signinreg_close">Not now</a></p>)";
}

}

SignInWay signInWayOf(std::string_view context) {
    for (const Way& way : kWays) {
        if (way.context == context) return way.way;
    }
    return SignInWay::SignIn;
}

// The handler picks the new user's role by this test and registerPage shows the e-mail field by
// it, so the two stay in step.
bool registersParent(std::string_view context) {
    return context == "registerhomeparent";
}

Page signInPage(const SignInForm& form) {
    const bool school = form.context == "signinschoolstudent";
    const bool parent = form.context == "signinhomeparent";
    Page page(school ? "Sign in with your class" : parent ? "Welcome back, parent" : "Welcome back!");
    page.markup(errorLine(form.error));
    // After a refusal the user name comes back filled in, but the password field starts empty, so
    // the page never carries a password.
    page.markup(R"(<form method="post" action="/app/signinreg">)" + hidden("action", "signin") +
                hidden("ctx", form.context) + hidden("orig", form.origin) + hidden("id", form.install) +
                field("Your user name", "username", "text", form.username, "username") +
                field("Your password", "password", "password", "", "current-password") +
                R"(<button type="submit">Sign in</button></form>)");
    if (!school) {
        page.markup(
            switchLink(form, parent ? "registerhomeparent" : "registerhomestudent", "New here? Make an account"));
    }
    return page.markup(closeLink());
}

Page registerPage(const SignInForm& form) {
    const bool parent = registersParent(form.context);
    Page page(parent ? "Make a parent account" : "Make your free account");
    page.paragraph(parent ? "Pick a name and a password. You can add your child afterwards."
                          : "Pick a name that is not your real name, and a password that you will remember.");
    page.markup(errorLine(form.error));
    // Both forms post to the same path, and "action" alone tells the handler to register. The 6 in
    // the password label repeats the handler's kMinPasswordLength, so change them together.
    std::string fields = hidden("action", "register") + hidden("ctx", form.context) + hidden("orig", form.origin) +
                         hidden("id", form.install) +
                         field("User name", "username", "text", form.username, "username") +
                         field("Password (at least 6 letters)", "password", "password", "", "new-password");
    if (parent) fields += field("Your e-mail address", "email", "email", "", "email");
    page.markup(R"(<form method="post" action="/app/signinreg">)" + fields +
                R"(<button type="submit">Make my account</button></form>)");
    page.markup(switchLink(form, parent ? "signinhomeparent" : "signinhomestudent", "I have an account already"));
    return page.markup(closeLink());
}

Page verifiedPage() {
    Page page("You are all set");
    page.paragraph("This service sends no e-mail, so every account counts as checked already.");
    return page.button("Back to the app", "/app/signinreg_close");
}

Page closedPage() {
    Page page("All done");
    return page.paragraph("You can close this window now.");
}

}
