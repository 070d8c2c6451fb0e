#pragma once

#include "widgets/coursedialogs/EndOfModuleDialog.h"

namespace appui {

/// The end of a solved puzzle: its stars, and the blocks, hints and time it took, with a cheer for the best solution.
class EndOfCoursePuzzleModuleDialog : public EndOfModuleDialog {
public:
    enum RowTag { kBlocksRow = 1, kHintsRow = 2 };

    static EndOfCoursePuzzleModuleDialog* create(data::CourseProgressManager* progress) {
        return engine::create<EndOfCoursePuzzleModuleDialog>(progress);
    }
    void show(int stars) override { show(stars, 0, 0, 0, 0); }
    void show(int stars, int blocksUsed, int bestBlocks, int hintsUsed, int seconds);

    engine::Label* getBlocksLabel() const { return m_pBlocksLabel; }
    engine::Label* getHintsLabel() const { return m_pHintsLabel; }
    engine::Label* getTimeLabel() const { return m_pTimeLabel; }
    engine::Label* getBestSolutionLabel() const { return m_pBestSolutionLabel; }
    /// Whether the blocks value celebrates the best solution.
    bool isCelebrating() const;

protected:
    void initBody(float top) override;

private:
    engine::Label* _addRow(std::string_view key, int tag, float delay, float& top);

    engine::Ref<engine::Label> m_pBlocksLabel;
    engine::Ref<engine::Label> m_pHintsLabel;
    engine::Ref<engine::Label> m_pTimeLabel;
    engine::Ref<engine::Label> m_pBestSolutionLabel;
};

}
