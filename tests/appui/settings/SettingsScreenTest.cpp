/*
 * Walks through the settings screens, their panels and the language dialog on both devices, and
 * checks what is shown, what is stored in the preferences and which links are opened. English
 * opens QVSettings and the other languages tried here open I18NSettings, so the language set
 * before opening decides which screen type a test asks for. Some tests open the whole screen
 * through the router, others show a single panel at a fixed size. Preferences, language, course
 * and router are shared by the whole process, so tests set the values they depend on before they
 * create a screen or panel.
 */
#include <fmt/format.h>

#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/settings/I18NSettings.h"
#include "appui/settings/QVSettings.h"
#include "appui/settings/language/LanguageCard.h"
#include "appui/settings/language/LanguageSelectorDialog.h"
#include "appui/settings/panels/SettingsCourseCard.h"
#include "appui/settings/panels/SettingsPanelAccount.h"
#include "appui/settings/panels/SettingsPanelBulkDownload.h"
#include "appui/settings/panels/SettingsPanelClassroom.h"
#include "appui/settings/panels/SettingsPanelCourses.h"
#include "appui/settings/panels/SettingsPanelGuides.h"
#include "appui/settings/panels/SettingsPanelSecret.h"
#include "appui/settings/panels/SettingsPanelSupport.h"
#include "appui/shell/AppNavigation.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/analytics/AppEvent.h"
#include "data/courses/Course.h"
#include "data/courses/CourseProgressManager.h"
#include "data/i18n/VexlorI18N.h"
#include "data/storage/DbGuard.h"
#include "data/storage/Prefs.h"
#include "engine/input/Wheel.h"
#include "engine/java/StaticMethods.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionCrossFade.h"
#include "engine/ui/EditBox.h"
#include "platform/MinecraftFolder.h"
#include "platform/Settings.h"
#include "platform/VexlorJavaBridge.h"
#include "tests/engine/support/EngineTest.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "widgets/buttons/LanguageSelectorButton.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/controls/LabelledToggle.h"

namespace appui {
namespace {

using namespace engine;
using data::Prefs;

// Names the folder of the test course and is also the content id expected in the answer key link.
constexpr std::string_view kGuid = "58c85737af923147148b45e0";

// Finds the screen layer of the scene on show. During a cross fade the running scene is the
// transition itself, so the incoming scene is searched instead. The result is null if nothing
// runs, if the layer is missing or if it is of another type than T.
template <class T>
T* runningScreen() {
    Scene* running = Director::sharedInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<TransitionCrossFade*>(running)) running = fade->getIncomingScene();
    return running ? dynamic_cast<T*>(running->getChildByTag(tags::kScreenLayer)) : nullptr;
}

class SettingsTest : public test::OnBothDevices<> {
protected:
    SettingsTest() {
        widgets::Navigation::install(&navigation);
        UIController::sharedInstance()->clearSceneBackStack();
        Director::sharedInstance()->replaceScene(Scene::create());
        seconds(0.1);
        // Cleared a second time, so that nothing pushed while the empty scene took over stays on
        // the back stack.
        UIController::sharedInstance()->clearSceneBackStack();
        UIController::sharedInstance()->clearCourse();
        // The course tests query and delete rows, so the tables have to exist before any test body
        // runs.
        data::Course::dbCreateTableAndSubtables();
        data::AppEvent::dbCreateTable(*data::DbGuard().getDb());
        // Links that the app opens are collected in opened, where the tests can read them.
        java::defineStatic(data::cppVexlorHelper.classPath(), "openURL",
                           [this](const std::string& url) { opened.push_back(url); });
    }
    ~SettingsTest() override {
        // The language and the course outlive the fixture: without these lines a test that ends in
        // French would change which screen the next one gets.
        VexlorI18N::setLanguage("en");
        UIController::sharedInstance()->clearCourse();
        widgets::Navigation::install(nullptr);
    }

    // Goes to the settings directly, without the parental gate, and returns null if the screen
    // that opened is not of the type asked for.
    template <class Screen = QVSettings>
    Screen* openSettings() {
        EXPECT_TRUE(UIController::sharedInstance()->dispatchSettings());
        seconds(0.5);
        return runningScreen<Screen>();
    }

    // Tries each possible tab title in a fixed order and keeps those visible now. The result tells
    // which tabs exist, not how they are arranged.
    static std::vector<std::string> tabTitles() {
        std::vector<std::string> titles;
        for (const char* key :
             {"TEXT_SETTINGS_TAB_ACCOUNT", "TEXT_SETTINGS_TAB_COURSES", "TEXT_SETTINGS_TAB_GUIDES",
              "TEXT_SETTINGS_TAB_CLASSROOM", "TEXT_SETTINGS_TAB_PROXY", "TEXT_SETTINGS_TAB_SUPPORT"}) {
            if (desktop::Target(VexlorI18N::get(key)).find()) titles.push_back(VexlorI18N::get(key));
        }
        return titles;
    }

    /// A course of three chapters of two modules each, the first chapter done.
    static void installCourse() {
        const std::string root = data::Course::getCoursesParentDir() + std::string(kGuid) + "/";
        std::string chapters;
        for (int n = 1; n <= 3; ++n) {
            // The number is padded to two digits, so the chapters get ids ending in 01, 02 and 03.
            const std::string id = fmt::format("bbbbbbbbbbbbbbbbbbbbbb{:02}", n);
            runtime::Utils::makeDirs(root + id);
            runtime::Utils::write(root + id + "/chapter.json",
                                  R"({"modules":[{"id":"1","type":"puzzle","projectid":"p1","title":"One"},)"
                                  R"({"id":"2","type":"puzzle","projectid":"p2","title":"Two"}]})");
            // A comma goes before every chapter but the first, and the doubled braces are how fmt
            // writes a single one.
            chapters += fmt::format(R"({}{{"id":"{}","title":"Chapter {}"}})", n > 1 ? "," : "", id, n);
        }
        runtime::Utils::write(root + "course.json",
                              fmt::format(R"({{"usn":1,"v":"3","title":"Steps","chapters":[{}]}})", chapters));
        data::Course* course = UIController::sharedInstance()->setCourse(kGuid);
        // On failure this leaves only the helper: the calling test goes on.
        ASSERT_NE(course, nullptr);
        data::CourseChapter* first = course->getChapters().front();
        // Completing the first chapter writes its progress, which is why the course card later
        // reads 1 of 3 chapters done.
        data::CourseProgressManager::create(course, first, first->getCourseModules().front())->chapterCompleted();
    }

    /// A panel as a settings screen would make it, within the window.
    Size panelSize() const { return {dp(640), winSize().height - dp(60)}; }

    AppNavigation navigation;
    std::vector<std::string> opened;
};

TEST_P(SettingsTest, TheEnglishSettingsOfferAccountCoursesAndSupportAndTheHiddenPanelAfterSixTaps) {
    // With no stored tab the settings open on the account.
    Prefs::prefs()->removeValue(SettingsScreen::kFilterKey);
    QVSettings* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(tabTitles(), (std::vector<std::string>{"Account", "Courses", "Support"}));
    EXPECT_EQ(screen->getShownKind(), kSettingsAccount);
    shot("account");

    // Five taps are one short of opening the hidden panel.
    for (int i = 0; i < 5; ++i) screen->onVersionNumberSelected();
    EXPECT_EQ(screen->getShownKind(), kSettingsAccount);
    tap("Support");  // starts the count again
    EXPECT_EQ(screen->getShownKind(), kSettingsSupport);
    // Ten taps in all by now, but choosing a tab in between set the count back to zero, so the
    // panel stays shut until the sixth since then.
    for (int i = 0; i < 5; ++i) screen->onVersionNumberSelected();
    EXPECT_EQ(screen->getShownKind(), kSettingsSupport);
    screen->onVersionNumberSelected();
    EXPECT_EQ(screen->getShownKind(), kSettingsSecret);
    EXPECT_NE(dynamic_cast<SettingsPanelSecret*>(screen->getPanel()), nullptr);
    // The hidden panel has no tab of its own, so the highlight stays on Support, the third tab,
    // counted from 0.
    EXPECT_EQ(screen->getTabBar()->getSelection(), 2);
    shot("secret");

    // Left on the hidden panel, the English settings reopen it, with the first tab highlighted.
    UIController::sharedInstance()->goHome();
    seconds(0.5);
    screen = openSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getShownKind(), kSettingsSecret);
    EXPECT_EQ(screen->getTabBar()->getSelection(), 0);
}

TEST_P(SettingsTest, TheStoredTabIsClampedAndTappingTheShownTabKeepsItsPanel) {
    // Kind, and the kind it opens: below the first, the first; beyond the last, the last.
    for (const auto& [stored, shown] :
         {std::pair{-3, kSettingsAccount}, {1, kSettingsCourses}, {4, kSettingsSupport}, {5, kSettingsSupport}}) {
        // Values inside the range open their own kind, values outside are pulled to the nearest
        // end: -3 gives the account and 5 gives support.
        Prefs::prefs()->setValue(SettingsScreen::kFilterKey, stored);
        QVSettings* screen = openSettings();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getShownKind(), shown) << stored;
        // Leaves the settings, so that the next round builds a new screen that reads the stored
        // value again.
        UIController::sharedInstance()->goHome();
        seconds(0.3);
    }

    QVSettings* screen = openSettings();
    SettingsPanelBase* panel = screen->getPanel();
    // Reports a tap on the tab that is already selected. The panel must remain the same object, or
    // whatever was typed or scrolled in it would be lost.
    screen->onQVTabBarTabSelected(screen->getTabBar()->getSelection());
    EXPECT_EQ(screen->getPanel(), panel);
}

TEST_P(SettingsTest, TheOtherLanguagesKeepTheTabIndexAndNeverReopenTheHiddenPanel) {
    VexlorI18N::setLanguage("fr");
    // Out of range for the four tabs here. Unlike the English settings, which go to the last tab,
    // these fall back to the first.
    Prefs::prefs()->setValue(SettingsScreen::kFilterKey, 9);
    auto* screen = openSettings<I18NSettings>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getKinds(),
              (std::vector<int>{kSettingsAccount, kSettingsCourses, kSettingsGuides, kSettingsClassroom}));
    EXPECT_EQ(screen->getShownKind(), kSettingsAccount);
    tap(VexlorI18N::get("TEXT_SETTINGS_TAB_CLASSROOM"));
    // Six taps open the hidden panel here as well, but this time it must not be stored as the
    // place to return to.
    for (int i = 0; i < 6; ++i) screen->onVersionNumberSelected();
    EXPECT_EQ(screen->getShownKind(), kSettingsSecret);
    shot("fr-secret");

    UIController::sharedInstance()->goHome();
    seconds(0.3);
    screen = openSettings<I18NSettings>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getShownKind(), kSettingsClassroom);
    // What is stored is the position of Classroom among the four tabs, counted from 0, and the
    // hidden panel did not overwrite it.
    EXPECT_EQ(Prefs::prefs()->getIntValue(SettingsScreen::kFilterKey), 3);
}

TEST_P(SettingsTest, TheCourseTabShowsEachInstalledCourseWithItsChaptersAndOpensItsAnswerKeys) {
    // The course has to be on the device before the settings open, since the test never refreshes
    // the panel.
    installCourse();
    Prefs::prefs()->setValue(SettingsScreen::kFilterKey, kSettingsCourses);
    QVSettings* screen = openSettings();
    ASSERT_NE(screen, nullptr);
    auto* panel = dynamic_cast<SettingsPanelCourses*>(screen->getPanel());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getGuids(), std::vector<std::string>{std::string(kGuid)});
    EXPECT_TRUE(shows("1 of 3 chapters done"));
    shot("courses");

    tap("Answer keys");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], testing::HasSubstr("/app/contentrd?"));
    EXPECT_THAT(opened[0], testing::HasSubstr("contenttype=course-answer-keys"));
    EXPECT_THAT(opened[0], testing::HasSubstr("contentid=" + std::string(kGuid)));
    EXPECT_THAT(opened[0], testing::Not(testing::HasSubstr("&t=")));

    // One course is listed, so 0 is the only valid index. Index 1 has to be ignored without
    // opening a link.
    panel->onAnswerKeysSelected(1);  // a course that is no longer listed
    EXPECT_EQ(opened.size(), 1u);
}

TEST_P(SettingsTest, ACourseOnTheDeviceThatWasNeverOpenedCountsItsChapters) {
    installCourse();
    // As a bulk download leaves it: the files, and no rows yet.
    data::DbGuard()->exec("delete from lesson");
    data::DbGuard()->exec("delete from course");
    // The database knows no chapters now, so the 3 in the text below can only come from the course
    // files. With no progress recorded, the number done is 0.
    EXPECT_EQ(data::Course::dbQueryCourseChapterProgress(kGuid).chapters, 0);
    EXPECT_EQ(SettingsCourseCard::progressText(kGuid), "0 of 3 chapters done");
}

TEST_P(SettingsTest, InTheOtherLanguagesTheCourseTabListsTheirCoursesAndOffersToDownloadThem) {
    Prefs::prefs()->setValue(SettingsScreen::kFilterKey, kSettingsCourses);
    // The round without a course has to come first, because the course stays on the device once it
    // is installed.
    for (const bool installed : {false, true}) {
        if (installed) {
            // The course is installed under English and then looked for under French and Dutch,
            // which shows that one installed course is listed in each of them.
            VexlorI18N::setLanguage("en");
            installCourse();
        }
        for (const char* language : {"fr", "nl"}) {
            VexlorI18N::setLanguage(language);
            auto* screen = openSettings<I18NSettings>();
            ASSERT_NE(screen, nullptr) << language;
            auto* panel = dynamic_cast<SettingsPanelCourses*>(screen->getPanel());
            ASSERT_NE(panel, nullptr) << language;
            EXPECT_TRUE(shows(VexlorI18N::get("TEXT_BULKDLD_DOWNLOAD_BUTTON"))) << language;
            EXPECT_EQ(panel->getGuids().size(), installed ? 1u : 0u) << language;
            // The card is searched by the translation of this title, not by Steps, the title that
            // installCourse writes into the file.
            EXPECT_EQ(shows(VexlorI18N::get("Bolt's First Steps")), installed) << language;
            shot(fmt::format("{}-{}", language, installed ? "course" : "none"));
            UIController::sharedInstance()->goHome();
            seconds(0.3);
        }
    }
    VexlorI18N::setLanguage("en");
}

TEST_P(SettingsTest, TheLanguageListMarksTheChosenLanguageAndTellsOnlyAChoice) {
    // Keeps the code of every language reported to it. It is declared before the dialogs that are
    // given its address and lives until the test ends.
    struct Listener : LanguageSelectorDialogListener {
        void onLanguageSelected(LanguageDescription language) override { codes.push_back(language.code); }
        std::vector<std::string> codes;
    } listener;
    // Each dialog gets a full second to come down before the test looks at its list or presses its
    // buttons.
    const auto openDialog = [&] {
        LanguageSelectorDialog* dialog = LanguageSelectorDialog::create();
        dialog->setListener(&listener);
        scene()->addChild(dialog, depth::kDialog);
        dialog->showTopDown();
        seconds(1);
        return dialog;
    };

    Prefs::prefs()->removeValue("app.language");
    ASSERT_FALSE(Prefs::prefs()->isAppLanguageSet());
    LanguageSelectorDialog* dialog = openDialog();
    // With no language chosen nothing is marked, and the list stands at its top, where the first
    // cell can be read.
    EXPECT_EQ(dialog->getSelectedIndex(), -1);
    EXPECT_EQ(dialog->getTableView()->getContentOffset(), dialog->getTableView()->minContainerOffset());
    auto* first = dynamic_cast<LanguageCard*>(dialog->getTableView()->cellAtIndex(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLanguageTag(), LanguageCard::kFirstTag);
    shot("languages");
    // Confirming without a choice must not report a language.
    dialog->okSelected();
    seconds(1);
    EXPECT_TRUE(listener.codes.empty());

    Prefs::prefs()->setAppLanguage("th");
    dialog = openDialog();
    // The dialog starts from the stored language, the fourteenth in the list. The table has a cell
    // for it only if the list has scrolled that far by itself.
    EXPECT_EQ(dialog->getSelectedIndex(), 13);
    auto* thai = dynamic_cast<LanguageCard*>(dialog->getTableView()->cellAtIndex(13));
    ASSERT_NE(thai, nullptr);  // brought into view
    EXPECT_TRUE(thai->isMarked());
    EXPECT_TRUE(shows("ไทย"));
    shot("thai");

    // A touch on the marked language keeps the mark and does not switch it off.
    dialog->tableCellTouched(dialog->getTableView(), thai);
    EXPECT_EQ(dialog->getSelectedIndex(), 13);
    // The list stands at Thai, so it is scrolled back to the top before the first cell is asked
    // for.
    dialog->getTableView()->setContentOffset(dialog->getTableView()->minContainerOffset());
    dialog->tableCellTouched(dialog->getTableView(), dialog->getTableView()->cellAtIndex(0));
    EXPECT_EQ(dialog->getSelectedIndex(), 0);
    // Exactly one entry may be selected: moving the choice from 13 to 0 has to clear the old mark.
    EXPECT_EQ(std::ranges::count(dialog->getLanguages(), true, &LanguageDescription::selected), 1);
    dialog->okSelected();
    seconds(1);
    EXPECT_EQ(listener.codes, std::vector<std::string>{"zh-CN"});

    // Cancel removes the dialog from inside its own button's callback.
    dialog = openDialog();
    // A weak reference does not keep the dialog alive, so it turns null once the dialog is really
    // destroyed. The count of one below is the earlier choice: cancelling adds none.
    const WeakRef<LanguageSelectorDialog> weak(dialog);
    tap("Cancel");
    seconds(0.1);
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(listener.codes.size(), 1u);
}

TEST_P(SettingsTest, TheLanguageListFitsTheWindowAndScrollsByFingerAndWheel) {
    Prefs::prefs()->removeValue("app.language");
    LanguageSelectorDialog* dialog = LanguageSelectorDialog::create();
    scene()->addChild(dialog, depth::kDialog);
    dialog->showTopDown();
    seconds(1);
    const Rect frame = dialog->getWorldBoundingBox();
    // Half a unit of tolerance on both edges allows for rounding in the layout.
    EXPECT_GE(frame.minY(), -0.5f);
    EXPECT_LE(frame.maxY(), winSize().height + 0.5f);
    TableView* table = dialog->getTableView();
    const Rect view = table->getViewRect();
    EXPECT_GE(view.minY(), frame.minY());
    EXPECT_LE(view.maxY(), frame.maxY());
    // Thai has to be out of view at first, or finding it after the scroll would prove nothing.
    ASSERT_FALSE(shows("ไทย"));

    // A finger that drags the list up scrolls it, and picks no language on the way.
    const Point top = table->getContentOffset();
    // Y grows upwards, so this goes from a quarter above the bottom edge to just below the top.
    // The content follows the finger and its offset grows.
    drag(Point(view.midX(), view.minY() + view.size.height / 4), Point(view.midX(), view.maxY() - dp(10)));
    seconds(0.5);
    EXPECT_GT(table->getContentOffset().y, top.y);
    EXPECT_EQ(dialog->getSelectedIndex(), -1);

    table->setContentOffset(top);
    // The scroll is far larger than needed, and the list has to stop exactly at its end. The
    // result tells that something under the pointer took the wheel.
    EXPECT_TRUE(dispatchWheelScroll(view.center(), {0, -20}));
    EXPECT_EQ(table->getContentOffset().y, table->maxContainerOffset().y);
    seconds(0.5);
    EXPECT_TRUE(shows("ไทย"));
    shot("languages-scrolled");
}

TEST_P(SettingsTest, AFingerScrollsTheAccountTabOnlyWhenItIsTallerThanItsView) {
    // The first height is too small for the content, the second is the whole window and holds all
    // of it.
    for (const float height : {dp(240), winSize().height}) {
        auto* panel = show(SettingsPanelAccount::create({dp(640), height}), winSize().center());
        ScrollViewWithMenuV2* view = panel->getScrollView();
        const bool taller = view->getContentSize().height > view->getViewSize().height;
        // Makes sure that both cases really occur, so that neither branch below goes untested.
        EXPECT_EQ(taller, height < winSize().height / 2);
        const Point start = view->getContentOffset();
        const Rect box = view->getViewRect();
        drag(Point(box.midX(), box.minY() + dp(20)), Point(box.midX(), box.maxY() - dp(20)));
        seconds(0.5);
        if (taller) {
            EXPECT_GT(view->getContentOffset().y, start.y) << "a drag up shows what lies below";
            const float scrolled = view->getContentOffset().y;
            drag(Point(box.midX(), box.maxY() - dp(20)), Point(box.midX(), box.minY() + dp(20)));
            seconds(0.5);
            EXPECT_LT(view->getContentOffset().y, scrolled);
        } else {
            // Content that fits must not move at all under the same drag.
            EXPECT_EQ(view->getContentOffset(), start);
        }
        // Takes the panel away, so that the next one does not share the window with it.
        panel->removeFromParent();
    }
}

TEST_P(SettingsTest, TheBulkDownloadChoiceStartsFromTheEditionAndIsKeptOnlyOnLeaving) {
    using enum BulkDownloadCategory;
    const Size size = panelSize();
    // Without stored values the choices come from the edition, which is what the first panel is
    // meant to show.
    for (const char* key : {"settings.bd.ipad", "settings.bd.tutorials", "settings.bd.school"}) {
        Prefs::prefs()->removeValue(key);
    }
    Prefs::prefs()->setAppId(Prefs::kHomeApp);
    auto* panel = show(SettingsPanelBulkDownload::create(size), winSize().center());
    EXPECT_EQ(panel->getSettings(), (std::deque{HomeTabletCourses, TemplateCategories}));
    // Null means that the Home edition does not offer the choice at all, which is different from
    // offering it unticked.
    EXPECT_EQ(panel->getCheckbox(HomeDeviceCourses), nullptr);
    EXPECT_EQ(panel->getCheckbox(HomeMinecraftCourses), nullptr);
    panel->getCheckbox(HomeTabletCourses)->setChecked(false);
    panel->getCheckbox(TemplateCategories)->setChecked(false);
    EXPECT_TRUE(panel->getSettings().empty());
    // The boxes have changed but nothing is written while the panel is up. Taking it out of its
    // parent stores the choice.
    EXPECT_FALSE(Prefs::prefs()->hasKey("settings.bd.ipad"));
    panel->removeFromParent();
    // An unticked box is stored as false and not left out. Otherwise the next panel could not tell
    // it from a choice never made and would tick it again.
    EXPECT_EQ(Prefs::prefs()->getValue("settings.bd.ipad"), "false");

    panel = show(SettingsPanelBulkDownload::create(size), winSize().center());
    EXPECT_TRUE(panel->getSettings().empty());
    panel->getCheckbox(TemplateCategories)->setChecked(true);
    panel->removeFromParent();

    Prefs::prefs()->setAppId(Prefs::kSchoolApp);
    panel = show(SettingsPanelBulkDownload::create(size), winSize().center());
    // The choices kept in the Home edition are in the preferences now: tablet courses off,
    // templates on. The School edition starts with the templates alone.
    EXPECT_EQ(panel->getSettings(), std::deque{TemplateCategories});
}

TEST_P(SettingsTest, TheDroneFieldFollowsClassroomModeAndStoresWhatWasTyped) {
    Prefs::prefs()->setClassroomMode(false);
    auto* panel = show(SettingsPanelClassroom::create(panelSize()), winSize().center());
    // Field and label sit inside the scroll view, so they are found by tag there and not among the
    // panel's own children.
    auto* field = dynamic_cast<EditBox*>(panel->getScrollViewChildByTag(SettingsPanelClassroom::kDroneFieldTag));
    auto* label = dynamic_cast<Label*>(panel->getScrollViewChildByTag(SettingsPanelClassroom::kDroneLabelTag));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(label, nullptr);
    // While classroom mode is off the field is disabled and its label grey. The tap below has to
    // change both on the same panel, without building a new one.
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(label->getColor(), Color::grey(85));
    EXPECT_EQ(field->getPlaceHolder(), "Name of the class drone");
    shot("classroom");

    tap("Classroom mode");
    EXPECT_TRUE(Prefs::prefs()->isClassroomMode());
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(label->getColor(), (Color{153, 222, 252}));
    field->setText("Bumblebee");
    // The name is stored when editing ends, and the test reports that end itself after setting the
    // text.
    panel->editBoxEditingDidEnd(field);
    EXPECT_EQ(Prefs::prefs()->getPairedDroneName(), "Bumblebee");
}

TEST_P(SettingsTest, TheHiddenPanelStepsTheOnboardingStateRoundItsCycle) {
    Prefs* prefs = Prefs::prefs();
    // A missing value counts as 0, as the first state text shows.
    prefs->removeValue("app.has_seen_tour");
    prefs->setAppId(Prefs::kHomeApp);
    auto* panel = show(SettingsPanelSecret::create(panelSize()), winSize().center());
    // Looks the label up anew on each call, so the text is the one shown at that moment.
    const auto state = [panel] {
        return static_cast<Label*>(panel->getScrollViewChildByTag(SettingsPanelSecret::kOnboardingState))->getString();
    };
    EXPECT_EQ(state(), "Tour seen: 0, edition: Home");
    EXPECT_FALSE(shows("Delete Minecraft addons"));
    for (const char* box : {"Show Safe Area", "Show conditional dialogs"}) {
        const auto found = desktop::Target(box).find();
        ASSERT_TRUE(found) << box;
        // The search by text may find a node inside the checkbox, so the box itself is looked for
        // among its ancestors.
        EXPECT_FALSE(findAncestor<VexlorCheckbox>(found->node)->isSelected()) << box;
    }

    // Each pair is the state after one tap. From 0 with Home the first tap gives 2 with Home, then
    // the edition changes at each count, and after 0 with u it is back at 2 with Home. The eight
    // taps thus close the round.
    const std::vector<std::pair<int, std::string>> cycle{{2, "h"}, {2, "u"}, {2, "s"}, {1, "h"},
                                                         {1, "u"}, {1, "s"}, {0, "u"}, {2, "h"}};
    for (const auto& [count, edition] : cycle) {
        tap("Next onboarding state");
        EXPECT_EQ(prefs->getIntValue("app.has_seen_tour"), count);
        EXPECT_EQ(prefs->getAppId(), edition);
    }
    EXPECT_EQ(state(), "Tour seen: 2, edition: Home");

    // This edition is not part of the cycle, so a step must leave it as it is, with the count at
    // 2.
    prefs->setAppId(Prefs::kMinecraftHomeApp);
    SettingsPanelSecret::_setOnboarding();
    EXPECT_EQ(prefs->getAppId(), Prefs::kMinecraftHomeApp);
    EXPECT_EQ(prefs->getIntValue("app.has_seen_tour"), 2);

    tap("Show Safe Area");
    // Unlike the bulk download choices, this one is stored at the tap, before the panel is taken
    // away.
    EXPECT_EQ(prefs->getValue("settings.secret.show_safe_area"), "true");
    panel->removeFromParent();
}

/// Minecraft's folder on a platform that installs add-ons as files.
class CountingFolder : public platform::MinecraftFolder {
public:
    bool hasPermissions() const override { return granted; }
    // Counts the request but never reports an outcome, so the permission changes only when a test
    // sets granted.
    void requestPermissions(std::function<void(Outcome)>) override { ++requests; }
    void installContent(const std::string&, std::function<void(const std::string&)>, std::function<void()>) override {}
    void deleteVexlorContent() override { ++deletions; }

    bool granted = false;
    int requests = 0;
    int deletions = 0;
};

TEST_P(SettingsTest, TheHiddenPanelDeletesTheAddOnsInMinecraftsFolderOnlyWithItsPermission) {
    // Declared before the restore object, so it is destroyed after it: the folder is uninstalled
    // while it still exists.
    CountingFolder folder;
    platform::MinecraftFolder::install(&folder);
    ASSERT_TRUE(data::AppFeatureFlags::switchOn("appUsesFilesForMCAddons"));
    // The destructor also runs when an assertion leaves the test early, so the flag and the folder
    // do not reach the next test.
    const struct Restore {
        ~Restore() {
            data::AppFeatureFlags::switchOff("appUsesFilesForMCAddons");
            platform::MinecraftFolder::install(nullptr);
        }
    } restore;
    // A value other than 0 makes it visible that the delete button sets it back when the
    // permission is missing.
    Prefs::prefs()->setValue("app.askmcperms", 3);
    auto* panel = show(SettingsPanelSecret::create(panelSize()), winSize().center());
    // The row is the last one: on a phone it lies below the fold.
    panel->getScrollView()->setContentOffset(panel->getScrollView()->maxContainerOffset());
    seconds(0.1);

    // Without the folder the app asks for it, and deletes nothing.
    tap("Delete Minecraft addons");
    EXPECT_EQ(folder.deletions, 0);
    EXPECT_EQ(Prefs::prefs()->getIntValue("app.askmcperms"), 0);
    MCGrantPermissionsDialog* question = nullptr;
    // The question is added to the running scene and not to the panel, so the scene's children are
    // searched.
    for (Node* child : Director::sharedInstance()->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<MCGrantPermissionsDialog*>(child)) question = found;
    }
    ASSERT_NE(question, nullptr);
    tap("Choose Folder");
    EXPECT_EQ(folder.requests, 1);
    // The question is taken away first, so that the next tap reaches the row in the panel.
    question->removeFromParent();

    folder.granted = true;
    // The same button with the permission granted now deletes at once: one deletion in all, none
    // from the first tap.
    tap("Delete Minecraft addons");
    EXPECT_EQ(folder.deletions, 1);
    panel->removeFromParent();
}

TEST_P(SettingsTest, SignedOutTheSupportTabSaysSoAndItsLineEndsWithoutARole) {
    auto* panel = show(SettingsPanelSupport::create(panelSize()), winSize().center());
    EXPECT_TRUE(shows("Not signed in"));
    EXPECT_TRUE(shows("No"));
    // The role would follow the last dash. Signed out there is none, so the line ends right after
    // it.
    EXPECT_TRUE(SettingsPanelSupport::diagnosticLine().ends_with("-0-"));
    EXPECT_TRUE(shows(SettingsPanelSupport::diagnosticLine()));
    panel->removeFromParent();
}

TEST_P(SettingsTest, TheGuidesAreThreeToARowAndAGuideWithoutAPictureGetsNoTile) {
    // Gives the top left corner of each tile in the menu, enough to tell both their number and
    // their arrangement.
    const auto tiles = [](SettingsPanelGuides* panel) {
        std::vector<Point> corners;
        for (Node* item : panel->getScrollView()->getScrollMenu()->getChildren())
            corners.push_back(pointOf(item, Anchor::TopLeft));
        return corners;
    };
    auto* panel = show(SettingsPanelGuides::create(panelSize()), winSize().center());
    std::vector<Point> corners = tiles(panel);
    ASSERT_EQ(corners.size(), 4u);
    // Tiles 0 to 2 share a row. The fourth starts a new one below it, in line with the first, as Y
    // grows upwards.
    EXPECT_FLOAT_EQ(corners[0].y, corners[2].y);
    EXPECT_LT(corners[3].y, corners[0].y);
    EXPECT_FLOAT_EQ(corners[3].x, corners[0].x);
    shot("guides");
    tap("settings/book-everyone-can-code1.png");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_THAT(opened[0], testing::HasSubstr("contenttype=curriculum-5-7"));
    panel->removeFromParent();

    VexlorI18N::setLanguage("fr");
    panel = show(SettingsPanelGuides::create(panelSize()), winSize().center());
    // One of the four English guides has no French picture, so its tile is left out.
    EXPECT_EQ(tiles(panel).size(), 3u);
    panel->removeFromParent();

    // No Swedish covers are drawn: only the teacher guide, whose picture is the same in every language, remains.
    VexlorI18N::setLanguage("sv");
    panel = show(SettingsPanelGuides::create(panelSize()), winSize().center());
    EXPECT_EQ(tiles(panel).size(), 1u);
}

TEST_P(SettingsTest, ALanguageChoiceRebuildsTheSettingsOnlyWhenItChangesTheLanguageInEffect) {
    // This switch belongs to the whole process, so it is turned on for this test and off again at
    // its end.
    platform::Settings::current().allFeatures = true;
    Prefs::prefs()->setDeviceLanguageOverridden(false);
    Prefs::prefs()->setValue(SettingsScreen::kFilterKey, kSettingsAccount);
    // Asks for the panel on show each time, because a rebuild replaces it and an earlier pointer
    // would then be stale.
    const auto account = [] {
        auto* screen = runningScreen<SettingsScreen>();
        return screen ? dynamic_cast<SettingsPanelAccount*>(screen->getPanel()) : nullptr;
    };
    openSettings();
    ASSERT_NE(account(), nullptr);
    ASSERT_NE(account()->getLanguageButton(), nullptr);
    // The language button is disabled until the device language is overridden.
    EXPECT_FALSE(account()->getLanguageButton()->isEnabled());
    // Scrolled down to the language, as on a phone, where it lies below the fold.
    const auto scrolledFromTop = [&] {
        // Measured as the distance from the top and not as the plain offset, so that the value can
        // be compared across a rebuild.
        const ScrollView* scroll = account()->getScrollView();
        return scroll->getContentOffset().y - scroll->minContainerOffset().y;
    };
    // The offset is limited to the valid range, so a tab that fits its view simply stays where it
    // is.
    account()->getScrollView()->setContentOffset(account()->getScrollView()->clampOffset({0, 0}));
    const float scrolled = scrolledFromTop();

    account()->getOverrideCheckbox()->activate();
    seconds(0.5);
    ASSERT_NE(account(), nullptr);
    EXPECT_TRUE(Prefs::prefs()->isDeviceLanguageOverridden());
    EXPECT_TRUE(account()->getLanguageButton()->isEnabled());
    EXPECT_FLOAT_EQ(scrolledFromTop(), scrolled) << "the rebuilt tab shows the button that was just enabled";
    shot("override");

    SettingsPanelAccount* panel = account();
    panel->onLanguageSelected({.code = "en"});
    seconds(0.5);
    // English was already in effect. The choice is stored, but the same panel stays up and nothing
    // is rebuilt.
    EXPECT_EQ(account(), panel);
    EXPECT_EQ(Prefs::prefs()->getAppLanguage(), "en");

    panel->onLanguageSelected({.code = "fr"});
    seconds(0.5);
    EXPECT_EQ(VexlorI18N::getLanguage(), "fr");
    // French is served by another screen type, so the whole screen changes and not just its texts.
    EXPECT_NE(runningScreen<I18NSettings>(), nullptr);
    EXPECT_EQ(UIController::sharedInstance()->getTopSceneId(), SceneId::I18NSettings);
    // With the new screen taken off the stack, no English settings may lie below it: the rebuild
    // replaced the old entry instead of adding to it.
    UIController::sharedInstance()->popSceneBackStack();
    EXPECT_NE(UIController::sharedInstance()->getTopSceneId(), SceneId::Settings);
    platform::Settings::current().allFeatures = false;
}

INSTANTIATE_TEST_SUITE_P(, SettingsTest, test::kBothDevices, test::deviceName);

}
}
