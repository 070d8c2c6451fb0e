/*
 * Declares a table row whose highlight is held in two values: a flag that decides whether it is
 * seen, and a grey level that decides its shade.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/TableView.h"

namespace editor {

/// A row that shows a grey highlight while touched, which fades out once it is let go.
class DropdownTableViewCell : public engine::TableViewCell {
public:
    static DropdownTableViewCell* create() { return engine::create<DropdownTableViewCell>(); }
    bool init() override;

    void highlight();
    void unhighlight();
    void willRecycle();
    // Read when unhighlight builds the fade, so a change does not affect a fade that is already
    // running.
    void setFinalGrayLevel(float level) { m_fFinalGrayLevel = level; }

    bool isHighlighted() const { return m_bHighlighted; }
    float getGrayLevel() const { return m_fGrayLevel; }

    static constexpr float kStartGrayLevel = 0.3f;
    static constexpr float kFadeSeconds = 0.7f;

    void setContentSize(engine::Size size) override;

private:
    void _disableHighlight();
    void _showGray(float level);

    engine::Sprite* m_pHighlight = nullptr;
    // True from the touch until the fade has ended, not just while the finger is down.
    bool m_bHighlighted = false;
    float m_fGrayLevel = kStartGrayLevel;
    float m_fFinalGrayLevel = 0;
};

}
