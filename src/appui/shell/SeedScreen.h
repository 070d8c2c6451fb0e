#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/account/GeolocationManager.h"
#include "data/analytics/ObjectWithAnalytics.h"
#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"

class ProgressBarWithGlow;

namespace data {
class Prefs;
}

namespace appui {

/// The first scene of every start: a splash while a worker thread unpacks the packaged activities and templates and
/// brings the database up to date. It hands over to the start-up routing once the worker is done, the device's
/// region is known (or asking failed) and the splash has been up for 2.5 s.
class SeedScreen : public engine::Scene, public ObjectWithAnalytics, public data::GeolocationManagerListener {
public:
    /// The version of the user's data that this build leaves behind.
    static constexpr std::string_view kDataVersion = "14";

    /// What the worker is given, and what it answers. The worker touches nothing else of the screen.
    struct Job {
        std::string supportDir;  ///< ends in a slash
        /// Where a process that was ended in the middle of a download or a write may have left its unfinished work.
        std::vector<std::string> workDirs;
        std::optional<std::string> seedArchive;       ///< the packaged "seed.zip", if there is one
        std::optional<std::string> templatesArchive;  ///< the packaged "templates.zip", if there is one
        bool migrationDue = false;
        bool migrated = false;           ///< every step of the migration went well
        bool privilegesCleared = false;  ///< the granted rights are to be fetched again
        std::atomic<int> progress = 0;   ///< 0 to 100
        std::atomic<bool> done = false;
        engine::Clock::Duration workTime{};  ///< what unpacking and seeding took, for the log
    };

    static SeedScreen* create() { return engine::create<SeedScreen>(); }
    ~SeedScreen() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onRegionReceived() override { m_bRegionReceived = true; }
    /// Whether the worker is done.
    bool isSeeded() const { return m_pJob && m_pJob->done; }

    /// The worker's body.
    static void seed(Job& job);
    /// Whether "app.version" asks for the migration of old data.
    static bool isMigrationDue(std::string_view version);
    /// Whether the device holds what an earlier start of the app left: project folders, or the activities and
    /// templates that seeding lays down in the support folder `supportDir`.
    static bool holdsAnEarlierStart(const std::string& supportDir);
    /// Whether anything that the installation holds shows that the app has started before: the preferences'
    /// mark of the once-only clean-up in any form, a database older than this start or made anew from one, an install
    /// time stored before this start (`installedBefore`), a signed-in user, or the files of `holdsAnEarlierStart`.
    static bool startedBefore(const data::Prefs& prefs, bool installedBefore, const std::string& supportDir);
    /// Whether the child may have been signed out by damage to the database: it was made anew at this start, or its
    /// preferences were found empty or missing, while projects of an account are on the device and nobody is signed
    /// in.
    static bool signInMayBeLost();
    /// Creates the tables of the analytics events when they are missing.
    static void seedCourseTables();

private:
    /// Every 0.25 s on the main thread, until it moves on.
    void startSeed();
    void _finish();

    ProgressBarWithGlow* m_pProgressBar = nullptr;
    engine::Ref<data::GeolocationManager> m_pGeolocation;
    std::shared_ptr<Job> m_pJob;
    std::thread m_worker;
    engine::Clock::Duration m_startTime{};
    bool m_bRegionReceived = false;
    bool m_bFinished = false;
};

}
