#pragma once

// Zip archives.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace util {

/// How much one archive may put on the device. What it unpacks is counted as it is written, whatever its entries
/// claim, so that a small archive that would fill the disk is refused before it does.
struct ArchiveLimits {
    /// Entries in the whole archive, folders too.
    uint64_t entries = 20'000;
    /// Bytes of all the files it unpacks.
    uint64_t bytes = uint64_t{256} << 20;
    /// Beyond `ratioFrom` unpacked bytes, at most this many for each byte of the archive.
    uint64_t ratio = 50;
    uint64_t ratioFrom = uint64_t{16} << 20;

    /// The bytes that an archive of `archiveBytes` may unpack to.
    uint64_t bytesFor(uint64_t archiveBytes) const;
};

/// How `installArchive` puts an archive in place.
struct Installation {
    enum class Mode {
        Replace,  ///< The target folder is swapped for the new one in a single step.
        Merge,    ///< Each new file replaces its namesake; the target's other files stay.
    };

    Mode mode = Mode::Replace;
    /// Takes only what lies in this folder of the archive ("medialib/"), which stands for the target. There must
    /// be something.
    std::string folder;
    /// Looks at the unpacked folder, whose path ends in a slash, and may change it. False calls it all off.
    std::function<bool(const std::string& stagedDir)> verify;
    /// Files of the target, by relative path, that stay as they are whatever the archive holds.
    std::vector<std::string> keep;
    /// When merging, the file that goes in after all others: the manifest that says that they are there.
    std::string last;
    ArchiveLimits limits;
};

/// Unpacks an archive aside, verifies it, and only then puts it into `targetDir`, creating that if need be.
/// A damaged entry, a full disk, an archive past its limits or a refusal gives false and a log line, and leaves the
/// target as it was.
/// Entries whose names would lead out of the target are skipped. The files take the current time.
bool installArchive(std::string_view archive, std::string_view targetDir, const Installation& installation = {});

}

namespace runtime::Utils {

/// Merges all of an archive into `targetDir`, as `util::installArchive` does.
bool unzip(std::string_view targetDir, std::string_view archive);
/// Removes the archive whether or not it could be unpacked.
bool unzipAndDeleteZipFile(std::string_view targetDir, std::string_view archive);

// Adding creates a missing archive. It is false when that fails, and the archive is then as it was.

/// Adds every regular file below `sourceDir` that is not empty. `entryPrefix` is empty or ends in a slash.
bool zip(std::string_view sourceDir, std::string_view entryPrefix, std::string_view archive);
/// Adds dir + "/" + name as the entry `name`. A file that does not exist is left out, which is no failure.
bool addToZip(std::string_view archive, std::string_view dir, std::string_view name);
/// The same for many files; much faster than one call each.
bool addToZip(std::string_view archive, std::string_view dir, const std::vector<std::string>& names);

}
