#pragma once

#include <algorithm>
#include <vector>

#include "runtime/tutorial/TutorialStep.h"

namespace data {

/// The step-by-step instructions that a project can carry. Every load drops the runtime's, so hold it by `Ref`.
class Tutorial : public engine::Object {
public:
    static Tutorial* create() { return engine::create<Tutorial>(); }

    void addTutorialStep(TutorialStep* step) { m_vSteps.emplace_back(step); }
    int getNumTutorialSteps() const { return static_cast<int>(m_vSteps.size()); }
    /// The nearest step for an index out of range. Null only when there are none.
    TutorialStep* getTutorialStep(int index) const {
        return m_vSteps.empty() ? nullptr : m_vSteps[std::clamp(index, 0, getNumTutorialSteps() - 1)].get();
    }

private:
    std::vector<engine::Ref<TutorialStep>> m_vSteps;
};

}
