/*
 * Takes the add-on, skin and world install dialogs from opening to closing, once for each device
 * in kBothDevices. A page starts in Stage::Downloading and fetches its file from a local server,
 * then moves on to Sharing, Finished or Error. With Settings::allFeatures on, the host shares or
 * saves the file into the device's downloads and the page finishes by itself. With it off, the
 * page waits until a test reports an outcome through CppUtil. The flag belongs to settings that
 * outlive a test, so tests turn it off before opening the dialog concerned and the fixture leaves
 * it off.
 */
#include <gmock/gmock.h>

#include "appui/mcinstall/MCHelpPages.h"
#include "appui/mcinstall/MCInstallDialogs.h"
#include "data/AppFeatureFlags.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ClientVersionInfo.h"
#include "desktop/host/automation/Target.h"
#include "desktop/java/JavaPart.h"
#include "desktop/java/ScriptedDialogs.h"
#include "platform/CppUtil.h"
#include "platform/Settings.h"
#include "service/Service.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/Utils.h"
#include "widgets/scroll/Pagination.h"
#include "widgets/scroll/VexlorScrollView.h"

namespace appui {
namespace {

namespace Utils = runtime::Utils;
using data::CppUtil;
using Stage = QVMCAddonInstallPage::Stage;

/// With the host's sharing and photos, which put the file in the downloads, or without them, as on Android.
class MCInstallFlowsTest : public test::OnBothDevices<> {
protected:
    MCInstallFlowsTest() {
        // Tests find buttons by their translated text, so the language is settled before a dialog
        // is built.
        VexlorI18N::setLanguage("en");
        // Shared files land under the test's own folder, where they can be compared byte for byte
        // with what was served.
        device.downloadsDir = folder().path("Downloads");
        // The host answers for the device, so a phone run must be told it is a phone to lay the pages out as one.
        device.phone = GetParam() == test::Device::Phone;
        platform::Settings::current().allFeatures = true;
    }
    // Settings::current() outlives the fixture, so a flag left on would carry over into the next
    // test.
    ~MCInstallFlowsTest() override { platform::Settings::current().allFeatures = false; }

    // Callers keep the result in an engine::Ref, because they go on asking the dialog for its
    // parent or its pages after it may have been closed.
    template <class Dialog>
    Dialog* open(const std::string& key) {
        Dialog* dialog = Dialog::create(key);
        EXPECT_TRUE(dialog);
        show(dialog);
        frames(2);
        return dialog;
    }
    /// Until the page leaves the stage, and its animations end.
    void runPast(QVMCAddonInstallPage* page, Stage stage) {
        // Any other stage ends the wait, Error included, so a caller must check for itself which
        // one was reached.
        waitUntil([&] { return page->getStage() != stage; }, "the next stage");
        seconds(1.2);
    }
    // The expected bytes of a download, read straight from the built content; the path is relative
    // to that directory.
    static std::string served(std::string_view file) {
        return Utils::readFile((service::builtContentDir() / file).string());
    }
    // Buttons fade in, so the visible flag alone is not enough: a button at opacity 0 counts as
    // not shown, and so does a null node. Only the node's own values are looked at, not those of
    // its parents.
    static bool shown(const engine::Node* node) { return node && node->isVisible() && node->getOpacity() > 0; }

    desktop::Device device;
    desktop::ScriptedDialogs dialogs;
    // Built from device and dialogs, so it has to be declared after both: members are constructed
    // in the order of declaration and destroyed in reverse.
    desktop::JavaPart java{device, dialogs, host().getRasterizer()};
    test::LocalService server;
};

TEST_P(MCInstallFlowsTest, AnAddOnIsDownloadedSharedAtOnceAndEndsInHelpAndClose) {
    const engine::Ref<QVMCAddonInstallDialog> dialog(open<QVMCAddonInstallDialog>("zombie-dance"));
    QVMCAddonInstallPage* page = dialog->getInstallPage();
    EXPECT_EQ(page->getStage(), Stage::Downloading);
    EXPECT_TRUE(shown(page->getCancelButton()));
    EXPECT_FALSE(page->getShareButton()->isVisible());
    seconds(0.5);
    shot("downloading");

    runPast(page, Stage::Downloading);
    // The name is appended without a separator, so getTempDir() has to end in one; downloadsDir
    // does not, and gets a slash wherever it is used.
    const std::string package = CppUtil::getTempDir() + "getmcaddonasset.mcaddon";
    EXPECT_EQ(Utils::readFile(package), served("mcaddons/zombie-dance/package.mcaddon"));
    // Leaving Downloading is not yet the finish. The state is waited for separately, so that the
    // shared copy is complete when it is read.
    waitUntil([&] { return page->getState() == QVMCAddonInstallPage::kFinished; }, "the finish");
    EXPECT_EQ(Utils::readFile(device.downloadsDir + "/getmcaddonasset.mcaddon"), Utils::readFile(package))
        << "shared without a press";
    EXPECT_EQ(page->getStage(), Stage::Finished);
    EXPECT_TRUE(shown(page->getCloseButton()) && page->getCloseButton()->isEnabled());
    EXPECT_TRUE(shown(page->getHelpButton()) && page->getHelpButton()->isEnabled());
    EXPECT_FALSE(page->getShareButton()->isVisible());
    EXPECT_FALSE(page->getCancelButton()->isVisible());
    shot("finished");

    // A late report changes nothing.
    CppUtil::onMCAddonShareComplete("com.mojang.minecraftpe", true);
    // The report before this one would finish a page that is still waiting, and this one would end
    // it in the error, so together they show a change in either direction.
    CppUtil::onMCAddonShareComplete("_cantshare", false);
    frames(2);
    EXPECT_EQ(page->getStage(), Stage::Finished);

    tap(VexlorI18N::get("TEXT_QVMCADDON_INSTALL_ACTION_HELP_ACTIVATE"));
    EXPECT_TRUE(dialog->isShowingHelp());
    EXPECT_TRUE(dialog->getPageDots()->isVisible());
    // The number of help pages depends on the dialog: four here, five for a skin and one for a
    // world. The dots are shown only in the dialogs with several pages.
    EXPECT_EQ(dialog->getPageList().size(), 4u);
    shot("help");
    tap(VexlorI18N::get("TEXT_QVMCADDON_INSTALL_ACTION_BACK_TO_DOWNLOAD"));
    EXPECT_FALSE(dialog->isShowingHelp());
    EXPECT_EQ(page->getStage(), Stage::Finished) << "the page keeps its stage";

    tap(VexlorI18N::get("TEXT_CLOSE"));
    // Gives the closing time to end. A null parent then shows that the dialog has left the scene,
    // while the Ref keeps it alive to be asked.
    seconds(1);
    EXPECT_FALSE(dialog->getParent());
}

TEST_P(MCInstallFlowsTest, AMissingAddOnEndsInTheServerError) {
    // Every add-on downloads to the same name: the one before must not be offered in place of the missing one.
    const std::string earlier = CppUtil::getTempDir() + "getmcaddonasset.mcaddon";
    // Nothing has been downloaded yet in this test, so the directory may not exist.
    Utils::makeDirs(CppUtil::getTempDir());
    Utils::write(earlier, "the add-on installed before");
    const engine::Ref<QVMCAddonInstallDialog> dialog(open<QVMCAddonInstallDialog>("no-such-addon"));
    QVMCAddonInstallPage* page = dialog->getInstallPage();
    runPast(page, Stage::Downloading);
    EXPECT_EQ(page->getStage(), Stage::Error);
    // Asserted, since the next line dereferences the label.
    ASSERT_TRUE(page->getErrorLabel());
    EXPECT_EQ(page->getErrorLabel()->getString(), VexlorI18N::get("TEXT_QVMCADDON_INSTALL_ERROR_SERVER"));
    EXPECT_TRUE(shown(page->getCloseButton()));
    EXPECT_FALSE(page->getCancelButton()->isVisible());
    EXPECT_FALSE(page->getHelpButton()->isVisible());
    EXPECT_FALSE(page->getDownloadAnimation()->isVisible());
    EXPECT_FALSE(Utils::fileExists(device.downloadsDir + "/getmcaddonasset.mcaddon")) << "nothing was shared";
    shot("error");
}

TEST_P(MCInstallFlowsTest, WithoutAShareTheChildMayShareAgainAndOnlyMinecraftOrACopyFinishes) {
    platform::Settings::current().allFeatures = false;
    // The reports are passed on in order, as target and success. An empty shareText means that the
    // share button is not checked, because the page has left Sharing.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, bool>> reports;
        Stage stage;
        std::string shareText;
    };
    const Case cases[] = {
        {"nothing reported: waits", {}, Stage::Sharing, "TEXT_QVMCADDON_INSTALL_ACTION_SHARE"},
        {"another app", {{"com.example.mail", true}}, Stage::Sharing, "TEXT_QVMCADDON_INSTALL_STATUS_SHARE_AGAIN"},
        {"cancelled", {{"", false}}, Stage::Sharing, "TEXT_QVMCADDON_INSTALL_STATUS_SHARE_AGAIN"},
        {"another app, then Minecraft",
         {{"com.example.mail", true}, {"com.mojang.minecraftpe", true}},
         Stage::Finished,
         ""},
        {"a copy", {{"com.apple.UIKit.activity.RemoteOpenInApplication-ByCopy", true}}, Stage::Finished, ""},
        {"no share at all", {{"_cantshare", false}}, Stage::Error, ""},
    };
    // Each case needs a new dialog: Finished and Error are ends, from which a page does not go
    // back to waiting.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const engine::Ref<QVMCAddonInstallDialog> dialog(open<QVMCAddonInstallDialog>("rainbow-sword"));
        QVMCAddonInstallPage* page = dialog->getInstallPage();
        runPast(page, Stage::Downloading);
        ASSERT_EQ(page->getStage(), Stage::Sharing);
        EXPECT_TRUE(shown(page->getShareButton()) && page->getShareButton()->isEnabled());
        EXPECT_TRUE(shown(page->getHelpButton()));
        // In "another app, then Minecraft", the mail report leaves the page in Sharing, and the
        // Minecraft report that follows moves it to Finished. A successful share alone is
        // therefore not enough; the target decides too.
        for (const auto& [target, ok] : test.reports) {
            CppUtil::onMCAddonShareComplete(target, ok);
            frames(1);
        }
        seconds(1.2);
        EXPECT_EQ(page->getStage(), test.stage);
        if (!test.shareText.empty()) {
            EXPECT_EQ(page->getShareButton()->getText(), VexlorI18N::get(test.shareText));
            // Called directly in place of a tap. Pressing puts the plain share text back, so
            // "share again" stands only between a fruitless attempt and the next one.
            page->_onShareSelected(nullptr);
            EXPECT_EQ(page->getShareButton()->getText(), VexlorI18N::get("TEXT_QVMCADDON_INSTALL_ACTION_SHARE"));
        }
        if (test.stage == Stage::Error && page->getErrorLabel()) {
            EXPECT_EQ(page->getErrorLabel()->getString(), VexlorI18N::get("TEXT_QVMCADDON_INSTALL_ERROR_SHARE"));
        }
        if (test.stage == Stage::Sharing) shot("sharing");
        dialog->dismiss();
        // Lets this dialog go before the next case opens its own and sends reports, which name no
        // page.
        seconds(1);
    }
}

TEST_P(MCInstallFlowsTest, ASkinIsSavedToThePhotosAndCancelStaysUntilItIs) {
    // Not const, because a second dialog takes its place further down.
    engine::Ref<QVMCSkinInstallDialog> dialog(open<QVMCSkinInstallDialog>("space-suit"));
    QVMCAddonInstallPage* page = dialog->getInstallPage();
    // A skin page has no share button at all, so the pointer is null; on an add-on page the button
    // exists and is merely hidden.
    EXPECT_FALSE(page->getShareButton());
    runPast(page, Stage::Downloading);
    waitUntil([&] { return page->getState() == QVMCAddonInstallPage::kFinished; }, "the finish");
    EXPECT_EQ(Utils::readFile(device.downloadsDir + "/getmcaddonasset.png"), served("mcaddons/space-suit/skin.png"))
        << "a photo is a picture";
    EXPECT_FALSE(page->getCancelButton()->isVisible());
    EXPECT_TRUE(shown(page->getCloseButton()) && page->getCloseButton()->isEnabled());
    EXPECT_TRUE(shown(page->getHelpButton()) && page->getHelpButton()->isEnabled());
    shot("saved");
    tap(VexlorI18N::get("TEXT_QVMCADDON_INSTALL_ACTION_HELP_ACTIVATE"));
    EXPECT_EQ(dialog->getPageList().size(), 5u);
    EXPECT_TRUE(dialog->getPageDots()->isVisible());
    dialog->dismiss();
    seconds(1);

    // Where saving does nothing, the page waits with Cancel; a failed save ends in the error.
    platform::Settings::current().allFeatures = false;
    dialog = open<QVMCSkinInstallDialog>("ninja-slim");
    page = dialog->getInstallPage();
    runPast(page, Stage::Downloading);
    // Long enough for an unasked finish to show itself; the page must still be waiting afterwards.
    // A skin waits in Stage::Sharing too, although it is saved and not shared.
    seconds(3);
    EXPECT_EQ(page->getStage(), Stage::Sharing);
    EXPECT_TRUE(shown(page->getCancelButton()));
    EXPECT_FALSE(page->getCloseButton()->isVisible());
    CppUtil::onSaveToPhotosComplete(false);
    CppUtil::onSaveToPhotosComplete(true);
    frames(2);
    EXPECT_EQ(page->getStage(), Stage::Error) << "the second report finds no listener";
    EXPECT_EQ(page->getErrorLabel()->getString(), VexlorI18N::format("TEXT_QVMCADDON_INSTALL_ERROR_SAVE_TO_PHOTOS_FMT",
                                                                     data::ClientVersionInfo::getAppProductName()));
    shot("save-failed");
}

TEST_P(MCInstallFlowsTest, AWorldIsDownloadedAndSharedAndItsOneHelpPageHasNoDots) {
    // A world is opened by its full address, where add-ons and skins are opened by a key. The file
    // is stored as downloaded.mcworld, not under the name in the address.
    const engine::Ref<QVMCWorldInstallDialog> dialog(
        open<QVMCWorldInstallDialog>(server.url("/minecraft/worlds/vexlor-island.mcworld")));
    QVMCAddonInstallPage* page = dialog->getInstallPage();
    runPast(page, Stage::Downloading);
    waitUntil([&] { return page->getState() == QVMCAddonInstallPage::kFinished; }, "the finish");
    EXPECT_EQ(Utils::readFile(CppUtil::getTempDir() + "downloaded.mcworld"),
              served("mcaddons/worlds/vexlor-island.mcworld"));
    EXPECT_TRUE(Utils::fileExists(device.downloadsDir + "/downloaded.mcworld"));
    dialog->showHelp(true);
    frames(2);
    EXPECT_EQ(dialog->getPageList().size(), 1u);
    EXPECT_FALSE(dialog->getPageDots()->isVisible());
    EXPECT_TRUE(dialog->getBackButton()->isVisible());
    shot("world-help");
}

TEST_P(MCInstallFlowsTest, ClosingDuringTheDownloadSilencesThePage) {
    // Set before the dialog opens, so that its request is the one held up and Cancel is sure to
    // come during the download.
    server.fail({service::Fault::Kind::Stall, "/app/getmcaddonasset"});
    const engine::Ref<QVMCAddonInstallDialog> dialog(open<QVMCAddonInstallDialog>("jelly-block"));
    // The page gets a Ref of its own, since it is asked for its result after the dialog has
    // closed.
    const engine::Ref<QVMCAddonInstallPage> page = dialog->getInstallPage();
    seconds(0.5);
    tap(VexlorI18N::get("TEXT_CANCEL"));
    // The held request is let go and given time to end. Without this the last check would pass
    // simply because no answer had come yet.
    server.stopFailing();
    server.settle();
    seconds(2);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_FALSE(page->isDownloaded()) << "no report after the dialog has gone";
}

TEST_P(MCInstallFlowsTest, AButtonFadesInWholeAndNotItsTextAlone) {
    const engine::Ref<QVMCSkinInstallDialog> dialog(open<QVMCSkinInstallDialog>("space-suit"));
    QVMCAddonInstallPage* page = dialog->getInstallPage();
    waitUntil([&] { return page->getCloseButton()->isVisible(); }, "the close button");
    // Looks for the button's background picture and not its text, since a text can fade while the
    // frame behind it stands there in full.
    const auto frameShown = [] { return desktop::Target("controls/btn-orange-redesign.png").find().has_value(); };
    // The tween is set by hand to its two ends, 0 and 1, so the result does not depend on timing.
    page->updateTweenAction(0, "enable-activate");
    EXPECT_FALSE(frameShown()) << "no empty button before its text";
    page->updateTweenAction(1, "enable-activate");
    EXPECT_TRUE(frameShown());
    EXPECT_TRUE(shown(page->getCloseButton()));
}

TEST_P(MCInstallFlowsTest, WhereAddOnsAreFilesThePageSendsAndAsksForARestart) {
    // Must come before the dialog is created, whose texts already differ when it opens.
    ASSERT_TRUE(data::AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
    platform::Settings::current().allFeatures = false;
    const engine::Ref<QVMCAddonInstallDialog> dialog(open<QVMCAddonInstallDialog>("pig-rocket"));
    QVMCAddonInstallPage* page = dialog->getInstallPage();
    EXPECT_TRUE(shows(VexlorI18N::get("TEXT_QVMCADDON_INSTALL_STATUS_RESTART")));
    EXPECT_FALSE(shows(VexlorI18N::get("TEXT_QVMCADDON_INSTALL_STATUS_ACTIVATE")));
    runPast(page, Stage::Downloading);
    // With allFeatures off no report arrives, so the page stays at sending, with a disabled button
    // that only tells the state.
    EXPECT_TRUE(shown(page->getSendingButton()));
    EXPECT_FALSE(page->getSendingButton()->isEnabled());
    EXPECT_FALSE(page->getShareButton()->isVisible());
    shot("sending");
    dialog->showHelp(true);
    frames(2);
    // The list holds a more general type, and the step labels belong to QVMCHelpPage, hence the
    // cast and the assertion.
    const auto* first = dynamic_cast<QVMCHelpPage*>(dialog->getPageList().front().get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getStepLabels().front()->getString(), VexlorI18N::get("TEXT_QVMCADDON_INSTALL_HELP1UF_STEP1"));
}

// With the empty prefix, test names start with the fixture's name and end in what deviceName
// returns for the parameter.
INSTANTIATE_TEST_SUITE_P(, MCInstallFlowsTest, test::kBothDevices, test::deviceName);

}
}
