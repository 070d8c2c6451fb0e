/*
 * Fills the body with two lines, a fixed text and the module's name, and logs the result when
 * shown. `show` reads the name back from the label, so `initBody` must have run before it.
 */
#include "widgets/coursedialogs/EndOfCourseDiyModuleDialog.h"

using namespace engine;

namespace appui {

void EndOfCourseDiyModuleDialog::initBody(float top) {
    Node* content = getContent();
    const float width = content->getContentSize().width;
    const LabelOptions body{.color = getSecondaryTextColor(), .width = width - g(48)};
    m_pCompletedLabel =
        addAt(content, makeLabel(tr("TEXT_COURSE_YOU_COMPLETED"), g(24), body), Anchor::Top, {width / 2, top - g(10)});
    const data::CourseModule* module = m_pProgress->getCourseModule();
    // Hangs from the lower edge of the first label, so it moves down if that text wraps. Without a
    // module the name is empty.
    m_pModuleNameLabel = addAt(content, makeLabel(module ? module->getName() : std::string(), g(24), body), Anchor::Top,
                               {width / 2, pointOf(m_pCompletedLabel, Anchor::Bottom).y - g(4)});
}

void EndOfCourseDiyModuleDialog::show(int stars) {
    AnalyticsArgs args{{"course_name", data::Course::getCourseSummary(m_pProgress->getCourse()->getGuid()).title},
                       {"puzzle_name", m_pModuleNameLabel->getString()},
                       {"num_stars", std::to_string(stars)}};
    // The key is absent, rather than empty, when there is no chapter.
    if (const data::CourseChapter* chapter = m_pProgress->getCourseChapter()) args["chapter_name"] = chapter->getName();
    logAnalyticsClick("endofmoduledialog", args);
    EndOfModuleDialog::show(stars);
}

}
