#pragma once

#include <memory>
#include <optional>
#include <string>

namespace test {

/// While this lives, the file operations of the thread that made it fail where a disk that is full, or that fails,
/// would fail them, also where `FullDisk` cannot: a new file that stays empty, or the sync of a folder. Each rule
/// fails the operations on one path after letting the first `skip` of them pass, `times` of them (all with none).
///
/// It stands between the process and the C library's `open`, `mkdir`, `rename` and `fsync`, so the code under test
/// needs no hook of its own; what the C library does inside itself (its streams) it does not see.
class FileFaults {
public:
    struct Rule {
        std::string path;
        int skip = 0;
        std::optional<int> times;
    };

    FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;
    ~FileFaults();

    /// No new file or folder can be made in the folder `rule.path`, with `ENOSPC`, as on a full disk.
    FileFaults& refuseNewNamesIn(Rule rule);
    /// The sync of the file or folder `rule.path` fails with `EIO`; what was written stays as it is.
    FileFaults& failSyncsOf(Rule rule);
    /// A rename whose new name lies in the folder `rule.path` fails with `EIO`, and nothing moves.
    FileFaults& failRenamesInto(Rule rule);
    /// How many operations the rules failed.
    int failed() const;

    struct Rules;

private:
    std::unique_ptr<Rules> m_pRules;
};

}
