#include "appui/shell/SeedScreen.h"

#include <algorithm>
#include <charconv>

#include "appui/shell/UIController.h"
#include "command/app/SignOutCommands.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/analytics/AppEvent.h"
#include "data/content/MediaLibrary.h"
#include "data/content/PackageManager.h"
#include "data/content/Privileges.h"
#include "data/courses/Course.h"
#include "data/courses/CourseProgressRestore.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/ServerUtils.h"
#include "data/projects/store/ProjectFolder.h"
#include "data/projects/store/ProjectLifecycle.h"
#include "data/projects/store/ProjectMigrator.h"
#include "data/projects/store/ProjectPaths.h"
#include "data/storage/Db.h"
#include "data/storage/DbRescue.h"
#include "data/storage/Prefs.h"
#include "engine/actions/Actions.h"
#include "engine/core/DurableFiles.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/scene/LayerColor.h"
#include "platform/CppUtil.h"
#include "util/files/Archives.h"
#include "util/files/Directories.h"
#include "util/files/Files.h"
#include "util/files/Listing.h"
#include "widgets/indicators/ProgressBarWithGlow.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using data::CppUtil;
using data::Prefs;

namespace appui {

namespace {

using namespace std::chrono_literals;

constexpr float kPollSeconds = 0.25f;
constexpr Clock::Duration kShortestSplash = 2500ms;
constexpr Clock::Duration kBarFillTime = 3000ms;
constexpr int kProgressAtEnd = 30;
/// Landscape either way round.
constexpr int kLandscape = 12;

constexpr std::string_view kVersionKey = "app.version";
constexpr std::string_view kAssetsUpgradeKey = "assetsdownload.upgrade.removeprojperformed";
constexpr std::string_view kBackground = "activities/system/puzzlescreen.json";

/// Puts one folder of a packaged archive in place of its namesake in the support folder, whole or not at all.
bool installFolder(const std::string& archive, const std::string& supportDir, std::string_view folder) {
    return util::installArchive(archive, supportDir + std::string(folder), {.folder = std::string(folder) + '/'});
}

}

SeedScreen::~SeedScreen() {
    // The worker holds the job, not the screen; it only has to end before the process does.
    if (m_worker.joinable()) m_worker.join();
}

bool SeedScreen::init() {
    if (!Scene::init()) return false;

    VexlorI18N::initAppLanguage();
    if (VexlorI18N::usingNonEnglishDeviceLanguage() && Prefs::prefs()->isSchoolApp()) {
        Prefs::prefs()->setAppId(Prefs::kHomeApp);
    }

    setTag(-1);
    const Size window = windowSize();
    addChild(LayerColor::create(colors::kWhite, window), depth::kBackground);

    Sprite* splash =
        addAt(this, makeSprite("common/mvo-splash-3x.png"), Anchor::Center, {window.width / 2, window.height * 0.6f});
    splash->setScale(window.height / 4 / std::max(1.f, splash->getContentSize().height));

    m_pProgressBar = ProgressBarWithGlow::create(100, false);
    m_pProgressBar->setContentSize({window.width * 0.375f, dp(10)});
    m_pProgressBar->setCurrentDirect(0);
    addAt(this, m_pProgressBar, Anchor::Center, {window.width / 2, window.height * 0.4f});
    return true;
}

void SeedScreen::onEnter() {
    Scene::onEnter();
    ServerUtils::load();
    CppUtil::setLockOrientation(kLandscape);

    Prefs* prefs = Prefs::prefs();
    const bool installedBefore = prefs->getInstallTimestamp() != 0;
    prefs->setBoolValue("app.has_seen_splash", true);
    prefs->setInstallTimestampIfFirstInstall();

    m_startTime = Clock::now();
    m_bRegionReceived = false;
    m_bFinished = false;

    m_pGeolocation = data::GeolocationManager::create();
    m_pGeolocation->setListener(this);
    m_pGeolocation->getRegion();

    // It runs once per installation, and deletes projects: only at a start that nothing shows to be a later one.
    // Not in preferences that could not be read either; they are asked again at the next start.
    if (data::AppFeatureFlags::appSupportsAssetDownloads() && !prefs->getBoolValue(kAssetsUpgradeKey) &&
        prefs->wasLoaded()) {
        if (!startedBefore(*prefs, installedBefore, CppUtil::getAppSupportDir()))
            command::AssetsDownloadUpgradeCommand().execute();
        prefs->setBoolValue(kAssetsUpgradeKey, true);
    }

    if (!m_worker.joinable()) {
        m_pJob = std::make_shared<Job>();
        m_pJob->supportDir = CppUtil::getAppSupportDir();
        m_pJob->workDirs = {CppUtil::getUserDataDir(), CppUtil::getAppSupportDir(), CppUtil::getTempDir()};
        m_pJob->seedArchive = FileUtils::sharedInstance()->find("seed.zip");
        m_pJob->templatesArchive = FileUtils::sharedInstance()->find("templates.zip");
        m_pJob->migrationDue = isMigrationDue(prefs->getValue(kVersionKey));
        m_worker = std::thread([job = m_pJob] { seed(*job); });
    }
    runAction(act::sequence(act::delay(kPollSeconds), act::call(this, &SeedScreen::startSeed)));
}

void SeedScreen::onExit() {
    Scene::onExit();
    if (m_pGeolocation) m_pGeolocation->setListener(nullptr);
}

bool SeedScreen::isMigrationDue(std::string_view version) {
    if (version == kDataVersion) return false;
    int number = 0;
    std::from_chars(version.data(), version.data() + version.size(), number);
    return number < 13;
}

bool SeedScreen::startedBefore(const Prefs& prefs, bool installedBefore, const std::string& supportDir) {
    // One row can be lost to damage that the database's own check passes; all that a start leaves cannot.
    return prefs.hasKey(kAssetsUpgradeKey) || !prefs.startedEmpty() || data::DbRescue::lastRebuilt().has_value() ||
           installedBefore || data::UserItem::staticIsSignedIn() || holdsAnEarlierStart(supportDir);
}

bool SeedScreen::signInMayBeLost() {
    if (data::UserItem::staticIsSignedIn()) return false;
    const Prefs* prefs = Prefs::prefs();
    if (!data::DbRescue::rebuiltInThisProcess() && !prefs->foundEmpty() && !prefs->startedEmpty()) return false;
    const std::string parent = data::ProjectPaths::getUserProjectParentDir();
    return std::ranges::any_of(runtime::Utils::getSubDirs(parent), [&](const std::string& id) {
        return data::ProjectFolder::readAuthState(parent + id) == data::ProjectAuthState::Authenticated;
    });
}

bool SeedScreen::holdsAnEarlierStart(const std::string& supportDir) {
    if (!runtime::Utils::getSubDirs(data::ProjectPaths::getUserProjectParentDir()).empty()) return true;
    return runtime::Utils::fileExists(supportDir + std::string(kBackground)) ||
           runtime::Utils::dirExists(supportDir + "templates");
}

void SeedScreen::seedCourseTables() {
    data::Db* db = data::Db::open(data::Db::kUserData);
    data::AppEvent::dbCreateTable(*db);
    if (!data::Course::dbHasTable()) data::Course::dbCreateTableAndSubtables();
    db->close();
}

void SeedScreen::seed(Job& job) {
    const Clock::Duration started = Clock::realTime();
    // Otherwise it would lie there until the next download or write into the same folder.
    for (const std::string& dir : job.workDirs) util::removeAbandonedWorkBelow(dir);
    seedCourseTables();

    // The activities, among them the home screen's background, on the first start.
    bool activitiesOk = true;
    if (job.seedArchive && !runtime::Utils::fileExists(job.supportDir + std::string(kBackground))) {
        activitiesOk = installFolder(*job.seedArchive, job.supportDir, "activities");
    }

    // The templates are those of this build, at every start.
    bool templatesOk = true;
    if (job.templatesArchive) {
        templatesOk = installFolder(*job.templatesArchive, job.supportDir, "templates");
        templatesOk = installFolder(*job.templatesArchive, job.supportDir, "template") && templatesOk;
    }

    data::MediaLibrary().unpack();

    if (job.migrationDue) {
        if (job.seedArchive) activitiesOk = installFolder(*job.seedArchive, job.supportDir, "activities");
        data::Db* db = data::Db::open(data::Db::kUserData);
        db->execRaw(R"(update activity set version=0 where root!="firstactivity")");
        db->close();

        // Older versions marked the built-in characters of another make.
        data::Privileges* privileges = data::Privileges::sharedInstance();
        const std::string reply(data::Privileges::kCacheName);
        privileges->cacheClear(&reply);
        for (const auto& [type, preset] : data::Privileges::getPresetIdentifiers()) {
            const std::string marker = fmt::format("character.{}.{}.v1", type, preset);
            if (type == "Tiny") privileges->cacheClear(&marker);
        }
        job.privilegesCleared = true;
        // Once the data's version says so, this never runs again: what it removed must not come back after a power
        // cut.
        const bool removed = engine::durable::syncDir(data::PackageManager::create()->getPkgDb());
        if (!removed) engine::log("Start-up: the migration's removals are not on the disk yet; it runs again");
        job.migrated = activitiesOk && templatesOk && removed;
    }
    data::Privileges::sharedInstance()->registerBundledPackages();

    job.workTime = Clock::realTime() - started;
    job.progress = kProgressAtEnd;
    job.done = true;
}

void SeedScreen::startSeed() {
    if (m_bFinished) return;

    const Clock::Duration elapsed = Clock::now() - m_startTime;
    if (m_pJob->done && m_bRegionReceived && elapsed > kShortestSplash) return _finish();

    if (elapsed < kBarFillTime && m_pJob->progress <= 99) {
        m_pJob->progress = static_cast<int>(elapsed * 100 / kBarFillTime);
    }
    m_pProgressBar->setCurrent(m_pJob->progress);
    runAction(act::sequence(act::delay(kPollSeconds), act::call(this, &SeedScreen::startSeed)));
}

void SeedScreen::_finish() {
    m_bFinished = true;
    m_worker.join();
    m_pProgressBar->setCurrent(kProgressAtEnd);
    engine::log("Start-up: the files were in place after {} ms of the splash's {} ms",
                std::chrono::duration_cast<std::chrono::milliseconds>(m_pJob->workTime).count(),
                std::chrono::duration_cast<std::chrono::milliseconds>(kShortestSplash).count());

    // What the worker found is written here, on the main thread, where the region's reply is handled too.
    Prefs* prefs = Prefs::prefs();
    if (m_pJob->migrated) prefs->setValue(kVersionKey, kDataVersion);
    // The request is made here, where the HTTP client lives.
    if (m_pJob->privilegesCleared) data::Privileges::sharedInstance()->syncPrivileges();
    VexlorI18N::initMediaLibStringsForAppLanguageHack();

    data::ProjectMigrator::rememberAuthStateOnAppStart(prefs);
    // Before any list or sync reads a project that the end of the app left half put back.
    data::ProjectLifecycle::finishRestores();
    prefs->flush();
    UIController::sharedInstance()->switchSeedNextScene(false);
    // The projects of an account are still here, but the database that knew who it was is not.
    if (signInMayBeLost()) UIController::sharedInstance()->tellSignInLost();
    data::UserItem::syncAddDataIfNecessary();
    data::CourseProgressRestore::startIfDue();
}

}
