#pragma once

#include <algorithm>
#include <optional>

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

    /// Height kept free below the picture for the play button in the view's bottom corner; 0 unless the editor sets it.
    void setReservedHeight(float height) { m_fReservedHeight = height; }
    /// How much of the view's top and right edges its neighbours cover (the actor strip above, the window's edge on
    /// the right): picture and frame stay inside the rest.
    void setCoveredEdges(float top, float right) {
        m_fCoveredTop = std::max(0.f, top);
        m_fCoveredRight = std::max(0.f, right);
    }
    float getReservedHeight() const { return m_fReservedHeight; }

    void onEnter();
    void onExit();
    /// Follows a scroll: the frame moves at once; the picture is drawn again before the next frame when the scripts
    /// or its size changed. Unless `appear` is false, the picture shows, and goes again a second after the last call.
    void draw(bool appear = true);
    void addFadeOut();
    void fadeOutDone();

    engine::Sprite* getSprite() const { return m_pOverviewSprite; }
    engine::DrawNode* getFrame() const { return m_pOverviewFrame; }
    engine::Size getSize() const { return m_tOverviewSize; }

private:
    static constexpr const char* kRenderKey = "overview";

    /// The part of the view that shows, the picture's scale and its size in points.
    struct Measures {
        engine::Size viewSize;
        float k = 0;
        engine::Size size;
    };
    std::optional<Measures> _measure() const;
    void _render(float dt);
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
    float m_fCoveredTop = 0;
    float m_fCoveredRight = 0;
};

}
