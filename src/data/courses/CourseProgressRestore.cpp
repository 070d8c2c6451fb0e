/*
 * Brings back the progress of downloaded courses from the service after the database was rebuilt.
 * startIfDue decides by comparing the time of the rebuild with the one stored in the preferences,
 * and _start loads the courses, listens to them and sends the requests. Each reply is merged into
 * its course and counted, and the last one ends the run. A static reference keeps the object alive
 * meanwhile and prevents a second run beside it.
 */
#include "data/courses/CourseProgressRestore.h"

#include "data/account/UserItem.h"
#include "data/storage/DbGuard.h"
#include "data/storage/DbRescue.h"
#include "data/storage/Prefs.h"
#include "engine/core/Log.h"
#include "util/JsonUtils.h"
#include "util/Utils.h"

namespace data {

namespace {

/// The one that waits for its replies; it lets itself go with the last one.
engine::Ref<CourseProgressRestore>& running() {
    static engine::Ref<CourseProgressRestore> restore;
    return restore;
}

}

void CourseProgressRestore::startIfDue() {
    if (running() || !UserItem::staticIsSignedIn()) return;
    const std::optional<int64_t> rebuiltAt = DbRescue::lastRebuilt();
    // The preference holds the rebuild time of the last finished restore. With 500 stored, a
    // rebuild at 500 is done with, and one at 800 is due.
    if (!rebuiltAt || Prefs::prefs()->getLongValue(kRestoredKey) >= *rebuiltAt) return;
    running() = create(*rebuiltAt);
    running()->_start();
}

bool CourseProgressRestore::isRunning() {
    return static_cast<bool>(running());
}

bool CourseProgressRestore::init(int64_t rebuiltAt) {
    m_iRebuiltAt = rebuiltAt;
    return true;
}

void CourseProgressRestore::_start() {
    // Whoever started it may let it go before this returns.
    const engine::Ref<CourseProgressRestore> self = this;
    {
        // The guard ends with this block, before the requests go out, because a reply takes a
        // guard of its own.
        const DbGuard db;
        for (const std::string& guid : runtime::Utils::getSubDirs(Course::getCoursesParentDir())) {
            if (!Course::isDownloaded(guid)) continue;
            engine::Ref<Course> course = Course::create(guid);
            if (!course) continue;
            course->load(*db.getDb());
            course->setListener(this);
            m_vCourses.push_back(course);
        }
    }
    engine::log("Fetching the progress of {} courses again, lost with the database", m_vCourses.size());
    // Set before the first request, so that a reply arriving during the loop counts down from the
    // full number.
    m_iWaiting = m_vCourses.size();
    if (m_iWaiting == 0) {
        Prefs::prefs()->setLongValue(kRestoredKey, m_iRebuiltAt);
        running() = nullptr;
        return;
    }
    // Each course is its own listener's, and asked once.
    const std::vector<engine::Ref<Course>> courses = m_vCourses;
    for (const engine::Ref<Course>& course : courses) course->fetchCourseProgress();
}

void CourseProgressRestore::onCourseProgressReceived(bool ok, CourseProgressHttpContext* context,
                                                     const util::JsonValue& reply) {
    Course* course = nullptr;
    for (const engine::Ref<Course>& candidate : m_vCourses)
        if (context && candidate->getGuid() == context->courseId) course = candidate.get();
    const util::JsonValue* progress = ok ? util::JsonUtils::getObject(reply, "courseprogress", nullptr) : nullptr;
    if (course && progress) {
        const DbGuard db;
        course->updateProgressFromJson(*progress, *db.getDb());
    } else if (!ok || !course) {
        // A good reply without "courseprogress" does not count as a failure; a failed request or
        // an unknown course does.
        m_bAllArrived = false;
    }
    if (m_iWaiting > 0 && --m_iWaiting > 0) return;

    for (const engine::Ref<Course>& each : m_vCourses) each->setListener(nullptr);
    // After a failure the time is not stored, so a later startIfDue finds the restore still due.
    if (m_bAllArrived) Prefs::prefs()->setLongValue(kRestoredKey, m_iRebuiltAt);
    // Clearing running() may drop the last other reference; this one keeps the object alive until
    // the method returns.
    const engine::Ref<CourseProgressRestore> self = this;
    running() = nullptr;
}

}
