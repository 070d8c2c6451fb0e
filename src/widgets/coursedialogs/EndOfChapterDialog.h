#pragma once

#include "widgets/coursedialogs/CourseProgressDialog.h"

class SystemButton;

namespace appui {

/// The badge of a finished chapter. Making it records the chapter as completed.
class EndOfChapterDialog : public CourseProgressDialog, public ObjectWithClickAnalytics {
public:
    static EndOfChapterDialog* create(data::CourseProgressManager* progress) {
        return engine::create<EndOfChapterDialog>(progress);
    }
    using CourseProgressDialog::init;
    bool init(data::CourseProgressManager* progress);

    std::string logId() const override { return "endofchapterdialog"; }
    AnalyticsArgs logArgs() const override;

    /// Called when the learner goes on, before the dialog goes.
    void setAcceptTarget(engine::Callback<> accept) { m_accept = std::move(accept); }
    SystemButton* getAcceptButton() const { return m_pAcceptButton; }
    /// Null when the chapter has no badge that loads, or the window has no room for it.
    engine::Node* getBadge() const { return m_pBadge; }

private:
    void _next(engine::MenuItem* sender);

    engine::Ref<SystemButton> m_pAcceptButton;
    engine::Ref<engine::Node> m_pBadge;
    engine::Callback<> m_accept;
};

}
