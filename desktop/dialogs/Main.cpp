// vexlor-dialog: the file pickers and the web view, which the host starts when it needs one.

#include <gtk/gtk.h>

#include <iostream>

#include "desktop/dialogs/Dialogs.h"

namespace desktop {

// The flush matters: output to a pipe is otherwise buffered, and the host would wait for a line
// while the GTK loop runs on.
void tellHost(std::string_view word, std::string value) {
    std::cout << protocol::Line{std::string(word), {std::move(value)}}.toText() << std::endl;
}

namespace {

std::optional<std::string> run(std::string_view dialog) {
    if (dialog == protocol::kPictureDialog)
        return runFileChooser("Choose a picture", {"image/png", "image/jpeg", "image/gif"});
    if (dialog == protocol::kSoundDialog) return runFileChooser("Choose a sound", {"audio/mpeg"});
    if (dialog == protocol::kPageDialog) return runPageWindow();
    // Standard output is kept for protocol lines, so this goes to standard error.
    std::cerr << "No such dialog: " << dialog << '\n';
    return std::nullopt;
}

}

}

int main(int argc, char** argv) {
    // GTK takes its own options out of argv first, so argc is compared after this call.
    if (!gtk_init_check(&argc, &argv) || argc != 2) {
        std::cerr << "Usage: vexlor-dialog picture|sound|page, on a display\n";
        return EXIT_FAILURE;
    }
    if (const auto result = desktop::run(argv[1])) desktop::tellHost(desktop::protocol::kResult, *result);
    return EXIT_SUCCESS;
}
