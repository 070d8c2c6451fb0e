#pragma once

#include "widgets/layout/Layout.h"
#include "widgets/mixins/VexlorTrackedLayer.h"

class DialogMask;

namespace engine {
class IntervalAction;
}

namespace appui {

/// The base of the dialogs that are drawn on one picture: the ends of modules, the parental gate, signing in.
/// Labels go into `getContent()` and buttons through `addMenuItem`, both measured from the picture's lower left corner.
class CourseDialogBase : public VexlorTrackedLayer {
public:
    static constexpr engine::Color getSecondaryTextColor() { return {238, 249, 255}; }

    /// False when there is no picture.
    bool init() override;

    /// The dialog waits above the window until one of these is called.
    void showTopDown();
    void showFromCenter(bool fadeMask);

    void addMenuItem(engine::MenuItem* item) { m_pMenu->addChild(item); }
    /// Gives the dismiss button another job, and shows it.
    void setDismissClick(engine::MenuItem::Handler handler);

    void defaultDismissClickHandler() { defaultDismissClickHandlerWithOptRemove(true); }
    /// One that grew from the centre shrinks, and stays in its parent unless `remove`. Any other goes at once.
    void defaultDismissClickHandlerWithOptRemove(bool remove);
    /// Shrinks, calls `followUp` once a frame has been drawn without the content, and then removes itself.
    void dismissWithCallFunc(engine::Callback<> followUp = {});

    Node* getContent() const { return m_pContent; }
    Node* findBackgroundSprite() const { return m_pBackground; }

protected:
    /// The default dismiss button's picture, which overhangs the content's top right corner.
    static constexpr std::string_view kDismissPicture = "course/button-close.png";

    /// A new node; it is scaled down if it is too large for the safe area.
    virtual Node* getBackgroundSprite() = 0;
    virtual engine::MenuItem* createAndPositionDismissButton();
    /// The menu is one ahead of it.
    virtual int getMaskTouchPriority() const { return priority::kBelowDialog; }
    virtual void onShowComplete() {}

    DialogMask* m_pMask = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItem* m_pDismissButton = nullptr;

private:
    void _showWith(engine::IntervalAction* movement);
    void _fadeMask(float from, float to);

    Node* m_pContent = nullptr;
    Node* m_pBackground = nullptr;
    bool m_bShownFromCenter = false;
    bool m_bFadeMask = false;
    bool m_bDismissing = false;
};

}
