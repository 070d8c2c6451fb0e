#pragma once

#include "appui/projects/cards/ProjectCardListeners.h"
#include "engine/render/Label.h"
#include "engine/render/NineSlice.h"
#include "widgets/cards/VexlorCard.h"
#include "widgets/mixins/ObjectWithRevenueIcon.h"

namespace data {
class ProjectItem;
}

namespace appui {

/// A template, tutorial or class project to start from: its screenshot in a frame, its name, a banner for its
/// difficulty, a badge for a new class project, a band for its state, a spinner while it loads, and a lock while the
/// user may not open it. A tap hands the project to the listener.
class VexlorTemplateProjectCard : public VexlorCard, public vxlrapp::ObjectWithRevenueIcon {
public:
    /// Null without a project: a list shows an empty cell for it.
    static VexlorTemplateProjectCard* create(data::ProjectItem* project, engine::Size cellSize);
    using VexlorCard::init;
    bool init(data::ProjectItem* project, engine::Size cellSize);

    void setListener(VexlorTemplateProjectCardListener* listener) { m_pListener = listener; }
    using Node::update;
    /// Builds the card afresh for another project.
    void update(data::ProjectItem* project);
    void tableCellTouched() override;

    data::ProjectItem* getProject() const { return m_pProject; }
    /// Lays the card out for a frame area of `size`.
    void setSize(engine::Size size);
    void initScreenshot();

    /// The text key and the banner picture of a difficulty; null for one without a banner.
    struct Difficulty {
        const char* name;
        const char* textKey;
        const char* image;
    };
    static const Difficulty* findDifficulty(std::string_view name);

protected:
    /// Whether "expert" has a banner of its own, and whether new class projects and locked ones are marked.
    virtual bool _marksExpertsAndClassProjects() const { return true; }

private:
    void _addDifficultyBanner();
    void _addNewBadge();
    void _addStatus();
    void _addSpinnerIfLoading();
    void _layOutNameAndBadge(float width);

    VexlorTemplateProjectCardListener* m_pListener = nullptr;
    engine::Size m_cardSize;
    engine::Ref<data::ProjectItem> m_pProject;
    engine::NineSlice* m_pFrame = nullptr;
    engine::Node* m_pScreenshot = nullptr;
    engine::Label* m_pName = nullptr;
    engine::Label* m_pStatus = nullptr;
    engine::Node* m_pStatusBand = nullptr;
    engine::Node* m_pBanner = nullptr;
    engine::Node* m_pNewBadge = nullptr;
};

}
