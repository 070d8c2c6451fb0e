#pragma once

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"

enum class AppearType { FromTop = 0, FromPoint = 1, FromCenter = 2, None = 3 };

class DialogAnimationListener {
public:
    virtual ~DialogAnimationListener() = default;

    virtual void onDialogOpenAnimationComplete() = 0;
};

/// How the frame of a dialog comes and goes: it drops in from above, or grows on the spot.
class DialogAnimation {
public:
    static constexpr float kZoomSeconds = 0.2f;
    static constexpr float kTinyScale = 0.01f;
    /// A frame that slides away is out of sight by then.
    static constexpr float kSlideAwaySeconds = 0.8f;

    /// The springy move of a frame.
    static engine::IntervalAction* slideTo(engine::Point position);

    void setAppearType(AppearType type, engine::Point start = {}) {
        m_eType = type;
        m_start = start;
    }
    AppearType getAppearType() const { return m_eType; }
    void setListener(DialogAnimationListener* listener) { m_pListener = listener; }

    void animateOpen(engine::Node* frame);
    void animateClose(engine::Node* frame);
    /// While the frame is still growing or sliding in.
    bool isOpening(const engine::Node* frame) const;

    /// What is on its way out takes no more touches: a tap meanwhile is meant for the screen it uncovers.
    static void stopTouches(engine::Node* node);

private:
    engine::IntervalAction* _prepareOpening(engine::Node* frame) const;

    engine::WeakRef<DialogAnimationListener> m_pListener;
    engine::Point m_start;
    AppearType m_eType = AppearType::None;
    bool m_bOpening = false;
};
