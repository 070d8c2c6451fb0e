/*
 * Drives the project save dialog through its visible labels and its getters, checking tags,
 * layout, the answers it gives and the tutorial choice. The fixture puts the shared Runtime into a
 * known state before each test. A test then sets the tags or tutorial it needs, and only
 * afterwards opens the dialog, taps or submits, and reads the result. Expected labels go through
 * tr(), so they follow the language the fixture selects.
 */
#include "designer/dialogs/ProjectSaveDialog.h"

#include "data/i18n/VexlorI18N.h"
#include "runtime/format/ProjectMetadata.h"
#include "runtime/scheduler/Runtime.h"
#include "runtime/tutorial/Tutorial.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/controls/LabelledToggle.h"

namespace editor {
namespace {

using runtime::Runtime;

class ProjectSaveDialogTest : public test::OnBothDevices<> {
protected:
    // Runtime is one shared instance, so whatever an earlier test stored has to be wiped here.
    // Metadata is checked after the reset, and the tags are cleared even when it already existed,
    // so no box starts ticked by leftovers.
    ProjectSaveDialogTest() {
        VexlorI18N::setLanguage("en");
        Runtime* runtime = Runtime::sharedInstance();
        runtime->reset(true);
        runtime->setTutorial(nullptr);
        if (!runtime->getProjectMetadata()) runtime->setProjectMetadata(runtime::ProjectMetadata::create());
        runtime->getProjectMetadata()->m_vTags.clear();
    }
    // Some tests store a tutorial in the shared Runtime; dropping it here keeps it from outliving
    // the test.
    ~ProjectSaveDialogTest() override { Runtime::sharedInstance()->setTutorial(nullptr); }

    // Waits half a second after showing, so callers read positions and tap only once the dialog
    // has had time to appear.
    ProjectSaveDialog* open(unsigned flags = 0, bool keepTutorial = false, std::string_view title = "Space Race") {
        ProjectSaveDialog* dialog = show(ProjectSaveDialog::create(title, flags, "", keepTutorial));
        seconds(0.5);
        return dialog;
    }

    /// The labels of the tag boxes as they show, top to bottom and left to right.
    std::vector<std::string> shownTags(ProjectSaveDialog* dialog) {
        std::vector<std::pair<engine::Point, std::string>> boxes;
        for (engine::Node* item : dialog->getChildByTag(ProjectSaveDialog::kTagMenuTag)->getChildren()) {
            auto* box = dynamic_cast<VexlorCheckbox*>(item);
            boxes.emplace_back(box->getPosition(), box->getLabel());
        }
        // Child order need not match the layout, so position decides. A larger y is higher up:
        // boxes at (10,80), (90,80) and (10,40) come out in that order. Boxes count as one row
        // only if their y values are exactly equal.
        std::sort(boxes.begin(), boxes.end(), [](const auto& a, const auto& b) {
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        std::vector<std::string> labels;
        for (const auto& box : boxes) labels.push_back(box.second);
        return labels;
    }
};

TEST_P(ProjectSaveDialogTest, OffersTheTagsInByteOrderAndTicksTheStoredOnes) {
    Runtime::sharedInstance()->getProjectMetadata()->m_vTags = {tr("TEXT_TAG_GAME"), "Spiel"};
    ProjectSaveDialog* dialog = open();
    std::vector<std::string> expected;
    for (const char* key :
         {"TEXT_TAG_ART", "TEXT_TAG_GAME", "TEXT_TAG_STORY", "TEXT_TAG_VIDEO", "TEXT_TAG_LEARN", "TEXT_TAG_ROBOTICS"}) {
        expected.push_back(tr(key));
    }
    // Sorts the translated labels, not the keys, since the order on screen depends on the text
    // shown.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shownTags(dialog), expected);
    // A tag stored in another language matches no box.
    EXPECT_THAT(dialog->getTags(), testing::ElementsAre(tr("TEXT_TAG_GAME")));

    tap(tr("TEXT_TAG_ART"));
    // ART was ticked last yet comes first, so the result does not follow the order of ticking.
    EXPECT_THAT(dialog->getTags(), testing::ElementsAre(tr("TEXT_TAG_ART"), tr("TEXT_TAG_GAME")));
    EXPECT_TRUE(shows(tr("TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO")));
    EXPECT_FALSE(shows(tr("TEXT_CONFIRM_SAVE_WITH_TUTORIAL")));
}

TEST_P(ProjectSaveDialogTest, AMinecraftProjectOffersTheModTags) {
    ProjectSaveDialog* dialog = open(ProjectSaveDialog::kMinecraftFlag);
    EXPECT_THAT(shownTags(dialog), testing::SizeIs(5));
    EXPECT_TRUE(shows(tr("TEXT_QVTAG_MCMOD3")));
    EXPECT_FALSE(shows(tr("TEXT_TAG_ART")));
    EXPECT_TRUE(shows(tr("TEXT_QVCONFIRM_SAVE_MOD_TITLE")));
}

TEST_P(ProjectSaveDialogTest, EverythingShowsInsideTheFrameAndNothingOverlaps) {
    // The tutorial has to be in place before the dialog opens, or its toggle would be missing from
    // the layout being measured.
    Runtime::sharedInstance()->setTutorial(data::Tutorial::create());
    ProjectSaveDialog* dialog = open(0, true);
    ASSERT_TRUE(shows(tr("TEXT_CONFIRM_SAVE_WITH_TUTORIAL")));

    std::vector<engine::Rect> boxes;
    for (const char* key : {"TEXT_CONFIRM_SAVE_INCOMPLETE_UNDO", "TEXT_CONFIRM_SAVE_WITH_TUTORIAL", "TEXT_PUBLISH_TAGS",
                            "TEXT_TAG_ART", "TEXT_TAG_VIDEO", "TEXT_SAVE", "TEXT_NOSAVE"}) {
        const auto shown = desktop::Target(tr(key)).find();
        // Stops the test at a missing label, naming its key, before the empty result is
        // dereferenced.
        ASSERT_TRUE(shown) << key;
        boxes.push_back(shown->box);
    }
    const engine::Rect frame = dialog->getFrame()->getBoundingBox();
    const engine::Rect window{{}, winSize()};
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The overlap with the window keeps the full size only if the box lies wholly inside. A
        // box 100 wide with 10 past the edge would give 90 and fail.
        EXPECT_EQ(window.intersection(boxes[i]).size, boxes[i].size) << i;
        // Starting at i + 1 compares each pair once and never a box with itself: 21 pairs for the
        // seven labels.
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " " << j;
    }
    EXPECT_GT(frame.size.width, 0);
    shot();
}

TEST_P(ProjectSaveDialogTest, SaveTwiceAnswersOnceWithTheEditedTitle) {
    ProjectSaveDialog* dialog = open();
    std::vector<std::string> answers;
    // Both callbacks write to one list, so the final check covers which answer came, how often,
    // and with what title.
    dialog->setAcceptTarget([&](ProjectSaveDialog* d) { answers.push_back("save " + d->getProjectTitle()); });
    dialog->setCancelTarget([&](ProjectSaveDialog*) { answers.push_back("no"); });
    dialog->focus();
    engine::EditBox* field = nullptr;
    for (engine::Node* child : dialog->getChildren()) {
        if (auto* box = dynamic_cast<engine::EditBox*>(child)) field = box;
    }
    ASSERT_TRUE(field && field->isEditing());
    // Selecting everything and deleting it empties "Space Race", which is why the expected answer
    // is "save " with nothing after it.
    field->perform(engine::EditCommand::SelectAll, false);
    field->perform(engine::EditCommand::Backspace, false);
    frames(2);
    // Holds a reference so the second submit still has a live object even if the first one takes
    // the dialog off the screen.
    const engine::Ref<ProjectSaveDialog> held = dialog;
    dialog->submit(nullptr);
    dialog->submit(nullptr);
    EXPECT_THAT(answers, testing::ElementsAre("save "));
}

TEST_P(ProjectSaveDialogTest, DontSaveAnswersNo) {
    ProjectSaveDialog* dialog = open();
    std::vector<std::string> answers;
    dialog->setAcceptTarget([&](ProjectSaveDialog*) { answers.push_back("save"); });
    dialog->setCancelTarget([&](ProjectSaveDialog*) { answers.push_back("no"); });
    tap(tr("TEXT_NOSAVE"));
    seconds(0.5);
    EXPECT_THAT(answers, testing::ElementsAre("no"));
    EXPECT_FALSE(shows(tr("TEXT_NOSAVE")));
}

TEST_P(ProjectSaveDialogTest, TheTutorialBoxIsOfferedOnlyForAProjectWithATutorial) {
    // Asks to keep the tutorial while Runtime has none, so the request alone must not turn the
    // option on.
    ProjectSaveDialog* without = open(0, true);
    EXPECT_FALSE(without->shouldKeepTutorial());
    without->removeFromParent();

    Runtime::sharedInstance()->setTutorial(data::Tutorial::create());
    ProjectSaveDialog* with = open(0, true);
    EXPECT_TRUE(with->shouldKeepTutorial());
    tap(tr("TEXT_CONFIRM_SAVE_WITH_TUTORIAL"));
    EXPECT_FALSE(with->shouldKeepTutorial());
    with->removeFromParent();

    // The editor may know better than the runtime, which holds the level being edited.
    Runtime::sharedInstance()->setTutorial(nullptr);
    // The last argument says there is a tutorial although Runtime was just cleared, so the
    // caller's word has to win.
    ProjectSaveDialog* told = show(ProjectSaveDialog::create("x", 0, "", true, true));
    seconds(0.5);
    EXPECT_TRUE(told->shouldKeepTutorial());
}

// GoogleTest runs TEST_P bodies only once instantiated; this runs each for every value in
// kBothDevices, with no name prefix.
INSTANTIATE_TEST_SUITE_P(, ProjectSaveDialogTest, test::kBothDevices, test::deviceName);

}
}
