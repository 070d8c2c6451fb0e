#include <gmock/gmock.h>

#include <filesystem>

#include "command/app/SignOutCommands.h"
#include "data/account/UserItem.h"
#include "data/content/Privileges.h"
#include "data/courses/Course.h"
#include "data/messages/InAppMessageManager.h"
#include "engine/core/FileUtils.h"
#include "platform/CppUtil.h"
#include "tests/data/support/ServiceTest.h"
#include "tests/data/support/SignIn.h"
#include "util/files/Files.h"

namespace command {
namespace {

namespace fs = std::filesystem;
using data::CppUtil;

struct SignOutTest : test::ServiceTest {};

TEST_F(SignOutTest, LeavesNothingOfTheUserButTheAppsOwnCharacters) {
    test::signIn(server, {.username = "ann"});
    ASSERT_TRUE(data::UserItem::staticIsSignedIn());
    engine::FileUtils::sharedInstance()->addSearchPath(CppUtil::getAppSupportDir());
    data::Privileges* privileges = data::Privileges::sharedInstance();
    privileges->registerBundledPackages();
    privileges->syncPrivileges();
    server.settle();
    const std::string support = CppUtil::getAppSupportDir();
    ASSERT_TRUE(fs::exists(support + "pkgs/getprivileges"));
    ASSERT_TRUE(data::Privileges::isLoaded());

    const std::string userData = CppUtil::getUserDataDir();
    const std::vector<std::string> personal{
        folder.write("_app/relateddata/children.json", "{}"), folder.write("_app/messages/messages.json", "[]"),
        folder.write("_docs/projects/stats.json", "{}"), folder.write("_docs/mcaddons/addon/manifest.json", "{}")};
    LogoutCommand(false).execute();

    EXPECT_FALSE(data::UserItem::staticIsSignedIn());
    for (const std::string& file : personal) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::is_directory(userData + "mcaddons"));
    EXPECT_FALSE(fs::exists(support + "pkgs/getprivileges"));
    EXPECT_FALSE(data::Privileges::isLoaded());
    EXPECT_TRUE(fs::exists(support + "pkgs/characterPreviews.v1"));
    EXPECT_TRUE(privileges->isCharacterInstalled("Tiny", "pirate")) << "its package stays installed";
    engine::FileUtils::sharedInstance()->removeSearchPath(support);
}

TEST_F(SignOutTest, TheAssetUpgradeHasEveryInstalledCourseDownloadedAgain) {
    AssetsDownloadUpgradeCommand().execute();  // nothing installed: nothing to mark
    EXPECT_FALSE(fs::exists(data::Course::getCoursesParentDir()));

    const std::vector<std::string> installed{"58c85737af923147148b45e0", "5453bdfa84aafa3b21000024"};
    for (const std::string& guid : installed) folder.write("_app/courses/" + guid + "/course.json", R"({"usn":1})");
    for (const std::string& guid : installed) ASSERT_FALSE(data::Course::needsForceUpdate(guid));
    AssetsDownloadUpgradeCommand().execute();
    for (const std::string& guid : installed) EXPECT_TRUE(data::Course::needsForceUpdate(guid)) << guid;
}

}
}
