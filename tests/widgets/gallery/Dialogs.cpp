/*
 * Pictures a screen with its open side menu, then a series of dialogs one at a time. Small helpers
 * build a dialog and return it, and a local function shows it, waits, hangs the picture and takes
 * the dialog away again.
 */
#include "data/projects/AttributionToolbarStats.h"
#include "tests/widgets/support/Gallery.h"
#include "tests/widgets/support/ScreenTest.h"
#include "widgets/dialogs/CourseDialogBase.h"
#include "widgets/dialogs/FlatDialog.h"
#include "widgets/dialogs/InfoDialog.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/dialogs/PromptDialog.h"
#include "widgets/toolbar/AttributionToolbar.h"

using namespace appui;
using namespace engine;

namespace test {

namespace {

// Puts several kinds of item into one story, including a picture beside text in two scripts and a
// closing button, so that both story layouts are tried with the same content.
constexpr std::string_view kStory = R"([
    {"title": "Moon maze"},
    {"heading": "How to play"},
    {"image": "controls/icon-new.png", "text": "Collect every star, and keep away from the rocks. 星を集めよう!"},
    {"indent": "Tilt to steer."},
    {"indent": "Tap to jump."},
    {"text": "There are twelve levels, and each is a little harder than the one before."},
    {"linktext": "Play"}])";

class PictureDialog : public CourseDialogBase {
    Node* getBackgroundSprite() override { return makeSprite("parentgate/large-dlg-bg.png"); }
};

// Returns the dialog in its own type, so creating, opening and presenting it fit into one
// expression.
template <class T>
T* opened(T* dialog) {
    dialog->showCentered();
    return dialog;
}

InfoDialog* story(const InfoDialogOptions& options) {
    InfoDialog* dialog = InfoDialog::create(options);
    dialog->show(kStory);
    return dialog;
}

}

TEST_P(Gallery, Screen) {
    RecordingNavigation app;
    // The user is set before the screen is created, so the name is there while the screen is being
    // built.
    app.user = "Ada";
    auto* screen = show(create<PlainScreen>());
    screen->_configureBackground("common/create-bg.png");
    for (const int id : {MenuId::Home, MenuId::Create, MenuId::Community}) screen->addMenuItem(id);
    screen->setMenuItemEnabled(MenuId::Create, false);
    screen->setMenuItemNewFeatureIcon(MenuId::Home, true);
    screen->addSeparator();
    screen->addSoundMenuItems();
    screen->addMenuItem(MenuId::Logout);

    auto* counts = AttributionToolbar::create();
    // The numbers exercise the wording: 12345 gains a thousands separator, 1 takes the singular
    // "like" and 2 the plural "remixes".
    counts->setStats({.views = 12345, .likes = 1, .remixes = 2, .valid = true});
    screen->getToolbar()->addChildToolbar(counts);
    tap("menu-ide.png");
    // Lets the menu finish opening before its texts are checked and the picture is hung.
    seconds(0.6);
    EXPECT_TRUE(shows("12,345 views") && shows("1 like") && shows("2 remixes"));
    hang();
}

TEST_P(Gallery, Dialogs) {
    // The wait lets opening animations end. Removing the dialog afterwards keeps it out of the
    // next picture.
    const auto present = [this](std::string_view name, Node* dialog) {
        show(dialog);
        seconds(1.1);
        hang(name);
        dialog->removeFromParent();
    };

    present("ok", showOkPrompt(tr("TEXT_PROJECTS_REPORT_THANK_YOU")));
    present("yes-no", showYesNoPrompt(tr("TEXT_PROJECTS_REPORT_CONFIRM"), {}));
    present("story", story({}));
    present("story-compact",
            story({.background = BackgroundType::ParentalGate, .scrollbar = true, .legacyLayout = false}));
    present("prompt", PromptDialog::create("Start this level again?", "Restart", "Keep going"));
    present("small", opened(Dialog::create(dpSize(240, 160), {.title = "Pick a colour", .modal = false})));
    present("long-title", opened(Dialog::create(dpSize(400, 200), {.title = "A title that is much too long to fit"})));
    present("flat", opened(FlatDialog::create(dpSize(600, 400))));

    auto* editor = editor::NameEditor::create("Moon maze");
    // The target answers with a complaint about the name. It must be set before submit(), which
    // asks for that answer, so the editor is pictured with the message.
    editor->setAcceptTarget([](const auto&) { return "You already have a project with that name. Try another one."; });
    editor->submit();
    present("name", editor);

    auto* course = create<PictureDialog>();
    course->showFromCenter(true);
    present("course", course);
}

}
