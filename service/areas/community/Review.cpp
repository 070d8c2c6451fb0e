// Review of what users publish, by whoever runs the service: `vexlor-service --data DIR review ...`.

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "service/areas/community/ProjectRecords.h"
#include "service/support/Archive.h"
#include "service/support/Files.h"
#include "service/support/Json.h"

namespace service {
namespace {

// Also the text of the error when an action is unknown or has too few arguments.
constexpr std::string_view kUsage =
    "review                                       what waits, with its version, and what was reported\n"
    "review show ID [DIR]                         writes the picture and the texts of the version that waits\n"
    "review approve ID [VERSION]                  puts that version in the community\n"
    "review reject ID TITLE MESSAGE [REASON...]   tells its maker why not, and keeps it out\n"
    "review feature ID | review unfeature ID      shows it among the featured projects, or no longer\n";

// Lists a project when a version waits or when it has reports, the least recently modified first.
// A project that is both appears once, because the reports are counted in a subquery and not
// joined.
void listWaiting(Store& store, std::ostream& out) {
    const std::vector<Row> rows = store.db.all(
        "SELECT p.*, (SELECT count(*) FROM reports WHERE project = p.id) AS reports FROM user_projects AS p"
        " WHERE p.submitted_blob != '' OR p.id IN (SELECT project FROM reports) ORDER BY p.modified");
    if (rows.empty()) out << "Nothing waits, and nothing was reported.\n";
    for (const Row& row : rows) {
        // Chooses the columns for the whole entry: a project that was only reported is shown by
        // its public name and description.
        const bool waits = !submittedVersion(row).empty();
        // The {:?} form quotes the texts and escapes control characters, so a line break in a name
        // cannot split the entry or pass for another one.
        out << fmt::format("{}  {:<18} {:?} by {:?}", row.text("id"), row.text("state"),
                           row.text(waits ? "submitted_name" : "public_name"), row.text("publisher_name"));
        if (waits) out << fmt::format("  version {}", submittedVersion(row));
        if (row.integer("reports") > 0) out << fmt::format("  reported {} times", row.integer("reports"));
        if (row.flag("featured")) out << "  featured";
        out << '\n';
        const std::string description = row.text(waits ? "submitted_description" : "public_description");
        if (!description.empty()) out << fmt::format("    {:?}\n", description);
    }
}

// `least` counts the action too: 2 stands for the action and an id, 4 for reject with its title
// and message. It must be at least 2, since the id is read from arguments[1].
Row projectNamed(Store& store, std::span<const std::string> arguments, std::size_t least) {
    if (arguments.size() < least) throw std::invalid_argument(std::string(kUsage));
    const std::string& id = arguments[1];
    // A malformed id never reaches the database and ends in the same error as an unknown one.
    std::optional<Row> row =
        isProjectId(id) ? store.db.one("SELECT * FROM user_projects WHERE id = ?", id) : std::nullopt;
    if (!row) throw std::invalid_argument(fmt::format("There is no project {:?}.", id));
    return *row;
}

/// The texts that a child wrote into a document, once each: everything but the names of blocks and of files.
void collectTexts(const JsonValue& value, std::string_view key, std::vector<std::string>& texts) {
    // Walks the document depth first. `key` is the name of the member that holds the value, empty
    // at the root.
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            collectTexts(member.value, std::string_view(member.name.GetString(), member.name.GetStringLength()), texts);
        }
    } else if (value.IsArray()) {
        // Items of an array keep the array's own key, so strings listed under "func" are passed
        // over just like a single one.
        for (const JsonValue& item : value.GetArray()) collectTexts(item, key, texts);
    } else if (value.IsString()) {
        const std::string text(value.GetString(), value.GetStringLength());
        const auto isFile = [&] {
            const auto dot = text.rfind('.');
            // Takes a text for a file name when it has no space and at most four characters after
            // its last dot. "cat.jpeg" has its dot at 3 and 8 characters, and 3 + 5 reaches 8;
            // "cat.jpegs" has 9 and counts as text, as does "see cat.png" for its space.
            return dot != std::string::npos && dot + 5 >= text.size() && text.find(' ') == std::string::npos;
        };
        // Leaves out strings of mere punctuation such as "..." or "!". The cast is needed because
        // isalnum is undefined for negative values, which a plain char can hold.
        const bool hasWord =
            std::ranges::any_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
        // The search through the earlier texts drops repeats and keeps the order in which they
        // were first met.
        if (key != "func" && hasWord && !isFile() && std::ranges::find(texts, text) == texts.end())
            texts.push_back(text);
    }
}

/// The version that waits, as the reviewer looks at it: its picture, and a text file of what it says.
void show(Store& store, const Row& project, std::span<const std::string> arguments, std::ostream& out) {
    const std::string id = project.text("id");
    // With nothing waiting, a listed project can still be looked at, which is what a report calls
    // for; its public version is shown then.
    const bool waits = !submittedVersion(project).empty();
    if (!waits && !project.flag("listed")) throw std::invalid_argument(fmt::format("Nothing of {} waits.", id));
    // The two sets of columns differ only in this prefix, so all that follows reads from one and
    // the same version, such as "submitted_blob" with "submitted_name".
    const std::string prefix = waits ? "submitted_" : "public_";
    // The keeper's own command, on a version that the service has checked: its picture and documents, each bounded.
    const std::string blob = project.text(prefix + "blob");
    // At most two slashes: "a/b/index.json" is unpacked, "a/b/c/index.json" is not. Other entries,
    // such as sounds, are left in the zip.
    const Archive files = blob.empty() ? Archive() : unzipFile(store.blobs.path(blob), [](std::string_view path) {
        return path == "screenshot.png" || (path.ends_with("index.json") && std::ranges::count(path, '/') <= 2);
    });
    // Without a DIR the files go to the current folder.
    const std::filesystem::path folder = arguments.size() > 2 ? std::filesystem::path(arguments[2]) : ".";
    std::filesystem::create_directories(folder);

    std::string text =
        fmt::format("{}\nVersion: {}\n\nName: {}\nDescription: {}\nTags: {}\nDifficulty: {}\nType: {}\n", id,
                    waits ? submittedVersion(project) : "in the community", project.text(prefix + "name"),
                    project.text(prefix + "description"), project.text(prefix + "tags"),
                    project.text(prefix + "difficulty"), project.text(prefix + "type"));
    if (const std::string original = project.text(prefix + "original"); !original.empty()) {
        text += fmt::format("Remix of: {}\n", original);
    }
    text += "\nTexts in the project:\n";
    std::vector<std::string> texts;
    for (const auto& [path, bytes] : files) {
        if (!path.ends_with(".json")) continue;
        // A document that does not parse becomes a line of the report, so the reviewer learns of
        // it and still gets the texts of the others.
        try {
            collectTexts(parseJson(bytes), {}, texts);
        } catch (const std::exception&) {
            texts.push_back("(" + path + " does not read)");
        }
    }
    // Escaped and quoted, so each text takes exactly one line, even when it holds line breaks.
    for (const std::string& line : texts) text += fmt::format("  {:?}\n", line);
    // The id came through isProjectId, so it has neither slashes nor dots and the file lands
    // directly in the folder.
    const std::filesystem::path textFile = folder / (id + ".txt");
    writeFile(textFile, text);
    out << fmt::format("{}\n", textFile.string());
    // The picture is optional; its path is printed only when it was written.
    if (const auto picture = files.find("screenshot.png"); picture != files.end()) {
        writeFile(folder / (id + ".png"), picture->second);
        out << fmt::format("{}\n", (folder / (id + ".png")).string());
    }
}

// Expects at least four arguments: the action, the id, the title and the message. What follows are
// the reasons; with exactly four, subspan(4) is empty and the reasons are an empty array.
void reject(Store& store, const Row& project, std::span<const std::string> arguments) {
    const std::string id = project.text("id");
    Json reasons = Json::array();
    for (const std::string& reason : arguments.subspan(4)) reasons.push(reason);
    // A rejected update leaves the version that is public already; anything else leaves the community.
    const bool keepsEarlier = project.flag("listed") && !submittedVersion(project).empty();
    // Decided from the row as read before anything changes. A listed project with a waiting update
    // loses just the update; a listed one that was only reported, or one never approved, goes
    // through unlist.
    if (keepsEarlier) {
        dropSubmission(store, id);
    } else {
        unlist(store, id);
    }
    // Comes after the calls above, which do not write the state. The rejection is stored for the
    // owner's record and stays until an approval clears it.
    store.db.run(
        "UPDATE user_projects SET state = ?, rejection_title = ?, rejection_message = ?, rejection_time = ?,"
        " rejection_reasons = ? WHERE id = ?",
        keepsEarlier ? "published+rejected" : "rejected", arguments[2], arguments[3], secondsNow(), reasons.text(), id);
    // The reports are settled by this decision; left in place, they would keep the project in the
    // list of what waits.
    store.db.run("DELETE FROM reports WHERE project = ?", id);
}

void review(Store& store, std::span<const std::string> arguments, std::ostream& out) {
    // Plain `review` lists what waits.
    const std::string action = arguments.empty() ? "list" : arguments[0];
    if (action == "list") return listWaiting(store, out);
    if (action == "show") {
        show(store, projectNamed(store, arguments, 2), arguments, out);
    } else if (action == "approve") {
        // Read once, so that the tag compared below comes from the same row as the id. Without a
        // VERSION the comparison is skipped and whatever waits is approved.
        const Row project = projectNamed(store, arguments, 2);
        // The version that the reviewer looked at: a child who has submitted again since is looked at again.
        if (arguments.size() > 2 && arguments[2] != submittedVersion(project)) {
            throw std::invalid_argument(
                fmt::format("Version {} of {} no longer waits: look at it again with review show.", arguments[2],
                            project.text("id")));
        }
        // False means that nothing waits and the project is not listed either. For a listed one
        // with nothing waiting, approve dismisses the reports and succeeds.
        if (!approve(store, project.text("id"))) {
            throw std::invalid_argument(fmt::format("Nothing of {} waits for review.", project.text("id")));
        }
        out << fmt::format("{} is in the community.\n", project.text("id"));
    } else if (action == "reject") {
        const Row project = projectNamed(store, arguments, 4);
        reject(store, project, arguments);
        out << fmt::format("{} is rejected.\n", project.text("id"));
    } else if (action == "feature" || action == "unfeature") {
        const Row project = projectNamed(store, arguments, 2);
        // Holds for unfeature as well, where nothing is lost: unlist has already cleared the flag
        // of a project that left the community.
        if (!project.flag("listed")) throw std::invalid_argument("Only a project in the community can be featured.");
        store.db.run("UPDATE user_projects SET featured = ? WHERE id = ?", action == "feature", project.text("id"));
        out << fmt::format("{} is {}.\n", project.text("id"), action == "feature" ? "featured" : "no longer featured");
    } else {
        throw std::invalid_argument(std::string(kUsage));
    }
}

}

// Makes the command known by name; `run` receives the arguments from the action on, as
// arguments[0].
std::vector<Command> reviewCommands() {
    return {{.name = "review", .help = "Approve, reject or feature what users publish", .run = review}};
}

}
