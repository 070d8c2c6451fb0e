#pragma once

#include "desktop/java/SystemDialogs.h"

namespace desktop {

/// Dialogs that show nothing and wait for the driver, or a test, to answer in the user's place.
class ScriptedDialogs : public SystemDialogs {
public:
    void chooseFile(FileKind, Answer chosen) override { m_fileChosen = std::move(chosen); }
    void openPage(const WebPage& page, Answer ended) override;
    bool isPageOpen() const override { return m_pageEnded != nullptr; }
    void closePage() override;
    bool canGoBack() const override { return m_vVisited.size() > 1; }
    void goBack() override;
    void openUrl(const std::string& url) override { m_vOpenedUrls.push_back(url); }

    bool isChoosingFile() const { return m_fileChosen != nullptr; }
    /// Nothing cancels.
    void pick(std::optional<std::string> path);

    const WebPage& getPage() const { return m_page; }
    /// Where the open page is now; empty when none is open.
    std::string getAddress() const { return m_vVisited.empty() ? std::string() : m_vVisited.back(); }
    /// Follows a link of the open page, which may end it.
    void navigate(const std::string& address);
    /// Closes the page without an answer, as when the platform itself reports how it ended.
    void dropPage();

    const std::vector<std::string>& getOpenedUrls() const { return m_vOpenedUrls; }

private:
    void _endPage(std::optional<std::string> address);

    Answer m_fileChosen;
    Answer m_pageEnded;
    WebPage m_page;
    std::vector<std::string> m_vVisited;
    std::vector<std::string> m_vOpenedUrls;
};

}
