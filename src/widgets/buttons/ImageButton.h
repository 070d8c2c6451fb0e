#pragma once

#include <string_view>

#include "widgets/buttons/PressZoom.h"

/// A picture that zooms and clicks when pressed. It keeps its normal picture meanwhile.
class ImageButton : public engine::MenuItemImage {
public:
    static ImageButton* create(std::string_view image, Handler handler = {});
    /// Empty names leave that picture out.
    static ImageButton* create(std::string_view normal, std::string_view selected, std::string_view disabled = {},
                               bool clickSound = true);
    static ImageButton* create(Node* normal, Node* selected, Node* disabled, Handler handler = {});

    void setClickSound(bool clicks) { m_bClickSound = clicks; }
    /// Switches off both the zoom and the click.
    void setDisableScaleWhenTouched(bool disable) { m_bFeedback = !disable; }
    /// How many points it grows by while pressed, instead of the pictures' usual.
    void setPressGrowth(float points) { m_zoom.setGrowth(points); }
    float getPressGrowth() const { return m_zoom.getGrowth(); }

    void selected() override;
    void unselected() override { m_zoom.release(*this); }

private:
    PressZoom m_zoom{PressZoom::kPictureGrowth};
    bool m_bClickSound = true;
    bool m_bFeedback = true;
};
