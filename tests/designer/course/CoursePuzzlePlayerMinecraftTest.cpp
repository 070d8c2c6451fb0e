/*
 * Opens a built Minecraft course in its player, feeds it the messages that a script would
 * broadcast, and checks what reaches the local service, the dialogs and the temporary folder. A
 * test calls openMod, then send, then settle or a few frames, and only then reads the recorded
 * requests, the player's children or the navigation's notes. The fixture owns both the recording
 * navigation and the service, and the player reaches the navigation through a global pointer. That
 * pointer has to be set before a player opens and cleared after the player has gone.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "data/AppFeatureFlags.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseChapter.h"
#include "data/courses/CourseModule.h"
#include "data/courses/CourseProgressManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ServerUtils.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "designer/Studio.h"
#include "designer/course/CourseNavigation.h"
#include "designer/course/CoursePuzzlePlayer.h"
#include "designer/players/MinecraftDeploy.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/dialogs/InfoDialog.h"

namespace editor {
namespace {

constexpr std::string_view kMinecraftCourse = "588be3b0af9231c90f8b4787";
// Counted from zero: openMod takes the second module of the first chapter.
constexpr size_t kModModule = 1;

/// Notes the dialogs that the player asks for, and gives plain nodes in their place.
struct DialogsNavigation : CourseNavigation {
    // Appends, so `worlds` keeps the order of the requests. The callback is only stored: nothing
    // counts as dismissed until a test calls it.
    engine::Node* createWorldInstallDialog(const std::string& url, std::function<void()> dismissed) override {
        worlds.push_back(url);
        worldDismissed = std::move(dismissed);
        return engine::Node::create();
    }
    // A second request replaces the stored callback, while the count tells how often the folder
    // was asked for.
    engine::Node* createWorldPermissionDialog(std::function<void()> dismissed) override {
        ++permissions;
        permissionDismissed = std::move(dismissed);
        return engine::Node::create();
    }
    std::vector<std::string> worlds;
    std::function<void()> worldDismissed;
    int permissions = 0;
    std::function<void()> permissionDismissed;
};

class CoursePuzzlePlayerMinecraftTest : public test::EngineTest {
protected:
    CoursePuzzlePlayerMinecraftTest() {
        VexlorI18N::setLanguage("en");
        CourseNavigation::install(&navigation);
        // openMod loads its course through this database, so the tables have to exist before a
        // test body runs.
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
    }
    // The navigation is a member and dies only after this body, so it is still there while the
    // player is let go during the two frames. The global pointer is cleared last, before the
    // member itself goes.
    ~CoursePuzzlePlayerMinecraftTest() override {
        Studio::sharedInstance()->setProjectEditor(nullptr);
        frames(2);
        CourseNavigation::install(nullptr);
    }

    /// The mod module of the built Minecraft course, in its player.
    CoursePuzzlePlayer* openMod() {
        const std::string guid(kMinecraftCourse);
        // Two parents up from the running executable: /b/tests/t leads to
        // /b/service-content/courses/ and the course's zip. The link under /proc exists on Linux
        // only.
        const std::filesystem::path built =
            std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "service-content" /
            "courses" / (guid + ".zip");
        // EXPECT and not ASSERT, since an ASSERT returns without a value and this method has to
        // return a player.
        EXPECT_TRUE(
            util::installArchive(built.string(), data::Course::getCoursesParentDir() + guid, {.folder = guid + "/"}));
        data::Course* course = data::Course::create(guid);
        course->load(*data::DbGuard().getDb());
        data::CourseModule* module = course->getChapters().at(0)->getCourseModules().at(kModModule);
        CoursePuzzlePlayer* player =
            CoursePuzzlePlayer::create(data::CourseProgressManager::create(course, nullptr, module));
        Studio::sharedInstance()->setProjectEditor(player);
        show(Studio::sharedInstance());
        EXPECT_TRUE(player->start());
        frames(3);
        return player;
    }
    // Without a value the broadcast carries no argument at all, which the mode cases below tell
    // apart from a word such as "silent".
    static void send(std::string_view message, std::optional<std::string_view> value = std::nullopt) {
        runtime::Runtime::sharedInstance()->broadcastRuntimeEvent(runtime::Runtime::RT_BROADCAST, message, value);
    }
    // Looks at the player's direct children only; a dialog put on the hub or deeper down would not
    // be found.
    bool showsDialog(CoursePuzzlePlayer* player) const {
        for (engine::Node* child : player->getChildren()) {
            if (dynamic_cast<appui::InfoDialog*>(child)) return true;
        }
        return false;
    }
    void settle() {
        server.settle();
        seconds(0.5);
    }
    /// The project file that an upload carried in its zip.
    std::string uploaded(const service::Request& request) {
        const std::string zip = folder().write("upload.zip", request.upload().bytes());
        const std::string into = folder().path("upload/");
        // One test unpacks two uploads into the same folder, so it is emptied first; a file of the
        // first zip could otherwise be read as the second's.
        runtime::Utils::removeDir(into);
        EXPECT_TRUE(runtime::Utils::unzip(into, zip));
        return runtime::Utils::readFile(into + std::string(MinecraftDeploy::kDeployFile));
    }
    static std::vector<std::string> deployFolders() {
        std::vector<std::string> left;
        const std::filesystem::path root = data::CppUtil::getTempDir() + "mcdeploy";
        std::error_code error;
        // With an error code the iterator does not throw when the root folder is not there: the
        // loop simply has no rounds, and that counts as no folders left.
        for (const auto& entry : std::filesystem::directory_iterator(root, error)) left.push_back(entry.path());
        return left;
    }

    DialogsNavigation navigation;
    test::LocalService server;
};

TEST_F(CoursePuzzlePlayerMinecraftTest, ASilentDeployTellsTheScriptsHowToJoinTheWorld) {
    CoursePuzzlePlayer* player = openMod();
    send("vexlor.deploybedrockmod", "silent");
    settle();
    const auto requests = server.requests("/app/deploymc");
    ASSERT_EQ(requests.size(), 1u);
    const std::string projectId = player->getModule()->getProjectId();
    EXPECT_EQ(requests[0].text("pid"), projectId);
    EXPECT_EQ(requests[0].upload().fileName, projectId + ".zip");
    EXPECT_THAT(uploaded(requests[0]), testing::HasSubstr("\"Robot\"")) << "the running project";

    std::string world = "vexlor-";
    // Only letters and digits of the id go into the world's name: "ab-12" would give
    // "vexlor-ab12". The cast matters because isalnum is undefined for a negative char.
    for (char c : projectId) {
        if (std::isalnum(static_cast<unsigned char>(c))) world += c;
    }
    const std::string command = "/connect localhost:19132/" + world;
    EXPECT_EQ(player->getConnectCommand(), command);
    EXPECT_FALSE(showsDialog(player));
    EXPECT_TRUE(deployFolders().empty());
    shot();
}

TEST_F(CoursePuzzlePlayerMinecraftTest, EachModeReportsFailureItsOwnWay) {
    // No `argument` means a broadcast without one, and no `message` means that no dialog may
    // appear. `fails` stays false in the offline rows, where no request gets as far as the
    // service.
    struct Case {
        const char* what;
        std::optional<std::string_view> argument;
        bool online;
        bool fails;
        std::optional<std::string> message;
    };
    const std::string offline = VexlorI18N::get("PROJECTS_SYNCINGOFFLINE_TEXT");
    const std::string failed(MinecraftDeploy::kFailureText);
    const Case cases[] = {
        {"normal, deployed: nothing shown", std::nullopt, true, false, std::nullopt},
        {"normal, refused", std::nullopt, true, true, failed},
        {"silent, refused", "silent", true, true, failed},
        {"clear, refused: silent", "clear", true, true, std::nullopt},
        {"an unknown word is normal", "loud", true, true, failed},
        {"offline", std::nullopt, false, false, offline},
        {"offline, clear", "clear", false, false, offline},
    };
    // All cases share this player, so each round first removes the dialogs of the last one and
    // counts requests from `before` instead of from zero.
    CoursePuzzlePlayer* player = openMod();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Walks a copy, because removeFromParent changes the player's own list of children.
        for (engine::Node* child :
             std::vector<engine::Node*>(player->getChildren().begin(), player->getChildren().end())) {
            if (dynamic_cast<appui::InfoDialog*>(child)) child->removeFromParent();
        }
        server.setOnline(test.online);
        if (test.fails) server.fail({service::Fault::Kind::ServerError, "/app/deploymc"});
        const size_t before = server.requests("/app/deploymc").size();
        send("vexlor.deploybedrockmod", test.argument);
        settle();
        server.stopFailing();
        // A refused deploy still counts as one request; an offline one adds none, so the total
        // stays at `before`.
        EXPECT_EQ(server.requests("/app/deploymc").size(), before + (test.online ? 1 : 0));
        EXPECT_EQ(showsDialog(player), test.message.has_value());
        if (test.message) {
            EXPECT_TRUE(shows(*test.message));
        }
        EXPECT_TRUE(deployFolders().empty());
    }
    server.setOnline(true);
}

TEST_F(CoursePuzzlePlayerMinecraftTest, ClearSendsTheEmptyProjectAndOverlappingDeploysKeepTheirFiles) {
    CoursePuzzlePlayer* player = openMod();
    // Stalling keeps the first upload open while the second begins, so both folders exist at once.
    // stopFailing then lets the two finish.
    server.fail({service::Fault::Kind::Stall, "/app/deploymc"});
    send("vexlor.deploybedrockmod", "clear");
    send("vexlor.deploybedrockmod", "silent");
    seconds(0.5);
    EXPECT_EQ(deployFolders().size(), 2u) << "a folder for each deploy";
    server.stopFailing();
    settle();
    const auto requests = server.requests("/app/deploymc");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(
        uploaded(requests[0]),
        R"({"project":{"projectName":"clear","background":{"width":1364,"height":768,"scripts":[]},"sprites":[]}})");
    EXPECT_THAT(uploaded(requests[1]), testing::HasSubstr("\"Robot\""));
    EXPECT_TRUE(deployFolders().empty());
    EXPECT_FALSE(player->getConnectCommand().empty());
}

TEST_F(CoursePuzzlePlayerMinecraftTest, OnlyAWorldFileOpensTheWorldDialogAndAPathIsTheServices) {
    CoursePuzzlePlayer* player = openMod();
    send("vexlor.openurl");
    send("vexlor.openurl", "https://example.com/pack.zip");
    frames(1);
    EXPECT_TRUE(navigation.worlds.empty());

    send("vexlor.openurl", "https://example.com/island.mcworld");
    // A bare path is expected to come back as a full address on the service, while the full
    // address before it stays as it was given.
    send("vexlor.openurl", "/minecraft/worlds/vexlor-island.mcworld");
    frames(1);
    ASSERT_THAT(navigation.worlds,
                testing::ElementsAre("https://example.com/island.mcworld",
                                     ServerUtils::getVexlorPath("/minecraft/worlds/vexlor-island.mcworld")));
    EXPECT_EQ(player->getWorldUrl(), navigation.worlds.back());
    EXPECT_EQ(navigation.permissions, 0) << "add-ons are no files here";
}

TEST_F(CoursePuzzlePlayerMinecraftTest, WhereAddOnsAreFilesTheFolderIsAskedForFirst) {
    ASSERT_TRUE(data::AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
    // The feature flag is switched on before the player opens.
    openMod();
    send("vexlor.openurl", "https://example.com/island.mcworld");
    frames(1);
    EXPECT_EQ(navigation.permissions, 1);
    EXPECT_TRUE(navigation.worlds.empty());
    // Checked first, since calling an empty std::function throws.
    ASSERT_TRUE(navigation.permissionDismissed);
    navigation.permissionDismissed();
    EXPECT_TRUE(navigation.worlds.empty()) << "no access was granted, so nothing is installed";
}

}
}
