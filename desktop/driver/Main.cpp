#include "desktop/driver/Driver.h"

int main(int argc, char** argv) {
    using namespace desktop;
    const Options options = Options::parse(Program::Driver, argc, argv);
    return runProgram([&] { return Driver(options, Words(argv, argv + argc)).run(); });
}
