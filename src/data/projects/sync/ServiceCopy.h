#pragma once

// When both this device and the service have a change of a project that the other lacks, the child keeps both: the
// service's version comes down as a project of its own, under a name that says so, and this device's version goes
// up in its place once that copy is safe. What decides is what the folder and the service record; the device's
// clock, corrected by the service's skew, only where nothing else can tell.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

class ServiceCopy {
public:
    /// Whether the service's copy, of `version` and last changed at `listed` on its own clock, is newer than the one
    /// that the folder was last in step with. The versions decide where both are known; else the time of that one
    /// ("remote.txt"), and without that the folder's last change here.
    static bool serviceHasNewer(std::string_view dir, int64_t listed, std::optional<int64_t> version = std::nullopt);

    /// Whether the service's version of a project, unpacked, holds the same work as the device's folder: the same
    /// documents, and media of the same names alike. So it does when an upload reached the service and its reply
    /// never reached the device.
    static bool holdSameWork(std::string_view service, std::string_view device);

    /// Makes the service's project unpacked at `staged` a new project of the user's: named as the service's copy,
    /// tied to no project of the service, and waiting for its own upload.
    static void adopt(const std::string& staged, std::string_view id);
};

}
