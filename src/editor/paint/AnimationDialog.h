#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "widgets/dialogs/Dialog.h"

namespace engine {
class Sprite;
}

namespace editor {

class PaintEditorImage;

/// Plays the paint editor's frames one after the other, half a second each, each placed so that its centre point
/// stays in the middle, all at one scale.
class AnimationDialog : public Dialog {
public:
    static constexpr float kFrameSeconds = 0.5f;

    /// The frames stay the paint editor's; it keeps them while the dialog is open.
    static AnimationDialog* create(engine::Size size, std::vector<PaintEditorImage*> frames) {
        return engine::create<AnimationDialog>(size, std::move(frames));
    }
    using Dialog::init;
    bool init(engine::Size size, std::vector<PaintEditorImage*> frames);
    std::string logId() const override { return {}; }

    /// From the first frame.
    void startAnimation();
    /// For good.
    void stopAnimation();

    engine::Sprite* getDisplaySprite() const { return m_pDisplay.get(); }
    float getCommonScale() const { return m_fScale; }

protected:
    engine::NineSlice* createDialogBodySprite() override;

private:
    void _nextFrame();

    std::vector<PaintEditorImage*> m_vFrames;
    engine::Ref<engine::Sprite> m_pDisplay;
    float m_fScale = 1;
    size_t m_iNext = 0;
    bool m_bStopped = false;
};

}
