/*
 * Keeps the answers of the file chooser and the page until the driver acts, then calls them on the
 * driver's own thread. An answer is taken out of its member before it runs, so it is called at
 * most once and may itself open the next dialog.
 */
#include "desktop/java/ScriptedDialogs.h"

namespace desktop {

void ScriptedDialogs::openPage(const WebPage& page, Answer ended) {
    closePage();
    m_page = page;
    m_pageEnded = std::move(ended);
    // The first address may itself be an ending, and then the page ends within this call.
    navigate(page.url);
}

void ScriptedDialogs::closePage() {
    _endPage(std::nullopt);
}

void ScriptedDialogs::goBack() {
    if (canGoBack()) m_vVisited.pop_back();
}

void ScriptedDialogs::pick(std::optional<std::string> path) {
    if (const Answer chosen = std::exchange(m_fileChosen, nullptr)) chosen(std::move(path));
}

void ScriptedDialogs::navigate(const std::string& address) {
    if (m_page.endsAt(address)) return _endPage(address);
    m_vVisited.push_back(address);
}

void ScriptedDialogs::dropPage() {
    m_vVisited.clear();
    m_pageEnded = nullptr;
}

void ScriptedDialogs::_endPage(std::optional<std::string> address) {
    m_vVisited.clear();
    if (const Answer ended = std::exchange(m_pageEnded, nullptr)) ended(std::move(address));
}

}
