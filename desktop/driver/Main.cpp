#include <cstdlib>

#include "desktop/driver/Driver.h"
#include "engine/core/ObjectCensus.h"

int main(int argc, char** argv) {
    using namespace desktop;
    // Mesa's software renderer, drawing on threads of its own, now and then frees a frame's fence while the thread
    // that finished the frame still holds the fence's lock, and then writes into the freed memory: on a busy machine
    // that corrupts the heap. Drawing on the calling thread has no such hand-over. Set before any thread starts.
    setenv("LP_NUM_THREADS", "0", 0);
    // So that `memory classes` can tell what kinds of object a round of work leaves alive.
    engine::trackObjectClasses();
    const Options options = Options::parse(Program::Driver, argc, argv);
    return runProgram([&] { return Driver(options, Words(argv, argv + argc)).run(); });
}
