#pragma once

#include "widgets/coursedialogs/EndOfModuleDialog.h"

namespace appui {

/// The end of a free-build module or of a step tutorial: it names the module that was finished.
class EndOfCourseDiyModuleDialog : public EndOfModuleDialog {
public:
    static EndOfCourseDiyModuleDialog* create(data::CourseProgressManager* progress) {
        return engine::create<EndOfCourseDiyModuleDialog>(progress);
    }
    void show(int stars) override;

protected:
    void initBody(float top) override;

private:
    engine::Ref<engine::Label> m_pCompletedLabel;
    engine::Ref<engine::Label> m_pModuleNameLabel;
};

}
