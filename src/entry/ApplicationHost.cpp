#include "entry/ApplicationHost.h"

#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/analytics/ObjectWithAnalytics.h"
#include "data/analytics/VexlorAnalytics.h"
#include "data/storage/Prefs.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/scene/TransitionCrossFade.h"
#include "entry/DisplaySetup.h"
#include "entry/Wiring.h"
#include "platform/CppUtil.h"
#include "platform/UnsavedWork.h"
#include "runtime/model/Sprite.h"
#include "runtime/sound/VoiceoverPlayer.h"
#include "widgets/layout/Style.h"

using data::CppUtil;
using engine::AudioEngine;
using engine::Director;

namespace {

constexpr double kFrameInterval = 1.0 / 60;

}

bool ApplicationHost::applicationDidFinishLaunching() {
    entry::wireLevels();
    CppUtil::getTempDir();  // creates it, before any thread can want it

    const entry::DisplaySetup display{.supportFolder = CppUtil::getAppSupportDir(),
                                      .isPhone = CppUtil::isPhone(),
                                      .isMinecraftEdition = data::AppFeatureFlags::appIsMinecraftApp()};
    display.applyTo(*engine::GLView::sharedInstance());
    Director::sharedInstance()->setAnimationInterval(kFrameInterval);
    engine::Random::seed(std::chrono::floor<std::chrono::seconds>(engine::Clock::now()).count());
    data::Prefs::prefs();

    appui::UIController::sharedInstance();
    engine::log("user data: {}", CppUtil::getUserDataDir());
    return true;
}

void ApplicationHost::applicationDidEnterBackground() {
    data::VexlorAnalytics::dispatchLogs();
    runtime::Sprite::shutdownHardware();
    Director::sharedInstance()->stopAnimation();
    if (appui::UIController::hasSharedInstance()) appui::UIController::sharedInstance()->onAppEnterBackground();
    VoiceoverPlayer* voiceover = VoiceoverPlayer::sharedInstance();
    if (!voiceover->isVoiceoverPlaying()) AudioEngine::sharedInstance()->pauseBackgroundMusic();
    voiceover->applicationDidEnterBackground();
}

void ApplicationHost::applicationWillEnterForeground() {
    Director::sharedInstance()->startAnimation();
    if (appui::UIController::hasSharedInstance()) appui::UIController::sharedInstance()->onAppEnterForeground();
    // Paused music counts as playing; music that ended meanwhile stays ended.
    if (AudioEngine* audio = AudioEngine::sharedInstance(); audio->isBackgroundMusicPlaying()) {
        audio->resumeBackgroundMusic();
    }
    VoiceoverPlayer::sharedInstance()->applicationDidEnterForeground();
    runtime::Sprite::updateHardwareDiscovery();
    engine::NotificationCenter::sharedInstance()->postNotification("paint-resume");
    platform::UnsavedWork::showErrorIfAny();
}

std::string ApplicationHost::getScreenId() {
    const engine::Scene* scene = Director::sharedInstance()->getRunningScene();
    if (const auto* fade = dynamic_cast<const engine::TransitionCrossFade*>(scene)) scene = fade->getIncomingScene();
    const auto* screen = scene ? scene->getChild<ObjectWithAnalytics>(tags::kScreenLayer) : nullptr;
    return screen ? screen->logId() : "";
}
