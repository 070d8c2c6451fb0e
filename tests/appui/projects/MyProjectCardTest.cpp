#include <gmock/gmock.h>

#include "appui/projects/cards/MyProjectsCard.h"
#include "appui/projects/cards/VexlorMyProjectCard.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/i18n/VexlorI18N.h"
#include "data/projects/ProjectItem.h"
#include "desktop/host/automation/Target.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "tests/data/support/ProjectFolders.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Files.h"
#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"

namespace appui {
namespace {

using namespace engine;
using data::ProjectItem;

const Size kCell{307.2f, 305.5f};

class MyProjectCardTest : public test::OnBothDevices<>, public VexlorMyProjectCardListener {
protected:
    MyProjectCardTest() {
        VexlorI18N::initAppLanguage();
        desktop::Target::setTextLookup(&VexlorI18N::find);
    }
    ~MyProjectCardTest() override {
        data::UserItem::logout();
        VexlorI18N::setLanguage("en");
    }

    void onCardTouched(ProjectItem* project) override { touched.push_back(project); }
    void onCardMenuItemSelected(VexlorMyProjectCard*, ProjectOpType operation) override {
        operations.push_back(operation);
    }

    static void signIn() {
        ASSERT_TRUE(data::UserItem::create(false)->update(R"({"status":true,"username":"ann","token":"t"})", "status"));
    }

    /// One of the user's projects with these state files and this summary.
    static ProjectItem* project(std::string_view id, test::FileTree files, std::string_view summary = "{}") {
        files["summary.json"] = std::string(summary);
        ProjectItem* item = test::makeProject(std::string(23, 'a') + std::string(id), "Rocket Race", files);
        item->refreshModel();
        return item;
    }

    VexlorMyProjectCard* showCard(ProjectItem* item) {
        const Size cell = dpSize(kCell.width, kCell.height);
        // A cell's origin is its lower left corner.
        auto* card =
            show(VexlorMyProjectCard::create(item, cell), winSize().center() - Point(cell.width, cell.height) / 2);
        card->setListener(this);
        frames(2);
        return card;
    }

    /// Presses the card's button with this operation, as the table view does for the card's menu.
    static void press(VexlorMyProjectCard* card, ProjectOpType operation) {
        auto* item = dynamic_cast<MenuItem*>(card->getMenu()->getChildByTag(static_cast<int>(operation)));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->activate();
    }

    /// The operations that the card's back offers, top to bottom.
    std::vector<ProjectOpType> backItems(VexlorMyProjectCard* card) {
        card->showProjectMenu();
        seconds(0.5);
        std::vector<std::pair<float, ProjectOpType>> found;
        for (Node* child : card->getMenu()->getChildren()) {
            const int tag = child->getTag();
            const bool back = child->isVisible() && tag >= 0 && tag <= 7 && tag != 4 && tag != 5;
            if (back) found.emplace_back(-child->getPositionY(), static_cast<ProjectOpType>(tag));
        }
        std::ranges::sort(found);
        std::vector<ProjectOpType> operations;
        for (const auto& [y, operation] : found) operations.push_back(operation);
        return operations;
    }

    std::vector<ProjectItem*> touched;
    std::vector<ProjectOpType> operations;
};

TEST_P(MyProjectCardTest, TheCountsOfASharedProjectShowInTheirOwnColoursIconsAsWellAsNumbers) {
    Ref<ProjectItem> shared = project("1", {{"remote.txt", "1000"}},
                                      R"({"isPublished":true,"publishState":"published","views":12,"likes":3})");
    showCard(shared);
    const auto heart = desktop::Target("projects/heart-icon.png").find();
    if (!heart) FAIL() << "no heart";
    EXPECT_THAT(pixelAt(heart->box.center()), test::IsColor(colors::kLikes, 12));
    // The eye's middle is its pupil, a hole.
    const auto eye = desktop::Target("projects/eye-icon.png").find();
    if (!eye) FAIL() << "no eye";
    EXPECT_EQ(dynamic_cast<Sprite*>(eye->node)->getColor(), colors::kViews);
    EXPECT_TRUE(shows("12"));
    EXPECT_TRUE(shows("3"));
    shot("shared");
}

TEST_P(MyProjectCardTest, AnAnonymousProjectOfASignedInUserOffersAClaimAndNoSync) {
    Ref<ProjectItem> anonymous = project("2", {{"auth.txt", "ANON"}, {"syncing.txt", "DSND"}});
    auto* card = showCard(anonymous);
    EXPECT_FALSE(shows("TEXT_MYPROJECTS_CARD_CLAIM"));
    EXPECT_TRUE(shows("projects/cloud-sync-icon.png"));

    signIn();
    card->update(anonymous);
    frames(2);
    EXPECT_TRUE(shows("TEXT_MYPROJECTS_CARD_CLAIM"));
    EXPECT_FALSE(shows("projects/cloud-sync-icon.png"));
    press(card, ProjectOpType::Claim);
    EXPECT_THAT(operations, testing::ElementsAre(ProjectOpType::Claim));
}

TEST_P(MyProjectCardTest, OnlyASubmissionWaitingOrDeclinedShowsItsStatus) {
    const struct {
        const char* state;
        const char* status;
    } cases[] = {{"published+pending", "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"},
                 {"pending", "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"},
                 {"rejected", "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED"},
                 {"published+rejected", "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED"},
                 {"published", nullptr}};
    int n = 0;
    for (const auto& [state, status] : cases) {
        Ref<ProjectItem> item = project(std::to_string(n++), {{"remote.txt", "1000"}},
                                        std::string(R"({"isPublished":true,"publishState":")") + state + "\"}");
        auto* card = showCard(item);
        for (const char* key :
             {"TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW", "TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_REJECTED"}) {
            EXPECT_EQ(shows(key), status && std::string_view(key) == status) << state << " " << key;
        }
        card->removeFromParent();
    }
}

TEST_P(MyProjectCardTest, RemixesAreCountedOnlyOnceTheServiceHasTheLatestCopy) {
    const char* summary = R"({"isPublished":true,"publishState":"published","likes":2,"views":5,"remixes":7})";
    Ref<ProjectItem> waiting = project("3", {{"remote.txt", "1000"}, {"syncing.txt", "DSND"}}, summary);
    auto* card = showCard(waiting);
    EXPECT_TRUE(shows("projects/heart-icon.png"));
    EXPECT_TRUE(shows("projects/eye-icon.png"));
    EXPECT_FALSE(shows("projects/remix-tree-card-icon.png"));
    card->removeFromParent();

    Ref<ProjectItem> settled = project("4", {{"remote.txt", "1000"}}, summary);
    card = showCard(settled);
    EXPECT_TRUE(shows("projects/remix-tree-card-icon.png"));
    press(card, ProjectOpType::RemixTree);
    EXPECT_THAT(operations, testing::ElementsAre(ProjectOpType::RemixTree));
}

TEST_P(MyProjectCardTest, TheBackOffersWhatCanBeDoneWithTheProjectAndFlipsOnce) {
    ASSERT_TRUE(data::AppFeatureFlags::appSupportsCommunity());
    Ref<ProjectItem> local = project("5", {});
    auto* card = showCard(local);
    using enum ProjectOpType;
    EXPECT_THAT(backItems(card), testing::ElementsAre(Rename, Duplicate, Delete, Publish));
    EXPECT_FALSE(card->isEnabled());
    shot("back");
    // A second flip to the back while it shows runs nothing.
    card->showProjectMenu();
    EXPECT_EQ(card->numberOfRunningActions(), 0u);
    card->hideProjectMenu();
    seconds(0.5);
    EXPECT_TRUE(card->isEnabled());

    Ref<ProjectItem> shared =
        project("6", {{"remote.txt", "1000"}}, R"({"isPublished":true,"publishState":"published"})");
    EXPECT_THAT(backItems(showCard(shared)), testing::ElementsAre(Rename, Duplicate, Delete, Unpublish));

    // A folder that is still on its way down, with a picture already.
    Ref<ProjectItem> arriving = project("7", {{"placeholder.txt", "Space"}});
    runtime::Utils::removeFile(arriving->getProjectIndexFilePath());
    arriving->refreshModel();
    ASSERT_TRUE(arriving->isPlaceholder());
    ASSERT_FALSE(arriving->isReady());
    EXPECT_THAT(backItems(showCard(arriving)), testing::ElementsAre(Edit, Delete));
}

TEST_P(MyProjectCardTest, WithoutTheCommunityNothingOffersToShare) {
    // The languages other than English have no community.
    VexlorI18N::setLanguage("de");
    ASSERT_FALSE(data::AppFeatureFlags::appSupportsCommunity());
    Ref<ProjectItem> local = project("8", {});
    auto* card = showCard(local);
    EXPECT_FALSE(shows("TEXT_PROJECTS_TILE_PUBLISH"));
    using enum ProjectOpType;
    EXPECT_THAT(backItems(card), testing::ElementsAre(Rename, Duplicate, Delete));
}

TEST_P(MyProjectCardTest, TheBackSpeaksTheLanguageOfTheMomentItTurns) {
    Ref<ProjectItem> local = project("9", {});
    auto* card = showCard(local);
    backItems(card);
    const std::string english = VexlorI18N::get("TEXT_PROJECTS_TILE_RENAME");
    EXPECT_TRUE(shows(english));
    card->hideProjectMenu();
    seconds(0.5);

    VexlorI18N::setLanguage("de");
    const std::string german = VexlorI18N::get("TEXT_PROJECTS_TILE_RENAME");
    ASSERT_NE(german, english);
    backItems(card);
    EXPECT_TRUE(shows(german));
    EXPECT_FALSE(shows(english));
}

TEST_P(MyProjectCardTest, TheOlderCardRefreshedAgainHoldsOneOfEachAndDropsTheCountsOnceUnshared) {
    signIn();
    Ref<ProjectItem> item = project("a", {{"auth.txt", "ANON"}, {"remote.txt", "1000"}},
                                    R"({"isPublished":true,"publishState":"pending","likes":4,"views":9,"remixes":3})");
    const Size cell = dpSize(kCell.width, kCell.height);
    auto* card = show(MyProjectsCard::create(item, cell), winSize().center() - Point(cell.width, cell.height) / 2);
    const auto count = [card](int tag) {
        int found = 0;
        for (Node* child : card->getCardContent()->getChildren()) found += child->getTag() == tag;
        for (Node* child : card->getMenu()->getChildren()) found += child->getTag() == tag;
        return found;
    };
    for (int i = 0; i < 2; ++i) {
        card->refreshView(VexlorMyProjectCard::RefreshType::Full);
        card->refreshView(VexlorMyProjectCard::RefreshType::WithSpinner);
    }
    frames(2);
    EXPECT_EQ(count(static_cast<int>(ProjectOpType::Claim)), 1);
    EXPECT_EQ(count(static_cast<int>(ProjectOpType::Like)), 1);
    EXPECT_EQ(count(VexlorMyProjectCard::kViewsTag), 1);
    EXPECT_EQ(count(static_cast<int>(ProjectOpType::RemixTree)), 0);
    EXPECT_TRUE(shows("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"));

    runtime::Utils::write(item->getDirWithOrWithoutSlash() + "/summary.json", R"({"isPublished":false})");
    item->refreshModel();
    card->refreshView(VexlorMyProjectCard::RefreshType::Full);
    frames(2);
    EXPECT_EQ(count(static_cast<int>(ProjectOpType::Like)), 0);
    EXPECT_EQ(count(VexlorMyProjectCard::kViewsTag), 0);
    EXPECT_FALSE(shows("TEXT_MYPROJECTS_CARD_PUBLISH_STATUS_IN_REVIEW"));
}

TEST_P(MyProjectCardTest, AFeaturedProjectWearsASmallMarkThatOpensTheFeaturedProgramme) {
    Ref<ProjectItem> featured =
        project("b", {{"remote.txt", "1000"}}, R"({"isPublished":true,"publishState":"published","isFeatured":true})");
    auto* card = showCard(featured);
    auto* mark =
        dynamic_cast<ImageButton*>(card->getMenu()->getChildByTag(static_cast<int>(ProjectOpType::FeatureUser)));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(shows("projects/featured-icon.png"));
    EXPECT_EQ(mark->getPressGrowth(), 3);
    EXPECT_EQ(mark->isEnabled(), VexlorI18N::supportsFeatureUser());
    press(card, ProjectOpType::FeatureUser);
    EXPECT_THAT(operations, testing::ElementsAre(ProjectOpType::FeatureUser));
}

INSTANTIATE_TEST_SUITE_P(, MyProjectCardTest, test::kBothDevices, test::deviceName);

}
}
