// The paged guides on a bare scene: pages, dots and buttons, the pairing pages, and the board guide carried
// through discovery, passcode and upload by a scripted board.

#include <gtest/gtest.h>

#include <filesystem>

#include "appui/guides/MicrobitGuide.h"
#include "appui/guides/MinecraftGuide.h"
#include "appui/guides/PairingGuide.h"
#include "appui/shell/ProjectNavigation.h"
#include "codegen/Codegen.h"
#include "data/i18n/VexlorI18N.h"
#include "designer/ProjectEditor.h"
#include "designer/Studio.h"
#include "designer/strip/ActorSelectorItem.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/MainThread.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Director.h"
#include "platform/Settings.h"
#include "runtime/format/Serialize.h"
#include "runtime/format/SerializeContext.h"
#include "runtime/scheduler/Runtime.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/runtime/support/ProgramRunner.h"
#include "widgets/scroll/Pagination.h"

namespace test {
namespace {

using appui::DialogPageDescription;
using appui::DialogWithPagination;
using appui::MicrobitGuide;
using appui::PairingGuide;
using data::BoardProgress;
using data::CppVexlorBLE;

// Fixture for the guides that need no scripted board. Only the language is set up here; a test
// that changes a global setting has to put it back itself.
class Guides : public OnBothDevices<> {
protected:
    Guides() { VexlorI18N::initAppLanguage(); }

    // Page 0 carries the device list and serves as the deploy page; the other two are help pages.
    // Tests that want a guide without a deploy page erase the first entry, after which "Two", with
    // its text to copy, is page 1.
    std::vector<DialogPageDescription> deployAndHelp() {
        std::vector<DialogPageDescription> pages;
        pages.emplace_back("Deploy", "", std::vector<std::string>{}, "Pick a board", "<LIST-PAIRING>", false, true);
        pages.emplace_back("One", "", std::vector<std::string>{"first", "second"}, "more", "", true, false);
        pages.emplace_back("Two", "", std::vector<std::string>{"third"}, "", "copy me", false, false);
        return pages;
    }
};

TEST_P(Guides, DeployPageHidesTheDotsAndTheHelpPagesLeadBack) {
    auto* guide = show(DialogWithPagination::create("Guide", "Help", deployAndHelp(), 0, true));
    seconds(0.5);
    EXPECT_EQ(guide->getCurrentPage(), 0);
    EXPECT_FALSE(guide->getPageDots()->isVisible());
    EXPECT_FALSE(guide->getBackToDeployButton()->isVisible());
    EXPECT_TRUE(shows("Not now"));
    shot("deploy");

    tap("Help");
    seconds(0.3);
    EXPECT_EQ(guide->getCurrentPage(), 1);
    // The dots count the deploy page too, although they are hidden there, so the first help page
    // is dot 1 and not dot 0.
    EXPECT_EQ(guide->getPageDots()->getCurrentPage(), 1);
    EXPECT_TRUE(guide->getPageDots()->isVisible());
    EXPECT_TRUE(guide->getBackToDeployButton()->isVisible());
    shot("help");

    // The first call goes from page 1 to page 2, the last of the three; the second must change
    // nothing.
    guide->slideNext();
    guide->slideNext();  // the last page: nothing further
    EXPECT_EQ(guide->getCurrentPage(), 2);
    // Back leads from page 2 straight to the deploy page, not to page 1.
    tap("Back");
    seconds(0.3);
    EXPECT_EQ(guide->getCurrentPage(), 0);
    EXPECT_FALSE(guide->getPageDots()->isVisible());
}

TEST_P(Guides, DeviceListFillsTwoColumns) {
    auto* guide = show(DialogWithPagination::create("Guide", "Help", deployAndHelp(), 0, true));
    // Three names are the fewest that show both columns and the start of a second row: the list
    // fills row by row, left before right.
    guide->updateList({"alpha", "bravo", "charlie"});
    seconds(0.5);
    std::vector<engine::Node*> buttons = guide->getListButtons();
    // Fatal, because the lines below index the buttons.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_FLOAT_EQ(buttons[0]->getPositionX(), buttons[2]->getPositionX());  // left column: 0 and 2
    EXPECT_GT(buttons[1]->getPositionX(), buttons[0]->getPositionX());
    EXPECT_FLOAT_EQ(buttons[0]->getPositionY(), buttons[1]->getPositionY());
    // Y grows upwards, so the first row has the larger value.
    EXPECT_GT(buttons[0]->getPositionY(), buttons[2]->getPositionY());
    EXPECT_TRUE(shows("charlie"));
    shot();
    // A new list replaces the old one instead of adding to it: one button is left and the earlier
    // names are gone.
    guide->updateList({"delta"});
    frames(2);
    EXPECT_EQ(guide->getListButtons().size(), 1u);
    EXPECT_FALSE(shows("alpha"));
}

TEST_P(Guides, WithoutADeployPageTheDotsAlwaysShow) {
    std::vector<DialogPageDescription> pages = deployAndHelp();
    pages.erase(pages.begin());
    auto* guide = show(DialogWithPagination::create("Guide", "Help", pages, 1, true));
    seconds(0.5);
    EXPECT_TRUE(guide->getPageDots()->isVisible());
    // Without a deploy page the button does not exist at all, whereas with one it exists and is
    // hidden. Code that uses it must allow for null.
    EXPECT_EQ(guide->getBackToDeployButton(), nullptr);
    EXPECT_TRUE(shows("copy me"));
    EXPECT_TRUE(shows("Copy"));
    shot();
}

TEST_P(Guides, TheTextToCopyIsOnTheClipboardWhenTheGuideOpensAndAfterEachPress) {
    platform::Settings::current().allFeatures = true;  // only then does this platform have a clipboard
    engine::TextInput* input = engine::TextInput::sharedInstance();
    // A different text goes in first, so that finding "copy me" afterwards proves that opening the
    // guide put it there.
    input->setClipboardText("before");
    std::vector<DialogPageDescription> pages = deployAndHelp();
    pages.erase(pages.begin());
    show(DialogWithPagination::create("Guide", "Help", pages, 1, true));
    EXPECT_EQ(input->getClipboardText(), "copy me");
    seconds(2);
    EXPECT_FALSE(shows("Copied!")) << "the note fades out";

    // Overwritten again, so that the copy made by the press can be told from the one made on
    // opening.
    input->setClipboardText("elsewhere");
    tap("Copy");
    // The note is looked for half a second after the press and must be gone a second and a half
    // later, so both waits depend on how long it stays up.
    seconds(0.5);
    EXPECT_EQ(input->getClipboardText(), "copy me");
    EXPECT_TRUE(shows("Copied!"));
    seconds(1.5);
    EXPECT_FALSE(shows("Copied!"));
    // The fixture does not reset this flag. The checks above are not fatal, so this line is
    // reached even when one of them fails.
    platform::Settings::current().allFeatures = false;
}

TEST_P(Guides, PairingGuideOpensOnTheDevicesPage) {
    // Starts 0 to 2 open their own page. A start outside that range, here 3 and -1, falls back to
    // page 0.
    struct Case {
        int start;
        int page;
        const char* title;
    } cases[] = {{0, 0, "Mini-drones"},
                 {1, 1, "Jumping robot"},
                 {2, 2, "Building kit"},
                 {3, 0, "Mini-drones"},
                 {-1, 0, "Mini-drones"}};
    for (const Case& c : cases) {
        auto* guide = show(PairingGuide::create(c.start));
        ASSERT_NE(guide, nullptr);
        seconds(0.5);
        EXPECT_EQ(guide->getCurrentPage(), c.page) << c.start;
        EXPECT_EQ(guide->getPageDots()->getCurrentPage(), c.page) << c.start;
        EXPECT_TRUE(shows(c.title)) << c.start;
        // The two fallback cases also end on page 0, so they are left out to avoid taking "page0"
        // again.
        if (c.start == c.page) shot("page" + std::to_string(c.page));
        // Three of the cases expect the same title, so the old guide has to be gone before the
        // next is shown, or its title could satisfy the next check.
        guide->removeFromParent();
        frames(1);
    }
}

TEST_P(Guides, APairingPictureStandsClearAboveItsSteps) {
    show(PairingGuide::create(0));
    seconds(0.5);
    // Either search can come back empty, so both results are tested before they are dereferenced.
    // The comparison then asks that the picture's lower edge is no lower than the step's upper
    // edge.
    const auto picture = desktop::Target("common/pairing-drone.png").find();
    const auto step = desktop::Target("1.").find();
    if (!picture || !step) FAIL() << "no picture or no first step";
    EXPECT_GE(picture->box.minY(), step->box.maxY());
}

TEST_P(Guides, PairingPagesCanBeSwipedAcross) {
    auto* guide = show(PairingGuide::create(2));
    seconds(0.5);
    // The step labels tell the pages apart: the building kit stops at "3.", while the page before
    // it goes on to "4.".
    EXPECT_TRUE(shows("3."));
    EXPECT_FALSE(shows("4."));  // the building kit has three steps
    // The swipe covers half the window, from a quarter left of the centre to a quarter right of
    // it. Moving to the right brings back the previous page, here from 2 to 1.
    const engine::Point centre = winSize().center();
    swipe(engine::Point{centre.x - winSize().width / 4, centre.y},
          engine::Point{centre.x + winSize().width / 4, centre.y});
    seconds(1);
    EXPECT_EQ(guide->getCurrentPage(), 1);
    EXPECT_TRUE(shows("4."));
}

TEST_P(Guides, TheMinecraftGuideWithoutACommandTellsHowToRunAProject) {
    auto* guide = show(appui::MinecraftGuide::create(0, "", false));
    seconds(0.5);
    // With no command there is no deploy page, so the dots show from the start and the button text
    // that dismisses a deployment is absent.
    EXPECT_EQ(guide->getPageCount(), 4);
    EXPECT_FALSE(guide->hasDeployPage());
    EXPECT_TRUE(guide->getPageDots()->isVisible());
    EXPECT_TRUE(shows(tr("TEXT_MCPE_RUN_TITLE")));
    EXPECT_FALSE(shows(tr("TEXT_MCPE_DEPLOY_DISMISS")));
    shot("run");
    // Three slides from page 0 reach index 3, the last of the four pages.
    for (int i = 0; i < 3; ++i) guide->slideNext();
    seconds(0.5);
    EXPECT_TRUE(shows(tr("TEXT_MCPE_CONNECT_STEP1")));
    shot("connect");  // the fourth page sets its steps smaller
}

TEST_P(Guides, TheMinecraftGuideWithACommandShowsItToCopy) {
    const std::string command = "/connect mc.example/abc123";
    auto* guide = show(appui::MinecraftGuide::create(0, command, false));
    seconds(0.5);
    // Still four pages, as without a command, although one of them is now the deploy page; the
    // guide does not grow by one.
    EXPECT_EQ(guide->getPageCount(), 4);
    EXPECT_TRUE(guide->hasDeployPage());
    EXPECT_TRUE(shows(command));
    EXPECT_TRUE(shows(tr("TEXT_MCPE_DEPLOY_DISMISS")));
    shot("deploy");
    for (int i = 0; i < 3; ++i) guide->slideNext();
    seconds(0.5);
    // The last page quotes the command inside its translated text, so the same command must reach
    // both the first page and this one.
    EXPECT_TRUE(shows(tr("TEXT_MCPE_CONNECT_MORE_ALT", command)));
}

TEST_P(Guides, ALongCommandShowsWholeInsideTheDialogWithItsCopyButton) {
    // As long as the service's world names run, and longer.
    for (const std::string& command : {std::string("/connect localhost:19132/vexlor-549dd886f6c397af915d735b"),
                                       "/connect play.example.org:19132/" + std::string(90, 'w')}) {
        auto* guide = show(appui::MinecraftGuide::create(0, command, true));
        seconds(0.5);
        // The dialog's box in world coordinates is the limit for both the command and its copy
        // button.
        const engine::Rect dialog = guide->getWorldBoundingBox();
        for (const std::string& name : {command, tr("TEXT_COPY")}) {
            // Fatal on failure, since the result is dereferenced on the following lines.
            const auto found = desktop::Target(name).find();
            ASSERT_TRUE(found) << name;
            EXPECT_EQ(found->visiblePart, found->box) << name;  // nothing of it is cut off
            EXPECT_LE(found->box.maxX(), dialog.maxX()) << name;
        }
        // Named by the length of the command, so the two cases give separate pictures, "command56"
        // and "command122".
        shot("command" + std::to_string(command.size()));
        guide->slideNext();
        frames(2);
        EXPECT_FALSE(shows(command)) << "the next page shows none of it";
        // The second command gets a scene without the first guide, so its searches cannot find the
        // earlier copy button.
        guide->removeFromParent();
        frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(, Guides, kBothDevices, deviceName);

/// A board that answers as a real one would, one step at a time.
class ScriptedBoard : public data::BoardLink {
public:
    // With no devices set, the search is counted but never answered, which is how a test plays a
    // room without boards. The names are copied into the posted call, so later changes to the list
    // do not alter this report.
    void startDiscovery() override {
        ++discoveries;
        if (!devices.empty()) engine::MainThread::post([names = devices] { CppVexlorBLE::reportDevices(names); });
    }
    // The index refers to the reported list. State -2 asks for the passcode, so picking a board
    // leads to the prompt and not directly to an upload.
    void connectDevice(int index) override {
        connectedTo = index;
        engine::MainThread::post([] { CppVexlorBLE::reportProgress({.state = -2}); });  // it wants a passcode
    }
    bool isConnected() const override { return connected; }
    // Both this and upload append to the same list, so its last entry is the latest passcode
    // whichever way it was sent.
    void sendPasscode(std::string_view passcode) override { passcodes.emplace_back(passcode); }
    // The bytes are copied, so the tests can examine the package after this call. The report of 3
    // out of 8 is 37.5 percent, which the guide shows cut down to "Uploaded 37%". The end of the
    // upload is never reported from here: a test sends state 6 itself and so decides when it
    // finishes.
    void upload(const uint8_t* bytes, size_t size, std::string_view passcode) override {
        uploads.emplace_back(bytes, bytes + size);
        passcodes.emplace_back(passcode);
        engine::MainThread::post([] { CppVexlorBLE::reportProgress({.state = 5, .current = 3, .total = 8}); });
    }
    void disconnectDevice() override { ++disconnects; }

    // Must be filled before the guide starts its search, as startDiscovery reads it at that
    // moment.
    std::vector<std::string> devices;
    bool connected = false;
    int discoveries = 0;
    // Stays -1 until a board is picked, since 0 is already a valid index.
    int connectedTo = -1;
    int disconnects = 0;
    std::vector<std::string> passcodes;
    std::vector<std::vector<uint8_t>> uploads;
};

/// Checks a package as the board reads it: its length after the first eight bytes, and a sum of all that follows
/// the length that comes to nought.
void expectValidPackage(const std::vector<uint8_t>& package) {
    // Guards the reads of bytes 0 to 7. In a helper, a fatal check leaves only this function, so
    // the calling test carries on.
    ASSERT_GT(package.size(), 8u + 36u);
    // The length is stored with its highest byte first: 00 00 01 2C means 300, and the whole
    // package must then be 308 bytes long. The casts keep the shift of the top byte out of signed
    // arithmetic.
    const uint32_t length =
        uint32_t(package[0]) << 24 | uint32_t(package[1]) << 16 | uint32_t(package[2]) << 8 | package[3];
    EXPECT_EQ(length, package.size() - 8);
    // The sum starts from the stored word and adds each later byte, wrapping at 32 bits. If the
    // later bytes add up to 300, the stored word has to be FFFFFED4 for the total to be 0.
    uint32_t sum = uint32_t(package[4]) << 24 | uint32_t(package[5]) << 16 | uint32_t(package[6]) << 8 | package[7];
    for (size_t k = 8; k < package.size(); ++k) sum += package[k];
    EXPECT_EQ(sum, 0u);
}

// Fixture for tests that upload: it routes the board link to the scripted board, so requests from
// the guide end up in that object's counters and lists.
class BoardGuide : public OnBothDevices<> {
protected:
    // The board is a member and so already exists when its address is handed out here.
    BoardGuide() {
        VexlorI18N::initAppLanguage();
        CppVexlorBLE::setLink(&m_board);
    }
    // The link must let go of the board before the member is destroyed, which happens right after
    // this body.
    ~BoardGuide() override { CppVexlorBLE::setLink(nullptr); }

    /// A project whose board actor has these scripts.
    void boardActor(std::string_view scripts) {
        // The hardware variable is what ties the actor to a board, as hardware_wedo2_id ties
        // another actor to the building kit in a later test.
        runtime::Sprite* actor = ProgramRunner::addBareActor("Board");
        actor->getVariables().set("hardware_micro_bit_id", runtime::BlockValue(""));
        ProgramRunner::load(scripts, actor);
    }

    ProgramRunner m_runner;
    ScriptedBoard m_board;
};

TEST_P(BoardGuide, WithoutABoardTheGuideSearchesAndUploadsNothing) {
    boardActor("VexlorVMButton A; VexlorVMClearLEDs");
    auto* guide = show(MicrobitGuide::create(0, false));
    ASSERT_NE(guide, nullptr);
    // The program is compiled while the guide is being created, so the package is there before any
    // board has been found.
    ASSERT_NE(guide->getPackage(), nullptr);
    seconds(0.5);
    EXPECT_TRUE(shows("Pick your board"));
    EXPECT_TRUE(shows("Looking for boards…"));
    EXPECT_TRUE(guide->getListButtons().empty());
    shot("searching");
    tap("Help");
    seconds(0.3);
    EXPECT_EQ(guide->getCurrentPage(), 1);
    EXPECT_TRUE(shows("Get your board ready"));
    shot("setup");
    guide->slideNext();
    seconds(0.3);
    shot("flashmode");
    EXPECT_TRUE(m_board.uploads.empty());
    // A lower bound, because the guide is free to search more than once while it waits.
    EXPECT_GE(m_board.discoveries, 1);
}

TEST_P(BoardGuide, HelpModeOpensOnTheSetupPage) {
    boardActor("VexlorVMButton A; VexlorVMClearLEDs");
    // Mode 1 leaves out the deploy page. The setup page is therefore page 0 of two, whereas in
    // mode 0 it is page 1, behind the list of boards.
    auto* guide = show(MicrobitGuide::create(1, false));
    ASSERT_NE(guide, nullptr);
    seconds(0.5);
    EXPECT_EQ(guide->getPageCount(), 2);
    EXPECT_EQ(guide->getCurrentPage(), 0);
    EXPECT_TRUE(shows("Get your board ready"));
    EXPECT_FALSE(shows("Not now"));
    EXPECT_EQ(guide->getBackToDeployButton(), nullptr);
}

TEST_P(BoardGuide, AConnectedBoardGetsTheProgramAtOnce) {
    boardActor("VexlorVMButton A; VexlorVMClearLEDs");
    m_board.connected = true;
    // The passcode is static and survives from one test to the next, so it is cleared to give a
    // known start.
    MicrobitGuide::m_sPasscode = "";
    auto* guide = MicrobitGuide::open(scene(), 1);
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->isVisible());
    // No board is picked and no passcode is typed: a connected board receives the upload during
    // the call to open.
    EXPECT_EQ(m_board.uploads.size(), 1u);
}

TEST_P(BoardGuide, CompileErrorsStopTheGuide) {
    // An ordinary block, which the board cannot run. Creation then gives null instead of a guide,
    // so callers have to check the result.
    boardActor("start; controlWait 1");
    EXPECT_EQ(MicrobitGuide::create(0, false), nullptr);
    // Gives anything that was posted time to run before the absence of an upload is checked.
    frames(2);
    EXPECT_TRUE(m_board.uploads.empty());
}

TEST_P(BoardGuide, DiscoveryPasscodeAndUpload) {
    boardActor("VexlorVMButton A; VexlorVMClearLEDs");
    m_board.devices = {"board-tigus", "board-zavop"};
    MicrobitGuide::m_sPasscode = "";
    int completed = 0;
    auto* guide = MicrobitGuide::open(scene(), 0, [&] { ++completed; });
    ASSERT_NE(guide, nullptr);
    // The guide leaves the scene during this test. The reference keeps it alive, so that its
    // parent can still be asked for afterwards.
    const engine::Ref<MicrobitGuide> keep(guide);
    seconds(0.5);
    EXPECT_TRUE(shows("board-zavop"));
    shot("boards");

    tap("board-zavop");
    seconds(0.5);
    // "board-zavop" is the second name in the list, hence index 1.
    EXPECT_EQ(m_board.connectedTo, 1);
    EXPECT_FALSE(guide->isVisible());
    ASSERT_TRUE(shows("Enter Passcode"));
    shot("passcode");
    // A second request while the prompt is open opens no second prompt.
    CppVexlorBLE::reportProgress({.state = -2});
    frames(2);
    int prompts = 0;
    // The comparison adds 1 for each child with the prompt's tag and 0 for the others.
    for (const auto& child : scene()->getChildren()) prompts += child->getTag() == MicrobitGuide::kPasscodePromptTag;
    EXPECT_EQ(prompts, 1);
    tap("input.png");
    type("4711");
    tap("OK");
    seconds(0.5);

    ASSERT_EQ(m_board.uploads.size(), 1u);  // one answer, one upload
    EXPECT_EQ(m_board.passcodes.back(), "4711");
    // The accepted passcode is remembered in the static as well as sent to the board.
    EXPECT_EQ(MicrobitGuide::m_sPasscode, "4711");
    expectValidPackage(m_board.uploads.front());
    EXPECT_TRUE(shows("Uploaded 37%"));
    shot("uploading");

    // State 6 means that the upload is done. The guide leaves its parent within this call, but the
    // completion callback runs only later, so the code behind it must not count on being called at
    // once.
    CppVexlorBLE::reportProgress({.state = 6});
    EXPECT_EQ(guide->getParent(), nullptr);
    EXPECT_EQ(completed, 0);  // on a later frame
    frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(shows("Uploaded 37%"));
    EXPECT_EQ(m_board.uploads.size(), 1u);
}

TEST_P(BoardGuide, ProgressStates) {
    boardActor("VexlorVMButton A; VexlorVMClearLEDs");
    {
        const engine::Ref<MicrobitGuide> guide(MicrobitGuide::open(scene(), 0));
        // A total of 0 must not be divided by; the guide shows 0 percent.
        CppVexlorBLE::reportProgress({.state = 5, .current = 3, .total = 0});
        seconds(0.3);
        EXPECT_TRUE(shows("Uploaded 0%"));  // no total is no progress, not a fault
        // State -1 takes the guide down and shows the details after the word "Error". The
        // disconnection is checked once that message has been answered with OK.
        CppVexlorBLE::reportProgress({.state = -1, .details = "The board went away"});
        seconds(1.5);
        EXPECT_EQ(guide->getParent(), nullptr);
        EXPECT_TRUE(shows("Error The board went away"));
        tap("OK");
        seconds(1);
        EXPECT_EQ(m_board.disconnects, 1);
    }
    {
        // Opened anew, because the error before it removed the first guide.
        const engine::Ref<MicrobitGuide> guide(MicrobitGuide::open(scene(), 0));
        // State -3 comes without details, so the text about Bluetooth is the guide's own.
        CppVexlorBLE::reportProgress({.state = -3});
        seconds(1.5);
        EXPECT_EQ(guide->getParent(), nullptr);
        EXPECT_TRUE(shows("Error Please turn on bluetooth"));
    }
    {
        // A guide with no parent has nowhere for a prompt, and shows none.
        const engine::Ref<MicrobitGuide> guide(MicrobitGuide::create(0, false));
        guide->updateProgress({.state = -2});
        // A state that the guide does not know. Nothing is expected from these calls except that
        // they return without a fault.
        guide->updateProgress({.state = 99});
        guide->updateProgress({.state = 6});
        frames(1);
    }
}

/// The board actor and a dog that moves, saved and opened in the editor.
class BoardInTheEditor : public BoardGuide {
protected:
    // The studio and the navigation are global and would otherwise keep pointing at this test's
    // editor and at m_navigation. This body runs before that member is destroyed and before the
    // base class clears the board link.
    ~BoardInTheEditor() override {
        editor::Studio::sharedInstance()->setProjectEditor(nullptr);
        editor::DesignerNavigation::install(nullptr);
    }

    // The board actor is made first and the dog second; the project therefore has two sprites, a
    // number that a later test checks.
    editor::ProjectEditor* open(std::string_view boardScripts) {
        boardActor(boardScripts);
        ProgramRunner::load("start; motionMove 10", ProgramRunner::addBareActor("Dog"));
        return openEditor();
    }

    /// Saves the actors made so far and opens them in the editor.
    editor::ProjectEditor* openEditor() {
        // The trailing slash is needed, as the file name is appended directly and the same string
        // is passed to the editor as the project folder.
        const std::string dir = folder().path("board-and-dog") + "/";
        std::filesystem::create_directories(dir);
        // A failed save or a failed start gives null, which is why the tests check the editor
        // before they use it.
        if (!runtime::Serialize::serialize(dir + "index.json", runtime::SerializeContext{})) return nullptr;
        // Saving has to come first, because the reset clears the actors from the runtime. What the
        // editor shows afterwards has been loaded from the file.
        runtime::Runtime::sharedInstance()->reset(true);
        editor::DesignerNavigation::install(&m_navigation);
        auto* editor = editor::ProjectEditor::create(dir, false, false, false, nullptr, false, false);
        // The studio gets the editor before it is started, and becomes the running scene only when
        // the start has succeeded.
        editor::Studio::sharedInstance()->setProjectEditor(editor);
        if (!editor->start()) return nullptr;
        engine::Director::sharedInstance()->replaceScene(editor::Studio::sharedInstance());
        frames(2);
        return editor;
    }

    appui::ProjectNavigation m_navigation;
};

TEST_P(BoardInTheEditor, AnOrdinaryBlockOnTheBoardStopsThePlayWithItsError) {
    auto* editor = open("start; controlWait 1");
    ASSERT_NE(editor, nullptr);
    // A board is within reach, so the missing list of boards shows that the guide never opened,
    // not merely that nothing answered.
    m_board.devices = {"board-tigus"};
    tap("ide/play.png");
    seconds(0.5);
    EXPECT_TRUE(shows("Error in micro:bit actor\nUnsupported block: \"blockControlWait\""));
    shot("error");
    EXPECT_FALSE(shows("Pick your board"));
    EXPECT_FALSE(shows("board-tigus"));
    // Index 0 of the toggle is play; index 1 means that play has been pressed.
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 0) << "the toggle is back at play";
    EXPECT_FALSE(runtime::Runtime::sharedInstance()->isPlaying());
    EXPECT_TRUE(m_board.uploads.empty());
    tap("OK");
    seconds(1.5);
    EXPECT_FALSE(shows("Error in micro:bit actor\nUnsupported block: \"blockControlWait\""));
}

TEST_P(BoardInTheEditor, PlayUploadsToTheBoardAndThenRunsTheProject) {
    auto* editor = open("VexlorVMButton A; VexlorVMClearLEDs");
    ASSERT_NE(editor, nullptr);
    m_board.devices = {"board-tigus", "board-zavop"};
    MicrobitGuide::m_sPasscode = "";

    tap("ide/play.png");
    seconds(0.5);
    EXPECT_FALSE(runtime::Runtime::sharedInstance()->isPlaying()) << "nothing runs before the upload";
    ASSERT_TRUE(shows("board-zavop"));
    tap("board-zavop");
    seconds(0.5);
    ASSERT_TRUE(shows("Enter Passcode"));
    EXPECT_TRUE(m_board.uploads.empty()) << "nothing before the answer";
    tap("input.png");
    type("4711");
    tap("OK");
    seconds(0.5);
    ASSERT_EQ(m_board.uploads.size(), 1u);
    expectValidPackage(m_board.uploads.front());
    EXPECT_TRUE(shows("Uploaded 37%"));
    EXPECT_FALSE(runtime::Runtime::sharedInstance()->isPlaying());
    shot("uploading");
    CppVexlorBLE::reportProgress({.state = 6});
    // The completion callback comes on a later frame, and only then does the project start.
    frames(3);
    EXPECT_FALSE(shows("Pick your board"));
    EXPECT_FALSE(shows("Uploaded 37%"));
    // The cast gives null for any child that is not a board guide, so this passes only when no
    // guide is left in the editor.
    for (const auto& child : editor->getChildren()) EXPECT_EQ(dynamic_cast<MicrobitGuide*>(child.get()), nullptr);
    EXPECT_TRUE(runtime::Runtime::sharedInstance()->isPlaying()) << "the project starts once the board has it";
    EXPECT_EQ(runtime::Runtime::sharedInstance()->getSpriteCount(), 2) << "the board and the dog";
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 1);
    EXPECT_EQ(m_board.uploads.size(), 1u);
}

TEST_P(BoardInTheEditor, PlayWithNoBoardNearSearchesAndHelpLeadsToTheSetup) {
    auto* editor = open("VexlorVMButton A; VexlorVMClearLEDs");
    ASSERT_NE(editor, nullptr);
    tap("ide/play.png");
    seconds(0.5);
    // The editor opens the guide itself and returns no pointer to the test, so it is looked up
    // among the editor's children.
    MicrobitGuide* guide = nullptr;
    for (const auto& child : editor->getChildren()) {
        if (auto* found = dynamic_cast<MicrobitGuide*>(child.get())) guide = found;
    }
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(shows("Pick your board"));
    EXPECT_TRUE(shows("Looking for boards…"));
    EXPECT_TRUE(guide->getListButtons().empty());
    EXPECT_GE(m_board.discoveries, 1);
    // A longer wait, so that a late or repeated answer would have time to fill the list.
    seconds(2);
    EXPECT_TRUE(guide->getListButtons().empty()) << "no board answers";
    tap("Help");
    seconds(0.3);
    EXPECT_EQ(guide->getCurrentPage(), 1);
    EXPECT_TRUE(shows("Get your board ready"));
    shot("setup");
    EXPECT_TRUE(m_board.uploads.empty());
    EXPECT_FALSE(runtime::Runtime::sharedInstance()->isPlaying());
}

TEST_P(BoardInTheEditor, APasscodeOfOKGivesUpAndPlayCanStartAgain) {
    auto* editor = open("VexlorVMButton A; VexlorVMClearLEDs");
    ASSERT_NE(editor, nullptr);
    m_board.devices = {"board-tigus"};
    // A remembered passcode is set first, to show that typing "OK" does not overwrite it.
    MicrobitGuide::m_sPasscode = "1234";
    tap("ide/play.png");
    seconds(0.5);
    tap("board-tigus");
    seconds(0.5);
    ASSERT_TRUE(shows("Enter Passcode"));
    tap("input.png");
    // The typed word "OK" is taken as giving up: no upload, one disconnection, and the guide is
    // removed.
    type("OK");
    tap("OK");
    seconds(1.5);
    EXPECT_TRUE(m_board.uploads.empty());
    EXPECT_EQ(m_board.disconnects, 1);
    EXPECT_EQ(MicrobitGuide::m_sPasscode, "1234") << "\"OK\" is no passcode";
    for (const auto& child : editor->getChildren()) EXPECT_EQ(dynamic_cast<MicrobitGuide*>(child.get()), nullptr);
    shot("gaveup");

    // The child can play again and gets the guide again.
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 0);
    tap("ide/play.png");
    seconds(0.5);
    EXPECT_TRUE(shows("board-tigus"));
    shot("again");
}

TEST_P(BoardInTheEditor, ClosingThePasscodePromptGivesUp) {
    auto* editor = open("VexlorVMButton A; VexlorVMClearLEDs");
    ASSERT_NE(editor, nullptr);
    m_board.devices = {"board-tigus"};
    tap("ide/play.png");
    seconds(0.5);
    tap("board-tigus");
    seconds(0.5);
    ASSERT_TRUE(shows("Enter Passcode"));
    // Closing the prompt has the same outcome as typing "OK": nothing is uploaded, the board is
    // disconnected once and the toggle returns to play.
    tap("controls/dialog-close.png");
    seconds(1.5);
    EXPECT_FALSE(shows("Enter Passcode"));
    EXPECT_TRUE(m_board.uploads.empty());
    EXPECT_EQ(m_board.disconnects, 1);
    for (const auto& child : editor->getChildren()) EXPECT_EQ(dynamic_cast<MicrobitGuide*>(child.get()), nullptr);
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 0);
}

TEST_P(BoardInTheEditor, ClosingTheGuideBringsPlayBack) {
    auto* editor = open("VexlorVMButton A; VexlorVMClearLEDs");
    ASSERT_NE(editor, nullptr);
    tap("ide/play.png");
    seconds(0.5);
    ASSERT_TRUE(shows("Pick your board"));
    // The toggle has already switched although the project is not running yet, so dismissing the
    // guide has to switch it back.
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 1) << "waiting for the board";
    tap("Not now");
    seconds(1.5);
    EXPECT_FALSE(shows("Pick your board"));
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 0);
    EXPECT_FALSE(runtime::Runtime::sharedInstance()->isPlaying());
}

TEST_P(BoardInTheEditor, TheBoardHelpFromTheMenuShowsTheSetupAndSendsTheProgramToAConnectedBoard) {
    auto* editor = open("VexlorVMButton A; VexlorVMClearLEDs");
    ASSERT_NE(editor, nullptr);
    // Looked up anew on each call, because the guide from the first round is removed and the
    // second round makes another object.
    const auto guide = [editor]() -> MicrobitGuide* {
        for (const auto& child : editor->getChildren()) {
            if (auto* guide = dynamic_cast<MicrobitGuide*>(child.get())) return guide;
        }
        return nullptr;
    };
    const auto openHelp = [&] {
        // The menu is prepared before it is dropped down, and its entry is found by the translated
        // label, so the test follows the language in use.
        editor->onPrepareOptionsMenu();
        editor->getMainMenu()->showDropdown(true);
        seconds(0.5);
        tap(tr("MENULABEL_MICROBIT_TEXT"));
        seconds(0.5);
    };

    openHelp();
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getZOrder(), MicrobitGuide::kGuideDepth);
    EXPECT_EQ(guide()->getPageCount(), 2);
    EXPECT_TRUE(shows("Get your board ready"));
    EXPECT_TRUE(m_board.uploads.empty());
    EXPECT_EQ(editor->getPlayStopToggle()->getSelectedIndex(), 0) << "help runs nothing";
    shot("help");
    // Without this the lookup in the second round could return the old guide.
    guide()->removeFromParent();
    frames(1);

    // Help, asked for while a board is connected, is still shown, and the board gets the program.
    m_board.connected = true;
    openHelp();
    ASSERT_NE(guide(), nullptr);
    // In AConnectedBoardGetsTheProgramAtOnce the guide is hidden once the board is connected; help
    // asked for from the menu must stay visible.
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_EQ(m_board.uploads.size(), 1u);
    EXPECT_FALSE(runtime::Runtime::sharedInstance()->isPlaying());
}

TEST_P(BoardInTheEditor, TheDeviceMenuAndTheActorsHelpOpenThePairingGuide) {
    // This project has a single actor, tied to the building kit, so that it is the one being
    // edited when the editor opens.
    ProgramRunner::addBareActor("Kit")->getVariables().set("hardware_wedo2_id", runtime::BlockValue("W_1"));
    editor::ProjectEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const auto guide = []() -> PairingGuide* {
        for (const auto& child : editor::Studio::sharedInstance()->getProjectEditor()->getChildren()) {
            if (auto* guide = dynamic_cast<PairingGuide*>(child.get())) return guide;
        }
        return nullptr;
    };

    editor->onPrepareOptionsMenu();
    editor->getMainMenu()->showDropdown(true);
    seconds(0.5);
    tap(tr("MENULABEL_DEVICES_TEXT"));
    seconds(0.5);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getPageCount(), 3);
    // The device menu starts at the first page, even though the edited actor belongs to the kit on
    // page 2.
    EXPECT_EQ(guide()->getCurrentPage(), 0);
    EXPECT_TRUE(shows("Mini-drones"));
    shot("menu");
    guide()->removeFromParent();
    frames(1);

    ASSERT_NE(editor->getEditingSprite(), nullptr);
    ASSERT_TRUE(editor->getEditingSprite()->hasHardware("wedo2")) << "the kit is the actor being edited";
    // The item stands in for a press in the actor's own menu; its tag says which operation is
    // wanted.
    engine::MenuItem* item = engine::MenuItem::create();
    item->setTag(editor::ActorSelectorItem::kOpDevices);
    editor->getActors()->onActorOpInvoked(item);
    seconds(0.5);
    ASSERT_NE(guide(), nullptr);
    // Help from the actor follows its hardware: wedo2 leads to page 2, where the device menu led
    // to page 0.
    EXPECT_EQ(guide()->getCurrentPage(), 2);
    EXPECT_TRUE(shows("Building kit"));
    EXPECT_TRUE(shows("3."));
    EXPECT_FALSE(shows("4."));  // three steps
    shot("help");
}

// Parameters are given per fixture class, so the derived fixture needs a line of its own and does
// not run the base fixture's tests again.
INSTANTIATE_TEST_SUITE_P(, BoardGuide, kBothDevices, deviceName);
INSTANTIATE_TEST_SUITE_P(, BoardInTheEditor, kBothDevices, deviceName);

}
}
