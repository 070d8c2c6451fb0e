/*
 * Sends each line to one process-wide sink, or to standard error while none is set.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/Immortal.h"

namespace engine {

namespace {

struct Output {
    std::mutex mutex;
    std::function<void(std::string_view)> sink;
};

}

void logLine(std::string_view line) {
    Output& output = immortal<Output>();
    const std::scoped_lock lock(output.mutex);
    if (output.sink) {
        // Runs under the lock, so calls never overlap; the sink must not itself log or set a sink.
        output.sink(line);
    } else {
        // The precision bounds the print, since a `string_view` need not end in a zero byte.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void setLogSink(std::function<void(std::string_view)> sink) {
    Output& output = immortal<Output>();
    const std::scoped_lock lock(output.mutex);
    output.sink = std::move(sink);
}

bool expect(bool condition, const char* file, const char* function, int line) {
    if (!condition) log("{} function:{} line:{}", file, function, line);
    return condition;
}

}
