/*
 * Checks the desktop's replacements for the Java side of the app, mostly through the same CppUtil
 * calls that the app makes. ScriptedDialogs plays the user who picks files or follows links in a
 * page, and Device holds the paths that a test may redirect. Answers to the app are queued and
 * delivered on the main thread by a later frame, so tests act, run frames(1) and only then look at
 * the results.
 */
#include "desktop/java/JavaPart.h"

#include <gmock/gmock.h>

#include <stdexcept>

#include "data/net/ServerUtils.h"
#include "data/storage/Prefs.h"
#include "desktop/java/ScriptedDialogs.h"
#include "engine/input/TextInput.h"
#include "engine/java/StaticMethods.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "platform/FileServices.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "service/areas/accounts/Accounts.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Utils.h"

namespace desktop {
namespace {

namespace Utils = runtime::Utils;
using data::CppUtil;

class JavaPartTest : public test::EngineTest {
protected:
    /// What the app hears when the user answers the sound picker with `file`.
    bool pickSound(const std::string& file) {
        // Stays empty until the callback runs, which tells "no answer yet" from an answer of
        // false.
        std::optional<bool> success;
        CppUtil::pickSound(CppUtil::getTempDir() + "_tmpImportSound",
                           [&](const auto& result) { success = result.success; });
        // The pick comes from another thread, which has ended before the check, so an answer
        // present at that point would have been delivered on the wrong thread.
        std::thread([&] { dialogs.pick(file); }).join();
        EXPECT_FALSE(success) << "delivered off the main thread";
        frames(1);
        if (!success) throw std::runtime_error("the app heard no answer");
        return *success;
    }

    // The order matters: java is built from device and dialogs, so they must come before it and
    // are destroyed after it. Tests change device later, when java already exists.
    Device device;
    ScriptedDialogs dialogs;
    JavaPart java{device, dialogs, host().getRasterizer()};
};

TEST_F(JavaPartTest, OnlyAnMp3ThatCouldBeMovedIsAccepted) {
    const std::string imported = folder().path("_tmp/_tmpImportSound.mp3");
    // The name ends in .mp3 but the content starts as a WAVE file does, so it is the content that
    // decides.
    EXPECT_FALSE(pickSound(folder().write("wave.mp3", "RIFF....WAVE")));
    EXPECT_FALSE(Utils::fileExists(imported));

    const std::string song = folder().write("song.mp3", "ID3 song");
    EXPECT_TRUE(pickSound(song));
    EXPECT_EQ(Utils::readFile(imported), "ID3 song");
    EXPECT_TRUE(Utils::fileExists(song)) << "the user's own file must stay";

    Utils::removeFile(imported);
    // Writing a file below the target's name turns that name into a folder, so the song, accepted
    // a moment ago, cannot be put there and the import must fail.
    folder().write("_tmp/_tmpImportSound.mp3/in-the-way", "");
    EXPECT_FALSE(pickSound(song));
}

TEST_F(JavaPartTest, APickedPictureArrivesAsAPngAlsoAcrossAChangeOfScene) {
    const std::string target = CppUtil::getTempDir() + "picked.png";
    std::vector<std::pair<bool, double>> results;
    const std::string jpeg = *engine::Image(30, 20, engine::AlphaMode::Straight).encode(engine::ImageFormat::Jpeg);
    // Both picks go to the same target. The second has no picture in it and must fail without
    // harming the PNG that the first one left.
    for (const std::string& bytes : {jpeg, std::string("no picture")}) {
        CppUtil::pickImage({}, target, [&](const auto& result) { results.emplace_back(result.success, result.width); });
        dialogs.pick(folder().write("photo.jpg", bytes));
    }
    // Both answers are still waiting for a frame when the scene changes; they must not be lost
    // with the old scene.
    engine::Director::sharedInstance()->replaceScene(engine::Scene::create());
    frames(1);

    EXPECT_THAT(results, testing::ElementsAre(std::pair(true, 30), std::pair(false, 0)));
    // These are the first bytes of the PNG signature, so the JPEG was converted and not just
    // copied.
    EXPECT_THAT(Utils::readFile(target), testing::StartsWith("\x89PNG"));
}

TEST_F(JavaPartTest, APageEndsOnlyAtTheServicesOwnAddresses) {
    std::vector<WebViewResult> endings;
    const auto open = [&] {
        CppUtil::addWebViewLayer(ServerUtils::getVexlorPath("/app/signinreg"),
                                 [&](const auto& result) { endings.push_back(result.code); });
    };

    open();
    // The path is right but the host is not; the next address has the right host, but its path
    // only begins like the closing one. Neither may end the page.
    dialogs.navigate("https://elsewhere.example/app/close");
    dialogs.navigate(ServerUtils::getVexlorPath("/app/closet"));
    EXPECT_TRUE(CppUtil::webViewLayerIsOpen());
    EXPECT_TRUE(CppUtil::webViewLayerCanGoBack());
    // The query does not count when the path is compared, so this address does close the page.
    dialogs.navigate(ServerUtils::getVexlorPath("/app/close?why=done"));
    open();
    // Dismissing from the app also calls back, with None, so the caller hears of an ending either
    // way.
    CppUtil::webViewLayerDismiss();
    frames(1);

    EXPECT_THAT(endings, testing::ElementsAre(WebViewResult::Closed, WebViewResult::None));
}

TEST_F(JavaPartTest, TheTokenIsFoundAmongTheParametersAndTradedOnceForTheUser) {
    test::LocalService server;
    // The app's requests go to the local test service, whose certificate has to be among those
    // that the app accepts.
    device.certsPath = server.get().certificateFile().string();
    const auto issue = [&] {
        return server.withStore([](service::Store& store) {
            service::Accounts accounts(store);
            // Adding only when the name is missing lets issue() be called again without making a
            // second kim.
            if (!accounts.findByName("kim")) accounts.add({.username = "kim"}, std::nullopt);
            return accounts.issueOneTimeToken(*accounts.findByName("kim"));
        });
    };
    const std::string token = issue();
    // The cases build on each other: the first spends the token, so the second fails with the same
    // one. The first also puts a parameter before the token and a fragment after it, and neither
    // may become part of it.
    const struct {
        std::string ending;
        WebViewResult code;
    } cases[] = {
        {"/app/signinreg_token?x=1&token=" + token + "#top", WebViewResult::SignedIn},
        {"/app/signinreg_token?token=" + token, WebViewResult::None},  // used already
        {"/app/signinreg_token?token=", WebViewResult::None},
        {"/app/signinreg_token", WebViewResult::None},
    };
    for (const auto& [ending, code] : cases) {
        std::optional<WebViewLayerCallbackData> result;
        CppUtil::addWebViewLayer(ServerUtils::getVexlorPath("/app/signinreg"),
                                 [&](const auto& data) { result = data; });
        dialogs.navigate(ServerUtils::getVexlorPath(ending));
        // The page closes at once, whatever the token is worth; the result follows later, when the
        // service has answered, hence the wait.
        EXPECT_FALSE(CppUtil::webViewLayerIsOpen()) << ending;
        waitUntil([&] { return result.has_value(); }, "the end of the page");
        EXPECT_EQ(result->code, code) << ending;
        const std::string expected = code == WebViewResult::SignedIn ? R"("username":"kim")" : "";
        EXPECT_EQ(result->data.find(expected) != std::string::npos, true) << ending;
        EXPECT_EQ(result->data.empty(), code == WebViewResult::None) << ending;
    }
}

TEST_F(JavaPartTest, EncipheredDocumentsAreReadWithTheConfiguredKey) {
    platform::FileServices::install();
    const std::string bytes = CppUtil::encrypt("{\"a\":1}", platform::Settings::current().cipherKey);
    // No key is passed here: the flag asks for deciphering, and the key has to come from the
    // settings that enciphered the text above.
    EXPECT_EQ(Utils::read(folder().write("index.json", bytes), true), "{\"a\":1}");
    // Neither another key nor input cut to nine bytes may give the document back.
    EXPECT_EQ(CppUtil::decrypt(bytes, "otherkey"), "");
    EXPECT_EQ(CppUtil::decrypt(bytes.substr(0, 9), platform::Settings::current().cipherKey), "");
}

TEST_F(JavaPartTest, AScreenThatReportsNoHeightScalesInsetsByOne) {
    // These definitions replace the ones that JavaPart made for the same methods, so the test can
    // choose the screen's height and its inset.
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getScreenHeight", [] { return 0; });
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getNotchInset", [] { return 30; });
    // A height of 0 cannot be divided by, so the factor falls back to 1 and the inset of 30 stays
    // 30.
    EXPECT_EQ(CppUtil::deviceToScenePxScaleFactor(), 1);
    EXPECT_EQ(CppUtil::getNotchInsetInScenePx(), 30);

    const float height = engine::Director::sharedInstance()->getWinSize().height;
    // On a screen twice as high as the scene the factor is 1/2, so the inset of 30 becomes 15.
    engine::java::defineStatic(data::cppVexlorHelper.classPath(), "getScreenHeight", [=] { return int(height * 2); });
    EXPECT_FLOAT_EQ(CppUtil::getNotchInsetInScenePx(), 15);
}

TEST_F(JavaPartTest, TheInstallIdIsMadeOnceAndFontMetricsHaveTheirSigns) {
    const data::Prefs* prefs = data::Prefs::prefs();
    const std::string id = CppUtil::getGUID();
    // The id must be a generated one, not this literal; it is then kept in the preferences, where
    // the second call finds it.
    EXPECT_NE(id, "GUID");
    EXPECT_EQ(CppUtil::getGUID(), id);
    EXPECT_EQ(prefs->getValue("guid"), id);

    // Metrics are measured from the baseline, up being positive, so the descender has to be
    // negative.
    EXPECT_GT(CppUtil::getFontAscender("exo-bold.ttf", 40), 20);
    EXPECT_LT(CppUtil::getFontDescender("exo-bold.ttf", 40), 0);
}

TEST_F(JavaPartTest, OtherAppsCountAsInstalledAndOpeningOrInstallingOneIsAnsweredQuietly) {
    const auto app = static_cast<data::InstallAppIdentifier>(2);
    EXPECT_TRUE(CppUtil::isAppInstalled(app));
    const std::string_view helper = data::cppVexlorHelper.classPath();
    // A value here shows that the helper has such a method and that the call went through; what it
    // answered is not checked.
    EXPECT_TRUE(engine::java::callStatic(helper, "installApp", 2).has_value());
    EXPECT_TRUE(engine::java::callStatic(helper, "openApp", 2).has_value());
}

// Collects the reports of three listeners in one list, so that their order across kinds can be
// checked; "w " and "photo" tell the kinds apart.
struct ShareReports : data::MCAddonShareListener, data::MCWorldShareListener, data::SaveToPhotosListener {
    void onMCAddonShareComplete(const std::string& target, bool ok) override { heard.emplace_back(target, ok); }
    void onMCWorldShareComplete(const std::string& target, bool ok) override { heard.emplace_back("w " + target, ok); }
    void onSaveToPhotosComplete(bool ok) override { heard.emplace_back("photo", ok); }

    std::vector<std::pair<std::string, bool>> heard;
};

TEST_F(JavaPartTest, SharingAndPhotosPutTheFileInTheDownloadsOnlyForTheOtherPlatform) {
    device.downloadsDir = folder().path("Downloads");
    ShareReports reports;
    const std::string package = folder().write("_tmp/getmcaddonasset.mcaddon", "package");
    const engine::Rect none;

    // With the features off, a share is refused without a report, the downloads folder is not even
    // created, and the clipboard does not take the command.
    platform::Settings::current().allFeatures = false;
    CppUtil::setMCAddonShareListener(&reports);
    EXPECT_FALSE(CppUtil::shareMCAddon(package, none, none));
    CppUtil::addToClipboard("/connect somewhere");
    frames(1);
    EXPECT_TRUE(reports.heard.empty());
    EXPECT_FALSE(Utils::fileExists(device.downloadsDir));
    EXPECT_NE(engine::TextInput::sharedInstance()->getClipboardText(), "/connect somewhere");

    platform::Settings::current().allFeatures = true;
    CppUtil::setMCAddonShareListener(&reports);
    CppUtil::setMCWorldShareListener(&reports);
    CppUtil::setSaveToPhotosListener(&reports);
    EXPECT_TRUE(CppUtil::shareMCAddon(package, none, none));
    // Sharing the same file again must not overwrite the first copy: the second one gets " (2)"
    // before its extension.
    EXPECT_TRUE(CppUtil::shareMCAddon(package, none, none));
    // A missing file is refused at once by the return value and still reported in the next frame,
    // with "_cantshare" as its target.
    EXPECT_FALSE(CppUtil::shareMCWorld(folder().path("_tmp/missing.mcworld"), none, none));
    CppUtil::saveImageToPhotos(folder().write("_tmp/skin.png", "skin"));
    EXPECT_TRUE(reports.heard.empty()) << "reported before the next frame";
    frames(1);
    EXPECT_THAT(reports.heard, testing::ElementsAre(std::pair("com.mojang.minecraftpe", true),
                                                    std::pair("com.mojang.minecraftpe", true),
                                                    std::pair("w _cantshare", false), std::pair("photo", true)));
    EXPECT_EQ(Utils::readFile(device.downloadsDir + "/getmcaddonasset.mcaddon"), "package");
    EXPECT_EQ(Utils::readFile(device.downloadsDir + "/getmcaddonasset (2).mcaddon"), "package");
    EXPECT_EQ(Utils::readFile(device.downloadsDir + "/skin.png"), "skin");

    CppUtil::addToClipboard("/connect localhost:19132/vexlor-mod1");
    EXPECT_EQ(engine::TextInput::sharedInstance()->getClipboardText(), "/connect localhost:19132/vexlor-mod1");
    // The listeners are registered by pointer to a local object, so they are taken back before it
    // goes out of scope.
    CppUtil::setMCAddonShareListener(nullptr);
    CppUtil::setMCWorldShareListener(nullptr);
    CppUtil::setSaveToPhotosListener(nullptr);
    // The settings are shared by the whole process, and later tests would otherwise run with the
    // features on.
    platform::Settings::current().allFeatures = false;
}

}
}
