#pragma once

#include "service/Options.h"

namespace service {

/// The PEM files with which the service proves who it is.
struct Certificate {
    /// Those of the options; else the service's own in its data folder, made anew when missing, damaged, expired or
    /// not valid for the host. That one is self-signed and can sign nothing else, so trusting it trusts one server.
    static Certificate of(const Options& options);

    std::filesystem::path certificateFile;
    std::filesystem::path keyFile;
};

}
