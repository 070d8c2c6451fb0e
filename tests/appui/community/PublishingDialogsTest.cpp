/*
 * Checks the dialogs around publishing a project: the publish dialog with its rules, the checklist
 * of reasons for a declined project, the form that collects an email address, and the content tab
 * bar. Most tests show a dialog, tap its buttons by text key and read back its state, the files on
 * disk or the requests the local service logged. The fixture starts with the service offline, and
 * the tests that send an address switch it on first. The number of times the rules have been shown
 * is kept in the shared Prefs, so a test that depends on it sets it before creating its dialog.
 */
#include <gmock/gmock.h>

#include "appui/community/ContentTabBar.h"
#include "appui/community/DeclinedReasonsDialog.h"
#include "appui/community/FeatureUserDialog.h"
#include "appui/community/ProjectPublishDialog.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "desktop/host/automation/Target.h"
#include "engine/ui/EditBox.h"
#include "tests/data/support/LocalService.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/layout/Separator.h"
#include "widgets/scroll/ScrollViewWithScrollbar.h"

namespace appui {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;

class PublishingDialogsTest : public test::OnBothDevices<> {
protected:
    PublishingDialogsTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
        server.setOnline(false);
    }

    // Despite the name of the local vector, these are the texts as displayed, so callers compare
    // them with translated strings and not with keys.
    static std::vector<std::string> texts(const PublishDialog::Rules& rules) {
        std::vector<std::string> keys;
        for (const CommunityRuleConfig& rule : rules) keys.push_back(rule.text);
        return keys;
    }

    // Writes a project that has notes in both files, so that publishing has something to strip.
    // With "mcpe" the summary becomes {"hasNotes":true,"projectType":"mcpe"}; without a type it is
    // {"hasNotes":true}. The id is fixed, so calls within a test describe the same project.
    data::ProjectItem* projectWithNotes(std::string_view type = {}) {
        std::string summary = R"({"hasNotes":true)";
        if (!type.empty()) summary += R"(,"projectType":")" + std::string(type) + '"';
        summary += '}';
        return test::makeProject(
            "aaaaaaaaaaaaaaaaaaaaaaa1", "Robot",
            {{"index.json", R"({"project":{"projectName":"Robot"},"notes":"Step 1","hideNotes":true,"v":2})"},
             {"summary.json", summary}});
    }

    test::LocalService server;
};

TEST_P(PublishingDialogsTest, TheFirstFiveShowingsLeadThroughTheRulesBeforePublish) {
    data::Prefs* prefs = data::Prefs::prefs();
    // Four earlier showings make this one the fifth, the last that is guided. Showing it raises
    // the count to 5, which is why the second dialog below opens unguided.
    prefs->setValue(PublishDialog::kRulesViewsKey, 4);
    Ref<data::ProjectItem> project = projectWithNotes();
    auto* dialog = show(ProjectPublishDialog::create("Robot", project));
    seconds(0.5);
    EXPECT_TRUE(dialog->leadsThroughRules());
    EXPECT_EQ(prefs->getIntValue(PublishDialog::kRulesViewsKey), 5);
    EXPECT_EQ(dialog->getTag(), tags::kStandardDialog);
    EXPECT_TRUE(shows("TEXT_PUBLISH_DLG_TITLE"));
    EXPECT_TRUE(shows("TEXT_PUBLISH_DLG_CONTINUE"));
    // On the guided path Continue stands in for Publish on the first page, and the link is hidden
    // because Continue leads to the rules anyway.
    EXPECT_FALSE(dialog->getPublishButton()->isVisible());
    EXPECT_FALSE(dialog->getRulesLink()->isVisible());
    shot("guided-publish-page");

    tap("TEXT_PUBLISH_DLG_CONTINUE");
    frames(2);
    EXPECT_TRUE(dialog->showsRules());
    EXPECT_TRUE(shows("TEXT_PUBLISH_DLG_RULES_TITLE"));
    EXPECT_TRUE(shows("TEXT_PUBLISH_DLG_DONT1"));
    EXPECT_TRUE(shows("TEXT_PUBLISH_DLG_DO0"));
    EXPECT_TRUE(dialog->getPublishButton()->isVisible());
    EXPECT_TRUE(dialog->getBackButton()->isVisible());
    // Done and the refusal button are absent here: the guided rules page offers just Publish or
    // Back.
    EXPECT_FALSE(dialog->getDoneButton()->isVisible());
    EXPECT_FALSE(dialog->getDontPublishButton()->isVisible());
    shot("guided-rules-page");

    tap("TEXT_PUBLISH_DLG_BACK");
    frames(2);
    EXPECT_FALSE(dialog->showsRules());
    // Going back brings Continue again and not Publish, so having seen the rules once does not
    // open a shorter way.
    EXPECT_TRUE(dialog->getContinueButton()->isVisible());
    EXPECT_FALSE(dialog->getPublishButton()->isVisible());
    // Taken off the stage so that the lookups by text below can find only the second dialog's
    // buttons.
    dialog->removeFromParent();

    // From then on the dialog opens on Publish, and the rules are a link away.
    auto* plain = show(ProjectPublishDialog::create("Robot", project));
    seconds(0.5);
    EXPECT_FALSE(plain->leadsThroughRules());
    // An unguided showing leaves the count at 5.
    EXPECT_EQ(prefs->getIntValue(PublishDialog::kRulesViewsKey), 5);
    EXPECT_TRUE(plain->getPublishButton()->isVisible());
    EXPECT_FALSE(plain->getContinueButton()->isVisible());
    tap("TEXT_PUBLISH_DLG_COMMUNITY_RULES");
    frames(2);
    EXPECT_TRUE(plain->showsRules());
    // Reached through the link, the rules page is just for reading: it closes with Done, and
    // Publish waits on the first page.
    EXPECT_TRUE(plain->getDoneButton()->isVisible());
    EXPECT_FALSE(plain->getPublishButton()->isVisible());
    tap("TEXT_DONE");
    frames(2);
    EXPECT_FALSE(plain->showsRules());
    EXPECT_TRUE(plain->getPublishButton()->isVisible());
}

TEST_P(PublishingDialogsTest, EachKindListsItsOwnDosAndEveryKindTheFiveDonts) {
    const std::vector<std::string> donts = {"TEXT_PUBLISH_DLG_DONT1", "TEXT_PUBLISH_DLG_DONT2",
                                            "TEXT_PUBLISH_DLG_DONT3", "TEXT_PUBLISH_DLG_DONT4",
                                            "TEXT_PUBLISH_DLG_DONT5"};
    std::vector<std::string> translated;
    // Rules hold text that is already translated, so the expected keys go through the same
    // translation before the comparison.
    for (const std::string& key : donts) translated.push_back(VexlorI18N::get(key));
    EXPECT_THAT(texts(ProjectPublishDialog::donts()), ElementsAreArray(translated));

    std::vector<std::string> dos;
    for (const char* key : {"TEXT_PUBLISH_DLG_DO0", "TEXT_PUBLISH_DLG_DO1", "TEXT_PUBLISH_DLG_DO2",
                            "TEXT_PUBLISH_DLG_DO3", "TEXT_PUBLISH_DLG_DO4"}) {
        dos.push_back(VexlorI18N::get(key));
    }
    EXPECT_THAT(texts(ProjectPublishDialog::dosFor(false)), ElementsAreArray(dos));
    // The expected list shrinks step by step. dosFor(false) has DO0 to DO4, dosFor(true) loses DO4
    // at the end, and the add-on list also loses DO0 at the front, which leaves DO1 to DO3.
    dos.pop_back();
    EXPECT_THAT(texts(ProjectPublishDialog::dosFor(true)), ElementsAreArray(dos));
    // An add-on is no program of its own: neither the code nor the engaging rule.
    dos.erase(dos.begin());
    EXPECT_THAT(texts(ProjectPublishDialog::addOnDos()), ElementsAreArray(dos));

    // A count of 5 makes the dialog open unguided.
    data::Prefs::prefs()->setValue(PublishDialog::kRulesViewsKey, 5);
    Ref<data::ProjectItem> mod = projectWithNotes("mcpe");
    auto* dialog = show(ProjectPublishDialog::create("Robot", mod));
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_QVPUBLISH_MOD_DLG_TITLE"));
    // Four matches dosFor(true), one fewer than the five of an ordinary project and one more than
    // the add-on list.
    EXPECT_EQ(dialog->getDos().size(), 4u);
}

TEST_P(PublishingDialogsTest, PublishStripsTheTutorialAndNotesBeforeTheCallerPublishesAndNotPublishingLeavesThem) {
    data::Prefs::prefs()->setValue(PublishDialog::kRulesViewsKey, 5);
    Ref<data::ProjectItem> project = projectWithNotes();
    const std::string index = project->getProjectIndexFilePath();
    const std::string summary = project->getDirWithSingleSlash() + "summary.json";

    int cancelled = 0;
    auto* kept = show(ProjectPublishDialog::create("Robot", project));
    // Any call here is recorded as a failure, so declining must reach the cancel target alone.
    kept->setAcceptTarget([](PublishDialog*) { ADD_FAILURE() << "published"; });
    kept->setCancelTarget([&] { ++cancelled; });
    seconds(0.5);
    tap("TEXT_NOPUBLISH");
    seconds(1);
    EXPECT_EQ(cancelled, 1);
    // Checked before the second dialog opens, since that one strips the same file.
    EXPECT_THAT(runtime::Utils::readFile(index), testing::HasSubstr("\"notes\""));

    std::string indexWhenAccepted;
    std::string summaryWhenAccepted;
    PublishDialog* accepted = nullptr;
    auto* dialog = show(ProjectPublishDialog::create("Robot", project));
    // The files are read inside the callback because the order matters: they must already be
    // stripped when the caller starts to publish. Reading them after the dialog closed would also
    // pass if the stripping came too late.
    dialog->setAcceptTarget([&](PublishDialog* sender) {
        accepted = sender;
        indexWhenAccepted = runtime::Utils::readFile(index);
        summaryWhenAccepted = runtime::Utils::readFile(summary);
    });
    int dismissed = 0;
    dialog->setDismissTarget([&] { ++dismissed; });
    seconds(0.5);
    tap("TEXT_PUBLISH");
    seconds(1);
    EXPECT_EQ(accepted, dialog);
    // The match minds case, so it looks for the "notes" key and does not react to "hideNotes".
    EXPECT_THAT(indexWhenAccepted, testing::Not(testing::HasSubstr("notes")));
    // Shows that the index was rewritten with its project data and not simply emptied.
    EXPECT_THAT(indexWhenAccepted, testing::HasSubstr("Robot"));
    EXPECT_THAT(summaryWhenAccepted, testing::Not(testing::HasSubstr("hasNotes")));
    EXPECT_EQ(dismissed, 1);
}

TEST_P(PublishingDialogsTest, TheChecklistMarksExactlyTheCategoriesThatWereReasons) {
    struct Row {
        std::string text;
        bool flagged;
    };
    auto row = [](const char* key, bool flagged) { return Row{VexlorI18N::get(key), flagged}; };
    const struct {
        std::vector<std::string> reasons;
        bool minecraft;
        std::vector<Row> rows;
    } cases[] = {
        {{},
         false,
         {row("TEXT_DECLINED_CATEGORY_BULLYING", false), row("TEXT_DECLINED_CATEGORY_CONTENT", false),
          row("TEXT_DECLINED_CATEGORY_COPYRIGHT", false), row("TEXT_DECLINED_CATEGORY_PERSONAL", false),
          row("TEXT_DECLINED_CATEGORY_VIOLENCE", false)}},
        {{"coding", "violence"},
         false,
         {row("TEXT_DECLINED_CATEGORY_BULLYING", false), row("TEXT_DECLINED_CATEGORY_CODING_WARNING", true),
          row("TEXT_DECLINED_CATEGORY_CONTENT", false), row("TEXT_DECLINED_CATEGORY_COPYRIGHT", false),
          row("TEXT_DECLINED_CATEGORY_PERSONAL", false), row("TEXT_DECLINED_CATEGORY_VIOLENCE_WARNING", true)}},
        {{},
         true,
         {row("TEXT_DECLINED_CATEGORY_BULLYING", false), row("TEXT_DECLINED_CATEGORY_CONTENT", false),
          row("TEXT_DECLINED_CATEGORY_PERSONAL", false), row("TEXT_DECLINED_CATEGORY_VIOLENCE", false)}},
        {{"copyright"},
         true,
         {row("TEXT_DECLINED_CATEGORY_BULLYING", false), row("TEXT_DECLINED_CATEGORY_CONTENT", false),
          row("TEXT_DECLINED_CATEGORY_COPYRIGHT_WARNING", true), row("TEXT_DECLINED_CATEGORY_PERSONAL", false),
          row("TEXT_DECLINED_CATEGORY_VIOLENCE", false)}},
        // Matched exactly; unknown words add nothing.
        {{"Violence", "violence ", "spam"},
         false,
         {row("TEXT_DECLINED_CATEGORY_BULLYING", false), row("TEXT_DECLINED_CATEGORY_CONTENT", false),
          row("TEXT_DECLINED_CATEGORY_COPYRIGHT", false), row("TEXT_DECLINED_CATEGORY_PERSONAL", false),
          row("TEXT_DECLINED_CATEGORY_VIOLENCE", false)}},
    };
    for (const auto& [reasons, minecraft, expected] : cases) {
        // The dialog is not shown here: its rows exist as soon as it has been created.
        auto* dialog = DeclinedReasonsDialog::create("Not yet", 1700000000, "Please look again.", reasons, minecraft);
        ASSERT_NE(dialog, nullptr);
        const std::vector<DeclinedReason*> rows = dialog->getRows();
        // Must be an assertion that ends the test, because the loop below indexes the expected
        // rows by the dialog's row count.
        ASSERT_EQ(rows.size(), expected.size()) << testing::PrintToString(reasons) << minecraft;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->getText(), expected[i].text) << i;
            EXPECT_EQ(rows[i]->isFlagged(), expected[i].flagged) << expected[i].text;
        }
    }
    EXPECT_EQ(getDeclinedReasonCategoryFromString("bullying"), DeclinedReasonCategory::Bullying);
    EXPECT_EQ(getDeclinedReasonCategoryFromString("Bullying"), DeclinedReasonCategory::Other);
    // Other, which unrecognised words map to, has no display text even when flagged.
    EXPECT_EQ(getDisplayStringFromDeclinedReasonCategory(DeclinedReasonCategory::Other, true), "");
}

TEST_P(PublishingDialogsTest, EachReasonStaysInItsColumnAndClearOfTheOthers) {
    // Every reason flagged gives the longest texts, "Take out your name, address or photo" among them.
    const std::vector<std::string> all{"content", "violence", "personal", "copyright", "bullying", "coding"};
    // Both forms end up with six rows here, since flagging brings in the two categories that may
    // otherwise be left out.
    for (const bool minecraft : {false, true}) {
        auto* dialog = show(DeclinedReasonsDialog::create("Not yet", 1700000000, "Again.", all, minecraft));
        seconds(0.5);
        const float width = dialog->getScrollView()->getViewSize().width;
        std::vector<Rect> texts;
        for (const DeclinedReason* row : dialog->getRows()) {
            const Label* label = nullptr;
            for (Node* child : row->getChildren()) {
                if (auto* found = dynamic_cast<Label*>(child)) label = found;
            }
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), row->getText());
            Rect box = label->getBoundingBox();
            const Point corner = row->getBoundingBox().origin;
            // A label's box is relative to its row. Adding the row's corner puts all boxes in the
            // same coordinates, so that labels of different rows can be compared.
            box.origin = {box.origin.x + corner.x, box.origin.y + corner.y};
            // The rows stand in two columns. With a width of 400, a row starting at 0 must end by
            // 200, and one starting at 200 by 400.
            const float columnEnd = corner.x < width / 2 ? width / 2 : width;
            EXPECT_LE(box.maxX(), columnEnd + 0.5) << row->getText() << (minecraft ? " (Minecraft)" : "");
            // Each box is compared with those before it, so every pair is checked once: 15 pairs
            // for six rows.
            for (const Rect& other : texts) EXPECT_TRUE(box.intersection(other).isEmpty()) << row->getText();
            texts.push_back(box);
        }
        EXPECT_EQ(texts.size(), 6U);
        shot(minecraft ? "declined-all-minecraft" : "declined-all");
        // The dialog is dismissed and given time to leave before the next form goes up, so the two
        // don't share the stage.
        dialog->dismiss(nullptr);
        seconds(1);
    }
}

TEST_P(PublishingDialogsTest, FixingNowTellsTheCallerWithTheDialogAndLaterWithNothing) {
    int fixed = 0;
    int later = 0;
    auto* dialog =
        show(DeclinedReasonsDialog::create("Not yet", 1700000000, "Please take out the fight.", {"violence"}, false));
    // Adds one only if the sender is this very dialog; a call with another sender would leave the
    // count at 0.
    dialog->setFixNowTarget([&](DeclinedReasonsDialog* sender) { fixed += sender == dialog; });
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_DECLINED_CATEGORY_VIOLENCE_WARNING"));
    EXPECT_TRUE(shows("declined-exclamation.png"));
    shot("declined");
    // The reviewer's message stands under the checklist's separator, not across it.
    ASSERT_FALSE(dialog->getRows().empty());
    const Node* separator = nullptr;
    const Node* message = nullptr;
    // The rows, the separator and the message are children of one node, so their positions can be
    // compared directly.
    for (Node* child : dialog->getRows().front()->getParent()->getChildren()) {
        if (dynamic_cast<Separator*>(child)) separator = child;
        if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == "Please take out the fight.") {
            message = label;
        }
    }
    ASSERT_TRUE(separator && message);
    // The y axis points up, so the message's top edge is its maxY, and lying under the separator
    // means a smaller value. The expected distance is dp(17) in all.
    EXPECT_NEAR(message->getBoundingBox().maxY(), separator->getPositionY() - dp(1) - dp(16), 0.5);
    // On a short screen it is reached by scrolling to the end.
    dialog->getScrollView()->setContentOffset(dialog->getScrollView()->maxContainerOffset());
    frames(2);
    EXPECT_TRUE(shows("Please take out the fight."));
    tap("TEXT_DECLINED_DLG_CTA");
    seconds(1);
    EXPECT_EQ(fixed, 1);

    auto* second = show(DeclinedReasonsDialog::create("Not yet", 1700000000, "Again.", {}, false));
    second->setFixLaterTarget([&] { ++later; });
    seconds(0.5);
    tap("TEXT_DECLINED_DLG_CANCEL");
    seconds(1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(fixed, 1);
}

TEST_P(PublishingDialogsTest, TheAddressIsSentOnlyWhenItLooksLikeOneAndThanksOnlyWhenItArrived) {
    // The fixture starts offline, and this test needs real replies.
    server.setOnline(true);
    auto* dialog = show(FeatureUserDialog::create(false));
    seconds(0.5);
    EXPECT_EQ(dialog->logId(), "featureuser");
    EXPECT_TRUE(shows("TEXT_FEATURE_USER_TITLE"));
    EXPECT_FALSE(dialog->getSendButton()->isEnabled());
    shot("feature-user");

    EditBox* box = dialog->getEmailBox();
    box->setText("x");
    // The change callback is called by hand after setText, standing in for a user's typing. Any
    // text at all enables the button; whether it looks like an address is decided on submitting.
    dialog->editBoxTextChanged(box, "x");
    EXPECT_TRUE(dialog->getSendButton()->isEnabled());
    box->setText("");
    dialog->editBoxTextChanged(box, "");
    EXPECT_FALSE(dialog->getSendButton()->isEnabled());

    // Each is refused for a different shape: no dot after the at sign, nothing before it, nothing
    // around the dot, and no at sign at all.
    for (const char* refused : {"kid@home", "@home.org", "kid@.", "no at sign"}) {
        box->setText(refused);
        dialog->editBoxTextChanged(box, refused);
        dialog->submit(nullptr);
        EXPECT_TRUE(dialog->getErrorLabel()->isVisible()) << refused;
    }
    // Any edit hides the error, even when the new text would be refused as well.
    dialog->editBoxTextChanged(box, "a");
    EXPECT_FALSE(dialog->getErrorLabel()->isVisible());
    // Settling first gives a wrongly sent request time to arrive, so that the empty log means
    // something.
    server.settle();
    EXPECT_TRUE(server.requests("/app/registeremail").empty());

    // A failed delivery leaves the entry view up, with the reason, so that the user can send again.
    server.fail({.kind = service::Fault::Kind::ServerError, .path = "/app/registeremail"});
    box->setText("a@b.c");
    dialog->submit(nullptr);
    // The spinner appears on submitting and must be gone once the reply is in, whether it
    // succeeded or not.
    EXPECT_NE(dialog->getChildByTag(FeatureUserDialog::kSpinnerTag), nullptr);
    server.settle();
    frames(2);
    EXPECT_EQ(dialog->getChildByTag(FeatureUserDialog::kSpinnerTag), nullptr);
    EXPECT_FALSE(dialog->showsConfirmation());
    EXPECT_TRUE(dialog->getEmailBox()->isVisible());
    EXPECT_TRUE(shows("TEXT_SERVER_ERROR"));

    server.stopFailing();
    // Sends again without touching the box, so the address typed before the failure must still be
    // there.
    dialog->submit(nullptr);
    server.settle();
    frames(2);
    ASSERT_FALSE(server.requests("/app/registeremail").empty());
    // Takes the last logged request, the resend, because the failed attempt may be in the log too.
    EXPECT_EQ(server.requests("/app/registeremail").back().text("email"), "a@b.c");
    EXPECT_TRUE(dialog->showsConfirmation());
    EXPECT_TRUE(shows("TEXT_FEATURE_USER_CONFIRMATION_TITLE"));
    EXPECT_TRUE(shows("TEXT_FEATURE_USER_OK"));
    EXPECT_FALSE(dialog->getEmailBox()->isVisible());
    shot("feature-user-thanks");
    tap("TEXT_FEATURE_USER_OK");
    seconds(1);
    EXPECT_FALSE(shows("TEXT_FEATURE_USER_CONFIRMATION_TITLE"));
}

TEST_P(PublishingDialogsTest, AReplyAfterTheDialogHasGoneDoesNothing) {
    server.setOnline(true);
    // The Ref keeps the dialog alive after it leaves the stage, so that it can still be asked for
    // its state at the end.
    Ref<FeatureUserDialog> dialog = show(FeatureUserDialog::create(true));
    seconds(0.5);
    EXPECT_TRUE(shows("TEXT_QVMCMOD_FEATURE_USER_TITLE"));
    dialog->getEmailBox()->setText("a@b.c");
    dialog->submit(nullptr);
    // Removed after the request went out and before the service settles, so that the reply finds a
    // dialog no longer on stage.
    dialog->removeFromParent();
    server.settle();
    frames(2);
    EXPECT_FALSE(dialog->showsConfirmation());
}

TEST_P(PublishingDialogsTest, TheContentTabsAreCodingThenMinecraftInTheLanguageOfTheirMaking) {
    // Compared with translations fetched at run time, so the check holds whichever language the
    // fixture's setup picks.
    EXPECT_THAT(ContentTabBar::getTabNames(),
                ElementsAre(VexlorI18N::get("TEXT_QV_TAB_CODING"), VexlorI18N::get("TEXT_QV_TAB_MINECRAFT")));
    EXPECT_FLOAT_EQ(ContentTabBar::getBarWidth(), dp(300));
    auto* bar = show(ContentTabBar::create(), winSize().center());
    frames(2);
    EXPECT_EQ(bar->getNumTabs(), 2);
    EXPECT_EQ(bar->getSelection(), ContentTabBar::kCodingTab);
    EXPECT_TRUE(shows("TEXT_QV_TAB_MINECRAFT"));
}

INSTANTIATE_TEST_SUITE_P(, PublishingDialogsTest, test::kBothDevices, test::deviceName);

}
}
