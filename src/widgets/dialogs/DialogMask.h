#pragma once

#include "engine/scene/LayerColor.h"

/// Dims the window, swallows every touch while its parent shows (bar those that `DialogBase::letsTouchesThrough`),
/// and reports taps. It starts half black, at the
/// priority of menus.
class DialogMask : public engine::LayerColor {
public:
    using Handler = engine::Callback<Node*>;

    static DialogMask* create() { return engine::create<DialogMask>(); }
    static DialogMask* create(int touchPriority);
    bool init() override;

    /// Gets the mask on each tap; a finger that moves further than a tap does swipes, and taps nothing. With `showHint`
    /// the dim gives way to "tap to continue" after five seconds.
    void setHandler(Handler handler, bool showHint = false);
    /// Once the hint has shown for this long, the handler is called without a tap. 0 for never.
    void setAutoContinue(int seconds) { m_iAutoContinue = seconds; }

    /// From 0 to 1.
    void setAlpha(float alpha);
    /// Here the alpha counts too.
    void setColor(engine::Color color) override;

    /// Where the last tap began, in world space.
    engine::Point getLastTap() const { return m_lastTap; }

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    void showInfo();
    void autoContinue() { engine::notify(m_handler, this); }

    Handler m_handler;
    engine::Point m_lastTap;
    int m_iAutoContinue = 0;
};
