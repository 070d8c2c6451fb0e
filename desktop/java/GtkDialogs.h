#pragma once

#include <atomic>
#include <filesystem>
#include <memory>

#include "desktop/java/ChildProcess.h"
#include "desktop/java/SystemDialogs.h"

namespace desktop {

/// The real dialogs. Each runs in the program vexlor-dialog, so that GTK stays out of the app and cannot crash it.
class GtkDialogs : public SystemDialogs {
public:
    /// By default the program lies beside the one that runs.
    explicit GtkDialogs(std::filesystem::path program = {});

    void chooseFile(FileKind kind, Answer chosen) override;
    void openPage(const WebPage& page, Answer ended) override;
    bool isPageOpen() const override { return m_bPageOpen; }
    void closePage() override { m_pPage.reset(); }
    bool canGoBack() const override { return m_bPageOpen && m_bCanGoBack; }
    void goBack() override;
    void openUrl(const std::string& url) override;
    /// Runs JavaScript in the open page, as a test stands in for the user.
    void runScript(const std::string& script);

private:
    std::unique_ptr<ChildProcess> _start(std::string_view dialog, std::atomic<bool>& open, Answer answer,
                                         std::function<void(const std::string&)> message = {});

    std::filesystem::path m_program;
    std::atomic<bool> m_bChooserOpen = false;
    std::atomic<bool> m_bPageOpen = false;
    std::atomic<bool> m_bCanGoBack = false;
    std::unique_ptr<ChildProcess> m_pChooser;
    std::unique_ptr<ChildProcess> m_pPage;
};

}
