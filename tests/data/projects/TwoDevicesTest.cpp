// Two devices of one child against one real service, at random: edits (some saved on a disk too full for the marks
// after the document), sends and visits, some of them while a request of the same device is still on its way, with
// the service's clock standing nearly still, so that many uploads share a second, and moved an hour back once. After
// every round, every edit that either device ever saved is still on one of them or on the service.
//
// VEXLOR_RANDOM_SEED picks the run (1) and VEXLOR_RANDOM_STEPS its rounds (40); the seed is printed.

#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>

#include "data/account/UserItem.h"
#include "data/net/ServerUtils.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "engine/core/FileUtils.h"
#include "service/areas/accounts/Accounts.h"
#include "service/areas/community/ProjectRecords.h"
#include "service/support/Archive.h"
#include "service/support/Json.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"

namespace test {
namespace {

using data::ProjectItem;
using data::ProjectSyncState;

int fromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

/// The edits that a document holds: its own and those of every version that it was made from.
std::set<std::string> editsIn(std::string_view document) {
    std::set<std::string> edits;
    util::JsonDocument json;
    if (json.Parse(document.data(), document.size()).HasParseError() || !json.IsObject()) return edits;
    const util::JsonValue* list = util::JsonUtils::find(json, "edits");
    if (!list || !list->IsArray()) return edits;
    for (const util::JsonValue& edit : list->GetArray()) {
        if (edit.IsString()) edits.insert(edit.GetString());
    }
    return edits;
}

std::string documentWith(const std::set<std::string>& edits, std::string_view name) {
    util::JsonDocument json;
    const std::string base = projectDocument(name);
    json.Parse(base.data(), base.size());
    util::JsonValue list(rapidjson::kArrayType);
    for (const std::string& edit : edits)
        list.PushBack(util::JsonValue(edit.c_str(), json.GetAllocator()), json.GetAllocator());
    json.AddMember("edits", list, json.GetAllocator());
    return util::JsonUtils::json2string(json);
}

class TwoDevicesTest : public EngineTest {
protected:
    TwoDevicesTest()
        : m_seed(fromEnvironment("VEXLOR_RANDOM_SEED", 1)),
          m_random(static_cast<unsigned>(m_seed)),
          server({.contentDir = {}, .adjust = [this](service::Options& options) {
                      options.clock = [this] { return m_iServiceNow.load(); };
                  }}) {
        std::cout << "seed " << m_seed << std::endl;
        for (const char* name : {"tablet", "phone"}) {
            m_vDevices.push_back({name, folder().path(name) + '/'});
            std::filesystem::create_directories(m_vDevices.back().path + "_docs/projects");
        }
        const service::User child = server.withStore([](service::Store& store) {
            service::Accounts accounts(store);
            accounts.add({.username = "kid", .displayName = "Kid"}, std::nullopt);
            return accounts.findByName("kid").value();
        });
        for (size_t device = 0; device < m_vDevices.size(); ++device) {
            use(device);
            const std::string reply = server.withStore([&](service::Store& store) {
                return service::Accounts(store).signIn(child, m_vDevices[device].name).text();
            });
            EXPECT_TRUE(data::UserItem::create(false)->update(reply, "status"));
        }
    }

    struct ChildDevice {
        std::string name;
        std::string path;  ///< the writable path
    };

    /// Every request of the device that was in use has ended before another takes its place.
    void use(size_t device) {
        LocalService::settle();
        frames(2);
        m_iCurrent = device;
        engine::FileUtils::sharedInstance()->setWritablePath(m_vDevices[device].path);
        data::Prefs::prefs()->sync();
        ServerUtils::load();
    }

    std::string parent() const { return ProjectItem::getUserProjectParentDir(); }

    /// The projects of the device in use that a child can open.
    std::vector<std::string> openable() const {
        std::vector<std::string> dirs;
        for (const std::string& id : runtime::Utils::getSubDirs(parent())) {
            const std::string dir = parent() + id + '/';
            if (runtime::Utils::fileExists(dir + "index.json")) dirs.push_back(dir);
        }
        return dirs;
    }

    void edit() {
        const std::vector<std::string> dirs = openable();
        std::string dir;
        std::set<std::string> edits;
        if (dirs.empty() || m_random() % 5 == 0) {
            dir = parent() + runtime::Utils::generateUniqueSubdir(parent()) + '/';
            std::filesystem::create_directories(dir);
            ASSERT_TRUE(runtime::Utils::write(dir + "screenshot.png", "picture"));
        } else {
            dir = dirs[m_random() % dirs.size()];
            edits = editsIn(runtime::Utils::readFile(dir + "index.json"));
        }
        const std::string token = fmt::format("{}-{}", m_vDevices[m_iCurrent].name, ++m_iEdits);
        edits.insert(token);
        ASSERT_TRUE(runtime::Utils::write(dir + "index.json", documentWith(edits, token)));
        m_saved.insert(token);
        // Now and then the disk is too full for the marks that follow the document.
        const bool marks = m_random() % 4 != 0;
        if (marks) ProjectItem::afterSaveProjectStatic(dir);
        trace("{} saves {}{}", m_vDevices[m_iCurrent].name, token, marks ? "" : " without its marks");
    }

    void send() {
        for (const std::string& id : ProjectItem::getAuthorizedPushableProjectIdsStatic()) {
            ProjectItem::create()->sendProject(id);
        }
        trace("{} sends", m_vDevices[m_iCurrent].name);
    }

    /// The list, as the child's projects screen asks for it, and then what the child opens.
    void visit() {
        ProjectItem::create()->syncProjectList({.fetchProjects = true});
        LocalService::settle();
        frames(2);
        for (const std::string& id : runtime::Utils::getSubDirs(parent())) {
            const std::string dir = parent() + id + '/';
            const bool open = ProjectItem::readSyncState(dir) == ProjectSyncState::NeedsPull || m_random() % 3 == 0;
            if (open) ProjectItem::create()->getProject(id);
        }
        trace("{} visits", m_vDevices[m_iCurrent].name);
    }

    void act() {
        switch (m_random() % 3) {
            case 0: edit(); break;
            case 1: send(); break;
            default: visit(); break;
        }
    }

    /// Every edit in a document of either device or of the service.
    std::set<std::string> editsKept() {
        std::set<std::string> kept;
        const size_t current = m_iCurrent;
        for (size_t device = 0; device < m_vDevices.size(); ++device) {
            use(device);
            for (const std::string& dir : openable()) kept.merge(editsIn(runtime::Utils::readFile(dir + "index.json")));
        }
        use(current);
        server.withStore([&](service::Store& store) {
            for (const service::Row& row : store.db.all("SELECT blob FROM user_projects")) {
                if (row.text("blob").empty()) continue;
                const service::Archive files = service::unzipFile(
                    store.blobs.path(row.text("blob")), [](std::string_view path) { return path == "index.json"; });
                if (files.contains("index.json")) kept.merge(editsIn(files.at("index.json")));
            }
        });
        return kept;
    }

    template <class... Args>
    void trace(fmt::format_string<Args...> format, Args&&... args) {
        m_vSteps.push_back(fmt::format(format, std::forward<Args>(args)...));
    }

    int m_seed;
    std::mt19937 m_random;
    std::atomic<int64_t> m_iServiceNow{service::secondsNow()};
    LocalService server;
    std::vector<ChildDevice> m_vDevices;
    size_t m_iCurrent = 0;
    int m_iEdits = 0;
    std::set<std::string> m_saved;
    std::vector<std::string> m_vSteps;
};

TEST_F(TwoDevicesTest, EveryEditEitherDeviceSavedIsKeptSomewhere) {
    const int rounds = fromEnvironment("VEXLOR_RANDOM_STEPS", 40);
    const int clockBack = static_cast<int>(m_random() % static_cast<unsigned>(rounds));
    for (int round = 0; round < rounds; ++round) {
        trace("round {}", round);
        // The service's clock moves a second every other round: many uploads come within one second.
        if (round % 2 == 1) ++m_iServiceNow;
        if (round == clockBack) {
            m_iServiceNow -= 3600;
            trace("the service's clock goes an hour back");
        }
        use(m_random() % m_vDevices.size());
        const int actions = 1 + static_cast<int>(m_random() % 3);
        for (int action = 0; action < actions; ++action) {
            act();
            // Mostly the next action waits for what this one asked; now and then it comes while that is on its way.
            if (m_random() % 3 != 0) {
                LocalService::settle();
                frames(2);
            }
        }
        const std::set<std::string> kept = editsKept();
        std::vector<std::string> lost;
        std::ranges::set_difference(m_saved, kept, std::back_inserter(lost));
        ASSERT_THAT(lost, testing::IsEmpty()) << "seed " << m_seed << ", round " << round << ":\n"
                                              << fmt::format("{}", fmt::join(m_vSteps, "\n"));
    }
    // Both devices and the service took part.
    EXPECT_GT(server.number("SELECT count(*) FROM user_projects"), 0);
    EXPECT_GT(m_iEdits, rounds / 3);
}

}
}
