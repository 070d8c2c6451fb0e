#include "desktop/driver/StoreCheck.h"

#include <filesystem>

#include "data/courses/DIYProgress.h"
#include "data/projects/ProjectHelper.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/storage/DbGuard.h"
#include "engine/core/DurableFiles.h"
#include "util/JsonUtils.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

bool readsAsObject(const fs::path& file) {
    util::JsonDocument document;
    return util::JsonUtils::read(document, file.string()) && document.IsObject();
}

bool databaseReadable(std::vector<std::string>& faults) {
    const data::DbGuard db;
    const auto rows = db->select("pragma integrity_check");
    if (!rows || rows->empty() || rows->front().empty() || rows->front().front().getString() != "ok") {
        faults.emplace_back("userdata.dat fails its integrity check");
        return false;
    }
    return true;
}

/// A database without the course tables yet has no progress to count.
void countProgress(StoreReport& report) {
    const data::DbGuard db;
    if (!db->hasTable("course_module")) return;
    const auto rows = db->select("select count(*),coalesce(sum(stars),0) from course_module where completed_at>0");
    if (!rows || rows->empty() || rows->front().size() < 2) {
        report.progressFaults.emplace_back("the course progress does not read");
        return;
    }
    report.modulesCompleted = rows->front()[0].getInt();
    report.stars = rows->front()[1].getInt();
}

}

std::vector<std::string> StoreReport::damaged() const {
    std::vector<std::string> ids;
    for (const auto& [id, opens] : projects)
        if (!opens) ids.push_back(id);
    return ids;
}

bool projectOpens(const std::string& dir) {
    const fs::path folder = fs::path(dir).lexically_normal();
    // The app opens no project through a link: what lies beyond one is not in its keeping.
    std::error_code error;
    if (fs::is_symlink(folder.has_filename() ? folder : folder.parent_path(), error)) return false;
    util::JsonDocument document;
    if (!util::JsonUtils::read(document, (folder / data::projectFiles::kIndex).string()) || !document.IsObject())
        return false;
    // The first level is the document itself; the others have folders by their place in its list. A folder beyond the
    // list is a level that was added and never saved, which the editor clears away.
    const util::JsonValue* levels = util::JsonUtils::find(data::ProjectHelper::projectOf(document), "levels");
    if (!levels || !levels->IsArray()) return true;
    for (rapidjson::SizeType level = 1; level < levels->Size(); ++level) {
        const fs::path file = folder / data::projectFiles::kLevels / std::to_string(level) / data::projectFiles::kIndex;
        if (!readsAsObject(file)) return false;
    }
    return true;
}

StoreReport inspectStore() {
    StoreReport report;
    // A folder that may not be read, or a link that leads nowhere, is reported, and the rest still looked at.
    std::error_code error;
    const fs::directory_iterator end;
    for (fs::directory_iterator entry(data::ProjectPaths::getUserProjectParentDir(), error); !error && entry != end;
         entry.increment(error)) {
        const std::string id = entry->path().filename().string();
        // Work that a power cut or a kill interrupted is no project: the app lists none and clears it at its start.
        if (id.starts_with(engine::durable::kDraftPrefix)) continue;
        const std::string dir = entry->path().string() + '/';
        std::error_code unknown;
        if (!entry->is_directory(unknown)) {
            // A link that leads nowhere, or round in a circle, is a project that does not open.
            if (unknown) report.projects[id] = false;
            continue;
        }
        if (data::ProjectFolder::readPlaceholderState(dir).exists) {
            report.placeholders.push_back(id);
            continue;
        }
        report.projects[id] = projectOpens(dir);
        const fs::path progressFile = entry->path() / "diy_progress.json";
        std::error_code unreadable;
        const bool hasProgress = fs::exists(progressFile, unreadable);
        data::DIYProgress progress;
        if (unreadable || (hasProgress && !data::ProjectFolder::readTutorialProgress(dir, progress))) {
            report.progressFaults.push_back(id + "/diy_progress.json does not read");
        }
    }
    if (error) report.progressFaults.push_back("the projects cannot all be listed: " + error.message());
    if (databaseReadable(report.progressFaults)) countProgress(report);
    report.progressReadable = report.progressFaults.empty();
    return report;
}

}
