#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/courses/Course.h"
#include "engine/core/Object.h"

namespace data {

/// Brings back the course progress that a damaged "userdata.dat" took with it: once the database was made anew, the
/// progress of every installed course is fetched from the service and merged in, which only ever raises it. Until
/// every course has had its reply it is tried again at each start, so a start offline or signed out only puts it off.
class CourseProgressRestore : public engine::Object, public CourseListener {
public:
    /// The time of the rebuild whose progress is back.
    static constexpr std::string_view kRestoredKey = "courses.progress_restored_at";

    /// Starts it when the database was made anew since the last restore, and a user is signed in.
    static void startIfDue();
    /// Whether one is waiting for replies.
    static bool isRunning();

    static CourseProgressRestore* create(int64_t rebuiltAt) { return engine::create<CourseProgressRestore>(rebuiltAt); }
    bool init(int64_t rebuiltAt);

private:
    void onCourseSynched(bool) override {}
    void onCourseVersionReceived(bool, CourseHttpContext*) override {}
    void onCourseProgressReceived(bool ok, CourseProgressHttpContext* context, const util::JsonValue& reply) override;

    void _start();

    std::vector<engine::Ref<Course>> m_vCourses;
    size_t m_iWaiting = 0;
    bool m_bAllArrived = true;
    int64_t m_iRebuiltAt = 0;
};

}
