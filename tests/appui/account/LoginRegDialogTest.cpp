/*
 * Opens the login and registration dialog on both kinds of device, reads the page's texts off the
 * screen, taps its links and buttons and watches what reaches the listener. The dialog is built
 * with fixed names and put on the running scene; before a test opens another one, the one before
 * has been removed or closed, so that no text of the old dialog can satisfy a check. The page
 * table that some tests read is global and is rewritten as dialogs open. A last plain test checks
 * the static lookups with no scene at all.
 */
#include <gmock/gmock.h>

#include "appui/account/MVOLoginRegDialog.h"
#include "data/i18n/VexlorI18N.h"
#include "desktop/host/automation/Target.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/support/EngineTest.h"

namespace vxlrapp::appui {
namespace {

using namespace engine;
using State = MVOLoginRegInitialState;

struct Listener : MVOLoginRegDialogListener {
    void onLoginActionSelected(std::string_view context, std::string_view origin) override {
        // Joined with one space, so that a single comparison covers both values, as in
        // "registerhomestudent lockedtemplate".
        chosen.push_back(std::string(context) + " " + std::string(origin));
    }
    std::vector<std::string> chosen;
};

class LoginRegDialogTest : public test::OnBothDevices<> {
protected:
    LoginRegDialogTest() {
        VexlorI18N::initAppLanguage();
        // Lets the tests name texts by their keys; the language has to be loaded first.
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }

    MVOLoginRegDialog* open(State state, std::string_view origin = "lockedtemplate") {
        dialog = MVOLoginRegDialog::create(state, {.subjectName = "Space", .otherName = "Robots"}, origin);
        dialog->setListener(&listener);
        Director::sharedInstance()->getRunningScene()->addChild(dialog, 10);
        dialog->showFromCenter(true);
        // Gives the dialog time to come in before a test taps on it.
        seconds(1);
        return dialog;
    }

    Listener listener;
    // The dialog opened last. It is not reset when the dialog leaves the scene, so it must not be
    // used again until open() has set it anew.
    MVOLoginRegDialog* dialog = nullptr;
};

TEST_P(LoginRegDialogTest, EachStateOpensItsPageAndTheLinksSwitchBetweenChildAndParent) {
    const struct {
        State state;
        std::string_view title;
    } cases[] = {
        {State::HomeRegistration, "TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_TITLE"},
        {State::SchoolLogin, "TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_TITLE"},
        {State::VerifyEmail, "TEXT_MVO_LOGINREG_VERIFY_ACCOUNT_TITLE"},
        {State::VerifyParentEmail, "TEXT_MVO_LOGINREG_VERIFY_PARENT_ACCOUNT_TITLE"},
    };
    for (const auto& [state, title] : cases) {
        open(state);
        EXPECT_TRUE(shows(std::string(title))) << title;
        // The picture is named by the key without its common prefix, for example
        // "VERIFY_ACCOUNT_TITLE".
        shot(std::string(title.substr(std::string_view("TEXT_MVO_LOGINREG_").size())));
        dialog->removeFromParent();
        frames();
    }

    open(State::HomeRegistration);
    tap("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_BOTTOM_NAV_LINK");
    seconds(1);
    EXPECT_TRUE(shows("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_TITLE"));
    EXPECT_FALSE(shows("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_TITLE"));
    shot("parent");
    tap("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_BOTTOM_NAV_LINK");
    seconds(1);
    EXPECT_TRUE(shows("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_TITLE"));
    // Going from page to page is no action, so the listener hears nothing of it.
    EXPECT_TRUE(listener.chosen.empty());
}

TEST_P(LoginRegDialogTest, OnlyALockedChapterGetsTheSubtitlesWithNames) {
    open(State::HomeRegistration, "lockedchapter");
    EXPECT_TRUE(
        shows(VexlorI18N::format("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_SUBTITLE_FMT", "Space", "Robots")));
    // Page 3 is the parent's page, which is not on display here. Its table entry is compared with
    // the text as get() returns it, with no names put in, unlike the child's page above.
    EXPECT_EQ(g_MVOLoginRegDialogPages[3].subtitle,
              VexlorI18N::get("TEXT_MVO_LOGINREG_CREATE_HOME_PARENT_ACCOUNT_SUBTITLE_FMT"));
    dialog->removeFromParent();

    // The trailing space is deliberate: the origin has to match exactly, so this one gets the
    // general subtitle.
    open(State::SchoolLogin, "lockedchapter ");
    EXPECT_TRUE(shows("TEXT_MVO_LOGINREG_CREATE_ACCOUNT_FROM_ACTIVITIES_TITLE"));
    // Page 3 held the subtitle with names after the first dialog, so this also checks that opening
    // a dialog replaces what an earlier one left in the table.
    for (const int page : {0, 1, 3}) {
        EXPECT_EQ(g_MVOLoginRegDialogPages[page].subtitle,
                  VexlorI18N::get("TEXT_MVO_LOGINREG_CREATE_ACCOUNT_FROM_ACTIVITIES_TITLE"));
    }
    // The school page's second text is no button.
    tap("TEXT_MVO_LOGINREG_SIGNIN_SCHOOL_CHILD_ACCOUNT_SECONDARY_CTA");
    seconds(1);
    EXPECT_TRUE(listener.chosen.empty());
    EXPECT_NE(dialog->getParent(), nullptr);
}

TEST_P(LoginRegDialogTest, AnActionClosesTheDialogFirstAndThenNamesItsContextButTheCloseButtonNamesNone) {
    open(State::HomeRegistration);
    tap("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_CTA");
    EXPECT_TRUE(listener.chosen.empty()) << "the dialog is still on its way out";
    seconds(1);
    EXPECT_THAT(listener.chosen, testing::ElementsAre("registerhomestudent lockedtemplate"));
    EXPECT_FALSE(shows("TEXT_MVO_LOGINREG_CREATE_HOME_CHILD_ACCOUNT_TITLE"));

    open(State::VerifyParentEmail, "lockedmcaddon");
    tap("controls/flat-dialog-close.png");
    seconds(1);
    EXPECT_FALSE(shows("TEXT_MVO_LOGINREG_VERIFY_PARENT_ACCOUNT_TITLE"));
    // Still the one entry from the action above: the close button has added none.
    EXPECT_EQ(listener.chosen.size(), 1u);

    open(State::VerifyEmail);
    // With no listener the action still has to close the dialog, and the count stays at 1.
    dialog->setListener(nullptr);
    tap("TEXT_MVO_LOGINREG_VERIFY_ACCOUNT_CTA");
    seconds(1);
    EXPECT_FALSE(shows("TEXT_MVO_LOGINREG_VERIFY_ACCOUNT_TITLE"));
    EXPECT_EQ(listener.chosen.size(), 1u);
}

TEST(LoginRegDialog, KnowsTheContextsOfItsActionsOnly) {
    for (const std::string_view context : {"signinschoolstudent", "notificationresendparentemail", "resendemail"}) {
        EXPECT_TRUE(MVOLoginRegDialog::supportsLoginCtx(context)) << context;
    }
    // A context has to match as a whole: "registerhomestudent " fails by its trailing space alone.
    for (const std::string_view context : {"default", "", "notificationsignin", "registerhomestudent "}) {
        EXPECT_FALSE(MVOLoginRegDialog::supportsLoginCtx(context)) << context;
    }
    // Index 4, since the parent's registration page, which the tests above reach by a link, takes
    // index 3.
    EXPECT_EQ(MVOLoginRegDialog::_initialState2PageIndex(State::VerifyParentEmail), 4);
}

INSTANTIATE_TEST_SUITE_P(Devices, LoginRegDialogTest, test::kBothDevices, test::deviceName);

}
}
