// What befalls a file on a child's device: emptied, cut short, overwritten, deleted, or restored beside the journal
// of an older copy. A journey damages a file and then crashes, so that the app finds it so at its next start.

#include <fmt/core.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "desktop/driver/Driver.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

/// The header of an SQLite file, which junk leaves in place.
constexpr size_t kHeader = 100;
constexpr std::string_view kHeldJournal = "held.journal";

std::string readAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw AutomationError("cannot write " + path.string());
}

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return;
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    throw AutomationError(fmt::format("{}: {}", sql, message));
}

/// The journal that a process killed while it emptied every table leaves beside a copy of the file as it is now.
std::string journalOfAKilledWrite(const fs::path& file) {
    const fs::path copy = file.string() + ".held";
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    sqlite3* db = nullptr;
    sqlite3_open(copy.c_str(), &db);
    std::string journal;
    try {
        std::vector<std::string> tables;
        sqlite3_exec(
            db, "select name from sqlite_master where type='table' and name not like 'sqlite%'",
            [](void* names, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(names)->emplace_back(values[0] ? values[0] : "");
                return 0;
            },
            &tables, nullptr);
        // A small cache spills the write into the file before its end, as a long write does.
        exec(db, "pragma cache_size=2");
        exec(db, "begin");
        for (const std::string& table : tables) exec(db, fmt::format("delete from \"{}\"", table));
        journal = readAll(copy.string() + "-journal");
        exec(db, "rollback");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
    fs::remove(copy);
    if (journal.empty()) throw AutomationError("no journal came of emptying " + file.string());
    return journal;
}

void damage(Call& call) {
    const fs::path& data = call.driver.getApp().getDataFolder().getPath();
    const fs::path file = data / call.args[0];
    const std::string& how = call.args[1];
    if (!fs::is_regular_file(file)) throw AutomationError("no file " + file.string());
    if (how == "gone") {
        // As a cleaning app or a restore of a backup without it leaves the folder: the rest stays.
        fs::remove(file);
        fs::remove(file.string() + "-journal");
        call.reply.set("bytes", int64_t{0});
        return;
    }
    if (how == "folder" || how == "dangling") {
        // What a restore or another program may leave in its place.
        fs::remove(file);
        fs::remove(file.string() + "-journal");
        if (how == "folder") fs::create_directories(file);
        if (how == "folder") writeAll(file / "inside", "what was in the folder");
        if (how == "dangling") fs::create_symlink(data / "nowhere" / file.filename(), file);
        call.reply.set("bytes", int64_t{0});
        return;
    }

    std::string bytes = readAll(file);
    if (how == "empty") {
        bytes.clear();
    } else if (how == "cut") {
        bytes.resize(bytes.size() / 2);
    } else if (how == "junk") {
        std::mt19937 random(static_cast<unsigned>(bytes.size()));
        for (size_t i = kHeader; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
    } else if (how == "hold-journal") {
        return writeAll(data / kHeldJournal, journalOfAKilledWrite(file));
    } else if (how == "stale-journal") {
        if (!fs::exists(data / kHeldJournal)) throw AutomationError("no journal is held: hold-journal first");
        return writeAll(file.string() + "-journal", readAll(data / kHeldJournal));
    } else {
        throw AutomationError(fmt::format(
            "\"{}\" is no damage: empty, cut, junk, gone, folder, dangling, hold-journal or stale-journal", how));
    }
    writeAll(file, bytes);
    call.reply.set("bytes", static_cast<int64_t>(bytes.size()));
}

const Commands kCommands{
    {"damage FILE HOW",
     "damages a file of the data folder: empty, cut (in half), junk (after its first 100 bytes), gone (deleted with "
     "its journal), folder or dangling (a folder, or a link that leads nowhere, in its place); hold-journal keeps the "
     "journal of a write killed on a copy of it as it is now, and stale-journal "
     "lays that journal beside it later. "
     "Crash next, so that the app writes nothing over the damage",
     damage},
};

}
}
