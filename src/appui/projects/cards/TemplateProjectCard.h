#pragma once

#include "appui/projects/cards/VexlorTemplateProjectCard.h"

namespace appui {

/// The template card of the grids that wrap each card in a button. Its banners stop at "hard", and it marks neither
/// new class projects nor locked ones.
class TemplateProjectCard : public VexlorTemplateProjectCard {
public:
    /// Null without a project.
    static TemplateProjectCard* create(data::ProjectItem* project, engine::Size size) {
        return project ? engine::create<TemplateProjectCard>(project, size) : nullptr;
    }

protected:
    bool _marksExpertsAndClassProjects() const override { return false; }
};

}
