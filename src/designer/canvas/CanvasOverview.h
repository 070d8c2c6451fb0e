#pragma once

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Action;
class DrawNode;
class RenderTexture;
class Sprite;
}

namespace editor {

class CodeCanvas;

/// The small picture of all scripts in the canvas's top right corner, with a green frame round the part on screen. It
/// fades in while the user scrolls and out a second after the last scroll. The picture is drawn again only when the
/// scripts changed, and made anew only when its size changed.
class CanvasOverview : public engine::Object {
public:
    static constexpr int kFadeOutTag = 1;
    static constexpr int kFadeInTag = 2;
    static constexpr int kSpriteZ = 100;
    static constexpr int kFrameZ = 101;

    static CanvasOverview* create(CodeCanvas* canvas) { return engine::create<CanvasOverview>(canvas); }
    explicit CanvasOverview(CodeCanvas* canvas);
    ~CanvasOverview() override;

    /// Height kept free for the play button at the view's top; 0 unless the editor sets it.
    void setReservedHeight(float height) { m_fReservedHeight = height; }

    void onEnter();
    void onExit();
    /// Follows a scroll.
    void draw();
    void addFadeOut();
    void fadeOutDone();

    engine::Sprite* getSprite() const { return m_pOverviewSprite; }
    engine::DrawNode* getFrame() const { return m_pOverviewFrame; }
    engine::Size getSize() const { return m_tOverviewSize; }

private:
    void _replaceSprite();
    void _run(engine::Action* sequence, int tag);

    engine::WeakRef<CodeCanvas> m_pCanvas;
    engine::Ref<engine::RenderTexture> m_pOverviewTexture;
    engine::Ref<engine::Sprite> m_pOverviewSprite;
    engine::Size m_tOverviewSize;
    engine::Ref<engine::DrawNode> m_pOverviewFrame;
    engine::Ref<engine::Action> m_pOverviewFadeIn;
    engine::Ref<engine::Action> m_pOverviewFadeOut;
    float m_fReservedHeight = 0;
};

}
