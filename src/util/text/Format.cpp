/*
 * Formats with patterns known only at run time; a `format_error`, say for a missing argument, is
 * logged and the raw pattern returned.
 */
#include "util/text/Format.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace util {

std::string vformatText(std::string_view pattern, ::fmt::format_args args) {
    try {
        return ::fmt::vformat(pattern, args);
    } catch (const ::fmt::format_error& error) {
        engine::log("cannot format \"{}\": {}", pattern, error.what());
        return std::string(pattern);
    }
}

}
