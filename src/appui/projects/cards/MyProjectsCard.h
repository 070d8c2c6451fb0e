#pragma once

#include "appui/projects/cards/VexlorCreateProjectCard.h"
#include "appui/projects/cards/VexlorMyProjectCard.h"

namespace appui {

/// The my-project card of the grids that wrap each card in a button. It is made once for its project, is never
/// reused, and reports its operations to its card target only. Its counts leave out the remixes, and the lists that
/// show it do not share projects, so it offers no sharing.
class MyProjectsCard : public VexlorMyProjectCard {
public:
    /// `size` holds the frame and the name below it.
    static MyProjectsCard* create(data::ProjectItem* project, engine::Size size) {
        return engine::create<MyProjectsCard>(project, size);
    }

    /// The menu of the card's own buttons, front and back.
    engine::Menu* getAltMenu() { return getMenu(); }

protected:
    bool _showsRemixCount() const override { return false; }
    bool _offersSharing() const override { return false; }
};

/// The create card of those grids: the caption and the picture are given, with no defaults.
class CreateProjectCard : public VexlorCreateProjectCard {
public:
    static CreateProjectCard* create(engine::Size size, std::string_view caption, std::string_view image) {
        return engine::create<CreateProjectCard>(size, caption, image);
    }
    using VexlorCreateProjectCard::init;
    bool init(engine::Size size, std::string_view caption, std::string_view image);
};

}
