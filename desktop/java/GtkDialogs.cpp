/*
 * Runs each dialog as a child process and turns the lines that it prints into an answer. _start()
 * ties the process's listener to an open flag, a result and the answer, and the page methods write
 * commands to the page's process. The listener runs on the reader thread, hence the atomic flags,
 * and the answer comes once the process has exited.
 */
#include "desktop/java/GtkDialogs.h"

#include <filesystem>

#include "desktop/dialogs/Protocol.h"

namespace desktop {

using protocol::Line;

GtkDialogs::GtkDialogs(std::filesystem::path program) : m_program(std::move(program)) {
    if (m_program.empty())
        m_program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("vexlor-dialog");
}

void GtkDialogs::chooseFile(FileKind kind, Answer chosen) {
    // A second request while the chooser is open is dropped, and its answer is not called.
    if (m_bChooserOpen) return;
    m_pChooser = _start(kind == FileKind::Picture ? protocol::kPictureDialog : protocol::kSoundDialog, m_bChooserOpen,
                        std::move(chosen));
}

void GtkDialogs::openPage(const WebPage& page, Answer ended) {
    // Closing joins the old reader first, so its exit cannot clear the open flag of the new page.
    closePage();
    m_bCanGoBack = false;
    m_pPage = _start(protocol::kPageDialog, m_bPageOpen, std::move(ended), page.message);

    const auto tell = [this](std::string_view word, std::vector<std::string> values) {
        m_pPage->writeLine(Line{std::string(word), std::move(values)}.toText());
    };
    tell(protocol::kService, {page.serviceHost, page.certsPath, page.user, page.password});
    tell(protocol::kEndings, page.endings);
    if (page.message) tell(protocol::kMessages, {});
    for (const auto& [name, value] : page.headers) tell(protocol::kHeader, {name, value});
    // Sent last, so that the service, the endings and the headers reach the dialog before the
    // address.
    tell(protocol::kOpen, {page.url});
}

void GtkDialogs::goBack() {
    if (m_pPage) m_pPage->writeLine(std::string(protocol::kBack));
}

void GtkDialogs::runScript(const std::string& script) {
    if (m_pPage) m_pPage->writeLine(Line{std::string(protocol::kScript), {script}}.toText());
}

void GtkDialogs::openUrl(const std::string& url) {
    // The opener would take such a text for an option.
    if (!url.empty() && !url.starts_with('-')) ChildProcess::launch({"xdg-open", url});
}

std::unique_ptr<ChildProcess> GtkDialogs::_start(std::string_view dialog, std::atomic<bool>& open, Answer answer,
                                                 std::function<void(const std::string&)> message) {
    const auto result = std::make_shared<std::optional<std::string>>();
    const auto printed = [this, result, message = std::move(message)](const std::string& text) {
        const Line line = Line::parse(text);
        if (line.word == protocol::kResult) *result = line.at(0);
        if (line.word == protocol::kCanGoBack) m_bCanGoBack = line.at(0) == "true";
        if (line.word == protocol::kMessage && message) message(line.at(0));
    };
    const auto exited = [&open, result, answer = std::move(answer)] {
        open = false;
        answer(*result);
    };
    // Set before the process exists: a failed start can report the exit at once, and a `true`
    // written after that would stay.
    open = true;
    return std::make_unique<ChildProcess>(std::vector{m_program.string(), std::string(dialog)},
                                          ChildProcess::Listener{printed, exited});
}

}
