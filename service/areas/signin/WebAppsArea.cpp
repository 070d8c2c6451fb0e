// Short stand-ins for the service's web apps that the app shows in full: class booking, the web game and the add-on
// editor. Each can be left again: class booking by its close address, the other two by a message to the app.

#include "service/Area.h"
#include "service/areas/McAddons.h"
#include "service/support/Page.h"

#include <fmt/format.h>

namespace service {
namespace {

/// Posts a message to the app that shows the page; in a plain browser the button does nothing.
std::string messageButton(std::string_view label, std::string_view message) {
    return fmt::format(R"(<button type="button" onclick='if (window.webkit && window.webkit.messageHandlers && )"
                       R"(window.webkit.messageHandlers.vexlor) window.webkit.messageHandlers.vexlor.postMessage({})'>)"
                       R"({}</button>)",
                       escapeHtml(message), escapeHtml(label));
}

Reply scheduling(const Request&, Store&) {
    Page page("Book a class");
    page.paragraph(
        "Live classes with a teacher are not offered by this service. You can still learn with the "
        "courses in the app.");
    page.button("Back to the app", "/app/close");
    return Reply::page(page);
}

Reply game(const Request&, Store&) {
    Page page("Emberfold");
    page.paragraph("The web game is not part of this service. Come back soon!");
    page.markup(messageButton("Back to the app", R"({"message":"closeEditor","done":false})"));
    return Reply::page(page);
}

Reply addonEditor(const Request& request, Store& store) {
    Page page("Add-on editor");
    page.paragraph("Editing add-ons on the web is not part of this service.");
    if (!request.text("courseid").empty()) {
        page.paragraph("Add-on: " + request.tail);
        // A course's lesson: the page says how it ended and where the course goes on.
        page.markup(messageButton("Finish the lesson",
                                  R"({"message":"closeCourseEditor","action":"next","completed":true,"value":3})"));
        page.markup(messageButton("Back to the course",
                                  R"({"message":"closeCourseEditor","action":"back","completed":false,"value":0})"));
        return Reply::page(page);
    }
    // A template or a tutorial starts a new add-on of the user's; one of the user's own opens as it is.
    const std::optional<UserAddon> addon = openAddonInEditor(request, store, request.tail);
    if (!addon) {
        page.paragraph("This add-on can't be opened.");
        page.markup(messageButton("Back to the app", R"({"message":"closeEditor","done":false})"));
        return Reply::page(page);
    }
    page.paragraph("Your add-on \"" + addon->name + "\" is saved, just as it is.");
    const std::string type = addon->kind == "skin" ? "skin" : "addon";
    page.markup(messageButton("Done: to my add-ons", R"({"message":"closeEditor","done":true})"));
    page.markup(messageButton("Play it in Minecraft",
                              fmt::format(R"({{"message":"runAddon","id":"{}","type":"{}"}})", addon->id, type)));
    page.markup(messageButton("Download it", fmt::format(R"({{"message":"downloadAddon","id":"{}"}})", addon->id)));
    page.markup(messageButton("Sign in to keep it", R"({"message":"promptLogin"})"));
    page.markup(messageButton("Back to the app", R"({"message":"closeEditor","done":false})"));
    return Reply::page(page);
}

}

Area webAppsArea() {
    return {
        .name = "webapps",
        .routes =
            {
                {Method::Get, "/app/scheduling", scheduling},
                {Method::Get, "/mobile/emberfold/", game},
                {Method::Get, "/minecraft/editor/*", addonEditor},
            },
    };
}

}
