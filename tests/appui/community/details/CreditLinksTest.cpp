/*
 * Checks the small texts and links that credit a project's makers: the remix count line, the like
 * count of the details header, the thanks-to line and the made-by label. The counting rules are
 * read straight from static functions, while the links are put on a test scene and triggered, with
 * counters that record which callback ran. The header tests feed it projects from cache folders,
 * whose summary.json decides between remix and original, named and anonymous.
 */
#include <gmock/gmock.h>

#include "appui/community/details/CreditLinks.h"
#include "appui/community/details/ProjectInfoHeader.h"
#include "data/i18n/VexlorI18N.h"
#include "desktop/host/automation/Target.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;

class CreditLinksTest : public ::test::EngineTest {
protected:
    CreditLinksTest() {
        // The language must be set before a test body runs, since the expected texts are built
        // with tr. The lookup lets taps and box searches name a node by its text key.
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }
};

// Nought is shown as "--" but still takes the singular key. 1,000,000 is the last count written
// out; one more switches to a fixed text with no number of its own.
TEST_F(CreditLinksTest, TheRemixLineCountsWithSeparatorsUpToAMillionAndSaysTimeOnlyForOne) {
    const struct {
        int count;
        std::string shown;
        std::string_view times;
    } cases[] = {
        {0, "--", "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIME"},
        {1, "1", "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIME"},
        {2, "2", "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIMES"},
        {1'000'000, "1,000,000", "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIMES"},
        {1'000'001, tr("TEXT_REMIXINFOLINK_ONE_MIL_PLUS"), "TEXT_REMIXINFOLINK_PROJECT_REMIXED_TIMES"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemixInfoLink::countText(c.count), c.shown) << c.count;
        EXPECT_EQ(RemixInfoLink::timesKey(c.count), c.times) << c.count;
    }
    // The same rule seen through a real line: 1234 must reach the screen as "1,234" inside the
    // translated sentence, and one tap must run the callback exactly once.
    int opened = 0;
    Ref<RemixInfoLink> line = RemixInfoLink::create(1234);
    line->setViewRemixHistoryLinkTarget(this, [&] { ++opened; });
    show(line.get(), dpPoint(100, 100));
    tap("TEXT_REMIXINFOLINK_VIEW_REMIX_HISTORY");
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(shows(tr("TEXT_REMIXINFOLINK_REMIX_COUNT", "1,234")));
}

// Whatever is below two, even -3, takes the singular text, which gets no number. From two on the
// count is filled in with separators, so 12345 reads "12,345".
TEST_F(CreditLinksTest, TheHeaderCountsSayOneBelowTwoAndNoughtCountsAsOne) {
    const struct {
        int count;
        std::string text;
    } cases[] = {
        {-3, tr("TEXT_PROJECTINFOHEADER_ONE_LIKE")},
        {0, tr("TEXT_PROJECTINFOHEADER_ONE_LIKE")},
        {1, tr("TEXT_PROJECTINFOHEADER_ONE_LIKE")},
        {2, tr("TEXT_PROJECTINFOHEADER_N_LIKES", "2")},
        {12345, tr("TEXT_PROJECTINFOHEADER_N_LIKES", "12,345")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            ProjectInfoHeader::countText(c.count, "TEXT_PROJECTINFOHEADER_ONE_LIKE", "TEXT_PROJECTINFOHEADER_N_LIKES"),
            c.text)
            << c.count;
    }
}

TEST_F(CreditLinksTest, AnAnonymousSourcePublisherIsStillALinkAndAnEmptyProjectNameLeavesAnEmptyOne) {
    int users = 0;
    int projects = 0;
    Ref<ThanksToLinks> credit = ThanksToLinks::create("", "");
    credit->setOriginalUserLinkTarget(this, [&] { ++users; });
    credit->setOriginalProjectLinkTarget(this, [&] { ++projects; });
    show(credit.get(), dpPoint(100, 100));
    EXPECT_EQ(credit->getProjectLink()->getText(), "");
    tap("TEXT_QVDETAILS_ANONYMOUS_USER");
    // This link has no text to be found by, so it is activated directly. Separate counters show
    // that neither link runs the other's callback.
    credit->getProjectLink()->activate();
    EXPECT_EQ(users, 1);
    EXPECT_EQ(projects, 1);
}

TEST_F(CreditLinksTest, TheWordsBetweenTheLinksSitAgainstTheNamesWithNoGapForThePadding) {
    Ref<ThanksToLinks> credit = ThanksToLinks::create("Maya", "Dancing Zombies");
    show(credit.get(), dpPoint(100, 100));
    // EXPECT is used because a gtest ASSERT cannot leave a function that returns a value. A
    // missing node is reported by name and yields an empty box, so the comparisons below still
    // run.
    const auto box = [](const desktop::Target& target) {
        const std::optional<desktop::ShownNode> shown = target.find();
        EXPECT_TRUE(shown.has_value()) << target.getName();
        return shown ? shown->box : Rect();
    };
    const Rect user = box("Maya");
    const Rect forWord = box("TEXT_QVDETAILS_FOR");
    const Rect project = box("Dancing Zombies");
    const Rect original = box("TEXT_QVDETAILS_ORIGINAL");
    // Each right edge must meet the next left edge within one unit, in reading order: user, "for",
    // project, then the word after the comma.
    EXPECT_NEAR(forWord.minX(), user.maxX(), 1);
    EXPECT_NEAR(project.minX(), forWord.maxX(), 1);
    EXPECT_NEAR(original.minX(), project.maxX(), 1) << "the comma follows the name at once";
    // The links keep their padding around the names, so they are as easy to hit as before.
    EXPECT_GT(widthOf(credit->getProjectLink()), project.size.width);
}

TEST_F(CreditLinksTest, ARemixHasNoPublisherLinkInItsHeaderAndItsMadeByLabelCarriesTheName) {
    const Ref<data::ProjectItem> remix = ::test::makeCachedProject(
        "rl/recent/af2456975a34c46973916421", "Banana Catch",
        {{"summary.json", R"({"publisherName":"Maple Fox","originalId":"a61c33c9cd012db16281d453"})"}});
    // The originalId in the summary is what makes this project a remix, so the header has no
    // publisher link and the name has to appear in the made-by label.
    const Ref<ProjectInfoHeader> header = ProjectInfoHeader::create(remix);
    EXPECT_EQ(header->getPublisherLink(), nullptr);
    header->updateInfo();
    EXPECT_EQ(header->getMadeByLabel()->getString(), tr("TEXT_PROJECTINFOHEADER_REMIXED_BY", "Maple Fox"));
    // Still a remix through its originalId, but with no publisherName, so the label must fall back
    // to the anonymous wording.
    const Ref<data::ProjectItem> anonymous = ::test::makeCachedProject("rl/recent/b2456975a34c46973916421a", "Nobody's",
                                                                       {{"summary.json", R"({"originalId":"x1"})"}});
    const Ref<ProjectInfoHeader> other = ProjectInfoHeader::create(anonymous);
    other->updateInfo();
    EXPECT_EQ(other->getMadeByLabel()->getString(), tr("TEXT_PROJECTINFOHEADER_REMIXED_ANON"));
}

}
}
