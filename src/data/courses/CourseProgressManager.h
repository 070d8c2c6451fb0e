#pragma once

#include "data/courses/Course.h"

namespace data {

class AppEvent;
class CourseQuizUserAnswerSet;

/// The course, chapter and module that a screen runs, with one operation for each moment of learning: each stores
/// the progress at once, records a learning event and sends the events that wait.
class CourseProgressManager : public engine::Object {
public:
    /// Without a chapter, takes the module's chapter in the course.
    static CourseProgressManager* create(Course* course, CourseChapter* chapter, CourseModule* module);
    bool init(Course* course, CourseChapter* chapter, CourseModule* module);
    ~CourseProgressManager() override;

    Course* getCourse() const { return m_pCourse.get(); }
    CourseChapter* getCourseChapter() const { return m_pChapter.get(); }
    CourseModule* getCourseModule() const { return m_pModule.get(); }

    void courseStarted();
    void courseCompleted();
    void chapterStarted();
    void chapterCompleted();
    void moduleStarted();
    /// Stores the best stars, and tells the service those just earned.
    void moduleCompleted(int stars);
    void moduleFailed();
    void moduleActivity(const CourseQuizUserAnswerSet& answers, bool upload);

    void requestCourseProgress();
    void debugResetChapterProgress();

private:
    AppEvent* _newRecorder();
    /// The module's chapter, or empty when it has none in the course.
    std::string _moduleChapterGuid() const;

    engine::Ref<Course> m_pCourse;
    engine::Ref<CourseChapter> m_pChapter;
    engine::Ref<CourseModule> m_pModule;
    engine::Ref<AppEvent> m_pEvent;
};

}
