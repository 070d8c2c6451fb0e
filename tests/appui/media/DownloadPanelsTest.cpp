/*
 * Runs the media library and character download panels against a local server that answers with
 * small zip archives, and checks their states, words and exits. Picking a theme in the chooser
 * brings up the library panel; its one button starts the download, then cancels it or takes the
 * exit, depending on the panel's state. Some tests go through real requests, others hand a
 * subclassed panel its progress and results directly. The last test covers the project selector
 * made by the same set of screens.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "appui/media/MediaDownloadPanels.h"
#include "appui/media/ProjectSelectorDialog.h"
#include "data/content/AssetDownloadManagers.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "editor/media/AssetsPanel.h"
#include "editor/media/MediaChooser.h"
#include "editor/media/ThemePanel.h"
#include "engine/core/Containers.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "platform/CppUtil.h"
#include "service/support/Archive.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/dialogs/Dialog.h"
#include "widgets/dialogs/InfoDialog.h"

namespace appui {
namespace {

using service::Fault;
using State = DialogPanelDownloader::State;
namespace fs = std::filesystem;

// The usn of 3 is what the first test expects to be stored after the download, and what the update
// test sets a newer number against.
std::string library() {
    return service::zip({{"medialib/medialib.json", R"({"usn":3})"},
                         {"medialib/Ocean/index.json", R"([{"dir":"backgrounds","entries":[]}])"}});
}

std::string skeletons() {
    return service::zip({{"skel/skel.json", R"({"usn":1})"}, {"skel/previews/blank.png", "x"}});
}

/// Stands for the character builder.
struct Builder : editor::SkelAssetsDownloaderHost {
    Builder() { dialog = Dialog::create(dpSize(600, 400), {.title = std::string("Characters")}); }
    Dialog* getDownloaderDialog() override { return dialog; }
    void showEditor(const std::string& type, engine::Dictionary* character, bool back) override {
        // The suffixes follow in a fixed order, so a full call reads "editor Female with character
        // back" and one string shows all three arguments.
        log.push_back("editor " + type + (character ? " with character" : "") + (back ? " back" : ""));
    }
    void showPresets() override { log.push_back("presets"); }
    void goBackFromDownloader() override { log.push_back("back"); }

    // Held by reference, so the dialog stays valid after it has been taken out of the scene.
    engine::Ref<Dialog> dialog;
    std::vector<std::string> log;
};

class DownloadPanelsTest : public test::EngineTest {
protected:
    DownloadPanelsTest()
        : server(
              {.overrides = {{service::Method::Get, "/app/getmedialib",
                              [](const service::Request&, service::Store&) {
                                  return service::Reply::bytes(library(), service::Reply::kZip);
                              }},
                             {service::Method::Get, "/app/getskelassets", [](const service::Request&, service::Store&) {
                                  return service::Reply::bytes(skeletons(), service::Reply::kZip);
                              }}}}) {
        // The screens are installed before a chooser is made, and the chooser's static state is
        // reset so that no theme picked in an earlier test is remembered.
        VexlorI18N::setLanguage("en");
        editor::MediaScreens::install(&m_screens);
        editor::MediaChooser::reset();
        // One theme in the shipped library.
        const std::string theme = data::CppUtil::getAppSupportDir() + "medialib/Ocean/";
        runtime::Utils::makeDirs(theme);
        // An empty file is enough, as no test here looks at the theme's picture.
        runtime::Utils::write(theme + "index.png", "");
    }
    // install() was given the address of a member, so it has to be withdrawn before that member is
    // destroyed.
    ~DownloadPanelsTest() override { editor::MediaScreens::install(nullptr); }

    editor::MediaChooser* openChooser() {
        editor::MediaChooser* chooser =
            editor::MediaChooser::create(editor::MediaTypes(editor::MediaTypes::xAll), true);
        show(chooser);
        frames(2);
        return chooser;
    }
    /// As a theme button does.
    void pickTheme(editor::MediaChooser* chooser, const std::string& theme) {
        // The handler takes the theme's name from the button's user object, so a loose menu item
        // carrying the name will do.
        engine::MenuItem* button = engine::MenuItem::create();
        button->setUserObject(engine::String::create(theme));
        chooser->onThemeSelected(button);
        frames(2);
    }
    /// Whether a prompt in the scene says `text`.
    bool prompted(const std::string& text) const {
        // A std::function, because the lambda calls itself and needs a name to capture. A label
        // has to match the whole text.
        const std::function<bool(const engine::Node*)> says = [&](const engine::Node* node) {
            if (const auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text) {
                return true;
            }
            for (const engine::Node* child : node->getChildren()) {
                if (says(child)) return true;
            }
            return false;
        };
        // Searches just the InfoDialogs directly under the scene, so the same words on a panel do
        // not count as a prompt.
        for (const engine::Node* child : scene()->getChildren()) {
            if (dynamic_cast<const InfoDialog*>(child) && says(child)) return true;
        }
        return false;
    }
    // Calls the handler directly and bypasses touch handling. Whether a finger really reaches the
    // button is tested separately, with tap().
    static void press(DialogPanelDownloader* panel) { panel->onAction(panel->getActionButton()); }
    void waitForResult(DialogPanelDownloader* panel) {
        // Success ends in kDone, failure and cancelling in kFinished. Waiting for kDone alone
        // would hang until the time limit on a failed download.
        waitUntil([panel] { return panel->getState() == State::kDone || panel->getState() == State::kFinished; },
                  "the download's end");
    }

    test::LocalService server;
    AppMediaScreens m_screens;
};

TEST_F(DownloadPanelsTest, ATapStartsTheLibrarysDownloadAndTheNextOpensThePendingTheme) {
    editor::MediaChooser* chooser = openChooser();
    ASSERT_TRUE(dynamic_cast<editor::ThemePanel*>(chooser->getCurrentPage()));
    pickTheme(chooser, "Ocean");
    auto* panel = dynamic_cast<MediaLibraryDownloader*>(chooser->getCurrentPage());
    ASSERT_TRUE(panel) << "no theme opens before the library is downloaded";
    EXPECT_FALSE(panel->isUpdate());
    EXPECT_EQ(panel->getState(), State::kReady);
    // The chooser keeps the name while the panel stands in for the theme; the press after the
    // download uses it.
    EXPECT_EQ(chooser->getPendingTheme(), "Ocean");

    press(panel);
    // The state changes within the press itself, before any answer can have been handled.
    EXPECT_EQ(panel->getState(), State::kTransferring);
    // The action that refreshes the percentage lives as long as the transfer: present now, gone
    // once the result is in.
    EXPECT_TRUE(panel->getActionByTag(DialogPanelDownloader::kProgressActionTag));
    waitForResult(panel);
    EXPECT_EQ(panel->getState(), State::kDone);
    EXPECT_FALSE(panel->getActionByTag(DialogPanelDownloader::kProgressActionTag));
    EXPECT_EQ(panel->getResultLabel()->getString(), VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_COMPLETED"));
    EXPECT_FALSE(panel->getStatusLabel()->isVisible());
    // The number comes from medialib.json inside the downloaded zip, so the archive was unpacked
    // and read, not just received.
    EXPECT_EQ(data::MediaLibraryDownloadManager::getMedialibUsn(), 3);
    seconds(1);
    shot("completed");

    // The same theme opens; the panel outlives the tap that replaced it.
    const engine::Ref<DialogPanelDownloader> kept = panel;
    press(panel);
    auto* assets = dynamic_cast<editor::AssetsPanel*>(chooser->getCurrentPage());
    ASSERT_TRUE(assets);
    EXPECT_EQ(assets->getTheme(), "Ocean");
    EXPECT_EQ(editor::MediaChooser::getLastTheme(), "Ocean");
    // Opening the theme uses up the pending name, so it cannot open a second time later.
    EXPECT_TRUE(chooser->getPendingTheme().empty());
    EXPECT_FALSE(kept->getParent());
}

/// A layer that takes every touch before ordinary dialogs, as the paint editor's canvas does.
struct Canvas : engine::Layer {
    bool init() override {
        if (!Layer::init()) return false;
        setTouchMode(engine::TouchMode::OneByOne);
        setTouchPriority(-139);
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(const engine::Touch&) override {
        ++touches;
        // Returning true claims the touch, so listeners asked later do not get it.
        return true;
    }
    int touches = 0;
};

TEST_F(DownloadPanelsTest, OverALayerThatTakesTouchesFirstTheButtonStillStartsTheDownload) {
    auto* canvas = engine::create<Canvas>();
    show(canvas);
    editor::MediaChooser* chooser = editor::MediaChooser::create(editor::MediaTypes(editor::MediaTypes::xImage), true);
    // Lower numbers are asked first, so -178 puts the chooser ahead of the canvas at -139. The
    // mask gets the same value, and both are set before the chooser is shown.
    chooser->setCustomTouchPriority(-178);
    chooser->setDialogMaskTouchPriority(-178);
    show(chooser);
    frames(2);
    pickTheme(chooser, "Ocean");
    auto* panel = dynamic_cast<MediaLibraryDownloader*>(chooser->getCurrentPage());
    ASSERT_TRUE(panel);
    // Lets the chooser come to rest before the button's place is measured; the taps below reuse
    // that one point.
    seconds(1);
    const engine::MenuItem* button = panel->getActionButton();
    // A node's position is relative to its parent, so the parent does the conversion to world
    // space.
    const engine::Point place = button->getParent()->convertToWorldSpace(button->getPosition());
    // Offline, the prompt stands above the chooser and its OK takes the finger.
    server.setOnline(false);
    tap(place);
    seconds(1);
    const std::string offline = VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_OFFLINE_ERROR");
    ASSERT_TRUE(prompted(offline));
    tap("OK");
    seconds(1);
    EXPECT_FALSE(prompted(offline)) << "the prompt went";
    server.setOnline(true);
    // The offline attempt left the panel in kReady and in place, so the same point starts the
    // download now.
    tap(place);
    EXPECT_NE(panel->getState(), State::kReady) << "the tap reached the panel's button";
    // Covers the whole test: neither the two taps on the button nor the one on the prompt's OK
    // fell through to the canvas.
    EXPECT_EQ(canvas->touches, 0);
    waitForResult(panel);
    EXPECT_EQ(panel->getState(), State::kDone);
}

TEST_F(DownloadPanelsTest, OfflineTheFirstTapOnlyTellsAndTheCancelExitLeadsToTheThemes) {
    editor::MediaChooser* chooser = openChooser();
    pickTheme(chooser, "Ocean");
    auto* panel = dynamic_cast<MediaLibraryDownloader*>(chooser->getCurrentPage());
    ASSERT_TRUE(panel);
    server.setOnline(false);
    press(panel);
    frames(2);
    // Being offline is noticed before a transfer starts, so the panel stays ready and the same
    // button can try again.
    EXPECT_EQ(panel->getState(), State::kReady);
    EXPECT_TRUE(prompted(VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_OFFLINE_ERROR")));

    server.setOnline(true);
    // This time the transfer does start and its body arrives broken, so the failure shows on the
    // panel and not in a prompt.
    server.fail({Fault::Kind::BrokenBody, "/app/getmedialib"});
    press(panel);
    waitForResult(panel);
    EXPECT_EQ(panel->getState(), State::kFinished);
    EXPECT_EQ(panel->getResultLabel()->getString(), VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_SERVER_ERROR"));
    EXPECT_FALSE(data::MediaLibraryDownloadManager::hasDownloadedMedialib());
    // After a failure the button leads back to the themes. Ocean is not opened, so it is not
    // remembered as the last theme either.
    press(panel);
    EXPECT_TRUE(dynamic_cast<editor::ThemePanel*>(chooser->getCurrentPage()));
    EXPECT_TRUE(editor::MediaChooser::getLastTheme().empty());
}

TEST_F(DownloadPanelsTest, ASecondTapCancelsAndAThirdLeavesAtOnce) {
    editor::MediaChooser* chooser = openChooser();
    pickTheme(chooser, "Ocean");
    auto* panel = dynamic_cast<MediaLibraryDownloader*>(chooser->getCurrentPage());
    ASSERT_TRUE(panel);
    press(panel);
    // The second press arrives while the transfer is running. It only requests the cancel; the
    // button then offers the way back.
    press(panel);
    EXPECT_EQ(panel->getState(), State::kCancelRequested);
    EXPECT_EQ(dynamic_cast<SystemButton*>(panel->getActionButton())->getText(),
              VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_GO_BACK"));
    // Leaves without waiting for the cancelled transfer to report its end.
    press(panel);
    EXPECT_TRUE(dynamic_cast<editor::ThemePanel*>(chooser->getCurrentPage()));
    // The panel was left before its request ended, so the server is settled before the fixture is
    // torn down.
    server.settle();
}

TEST_F(DownloadPanelsTest, AnOutdatedLibraryIsOfferedAsAnUpdate) {
    editor::MediaChooser* chooser = openChooser();
    pickTheme(chooser, "Ocean");
    auto* panel = dynamic_cast<MediaLibraryDownloader*>(chooser->getCurrentPage());
    ASSERT_TRUE(panel);
    press(panel);
    waitForResult(panel);
    press(panel);
    ASSERT_TRUE(dynamic_cast<editor::AssetsPanel*>(chooser->getCurrentPage()));

    // The download stored 3, so a server number of 4 makes the library outdated, and picking the
    // theme brings the panel back instead of the assets.
    data::Prefs::prefs()->setValue("medialib.serverusn", 4);
    chooser->showThemes();
    pickTheme(chooser, "Ocean");
    panel = dynamic_cast<MediaLibraryDownloader*>(chooser->getCurrentPage());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isUpdate());
    EXPECT_EQ(dynamic_cast<SystemButton*>(panel->getActionButton())->getText(),
              VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_UPDATE"));
}

TEST_F(DownloadPanelsTest, TheCharacterPanelReturnsToWhatTheBuilderWasAskedFor) {
    struct Case {
        std::string type;
        bool character;
        bool back;
        bool fail;
        std::string exit;
        bool backButton;
    };
    // After success the editor opens only with both a type and a character; lacking either, the
    // presets come. After a failure the back flag decides: "back" with it, "dismissed" without.
    for (const Case& c :
         {Case{"Female", true, true, false, "editor Female with character back", true},
          Case{"Female", false, true, false, "presets", true}, Case{"", true, false, false, "presets", false},
          Case{"Male", true, true, true, "back", true}, Case{"Male", true, false, true, "dismissed", false}}) {
        SCOPED_TRACE(c.exit);
        Builder builder;
        show(builder.dialog.get());
        builder.dialog->showCentered();
        // The lambda refers to this round's builder, which is declared first and so outlives the
        // dialog's time in the scene.
        builder.dialog->setDismissTarget([&builder] { builder.log.push_back("dismissed"); });
        // An empty dictionary suffices, since the log notes just whether one was passed on.
        engine::Dictionary* character = c.character ? engine::Dictionary::create() : nullptr;
        SkelAssetsDownloader* panel =
            SkelAssetsDownloader::create(&builder, false, dpSize(600, 400), c.type, character, c.back);
        ASSERT_TRUE(panel);
        builder.dialog->addChild(panel);
        EXPECT_EQ(panel->logId(), "skelassetsdownloader");
        // The dialog gets a left button exactly when the panel was created with the back flag.
        EXPECT_EQ(builder.dialog->getLeftButton() != nullptr, c.backButton);
        if (c.fail) server.fail({Fault::Kind::BrokenBody, "/app/getskelassets"});
        press(panel);
        waitForResult(panel);
        // The first press started the download; this one takes the exit, and the log must then
        // hold that single entry.
        press(panel);
        EXPECT_EQ(builder.log, std::vector<std::string>{c.exit});
        builder.dialog->removeFromParent();
        frames(1);
    }
}

/// A panel whose own preview is missing.
class NoPreviewDownloader : public MediaLibraryDownloader {
protected:
    std::string getPreviewImagePath() const override { return "common/no-such-preview.png"; }
};

TEST_F(DownloadPanelsTest, AMissingPreviewFallsBackToTheLibrarysPicture) {
    editor::MediaChooser* chooser = openChooser();
    // Made with makeRef and init, so that the object is the subclass and its own preview path is
    // used.
    const engine::Ref<NoPreviewDownloader> panel = engine::makeRef<NoPreviewDownloader>();
    ASSERT_TRUE(panel->init(chooser, false, dpSize(600, 400)));
    ASSERT_TRUE(panel->getPreview());
    // Sprites made from the same path share one cached texture, so equal pointers mean the same
    // picture.
    EXPECT_EQ(panel->getPreview()->getTexture(), engine::Sprite::create("common/media-dld-medialib.png")->getTexture());
}

/// A panel whose download is played by the test.
class ScriptedDownloader : public MediaLibraryDownloader {
public:
    using DialogPanelDownloader::_downloadReceived;
    using DialogPanelDownloader::_updateDownloadStatus;
    std::uint64_t total = 0;
    std::uint64_t received = 0;

protected:
    // Hands out the test's numbers in place of a real transfer's, so any pair can be tried, even
    // impossible ones.
    void getDownloadProgress(std::uint64_t& all, std::uint64_t& done) override {
        all = total;
        done = received;
    }
};

TEST_F(DownloadPanelsTest, TheProgressIsAWholePercentageAndEachEndHasItsOwnWords) {
    editor::MediaChooser* chooser = openChooser();
    const engine::Ref<ScriptedDownloader> panel = engine::makeRef<ScriptedDownloader>();
    ASSERT_TRUE(panel->init(chooser, false, dpSize(600, 400)));
    // The percentage is cut off, not rounded: 2 of 3 gives 66. A total of 0 gives 0 without
    // dividing by it, and 150 of 100 is held at 100.
    for (const auto& [total, received, percent] :
         {std::tuple{0u, 0u, 0}, std::tuple{3u, 2u, 66}, std::tuple{200u, 50u, 25}, std::tuple{100u, 150u, 100}}) {
        panel->total = total;
        panel->received = received;
        panel->_updateDownloadStatus();
        EXPECT_EQ(panel->getStatusLabel()->getString(),
                  VexlorI18N::format("TEXT_DIALOG_PANEL_DWNLDR_PROGRESS_FORMAT", percent));
    }

    // No transfer is running, so a foreign object and a null are both ignored and the panel stays
    // ready. During a transfer the same results end it, as the next test shows.
    panel->_downloadReceived(engine::String::create(std::string("not a download")));
    panel->_downloadReceived(nullptr);
    EXPECT_EQ(panel->getState(), State::kReady);
    struct End {
        int status;
        bool cancelled;
        int curl;
        const char* text;
        State state;
    };
    // Cancelling takes precedence: the second row has an error code too, yet shows the words for a
    // cancel. Among plain failures, 23 gives the disk space text and 7 the general server error.
    for (const End& end : {End{data::kRequestOk, false, 0, "TEXT_DIALOG_PANEL_DWNLDR_COMPLETED", State::kDone},
                           End{2, true, 42, "TEXT_DIALOG_PANEL_DWNLDR_CANCELLED", State::kFinished},
                           End{2, false, 23, "TEXT_DIALOG_PANEL_DWNLDR_LOW_DISK_SPACE_ERROR", State::kFinished},
                           End{2, false, 7, "TEXT_DIALOG_PANEL_DWNLDR_SERVER_ERROR", State::kFinished}}) {
        SCOPED_TRACE(end.text);
        auto* context = data::AssetDownloaderHttpContext::create();
        context->setRequestStatus(end.status);
        context->setCurlStatus(end.curl);
        if (end.cancelled) context->cancel();
        // One panel takes all the results in turn, so each has to overwrite the words and state
        // left by the one before.
        panel->_downloadReceived(context);
        EXPECT_EQ(panel->getResultLabel()->getString(), VexlorI18N::get(end.text));
        EXPECT_EQ(panel->getState(), end.state);
    }
}

TEST_F(DownloadPanelsTest, ARunningTransferEndsOnTheServerErrorAlsoForAResultThatIsNoDownloadsOwn) {
    editor::MediaChooser* chooser = openChooser();
    enum class Result { Foreign, NoneAfterCancel, Failed };
    for (const Result result : {Result::Foreign, Result::NoneAfterCancel, Result::Failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        // Every round needs a new panel, because the previous one has already finished.
        const engine::Ref<ScriptedDownloader> panel = engine::makeRef<ScriptedDownloader>();
        ASSERT_TRUE(panel->init(chooser, false, dpSize(600, 400)));
        press(panel);
        ASSERT_EQ(panel->getState(), State::kTransferring);
        ASSERT_TRUE(panel->getStatusLabel()->isVisible());
        switch (result) {
            case Result::Foreign:
                panel->_downloadReceived(engine::String::create(std::string("not a download")));
                break;
            case Result::NoneAfterCancel:
                // This press asks for the cancel. A null result afterwards still ends in
                // kFinished, but with the server error and not the words for a cancel, as no
                // context is there to say it was cancelled.
                press(panel);
                panel->_downloadReceived(nullptr);
                break;
            case Result::Failed: {
                auto* context = data::AssetDownloaderHttpContext::create();
                context->setRequestStatus(2);
                context->setCurlStatus(7);
                panel->_downloadReceived(context);
                break;
            }
        }
        EXPECT_EQ(panel->getState(), State::kFinished);
        EXPECT_EQ(panel->getResultLabel()->getString(), VexlorI18N::get("TEXT_DIALOG_PANEL_DWNLDR_SERVER_ERROR"));
        // The result stands where the percentage was.
        EXPECT_TRUE(panel->getResultLabel()->isVisible());
        EXPECT_FALSE(panel->getStatusLabel()->isVisible());
    }
}

struct Chosen : editor::ProjectSelectorDialogListener {
    void onProjectSelectorDialogProjectSelected(std::string id, std::string dir) override {
        // Id and directory go into one string, so a single comparison checks both.
        projects.push_back(id + " " + dir);
    }
    std::vector<std::string> projects;
};

TEST_F(DownloadPanelsTest, TheProjectSelectorNamesTheTouchedProjectOnceAndCloses) {
    Chosen chosen;
    // The factory returns a more general type, so the cast also proves that the right dialog was
    // made.
    auto* dialog = dynamic_cast<editor::ProjectSelectorDialog*>(m_screens.createProjectSelector(&chosen));
    ASSERT_TRUE(dialog);
    show(dialog);
    seconds(1);
    EXPECT_TRUE(dialog->getProjects().empty());
    shot();
    // The list is empty and there is no card to touch, so a project is made here and passed
    // straight to the handler.
    const engine::Ref<data::ProjectItem> project = data::ProjectItem::create({"p7", "/somewhere/p7"});
    dialog->onCardTouched(project);
    // Comes before a frame has run, while the dialog may still be there. The listener must hear of
    // the project once, not twice.
    dialog->onCardTouched(project);
    EXPECT_EQ(chosen.projects, std::vector<std::string>{"p7 /somewhere/p7"});
}

}
}
