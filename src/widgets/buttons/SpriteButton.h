#pragma once

#include "widgets/buttons/PressZoom.h"
#include "widgets/mixins/ObjectWithNewFeatureIcon.h"

/// Any node as a button that zooms and clicks when pressed. It keeps its normal look meanwhile.
class SpriteButton : public engine::MenuItemSprite, public vxlrapp::ObjectWithNewFeatureIcon {
public:
    static SpriteButton* create(Node* look, Handler handler = {}) {
        auto* button = create(look, nullptr, true);
        if (button) button->setCallback(std::move(handler));
        return button;
    }
    static SpriteButton* create(Node* normal, Node* selected, bool clickSound) {
        return engine::create<SpriteButton>(normal, selected, clickSound);
    }
    using MenuItemSprite::init;
    bool init(Node* normal, Node* selected, bool clickSound);

    void selected() override;
    void unselected() override { m_zoom.release(*this); }
    /// For when the screen changes under a pressed button.
    void immediateUnselect() { m_zoom.releaseAtOnce(*this); }

    void showFeatureIcon(bool show, vxlrapp::NewFeatureIconPosition position) override {
        _showFeatureIcon(this, show, position);
    }

private:
    PressZoom m_zoom{PressZoom::kPictureGrowth};
    bool m_bClickSound = true;
};
