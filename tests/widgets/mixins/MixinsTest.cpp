#include "engine/audio/AudioEngine.h"
#include "engine/java/StaticMethods.h"
#include "platform/VexlorJavaBridge.h"
#include "runtime/sound/VoiceoverPlayer.h"
#include "tests/engine/support/EngineTest.h"
#include "widgets/layout/Layout.h"
#include "widgets/mixins/ObjectWithRevenueIcon.h"
#include "widgets/mixins/VexlorTrackedLayer.h"
#include "widgets/text/VexlorRichText.h"

using namespace engine;

namespace {

using MixinsTest = test::EngineTest;

TEST_F(MixinsTest, OnlyANamedLayerLogsItsViewAndItsOwnArgumentsWin) {
    struct Home : VexlorTrackedLayer {
        std::string logId() const override { return "home"; }
        AnalyticsArgs logArgs() const override { return {{"country_code", "XX"}}; }
    };
    std::map<std::string, AnalyticsArgs> events;
    java::defineStatic(data::cppVexlorAnalyticsHelper.classPath(), "logEventWithArgs",
                       [&](std::string name, java::Map args) {
                           events[name] = {args.begin(), args.end()};
                       });

    show(create<VexlorTrackedLayer>());
    show(create<Home>());
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(events["home"]["country_code"], "XX");
    EXPECT_EQ(events["home"]["device_platform"], "android");

    // A click is sent by its name, with the same device fields; the caller's own win here too.
    ObjectWithClickAnalytics::logAnalyticsClick("");
    ObjectWithClickAnalytics::logAnalyticsClick("settings_clicked", {{"country_code", "YY"}, {"tab", "2"}});
    EXPECT_EQ(events.size(), 2);
    EXPECT_EQ(events["settings_clicked"]["country_code"], "YY");
    EXPECT_EQ(events["settings_clicked"]["tab"], "2");
    EXPECT_EQ(events["settings_clicked"]["device_platform"], "android");
}

TEST_F(MixinsTest, AnElementIsReadAloudOnEnteringUntilADialogShows) {
    const auto* audio = AudioEngine::sharedInstance();
    auto* text = appui::VexlorRichText::create();
    text->setAccessibilityAudio("sounds/button-click.mp3");
    show(text);
    EXPECT_FALSE(VoiceoverPlayer::sharedInstance()->isVoiceoverPlaying());

    text->setIsAccessibilityElement(true);
    text->replay();
    seconds(0.2);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    seconds(0.08);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    text->replay();
    VexlorUIAccessibility::onDialogShow();
    seconds(0.2);
    EXPECT_FALSE(VoiceoverPlayer::sharedInstance()->isVoiceoverPlaying());
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1);
}

TEST_F(MixinsTest, LockBadgeFollowsTheAccessLevel) {
    struct : vxlrapp::ObjectWithRevenueIcon {
        using ObjectWithRevenueIcon::_refreshRevenueIcon;
    } badge;
    Node* card = show(makeGroup({400, 300}), {500, 500});
    vxlrapp::data::ObjectWithPrivileges item;

    const std::pair<const char*, std::string> cases[] = {{"f:lgn", "registration-lock.png"},
                                                         {"f:assign", "teacher-assignment-lock.png"},
                                                         {"ok", ""},
                                                         {"OK", "registration-lock.png"}};
    for (const auto& [level, picture] : cases) {
        item.setPrivilege(level);
        badge._refreshRevenueIcon(card, {&item});
        EXPECT_EQ(card->getChildrenCount(), picture.empty() ? 0 : 1) << level;
        EXPECT_TRUE(picture.empty() || shows(picture)) << level;
    }
}

TEST_F(MixinsTest, PagesAndErrorsAreLoggedAsViews) {
    struct Named : ObjectWithAnalytics {
        explicit Named(std::string name) : id(std::move(name)) {}
        std::string logId() const override { return id; }
        std::string id;
    };
    std::vector<std::string> views;
    java::defineStatic(data::cppVexlorAnalyticsHelper.classPath(), "logView",
                       [&](std::string name) { views.push_back(name); });

    const Named tour("tour"), page("colours"), unnamed("");
    tour.logAnalyticsPageV1(nullptr);
    tour.logAnalyticsPageV1(&unnamed);
    unnamed.logAnalyticsPageV1(&page);
    tour.logAnalyticsPageV1(&page);
    ObjectWithAnalytics::logAnalyticsError("");
    ObjectWithAnalytics::logAnalyticsError("missingprojectfile");
    EXPECT_EQ(views, (std::vector<std::string>{"tour-colours", "error", "errormissingprojectfile"}));
}

}
