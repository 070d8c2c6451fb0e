#pragma once

#include <string>
#include <string_view>

namespace service {

std::string escapeHtml(std::string_view text);

/// A web page in the app's look. Every text is escaped; only `markup` takes HTML.
class Page {
public:
    explicit Page(std::string_view title) : m_sTitle(title) {}

    Page& heading(std::string_view text);
    Page& paragraph(std::string_view text);
    Page& button(std::string_view label, std::string_view url);
    Page& markup(std::string_view html);

    std::string html() const;

private:
    std::string m_sTitle;
    std::string m_sBody;
};

}
