// The screens where a new add-on starts: the resource templates of a kind, and the tutorials that the service lists.

#include <gmock/gmock.h>

#include "appui/mcaddons/MCAddonCards.h"
#include "appui/mcaddons/QVMCAddonSelector.h"
#include "appui/projects/finders/FinderCategoryFile.h"
#include "appui/projects/finders/QVFinder.h"
#include "appui/projects/templates/QVTemplateSelector.h"
#include "appui/shell/UIController.h"
#include "appui/shell/VexlorScene.h"
#include "data/i18n/VexlorI18N.h"
#include "data/mcaddons/MCAddons.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/projects/community/ProjectCategory.h"
#include "desktop/host/automation/Target.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "platform/CppUtil.h"
#include "tests/data/support/LocalService.h"
#include "tests/engine/support/EngineTest.h"
#include "util/JsonUtils.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/screen/VexlorSceneBase.h"

namespace appui {
namespace {

using namespace engine;
using testing::ElementsAre;
using vxlrapp::data::PrivilegeType;

// Keeps the order and any duplicates of the items, so an ElementsAre on the result checks the
// order of a list as well as its content.
template <class Item>
std::vector<std::string> idsOf(const std::vector<Ref<Item>>& items) {
    std::vector<std::string> ids;
    for (const Ref<Item>& item : items) ids.push_back(item->getId());
    return ids;
}

// The text has to be well formed, as no parse error is reported from here.
util::JsonDocument parsed(const char* json) {
    util::JsonDocument document;
    document.Parse(json);
    return document;
}

TEST(MCAddonCardsTest, ATemplatePictureIsShownAtAHundredPointsOnItsLongerSide) {
    const float side = dp(MCTemplateAddonCard::kPictureSide);
    // The longer side is brought to the full side and the other scaled by the same factor: 3 by
    // 1.5 sides is divided by 3 and gives 1 by 0.5, while 1 by 2.4 is divided by 2.4. The first
    // case is enlarged 12.5 times, so small pictures are not left at their own size.
    const struct {
        Size texture, shown;
    } cases[] = {
        {{side * 0.08f, side * 0.08f}, {side, side}},  // a small one grows, pixel for pixel
        {{side * 3, side * 1.5f}, {side, side / 2}},
        {{side, side * 2.4f}, {side / 2.4f, side}},
        {{side, side}, {side, side}},
    };
    for (const auto& [texture, shown] : cases) {
        const Size size = MCTemplateAddonCard::pictureSizeFor(texture);
        // The tolerance allows for rounding in the division by 2.4 and in the scaling to device
        // pixels.
        EXPECT_NEAR(size.width, shown.width, 0.01) << texture.width << " x " << texture.height;
        EXPECT_NEAR(size.height, shown.height, 0.01) << texture.width << " x " << texture.height;
    }
}

TEST(MCAddonCardsTest, OnlyTheThreeDifficultiesSpeltAsTheServiceSpellsThemHaveABanner) {
    // The match is exact and minds the case: "Easy" finds nothing, just like the empty text.
    // Without a banner both the picture and the text key are null, so a caller has to test for
    // null before using them.
    const struct {
        const char* difficulty;
        const char* image;
        const char* key;
    } cases[] = {
        {"easy", "projects/9-slice-banner-green.png", "TEXT_TEMPLATE_PROJECTS_BEGINNER"},
        {"medium", "projects/9-slice-banner-blue.png", "TEXT_TEMPLATE_PROJECTS_INTERMEDIATE"},
        {"hard", "projects/9-slice-banner-red.png", "TEXT_TEMPLATE_PROJECTS_ADVANCED"},
        {"Easy", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"undefined", nullptr, nullptr},
    };
    for (const auto& [difficulty, image, key] : cases) {
        const auto [shownImage, shownKey] = TutorialMCAddonCard::bannerFor(difficulty);
        // STREQ compares the characters and accepts null on either side: two nulls are equal, and
        // null differs from every text, even the empty one.
        EXPECT_STREQ(shownImage, image) << difficulty;
        EXPECT_STREQ(shownKey, key) << difficulty;
    }
}

// The cards themselves, on a bare scene.

struct HeardIds : MCTemplateAddonCardListener, TutorialMCAddonCardListener {
    // One override serves both listener interfaces, so the same recorder can be given to either
    // kind of card.
    void onCardTouched(std::string id) override { ids.push_back(std::move(id)); }
    std::vector<std::string> ids;
};

class MCAddonCardTest : public test::OnBothDevices<> {
protected:
    // The language has to be loaded before a card is made, since the banner's text is looked up by
    // key.
    MCAddonCardTest() { VexlorI18N::initAppLanguage(); }

    /// A card of the tutorials' grid, in the middle of the screen.
    template <class Card, class Item>
    Card* showCard(Item* item) {
        // The card type is named by the caller and the item type deduced, so both kinds of card
        // are shown at the same size and place.
        return show(place(Card::create(item, dpSize(307.2f, 300)), Anchor::Center, windowSize().center()));
    }
    static Ref<data::SearchMCAddon> tutorial(const char* json) {
        // The directory given here is the root under which a tutorial keeps its files. Nothing is
        // fetched: the fields come from the JSON, and a screenshot exists only once a test has put
        // one there.
        Ref<data::SearchMCAddon> item = data::SearchMCAddon::create(data::CppUtil::getAppSupportDir() + "tutorials/");
        item->deserialize(parsed(json));
        return item;
    }
};

TEST_P(MCAddonCardTest, ATemplateShowsItsPicturePixelForPixelOrABlankAndTellsItsId) {
    const Ref<data::MCAddon> pig = data::MCAddon::create("Pig", "mob-pig", "pig.png", "resource:mob", "ok");
    MCTemplateAddonCard* card = showCard<MCTemplateAddonCard>(pig.get());
    frames(2);
    EXPECT_EQ(card->getNameLabel()->getString(), "Pig");
    // The picture is square, so both sides reach the full length.
    const Size shown = card->getImage()->getContentSize();
    EXPECT_FLOAT_EQ(shown.width, dp(MCTemplateAddonCard::kPictureSide));
    EXPECT_FLOAT_EQ(shown.height, dp(MCTemplateAddonCard::kPictureSide));
    // The image node is a holder, and its first child is the sprite that carries the texture.
    auto* sprite = dynamic_cast<Sprite*>(card->getImage()->getChildren().front().get());
    ASSERT_NE(sprite, nullptr);
    // Nearest filtering keeps the edges of the pixels sharp when a small picture is enlarged; a
    // linear filter would blur them.
    EXPECT_EQ(sprite->getTexture()->getFilter(), TextureFilter::Nearest);

    // A tap with nobody listening does nothing; with the screen listening it hears the id.
    card->tableCellTouched();
    HeardIds heard;
    // The card is given the address of a local, so heard has to stay alive for as long as the card
    // may be tapped. That it hears a single id also shows that the earlier tap was not kept for
    // later.
    card->setListener(&heard);
    card->tableCellTouched();
    EXPECT_THAT(heard.ids, ElementsAre("mob-pig"));

    // Reused for a template whose picture is missing: the blank picture stands in.
    const Ref<data::MCAddon> lost = data::MCAddon::create("Lost", "mob-lost", "none.png", "resource:mob", "ok");
    // The same card takes the new item, as a cell of the grid does when it is reused, so name,
    // item and picture all have to be replaced.
    card->update(lost);
    frames(2);
    EXPECT_EQ(card->getNameLabel()->getString(), "Lost");
    EXPECT_EQ(card->getMCAddon(), lost.get());
    EXPECT_TRUE(shows("blank.png"));
}

TEST_P(MCAddonCardTest, ATutorialSpinsUntilItsScreenshotArrivesAndHangsItsBannerOverTheEdge) {
    // Nothing is stored for this tutorial yet, which is why the card starts with a spinner.
    const Ref<data::SearchMCAddon> item = tutorial(R"({"id":"t1","name":"Rocket Pigs","difficulty":"hard"})");
    TutorialMCAddonCard* card = showCard<TutorialMCAddonCard>(item.get());
    frames(2);
    EXPECT_TRUE(shows("Rocket Pigs"));
    EXPECT_TRUE(shows(tr("TEXT_TEMPLATE_PROJECTS_ADVANCED")));
    ASSERT_NE(card->getBanner(), nullptr);
    const Size frame = card->getBanner()->getParent()->getContentSize();
    // The banner's right edge lies 4 points outside the frame that holds it: in a frame 300 points
    // wide it would end at 304.
    EXPECT_NEAR(card->getBanner()->getBoundingBox().maxX(), frame.width + dp(4), 0.01);
    ASSERT_NE(card->getSpinner(), nullptr);

    // The directory has to exist before the copy. Putting a picture at the screenshot's path
    // stands in for a finished download.
    runtime::Utils::makeDirs(item->getDir());
    ASSERT_TRUE(runtime::Utils::copyFile(FileUtils::sharedInstance()->fullPathForFilename("mcaddons/mobs/pig.png"),
                                         item->getScreenshotFile()));
    // The card does not watch the file; the update is what makes it look again and swap the
    // spinner for the picture.
    card->update(item);
    frames(2);
    EXPECT_EQ(card->getSpinner(), nullptr);
    EXPECT_TRUE(shows("screenshot.png"));

    // Another tutorial in the same cell, of no known difficulty: no banner.
    card->update(tutorial(R"({"id":"t2","name":"Plain","difficulty":"Hard"})"));
    frames(2);
    EXPECT_EQ(card->getBanner(), nullptr);
    EXPECT_NE(card->getSpinner(), nullptr);
}

TEST_P(MCAddonCardTest, APressedCardSwellsAndComesBackExactlyAndARecycledOneIsNeverLeftSwollen) {
    MCTemplateAddonCard* card =
        showCard<MCTemplateAddonCard>(data::MCAddon::create("Pig", "mob-pig", "pig.png", "resource:mob", "ok"));
    Node* content = card->getCardContent();
    // The resting scale is read and not taken to be 1, so the checks below hold whatever scale the
    // card gives its content.
    const float rest = content->getScale();
    card->highlight();
    seconds(0.2);
    // The growth is a fixed 10 points of width, not a fixed factor: a card 307.2 points wide
    // swells by 317.2 / 307.2, about 1.033.
    EXPECT_NEAR(content->getScale(), rest * (widthOf(card) + dp(10)) / widthOf(card), 0.001);
    card->unhighlight();
    seconds(0.2);
    EXPECT_FLOAT_EQ(content->getScale(), rest);
    card->highlight();
    // Two frames leave the card in the middle of swelling. After the recycling, time runs on so
    // that an animation still at work would show as a changed scale.
    frames(2);
    card->willRecycle();
    seconds(0.2);
    EXPECT_FLOAT_EQ(content->getScale(), rest);
}

INSTANTIATE_TEST_SUITE_P(, MCAddonCardTest, test::kBothDevices, test::deviceName);

// Opens the add-on screens through the router, as the app does, against a local service whose
// answers and connection the tests control.
class AddonTemplatesTest : public test::OnBothDevices<> {
protected:
    AddonTemplatesTest() {
        VexlorI18N::initAppLanguage();
        // The tests name texts by key, such as TEXT_OK; with this lookup the automation can find
        // them on the screen by what they say in the current language.
        desktop::Target::setTextLookup(&VexlorI18N::find);
        router.clearSceneBackStack();
        router.goHome();
        seconds(0.5);
    }
    // The stack is emptied while the service member still exists. The list of screenshot downloads
    // is static, so it is cleared here to keep one test's downloads out of the next.
    ~AddonTemplatesTest() override {
        router.clearSceneBackStack();
        data::MyMCAddonManager::m_MCAddonScreenshotDownloads.removeAllObjects();
    }

    template <class Screen>
    Screen* open(std::string_view categoryId, BackStackState* state = nullptr) {
        // The id of the category decides which screen the router opens, and the caller has to name
        // the matching type in Screen.
        Ref<data::ProjectCategory> category = data::ProjectCategory::create({.id = std::string(categoryId)});
        // A given state means coming back to a screen, so it sets the back flag too; without one
        // the screen is opened afresh.
        EXPECT_TRUE(router.goQVMCAddonSelector(category, {.back = state != nullptr, .state = state}));
        seconds(0.5);
        // Lets the requests made by the new screen be answered; the frames after it let the screen
        // show the answer.
        test::LocalService::settle();
        frames(2);
        auto* screen =
            dynamic_cast<Screen*>(Director::sharedInstance()->getRunningScene()->getChildByTag(tags::kScreenLayer));
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    UIController& router = *UIController::sharedInstance();
    test::LocalService server;
};

TEST_P(AddonTemplatesTest, BlocksComeFromTheAppAloneAndMobsAreThoseTheServiceListsWithItsLocks) {
    auto* blocks = open<QVMCAddonSelector>("resource:block");
    EXPECT_THAT(idsOf(blocks->getTemplates()),
                ElementsAre("block-stone", "block-grass", "block-crystal", "block-bounce"));
    EXPECT_EQ(blocks->getTitle(), tr("TEXT_QVMCADDON_BLOCKS_TITLE"));
    // Blocks need no answer from the service, and since none was asked for, the next check can
    // expect exactly one request for the mobs.
    EXPECT_TRUE(server.requests("/app/searchmcaddons").empty());
    shot("blocks");

    auto* mobs = open<QVMCAddonSelector>("resource:mob");
    ASSERT_EQ(server.requests("/app/searchmcaddons").size(), 1u);
    EXPECT_THAT(server.requests("/app/searchmcaddons")[0].query, testing::HasSubstr("&category=resource:mob"));
    EXPECT_THAT(idsOf(mobs->getTemplates()), ElementsAre("mob-pig", "mob-zombie", "mob-chicken"));

    // The service's list decides: an id that the app lacks adds nothing, one it leaves out goes, in its order.
    mobs->deserializeAuthJson(parsed(R"([{"id":"mob-chicken","auth":"f:lgn"},{"id":"mob-dragon","auth":"ok"},
                                         {"id":"mob-pig","auth":"ok"}])"));
    frames(2);
    // The answer puts the chicken before the pig, the unknown dragon is dropped, and the zombie,
    // which was listed before, is gone.
    EXPECT_THAT(idsOf(mobs->getTemplates()), ElementsAre("mob-chicken", "mob-pig"));
    // "f:lgn" in the answer reads as a template that needs a sign-in; it stays in the list with
    // its lock.
    EXPECT_EQ(mobs->getTemplates()[0]->getPrivilege(), PrivilegeType::RequiresSignin);
    shot("locked");

    // A file with an id twice shows the first of them.
    mobs->deserializeResourceJson(parsed(R"([{"id":"mob-cow","name":"Cow"},{"id":"mob-cow","name":"Bull"}])"));
    // The resources read here are added to those already known: the pig can still be found
    // although this text does not list it.
    ASSERT_NE(mobs->_findMCAddon("mob-pig"), nullptr);
    // An entry becomes visible once the service's list names it, so the cow needs this answer
    // before it can be counted.
    mobs->deserializeAuthJson(parsed(R"([{"id":"mob-cow","auth":"ok"}])"));
    ASSERT_EQ(mobs->getTemplates().size(), 1u);
    EXPECT_EQ(mobs->getTemplates()[0]->getName(), "Cow");
}

TEST_P(AddonTemplatesTest, ATapOpensTheEditorOnlineAndExplainsALockOrAMissingConnection) {
    auto* mobs = open<QVMCAddonSelector>("resource:mob");
    // A fixed answer replaces the one of the local service: the zombie, which the app does know,
    // is left out on purpose for the check further down.
    mobs->deserializeAuthJson(parsed(R"([{"id":"mob-chicken","auth":"f:lgn"},{"id":"mob-pig","auth":"ok"}])"));

    // Goes offline after the screen has its list, so what is tested is the tap and not the
    // loading.
    server.setOnline(false);
    mobs->onCardTouched("mob-pig");
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_MCADDON_OFFLINE_ERROR"));
    tap("TEXT_OK");
    seconds(1);
    EXPECT_NE(router.getCurrentSceneId(), SceneId::AddonEditor);

    // A template that the service does not offer is not opened either.
    server.setOnline(true);
    mobs->onCardTouched("mob-zombie");
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_MVO_LOGINREG_DEFAULT_ERROR"));
    tap("TEXT_OK");
    seconds(1);

    // The same template as in the offline case, now with a connection, opens the editor; the
    // connection was all that stood in the way.
    mobs->onCardTouched("mob-pig");
    seconds(0.5);
    EXPECT_EQ(router.getCurrentSceneId(), SceneId::AddonEditor);
}

TEST_P(AddonTemplatesTest, TutorialsShowTheStoredAnswerAndEachNewOneAndSayWhyTheGridIsEmpty) {
    // Offline before the first visit, with no answer stored yet, the grid has nothing to show and
    // the message gives the failed download as the reason.
    server.setOnline(false);
    auto* tutorials = open<QVMCServerControlledAddonSelector>("explore:tutorials");
    EXPECT_TRUE(tutorials->getTutorials().empty());
    ASSERT_NE(tutorials->getEmptyMessage(), nullptr);
    EXPECT_EQ(tutorials->getEmptyMessage()->getString(), tr("TEXT_QVMCADDON_TUTORIALS_DOWNLOAD_ERROR"));
    // Across the middle, two thirds of the way up, whatever the screen's shape.
    const Size window = windowSize();
    EXPECT_FLOAT_EQ(tutorials->getEmptyMessage()->getPosition().x, window.width / 2);
    EXPECT_FLOAT_EQ(tutorials->getEmptyMessage()->getPosition().y, window.height * 2 / 3);

    server.setOnline(true);
    // A new screen is opened, so the old pointer is replaced along with it; the extra second and
    // the settling give the list time to arrive.
    tutorials = open<QVMCServerControlledAddonSelector>("explore:tutorials");
    seconds(1);
    test::LocalService::settle();
    EXPECT_THAT(idsOf(tutorials->getTutorials()), ElementsAre("pig-rocket", "first-block", "dragon-egg"));
    // The message node is removed when there are entries, not just hidden.
    EXPECT_EQ(tutorials->getEmptyMessage(), nullptr);
    shot("tutorials");

    // A later answer with fewer shrinks the grid; an empty one brings the message back.
    const Ref<data::MCAddonCategory> category = QVMCServerControlledAddonSelector::tutorialCategory();
    // The file in which the manager keeps the last answer for this category. Writing to it and
    // then calling the screen's callback plays the arrival of a new answer without a request.
    const std::string stored = category->getDir() + std::string(data::MyMCAddonManager::kSearchListFile);
    runtime::Utils::write(stored, R"({"list":[{"id":"first-block","name":"My First Block","difficulty":"easy"}]})");
    tutorials->onSearchMCAddonsReceived();
    EXPECT_THAT(idsOf(tutorials->getTutorials()), ElementsAre("first-block"));
    tutorials->onMCAddonScreenshotReceived("pig-rocket");  // no longer listed: nothing changes
    runtime::Utils::write(stored, R"({"list":[]})");
    tutorials->onSearchMCAddonsReceived();
    ASSERT_NE(tutorials->getEmptyMessage(), nullptr);
    // With a connection, the empty grid speaks of a download under way and not of a failed one as
    // before.
    EXPECT_EQ(tutorials->getEmptyMessage()->getString(), tr("TEXT_QVMCADDON_TUTORIALS_DOWNLOADING"));

    // The stored answer shows at once on the next visit, before the service answers again.
    runtime::Utils::write(stored,
                          R"({"list":[{"id":"dragon-egg","name":"Dragon Egg Hunt","difficulty":"hard","auth":"ok"}]})");
    // Offline, so the single entry on the next screen can have come from the file alone.
    server.setOnline(false);
    tutorials = open<QVMCServerControlledAddonSelector>("explore:tutorials");
    EXPECT_THAT(idsOf(tutorials->getTutorials()), ElementsAre("dragon-egg"));
    // Its "auth" is "ok", so the missing connection is what stops the tap, and the message is a
    // different one from that of the templates.
    tutorials->onCardTouched("dragon-egg");
    seconds(1.1);
    EXPECT_TRUE(shows("TEXT_MCADDON_TUTORIAL_OFFLINE_ERROR"));
}

TEST_P(AddonTemplatesTest, AScreenComeBackToGoesWhereItWasLeftAndAFreshOneStartsAtTheTop) {
    // More tutorials than fit, stored from an earlier answer.
    std::string list;
    // Builds entries t0 to t14 with a comma before each but the first. The doubled braces are
    // fmt's way of writing a single one: the first entry reads {"id":"t0","name":"Tutorial
    // 0","auth":"ok"}.
    for (int i = 0; i < 15; ++i)
        list += fmt::format(R"({}{{"id":"t{}","name":"Tutorial {}","auth":"ok"}})", i ? "," : "", i, i);
    const Ref<data::MCAddonCategory> category = QVMCServerControlledAddonSelector::tutorialCategory();
    runtime::Utils::write(category->getDir() + std::string(data::MyMCAddonManager::kSearchListFile),
                          R"({"list":[)" + list + "]}");
    // Keeps the local service from answering with its own shorter list, which would change how far
    // the table can scroll.
    server.setOnline(false);

    auto* tutorials = open<QVMCServerControlledAddonSelector>("explore:tutorials");
    VexlorMultiColumnTableView* table = tutorials->getTableView();
    const float top = table->getContentOffset().y;
    // Halfway between the two ends of the scroll range: with offsets from -600 to 0 it would be
    // -300.
    const float middle = (table->minContainerOffset().y + table->maxContainerOffset().y) / 2;
    // If everything fitted on the screen the two would coincide, and the comparisons below would
    // prove nothing.
    ASSERT_NE(top, middle);
    table->setContentOffset({0, middle});
    BackStackState state(SceneId::AddonTutorials);
    // Writes both the scroll position and the category into the state; the router gets nothing
    // else to rebuild the screen from.
    tutorials->onSaveInstanceState(state);
    ASSERT_NE(state.getCategory(), nullptr);

    // The category passed here fits no screen, so reaching the tutorials again shows that the one
    // in the saved state wins.
    tutorials = open<QVMCServerControlledAddonSelector>("ignored", &state);
    EXPECT_FLOAT_EQ(tutorials->getTableView()->getContentOffset().y, middle);
    // Opened without a state, the screen must not remember the offset of the visit before.
    tutorials = open<QVMCServerControlledAddonSelector>("explore:tutorials");
    EXPECT_FLOAT_EQ(tutorials->getTableView()->getContentOffset().y, top);
}

TEST_P(AddonTemplatesTest, TheSignInWallNamesACategoryOfTheCreateScreenAndEachOfThoseHasTemplates) {
    const std::vector<std::string> wanted{"animation", "drawing", "painting", "game_elements",
                                          "motion",    "music",   "physics",  "storytelling"};
    // The same category file that the create screen uses, so the test follows changes to it.
    const std::string file = FinderCategoryFile::resolve(QVFinder::staticGetCategoryFilename());
    std::vector<std::string> ids;
    std::vector<std::string> names;
    for (const Ref<data::ProjectCategory>& category : FinderCategoryFile::readFlat(file)) {
        ids.push_back(category->getCategoryId());
        // The wall shows a category by its name and not its id, so the names are collected from
        // the file for comparison.
        if (std::ranges::find(wanted, category->getCategoryId()) != wanted.end()) names.push_back(category->getName());
    }
    EXPECT_THAT(ids, testing::IsSupersetOf({"explore:tutorials", "mcpeaddons"}));
    EXPECT_THAT(ids, testing::IsSupersetOf(wanted));
    // The wall names one of them as the child sees it.
    for (int i = 0; i < 20; ++i) EXPECT_THAT(lockedSubcategoryName(), testing::AnyOfArray(names));

    // Each of them leads to templates of the service, not to an empty list.
    for (const Ref<data::ProjectCategory>& category : FinderCategoryFile::readFlat(file)) {
        if (std::ranges::find(wanted, category->getCategoryId()) == wanted.end()) continue;
        // The list is created directly and put into a scene of its own, without the router, so
        // each category is tested apart from navigation.
        auto* list = QVTemplateSelector::create(category, nullptr);
        ASSERT_NE(list, nullptr);
        Director::sharedInstance()->replaceScene(VexlorSceneBase::createWithLayer(list));
        seconds(0.5);
        test::LocalService::settle();
        frames(2);
        // Naming the id in the message tells which category of the loop came back empty.
        EXPECT_FALSE(list->getItems().empty()) << category->getCategoryId();
    }
}

INSTANTIATE_TEST_SUITE_P(, AddonTemplatesTest, test::kBothDevices, test::deviceName);

}
}
