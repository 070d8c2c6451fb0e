/*
 * Turns moments of learning into stored progress and events. The start and completion methods read
 * the clock once, hand that time to the course, chapter or module, which stores it, and then
 * record it in a fresh AppEvent, so both carry the same time. Module events also need a chapter
 * guid, looked up through the course, and are not recorded without one. A failure or a quiz's
 * answers make an event but change no stored progress here.
 */
#include "data/courses/CourseProgressManager.h"

#include "data/analytics/AppEvent.h"
#include "data/courses/CourseQuiz.h"
#include "data/storage/DbGuard.h"
#include "util/Time.h"

namespace data {

CourseProgressManager* CourseProgressManager::create(Course* course, CourseChapter* chapter, CourseModule* module) {
    CourseProgressManager* manager = engine::create<CourseProgressManager>();
    manager->init(course, chapter, module);
    return manager;
}

bool CourseProgressManager::init(Course* course, CourseChapter* chapter, CourseModule* module) {
    m_pCourse = course;
    m_pModule = module;
    // Stays null when neither a chapter nor a course is given; the chapter methods then do
    // nothing.
    m_pChapter = chapter ? chapter : (course ? course->getChapterForModule(module) : nullptr);
    return true;
}

// The header only declares AppEvent, so the destructor, which releases the Ref to it, is defined
// here where the type is complete.
CourseProgressManager::~CourseProgressManager() = default;

// The returned pointer is held by m_pEvent, so use it only until the next call replaces the
// recorder.
AppEvent* CourseProgressManager::_newRecorder() {
    m_pEvent = AppEvent::create();
    return m_pEvent.get();
}

std::string CourseProgressManager::_moduleChapterGuid() const {
    return m_pCourse ? m_pCourse->chapterGuidForModule(m_pModule.get()) : std::string();
}

void CourseProgressManager::courseStarted() {
    if (!m_pCourse) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    m_pCourse->userStarted(now);
    recorder->courseStart(m_pCourse->getGuid(), now);
    recorder->saveEvents();
}

void CourseProgressManager::courseCompleted() {
    if (!m_pCourse) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    m_pCourse->userCompleted(now);
    recorder->courseComplete(m_pCourse->getGuid(), now);
    recorder->saveEvents();
}

// Needs no course: the chapter carries the course's guid itself.
void CourseProgressManager::chapterStarted() {
    if (!m_pChapter) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    m_pChapter->userStarted(now);
    recorder->chapterStart(m_pChapter->getCourseGuid(), m_pChapter->getGuid(), now);
    recorder->saveEvents();
}

void CourseProgressManager::chapterCompleted() {
    if (!m_pChapter) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    m_pChapter->userCompleted(now);
    recorder->chapterComplete(m_pChapter->getCourseGuid(), m_pChapter->getGuid(), now);
    recorder->saveEvents();
}

void CourseProgressManager::moduleStarted() {
    if (!m_pCourse || !m_pModule) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    m_pModule->userStarted(now);
    const std::string chapter = _moduleChapterGuid();
    // The start is already stored at this point, so a module without a chapter in the course keeps
    // its progress and merely sends no event.
    if (chapter.empty()) return;
    recorder->moduleStart(m_pCourse->getGuid(), chapter, m_pModule->getIndex(), now);
    recorder->saveEvents();
}

void CourseProgressManager::moduleCompleted(int stars) {
    if (!m_pCourse || !m_pModule) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    // Negative stars count as 0; cast directly, -1 would become 4294967295, a best result that
    // nothing could beat. This must precede userCompleted, whose update writes the stars to the
    // row. With a best of 3 and 1 earned now, the row keeps 3 and the event says 1.
    m_pModule->setNumStars(static_cast<unsigned>(std::max(0, stars)));
    m_pModule->userCompleted(now);
    const std::string chapter = _moduleChapterGuid();
    if (chapter.empty()) return;
    recorder->moduleComplete(m_pCourse->getGuid(), chapter, m_pModule->getIndex(), now, stars);
    recorder->saveEvents();
}

void CourseProgressManager::moduleFailed() {
    if (!m_pCourse || !m_pModule) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    const std::string chapter = _moduleChapterGuid();
    if (chapter.empty()) return;
    recorder->moduleFailed(m_pCourse->getGuid(), chapter, m_pModule->getIndex(), now);
    recorder->saveEvents();
}

void CourseProgressManager::moduleActivity(const CourseQuizUserAnswerSet& answers, bool upload) {
    if (!m_pCourse || !m_pModule) return;
    AppEvent* recorder = _newRecorder();
    const int64_t now = runtime::Utils::nowInSecondsSkewed();
    const std::string chapter = _moduleChapterGuid();
    if (chapter.empty()) return;
    util::JsonDocument results(rapidjson::kArrayType);
    // The values are allocated from the document's own allocator, so they live as long as results
    // does.
    answers.serialize(results, results.GetAllocator());
    recorder->moduleActivity(m_pCourse->getGuid(), chapter, m_pModule->getIndex(), now, answers.quizId, results);
    if (upload) recorder->saveEvents();
}

void CourseProgressManager::requestCourseProgress() {
    // The reply goes to the listener set on the course, not to this object.
    if (m_pCourse) m_pCourse->fetchCourseProgress();
}

void CourseProgressManager::debugResetChapterProgress() {
    // The temporary guard is held during the chapter's reset and released at the end of this
    // statement, before the course does its own.
    if (m_pChapter) m_pChapter->resetProgress(DbGuard().getDb());
    if (m_pCourse) m_pCourse->debugResetCompletedProgress();
}

}
