#pragma once

#include "widgets/buttons/SpriteButton.h"
#include "widgets/menus/MenuInterfaces.h"

namespace appui {

/// A button that shows a card, and hands out the menu of the card's own buttons.
class ProjectCardSpriteButton : public SpriteButton, public ObjectWithMenu {
public:
    static ProjectCardSpriteButton* create(Node* normal, Node* selected = nullptr, bool clickSound = true) {
        return engine::create<ProjectCardSpriteButton>(normal, selected, clickSound);
    }

    engine::Menu* getMenu() override {
        auto* card = dynamic_cast<ObjectWithMenu*>(getNormalImage());
        return card ? card->getMenu() : nullptr;
    }
};

}
