#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>

#include "appui/projects/cards/ProjectInfoHeaderCard.h"
#include "appui/projects/cards/PublishedProjectCard.h"
#include "appui/projects/cards/TemplateProjectCard.h"
#include "appui/projects/cards/VexlorCreateProjectCard.h"
#include "appui/projects/cards/VexlorPublishedProjectCard.h"
#include "appui/projects/cards/VexlorSelectableProjectCard.h"
#include "data/i18n/Formatters.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "desktop/host/automation/Target.h"
#include "engine/render/Label.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/Contrast.h"
#include "tests/engine/support/EngineTest.h"
#include "tests/engine/support/Matchers.h"
#include "util/files/Files.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/IconLabel.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;

const Size kCell{307.2f, 305.5f};

class ProjectCardsTest : public test::OnBothDevices<>,
                         public VexlorSelectableProjectCardListener,
                         public VexlorPublishedProjectCardListener,
                         public VexlorCreateProjectCardListener {
protected:
    ProjectCardsTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }

    void onCardTouched(ProjectItem* project) override { touched.push_back(project); }
    void onCardMenuItemSelected(VexlorPublishedProjectCard*, ProjectOpType operation) override {
        operations.push_back(operation);
    }
    void onCreateProjectCardTouched(ProjectItem* project) override { touched.push_back(project); }

    static Size cell() { return dpSize(kCell.width, kCell.height); }

    /// A community project with these facts; without a screenshot unless `screenshot`.
    static ProjectItem* community(std::string_view id, std::string_view summary, bool screenshot = true) {
        test::FileTree files = {{"summary.json", std::string(summary)}};
        if (!screenshot) files["screenshot.png"] = "";
        ProjectItem* project = test::makeCachedProject("explore/games/" + std::string(id), "Space Race", files);
        if (!screenshot) runtime::Utils::removeFile(project->getScreenshotFile());
        project->refreshModel();
        return project;
    }

    std::vector<ProjectItem*> touched;
    std::vector<ProjectOpType> operations;
};

TEST_P(ProjectCardsTest, ALocalLikeMovesTheCountAtOnceAndNeverBelowZero) {
    const struct {
        int likes;
        bool liked;
        int after;
    } cases[] = {{999, false, 1000}, {1, true, 0}, {0, true, 0}, {5, false, 6}};
    for (const auto& [likes, liked, after] : cases) {
        Ref<ProjectItem> project = community("a", R"({"isPublished":true,"likes":)" + std::to_string(likes) +
                                                      R"(,"liked":)" + (liked ? "true" : "false") + "}");
        auto* card = VexlorPublishedProjectCard::create(project, cell());
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->toggleLikeLocally(), !liked);
        EXPECT_EQ(project->facts().likes, after) << likes;
        EXPECT_EQ(card->getLikesLabel()->getText(), util::NumberFormatter::formatShort(after)) << likes;
        if (after == 1000) {
            EXPECT_NE(card->getLikesLabel()->getText(), "1000");
        }
    }
}

TEST_P(ProjectCardsTest, TheOlderCommunityCardCountsExactlyAndLeavesTheProjectAsItIs) {
    Ref<ProjectItem> shared = community("a", R"({"isPublished":true,"likes":999})");
    auto* card = PublishedProjectCard::create(shared, cell());
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->toggleLikeLocally());
    EXPECT_EQ(card->getLikesLabel()->getText(), "1000");

    Ref<ProjectItem> unshared = community("b", R"({"isPublished":false})");
    auto* older = PublishedProjectCard::create(unshared, cell());
    EXPECT_FALSE(unshared->facts().isPublished);
    EXPECT_FALSE(older->getChildByTag(VexlorPublishedProjectCard::kViewsTag)->isVisible());
    EXPECT_EQ(PublishedProjectCard::create(nullptr, cell()), nullptr);
}

TEST_P(ProjectCardsTest, APublishedCardNeedsAProjectAndTreatsItsProjectAsShared) {
    EXPECT_EQ(VexlorPublishedProjectCard::create(nullptr, cell()), nullptr);
    Ref<ProjectItem> project = community("a", R"({"isPublished":false,"views":12,"likes":3})");
    auto* card = show(VexlorPublishedProjectCard::create(project, cell()), winSize().center());
    card->setListener(this);
    frames(2);
    EXPECT_TRUE(project->facts().isPublished);
    EXPECT_TRUE(shows("Space Race"));
    EXPECT_TRUE(shows("report-icon.png"));
    card->tableCellTouched();
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], project.get());
    card->menuItemSelected(dynamic_cast<MenuItem*>(card->getMenu()->getChildByTag(9)));
    EXPECT_THAT(operations, testing::ElementsAre(ProjectOpType::Report));
    shot("published");
}

TEST_P(ProjectCardsTest, ThePublisherAndTheCountsStandOutFromTheirGround) {
    Ref<ProjectItem> project =
        community("a", R"({"isPublished":true,"publisherName":"Maple","views":88,"likes":12,"liked":false})");
    auto* card = show(VexlorPublishedProjectCard::create(project, cell()), winSize().center());
    card->update(project);
    frames(2);
    const auto publisher = desktop::Target("Maple").find();
    const auto views = desktop::Target("88").find();
    if (!publisher || !views) FAIL() << "no publisher or no views";
    // The ground just past the publisher's name and just above the views.
    const Color besideName = pixelAt({publisher->box.maxX() + dp(4), publisher->box.midY()});
    const Color aboveViews = pixelAt({views->box.midX(), views->box.maxY() + dp(3)});
    for (const Color text : {Color(239, 138, 35), Color(47, 172, 185), Color::grey(153), Color(211, 94, 41)}) {
        EXPECT_GE(test::contrast(text, besideName), 4.5)
            << testing::PrintToString(text) << " on " << testing::PrintToString(besideName);
        EXPECT_GE(test::contrast(text, aboveViews), 4.5)
            << testing::PrintToString(text) << " on " << testing::PrintToString(aboveViews);
    }
    shot("counts");
}

TEST_P(ProjectCardsTest, APublisherNameShowsCutToFitExceptInThePublishersOwnList) {
    Ref<ProjectItem> project =
        community("a", R"({"isPublished":true,"publisherName":"A very very long name for a publisher of games"})");
    auto* card = VexlorPublishedProjectCard::create(project, cell());
    card->update(project);
    ASSERT_NE(card->getPublisherLabel(), nullptr);
    EXPECT_TRUE(card->getPublisherLabel()->isVisible());
    EXPECT_THAT(card->getPublisherLabel()->getString(), testing::EndsWith("..."));
    EXPECT_LE(widthOf(card->getPublisherLabel()), 0.3f * dp(kCell.width) + 1);
    EXPECT_NE(card->getMenu()->getChildByTag(static_cast<int>(ProjectOpType::ShowPublisher)), nullptr);
    // Shown again in the same cell, the name stays the colour of a link.
    card->update(project);
    EXPECT_EQ(card->getPublisherLabel()->getColor(), Color(239, 138, 35));

    project->setCameFromUsersProjects(true);
    card->update(project);
    EXPECT_FALSE(card->shouldShowPublisherName());
    EXPECT_FALSE(card->getPublisherLabel()->isVisible());
}

TEST_P(ProjectCardsTest, OneSpinnerTurnsWhileProjectsLoadAndGoesWithAScreenshot) {
    // Its document has yet to arrive.
    Ref<ProjectItem> folder = community("b", R"({"isPublished":true})", false);
    runtime::Utils::removeFile(folder->getProjectIndexFilePath());
    Ref<ProjectItem> loading = ProjectItem::create({.id = "b", .path = folder->getDirWithOrWithoutSlash()});
    Ref<ProjectItem> loaded = community("c", R"({"isPublished":true})");
    auto* card = VexlorPublishedProjectCard::create(loading, cell());
    ASSERT_TRUE(card->shouldShowSpinner());
    card->update(loading);
    card->update(loading);
    int spinners = 0;
    for (Node* child : card->getCardContent()->getChildren()) {
        spinners += child->getTag() == VexlorPublishedProjectCard::kBusySpinnerTag;
    }
    EXPECT_EQ(spinners, 1);
    card->update(loaded);
    EXPECT_EQ(card->getChildByTag(VexlorPublishedProjectCard::kBusySpinnerTag), nullptr);
}

TEST_P(ProjectCardsTest, ACreateCardWithoutCaptionOrPictureShowsItsDefaultsAndReportsNoProject) {
    Ref<ProjectItem> item = ProjectItem::create(data::ProjectItemSpec{});
    auto* card = show(VexlorCreateProjectCard::create(item, cell()), winSize().center());
    card->setListener(this);
    frames(2);
    EXPECT_TRUE(shows("TEXT_PROJECTS_CREATE"));
    EXPECT_TRUE(shows("qv-stack-create.png"));
    card->tableCellTouched();
    EXPECT_THAT(touched, testing::ElementsAre(nullptr));
}

TEST_P(ProjectCardsTest, ASelectableCardShowsOnlyItsCurrentProjectAndHandsItOver) {
    Ref<ProjectItem> first = test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa1", "Rocket Race");
    Ref<ProjectItem> second = test::makeProject("aaaaaaaaaaaaaaaaaaaaaaa2", "Dancing Cat", {{"screenshot.png", ""}});
    runtime::Utils::removeFile(second->getScreenshotFile());
    second->refreshModel();
    auto* card = show(VexlorSelectableProjectCard::create(first, cell()), winSize().center());
    card->setListener(this);
    frames(2);
    EXPECT_TRUE(shows("Rocket Race"));
    card->update(second);
    frames(2);
    EXPECT_FALSE(shows("Rocket Race"));
    EXPECT_TRUE(shows("Dancing Cat"));
    EXPECT_TRUE(shows("blank.png"));
    card->tableCellTouched();
    EXPECT_THAT(touched, testing::ElementsAre(second.get()));
}

TEST_P(ProjectCardsTest, TheHeaderBadgeMarksAnOriginalAndTheSpinnerWaitsForTheScreenshot) {
    EXPECT_EQ(ProjectInfoHeaderCard::create(nullptr), nullptr);
    Ref<ProjectItem> remix = community("d", R"({"isPublished":true,"originalId":"x"})");
    auto* remixCard = ProjectInfoHeaderCard::create(remix);
    EXPECT_FALSE(remixCard->getBadge()->isVisible());
    Ref<ProjectItem> named = community("e", R"({"isPublished":true,"originalProjectName":"Old"})");
    EXPECT_FALSE(ProjectInfoHeaderCard::create(named)->getBadge()->isVisible());

    Ref<ProjectItem> original = community("f", R"({"isPublished":true})", false);
    auto* card = show(ProjectInfoHeaderCard::create(original), winSize().center());
    frames(2);
    EXPECT_TRUE(card->getBadge()->isVisible());
    EXPECT_NE(card->getChildByTag(ProjectInfoHeaderCard::kSpinnerTag), nullptr);
    shot("header-waiting");
    card->updateScreenshot();
    EXPECT_EQ(card->getChildByTag(ProjectInfoHeaderCard::kSpinnerTag), nullptr);
}

TEST_P(ProjectCardsTest, TheOlderTemplateCardHasNoBannerForExperts) {
    // Small enough for the whole card to show on a phone.
    const Size size = dpSize(200, 180);
    Ref<ProjectItem> expert = community("g", R"({"difficulty":"expert"})");
    Ref<ProjectItem> hard = community("h", R"({"difficulty":"hard"})");
    auto* newer = show(VexlorTemplateProjectCard::create(expert, size), winSize().center());
    frames(2);
    EXPECT_TRUE(shows("TEXT_TEMPLATE_PROJECTS_EXPERT"));
    newer->removeFromParent();
    auto* older = show(TemplateProjectCard::create(expert, size), winSize().center());
    frames(2);
    EXPECT_FALSE(shows("TEXT_TEMPLATE_PROJECTS_EXPERT"));
    older->removeFromParent();
    show(TemplateProjectCard::create(hard, size), winSize().center());
    frames(2);
    EXPECT_TRUE(shows("TEXT_TEMPLATE_PROJECTS_ADVANCED"));
    EXPECT_EQ(TemplateProjectCard::create(nullptr, size), nullptr);
    EXPECT_EQ(VexlorTemplateProjectCard::create(nullptr, size), nullptr);
}

TEST_P(ProjectCardsTest, ATemplateCardMarksItsExactDifficultyAndTheStatusThatApplies) {
    const Size size = dpSize(200, 180);
    const struct {
        const char* summary;
        bool playOnly;
        const char* banner;  ///< null for none
        const char* status;  ///< null for none
    } cases[] = {
        {R"({"difficulty":"easy"})", false, "TEXT_TEMPLATE_PROJECTS_BEGINNER", nullptr},
        {R"({"difficulty":"Easy"})", false, nullptr, nullptr},
        {R"({"isPublished":true,"publishState":"published"})", true, nullptr, nullptr},
        {R"({"isPublished":true,"publishState":"published+pending"})", false, nullptr,
         "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"},
        {R"({"isPublished":false,"publishState":"rejected"})", true, nullptr, "PROJECTS_PLAY_ONLY_TEXT"},
        {R"({"isPublished":true,"publishState":"published+rejected"})", false, nullptr,
         "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED"},
    };
    const char* banners[] = {"TEXT_TEMPLATE_PROJECTS_BEGINNER", "TEXT_TEMPLATE_PROJECTS_INTERMEDIATE",
                             "TEXT_TEMPLATE_PROJECTS_ADVANCED", "TEXT_TEMPLATE_PROJECTS_EXPERT"};
    const char* statuses[] = {"TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW",
                              "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED", "PROJECTS_PLAY_ONLY_TEXT"};
    int n = 0;
    for (const auto& one : cases) {
        test::FileTree files = {{"summary.json", one.summary}};
        if (one.playOnly) files["playonly.txt"] = "1";
        Ref<ProjectItem> project = test::makeCachedProject("templates/t" + std::to_string(n++), "Space Race", files);
        project->refreshModel();
        auto* card = show(VexlorTemplateProjectCard::create(project, size), winSize().center());
        frames(2);
        for (const char* key : banners) {
            EXPECT_EQ(shows(key), one.banner && std::string_view(key) == one.banner) << one.summary << " " << key;
        }
        for (const char* key : statuses) {
            EXPECT_EQ(shows(key), one.status && std::string_view(key) == one.status) << one.summary << " " << key;
        }
        card->removeFromParent();
    }
}

TEST_P(ProjectCardsTest, ANewClassProjectShowsItsNameCutAndTheNewBadgeBesideIt) {
    const Size size = dpSize(200, 180);
    Ref<ProjectItem> project = test::makeCachedProject("templates/class", "A very long name for the class project");
    project->setIsNewClassProject(true);
    show(VexlorTemplateProjectCard::create(project, size), winSize().center());
    frames(2);
    const auto badge = desktop::Target("TEXT_CLASS_PROJECTS_NEW").find();
    const auto name = desktop::Target("A very*").find();
    if (!badge || !name) FAIL() << "no badge or no name";
    EXPECT_THAT(name->text, testing::EndsWith("..."));
    EXPECT_LE(name->box.size.width, 0.6f * size.width + 1);
    EXPECT_GT(badge->box.minX(), name->box.maxX());
}

INSTANTIATE_TEST_SUITE_P(, ProjectCardsTest, test::kBothDevices, test::deviceName);

}
}
