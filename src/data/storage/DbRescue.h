#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace data {

class Db;

/// Makes a database file whole before its first connection of the process. A file that was emptied, cut short or
/// overwritten is kept aside under a name that says so, and a new one takes its place with every row that can still
/// be read. So is a folder, or a link, in the file's place: what a link leads to is never written. A journal that does
/// not belong to the file (one copied from an older copy of it) is set aside instead of being played back over it; a
/// journal that a killed process left is played back as SQLite does.
class DbRescue {
public:
    enum class Found {
        Nothing,       ///< there was no file: a first start
        Whole,         ///< the file passed its check
        StaleJournal,  ///< the file was whole, and the journal beside it was set aside
        Rebuilt,       ///< the file was kept aside and made anew
        Failed,        ///< the file is damaged and could not be made anew: it was left as it was
        Busy,          ///< another program held it for longer than a start waits: it was left as it was, unchecked
    };

    struct Outcome {
        Found found = Found::Nothing;
        std::string keptAs;  ///< where the damaged file or the stale journal now lies
        int tables = 0;      ///< of a rebuilt file: the tables carried over
        int rows = 0;        ///< and their rows
    };

    /// The table of a rebuilt file that records each rebuild; it is carried over like the others.
    static constexpr std::string_view kRebuildsTable = "rebuilds";

    /// Checks the file at `path` and mends it. No connection to it may be open.
    static Outcome checkAndMend(const std::string& path);

    /// When the file behind `db` was last made anew from a damaged one, in seconds since 1970. What a database
    /// lacks since then may have been lost with the damage rather than never have been written.
    static std::optional<int64_t> lastRebuilt(Db& db);
    /// The same for "userdata.dat".
    static std::optional<int64_t> lastRebuilt();
    /// Whether this process has made a file anew: what it held may have been lost just now.
    static bool rebuiltInThisProcess();
};

}
