// Answers the app's requests with a stranger's replies, through the real HTTP client and the service's sockets: the
// community's list, the user's projects to sync, the course list and a course's progress, the signed-in user and
// their children, messages, add-ons with their screenshots, and rights. The input holds one reply for each address
// of `kPaths`, in that order, each ending at a line "--"; an address without one gets an empty reply. Nothing may
// crash, hang or leak, and nothing is written outside the app's folder.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "data/account/UserItem.h"
#include "data/content/Privileges.h"
#include "data/courses/Course.h"
#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/messages/InAppMessageManager.h"
#include "data/net/ServerUtils.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/storage/Prefs.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/SignIn.h"
#include "tests/engine/support/TempFolder.h"
#include "tests/fuzz/support/Fuzzing.h"

namespace {

constexpr std::string_view kPaths[] = {
    "/app/searchprojects",    "/app/getprojectlist", "/app/getcourselist",
    "/app/getcourseprogress", "/app/getuser",        "/app/getrelated",
    "/app/getmessages",       "/app/getmcaddonlist", "/app/getmcaddonscreenshot",
    "/app/getprivileges",
};
constexpr std::string_view kEnd = "\n--\n";
constexpr std::string_view kCourse = "58c85737af923147148b45e0";

std::mutex mutex;
std::vector<std::string> replies;  // guarded by `mutex`, by the index of the path

service::Reply answer(const service::Request& request, service::Store&) {
    const std::scoped_lock lock(mutex);
    for (size_t index = 0; index < std::size(kPaths); ++index) {
        if (request.path == kPaths[index] && index < replies.size())
            return service::Reply::bytes(replies[index], "application/json");
    }
    return service::Reply::bytes("", "application/json");
}

/// The app's folder inside one of its own, so that a path that leads out of it lands where it shows.
struct Setup {
    Setup() {
        engine::FileUtils::sharedInstance()->setWritablePath(appDir);
        data::Prefs::prefs()->sync();
        ServerUtils::load();
        VexlorI18N::setLanguageHack("en");
        server = std::make_unique<test::LocalService>(test::TestService::Setup{
            .overrides = {{service::Method::Get, "/app/*", answer}, {service::Method::Post, "/app/*", answer}}});
        test::signIn(*server, {.username = "ann"});
    }

    test::TempFolder outer;
    std::string appDir = outer.path("app/");
    std::unique_ptr<test::LocalService> server;
};

std::vector<std::string> repliesOf(std::string_view input) {
    std::vector<std::string> found;
    while (found.size() + 1 < std::size(kPaths)) {
        const size_t end = input.find(kEnd);
        if (end == std::string_view::npos) break;
        found.emplace_back(input.substr(0, end));
        input.remove_prefix(end + kEnd.size());
    }
    found.emplace_back(input);
    return found;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // It lives on with the client's worker thread; only the service's workers end at exit, so that the leak check
    // finds no thread of theirs still holding what it had.
    static Setup& setup = *[] {
        static Setup* made = new Setup();
        std::atexit([] { made->server.reset(); });
        return made;
    }();
    {
        const std::scoped_lock lock(mutex);
        replies = repliesOf({reinterpret_cast<const char*>(data), size});
    }
    const std::set<std::string> before = fuzz::filesBelow(setup.outer.path());
    {
        const engine::AutoreleasePool pool;
        const engine::Ref<data::ProjectItem> projects = data::ProjectItem::create();
        projects->syncSampleList(data::ProjectCategory::create({.id = "recent", .published = true}));
        projects->syncProjectList({.fetchProjects = true});
        const engine::Ref<data::Course> course = data::Course::create(kCourse);
        course->getCourseList();
        course->fetchCourseProgress();
        data::UserItem::syncAddDataIfNecessary();
        const engine::Ref<data::UserItem> user = data::UserItem::create(true);
        user->syncChildren();
        data::InAppMessageManager messages;
        messages.updateMessages();
        const engine::Ref<data::MyMCAddonManager> addons = data::MyMCAddonManager::create();
        addons->fetchMyMCAddonsList(true);
        data::Privileges::sharedInstance()->syncPrivileges();
        test::LocalService::settle();
        static_cast<void>(messages.getMessagesToDisplay());
        static_cast<void>(addons->getMyMCAddons());
    }
    fuzz::requireNothingWrittenOutside(setup.outer.path(), before, {setup.appDir});
    return 0;
}
