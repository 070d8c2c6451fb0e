#pragma once

#include "data/courses/CourseProgressManager.h"
#include "widgets/dialogs/CourseDialogBase.h"

namespace appui {

/// The base of the dialogs that celebrate the end of a module, a chapter or a course: a tall gradient card, and the
/// course, chapter and module concerned.
class CourseProgressDialog : public CourseDialogBase {
public:
    using CourseDialogBase::init;
    bool init(data::CourseProgressManager* progress);

    data::CourseProgressManager* getProgress() const { return m_pProgress; }

protected:
    engine::Node* getBackgroundSprite() override;

    /// Title and subtitle at the top, the accept button at the bottom, and the award between them: its picture (may
    /// be null), the shadow under it and a caption. An award that does not fit shrinks, and one that cannot shrink
    /// far enough is left out, caption aside.
    void _layOutAward(engine::Node* title, engine::Node* subtitle, engine::Node* picture, engine::Node* shadow,
                      engine::Node* caption, engine::MenuItem* button);

    engine::Ref<data::CourseProgressManager> m_pProgress;
};

}
