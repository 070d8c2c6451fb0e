// The web pages that the app opens in the browser, and the public page of a project. Their texts are content.

#include "service/Area.h"
#include "service/support/Page.h"

#include <fmt/format.h>

#include <sstream>

namespace service {
namespace {

/// The first line is the title, "## " begins a heading, "> label | address" is a button, and each run of other lines
/// is a paragraph.
Page pageFrom(const std::string& text) {
    constexpr std::string_view kHeading = "## ";
    constexpr std::string_view kButton = "> ";
    constexpr std::string_view kDivider = " | ";

    std::istringstream lines(text + "\n\n");
    std::string line;
    std::getline(lines, line);
    Page page(line);
    std::string paragraph;
    while (std::getline(lines, line)) {
        if (line.starts_with(kHeading)) {
            page.heading(line.substr(kHeading.size()));
        } else if (const auto divider = line.find(kDivider);
                   line.starts_with(kButton) && divider != std::string::npos) {
            page.button(line.substr(kButton.size(), divider - kButton.size()), line.substr(divider + kDivider.size()));
        } else if (!line.empty()) {
            paragraph += paragraph.empty() ? line : ' ' + line;
        } else if (!paragraph.empty()) {
            page.paragraph(std::exchange(paragraph, {}));
        }
    }
    return page;
}

/// "pages/TYPE/ID.txt" when there is a page for that very course or puzzle, else "pages/TYPE.txt".
Reply contentPage(const Request& request, Store& store) {
    const std::string type = request.text("contenttype");
    const std::string general = fmt::format("pages/{}.txt", type.empty() ? "index" : type);
    const std::string special = fmt::format("pages/{}/{}.txt", type, request.text("contentid"));
    return Reply::page(pageFrom(store.content.read(store.content.has(special) ? special : general)));
}

Reply playPage(const Request& request, Store& store) {
    Page page = pageFrom(store.content.read("pages/play.txt"));
    return Reply::page(page.heading("Project " + request.required("p")));
}

}

Area pagesArea() {
    return {
        .name = "pages",
        .routes = {{Method::Get, "/app/contentrd", contentPage},
                   {Method::Get, "/", contentPage},
                   {Method::Get, "/play", playPage}},
    };
}

}
