/*
 * Builds a small HTML page piece by piece. Headings, paragraphs and buttons escape their texts and
 * then go through `markup`, which adds a line to the body and returns the page, so calls can be
 * chained. `html` finally sets title, style and body into a fixed frame.
 */
#include "service/support/Page.h"

#include <fmt/format.h>

namespace service {
namespace {

constexpr std::string_view kStyle = R"(
*{box-sizing:border-box}
body{margin:0;padding:32px 16px;background:#1F2547;color:#1F2547;font:18px/1.5 "Liberation Sans",Arial,sans-serif}
header{margin-bottom:20px;color:#FFC83D;font-size:32px;font-weight:bold;text-align:center}
main{max-width:640px;margin:auto;padding:16px 32px 24px;border-radius:24px;background:#fff}
h1{font-size:28px;line-height:1.2}
h2{margin-bottom:0;font-size:21px}
a{color:#0B66A8}
input,select{width:100%;margin:4px 0 12px;padding:10px 14px;border:2px solid #8A90B4;border-radius:12px;font:inherit}
.button,button{display:inline-block;margin:8px 8px 0 0;padding:12px 28px;border:0;border-radius:28px;
  background:#2FA8F5;color:#1F2547;font:inherit;font-weight:bold;text-decoration:none;cursor:pointer}
)";

// A format string: {0} is the title, used twice, {1} the style and {2} the body. The style comes
// in as an argument because its own braces would otherwise be read as fields.
constexpr std::string_view kFrame = R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1">
<title>{0} - Vexlor</title><style>{1}</style></head>
<body><header>Vexlor</header><main><h1>{0}</h1>
{2}</main></body></html>
)";

}

// Replaces each special character by its numeric reference, so `a<b` becomes `a&#60;b`. As quotes
// are replaced too, the result also fits inside a quoted attribute, as `button` needs. Escaping
// twice would show the references as text.
std::string escapeHtml(std::string_view text) {
    constexpr std::string_view kSpecial = "<>&\"'";
    std::string escaped;
    for (const char c : text) {
        if (kSpecial.find(c) == std::string_view::npos) {
            escaped += c;
        } else {
            escaped += fmt::format("&#{};", static_cast<int>(c));
        }
    }
    return escaped;
}

Page& Page::heading(std::string_view text) {
    return markup(fmt::format("<h2>{}</h2>", escapeHtml(text)));
}

Page& Page::paragraph(std::string_view text) {
    return markup(fmt::format("<p>{}</p>", escapeHtml(text)));
}

Page& Page::button(std::string_view label, std::string_view url) {
    return markup(fmt::format(R"(<a class="button" href="{}">{}</a>)", escapeHtml(url), escapeHtml(label)));
}

// The HTML is added unchanged, so callers must escape any plain text in it themselves.
Page& Page::markup(std::string_view html) {
    m_sBody.append(html).push_back('\n');
    return *this;
}

std::string Page::html() const {
    // The title is kept as given and escaped only here; the body is already HTML and must not be
    // escaped again.
    return fmt::format(kFrame, escapeHtml(m_sTitle), kStyle, m_sBody);
}

}
