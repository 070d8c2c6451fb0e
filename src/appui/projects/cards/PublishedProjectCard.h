#pragma once

#include "appui/projects/cards/VexlorPublishedProjectCard.h"

namespace appui {

/// The older family's community card: it shows the project as it is, with exact counts and a play-only band. No
/// screen of this app lists community projects on it yet.
class PublishedProjectCard : public VexlorPublishedProjectCard {
public:
    /// Null for a null project.
    static PublishedProjectCard* create(data::ProjectItem* project, engine::Size size) {
        return engine::create<PublishedProjectCard>(project, size);
    }

protected:
    bool _isCommunityCard() const override { return false; }
};

}
