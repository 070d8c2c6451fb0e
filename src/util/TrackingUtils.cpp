/*
 * Turns the calling thread's `errno` into one log line with the caller's context.
 */
#include "util/TrackingUtils.h"

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace util {

void TrackingUtils::trackSystemError(std::string_view context, std::string_view detail) {
    // Read first, because later calls may overwrite it.
    const int error = errno;
    engine::log("{} {} {} {}", error, std::generic_category().message(error), context, detail);
}

}
