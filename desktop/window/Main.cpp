/*
 * Parses the options, then runs the app in a window with GTK dialogs until the window's loop
 * returns.
 */
#include "desktop/java/GtkDialogs.h"
#include "desktop/window/Window.h"

int main(int argc, char** argv) {
    using namespace desktop;
    const Options options = Options::parse(Program::Window, argc, argv);
    catchQuitSignals();
    return runProgram([&] {
        GtkDialogs dialogs;
        App app(options, dialogs);
        return Window(app).run();
    });
}
