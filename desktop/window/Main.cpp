#include "desktop/window/Window.h"

int main(int argc, char** argv) {
    using namespace desktop;
    const Options options = Options::parse(Program::Window, argc, argv);
    catchQuitSignals();
    return runProgram([&] {
        App app(options);
        return Window(app).run();
    });
}
