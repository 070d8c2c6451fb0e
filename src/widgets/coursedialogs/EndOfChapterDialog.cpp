/*
 * Records the chapter as completed, then builds a card with its badge, or with the shadow alone if
 * there is no picture. All the work happens in `init`, which hands the finished parts to
 * `_layOutAward`. The button leads to `_next`, which logs the click, calls the accept callback and
 * removes the dialog.
 */
#include "widgets/coursedialogs/EndOfChapterDialog.h"

#include "util/files/Paths.h"
#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace appui {

namespace {

constexpr float kBadgeWidth = 240;

}

bool EndOfChapterDialog::init(data::CourseProgressManager* progress) {
    // A null `progress` stops here, before anything is recorded.
    if (!CourseProgressDialog::init(progress)) return false;
    progress->chapterCompleted();
    data::CourseChapter* chapter = progress->getCourseChapter();
    data::Course* course = progress->getCourse();
    const float width = getContent()->getContentSize().width - dp(48);
    const Color secondary = getSecondaryTextColor();

    Label* title = makeLabel(tr("TEXT_COURSE_CONGRATULATIONS"), dp(30), {.font = fonts::kTitle, .width = width});
    // Without a chapter the dialog still opens, with number 0 and an empty name.
    Label* subtitle = makeLabel(tr("TEXT_CHAPTER_COMPLETED_FORMAT", chapter ? chapter->getChapterNumber() : 0), dp(22),
                                {.color = secondary, .width = width});
    // A badge path from the course's files stays inside the course, or names no picture.
    const std::string badge = chapter ? chapter->getBadgePath() : std::string();
    Sprite* picture = !badge.empty() && util::isSafeRelativePath(badge) && course
                          ? Sprite::create(course->getCourseDir() + badge)
                          : nullptr;
    // Brings the badge to a width of `kBadgeWidth`: a picture 480 wide gets a scale of 0.5 at one
    // pixel to the point. `_layOutAward` multiplies any shrinking into this scale, so it has to be
    // set first.
    if (picture && widthOf(picture) > 0) picture->setScale(dp(kBadgeWidth) / picture->getContentSize().width);
    Label* caption = makeLabel(tr("TEXT_CHAPTER_BADGE_EARNED_FORMAT", chapter ? chapter->getName() : std::string()),
                               dp(22), {.color = secondary, .width = width});

    m_pAcceptButton = SystemButton::create(SystemButtonType::Primary, tr("TEXT_CONTINUE"), fonts::kBold, dp(28));
    m_pAcceptButton->setScaleDips(16);
    m_pAcceptButton->setTarget(this, &EndOfChapterDialog::_next);
    _layOutAward(title, subtitle, picture, makeSprite("course/award-shadow.png"), caption, m_pAcceptButton);
    // A badge that found no room was not added to the content, and so has no parent.
    if (picture && picture->getParent()) m_pBadge = picture;
    return true;
}

AnalyticsArgs EndOfChapterDialog::logArgs() const {
    const data::CourseChapter* chapter = m_pProgress->getCourseChapter();
    return {{"course_name", data::Course::getCourseSummary(m_pProgress->getCourse()->getGuid()).title},
            {"chapter_name", chapter ? chapter->getName() : std::string()}};
}

void EndOfChapterDialog::_next(MenuItem* /*sender*/) {
    // The callback or the removal may drop the last other reference; this one keeps the dialog
    // alive until the method returns.
    const Ref<EndOfChapterDialog> keep = this;
    // Logged before the callback, which might move the progress on to another chapter.
    logAnalyticsClick("chapter_continue_clicked", logArgs());
    notify(m_accept);
    removeFromParent();
}

}
