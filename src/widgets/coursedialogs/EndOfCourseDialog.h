#pragma once

#include "widgets/coursedialogs/CourseProgressDialog.h"

class SystemButton;

namespace appui {

/// The certificate of a finished course. Making it records the course as completed.
class EndOfCourseDialog : public CourseProgressDialog {
public:
    static EndOfCourseDialog* create(data::CourseProgressManager* progress) {
        return engine::create<EndOfCourseDialog>(progress);
    }
    using CourseProgressDialog::init;
    bool init(data::CourseProgressManager* progress);

    /// Called when the learner goes on, before the dialog goes.
    void setAcceptTarget(engine::Callback<> accept) { m_accept = std::move(accept); }
    SystemButton* getAcceptButton() const { return m_pAcceptButton; }

private:
    void _next(engine::MenuItem* sender);

    engine::Ref<SystemButton> m_pAcceptButton;
    engine::Callback<> m_accept;
};

}
