/*
 * Records the course as completed and shows its certificate, with the course's name as the
 * subtitle. `init` builds the parts and leaves their placing to `_layOutAward`; the button leads
 * to `_next`, which calls the accept callback and then removes the dialog.
 */
#include "widgets/coursedialogs/EndOfCourseDialog.h"

#include "widgets/buttons/SystemButton.h"

using namespace engine;

namespace appui {

bool EndOfCourseDialog::init(data::CourseProgressManager* progress) {
    if (!CourseProgressDialog::init(progress)) return false;
    // Runs only after the base `init` has succeeded, so a failed creation records nothing.
    progress->courseCompleted();
    const float width = getContent()->getContentSize().width - dp(48);
    const Color secondary = getSecondaryTextColor();

    Label* title = makeLabel(tr("TEXT_COURSE_FINISHED"), dp(30), {.font = fonts::kTitle, .width = width});
    Label* name = makeLabel(progress->getCourse()->getName(), dp(22), {.color = secondary, .width = width});
    Sprite* certificate = makeSprite("course/icon-certificate.png");
    certificate->setRotation(-20);
    Label* caption = makeLabel(tr("TEXT_COURSE_CERTIFICATE_EARNED"), dp(22), {.color = secondary, .width = width});

    m_pAcceptButton =
        SystemButton::create(SystemButtonType::Primary, tr("TEXT_COURSE_BACK_TO_HOME"), fonts::kBold, dp(28));
    m_pAcceptButton->setScaleDips(16);
    m_pAcceptButton->setTarget(this, &EndOfCourseDialog::_next);
    _layOutAward(title, name, certificate, makeSprite("course/award-shadow.png"), caption, m_pAcceptButton);
    return true;
}

void EndOfCourseDialog::_next(MenuItem* /*sender*/) {
    // Keeps the dialog alive until the end of the method, even if the callback or the removal
    // releases it.
    const Ref<EndOfCourseDialog> keep = this;
    notify(m_accept);
    removeFromParent();
}

}
