#pragma once

#include <atomic>
#include <string>

namespace desktop {

/// The device that the desktop stands in for.
struct Device {
    bool phone = false;
    /// For example "IN"; empty when unknown.
    std::string region;
    /// The certificates that HTTPS trusts.
    std::string certsPath = "/etc/ssl/certs/ca-certificates.crt";
    /// Where shared files and saved photos go: the user's download folder.
    std::string downloadsDir;
    /// True also when only the local service can be reached.
    std::atomic<bool> connected = true;
};

}
