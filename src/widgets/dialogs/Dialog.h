#pragma once

#include <optional>
#include <string>

#include "runtime/sound/VexlorUIAccessibility.h"
#include "widgets/dialogs/DialogBase.h"
#include "widgets/focus/ContainsFocusable.h"

struct DialogOptions {
    std::optional<std::string> title = {};  ///< gives the frame a header
    bool plain = false;                     ///< an invisible frame, with neither header nor close button
    bool noClose = false;
    bool modal = true;  ///< with a mask, and a larger header
    float padding = 0;  ///< around the content, in points
    bool clip = false;  ///< cuts the content off at its edges
};

/// The base of the app's dialogs. The owner adds one to the scene at `depth::kDialog`; see docs/screens.md.
///
///     Dialog::init(dpSize(400, 300), {.title = tr("TEXT_RENAME"), .padding = 10});
///     addMenu(this, {button}, priority::kDialogControls);
///     showCentered();
class Dialog : public DialogBase, public VexlorUIAccessibility, public ContainsFocusable {
public:
    static Dialog* create(engine::Size size, const DialogOptions& options = {}) {
        return engine::create<Dialog>(size, options);
    }
    using Node::init;
    /// `size` is that of the whole frame.
    bool init(engine::Size size, const DialogOptions& options);

    /// Kept within the safe area.
    void setDialogSize(engine::Size size);
    /// Sizes the frame around a content of this size.
    void setBodySize(engine::Size size);
    /// Only for a dialog that was made with one.
    void setTitle(std::string_view title);
    /// At the left of the header. Null removes it.
    void setLeftButton(engine::MenuItem* button);
    engine::MenuItem* getLeftButton() const { return m_pLeftButton; }
    /// Puts the content back inside the padding, for a dialog that moved it.
    void setProperlyCenterContentOnRetinaDevices(bool /*centered*/) {
        m_pContent->setPosition({m_fPadding, m_fPadding});
    }

    /// The frame's own buttons go one ahead of `priority`, and the mask, when it stood further back, one behind it, so
    /// that it still takes every touch beside the dialog.
    virtual void setCustomTouchPriority(int priority);
    virtual int getCustomTouchPriority() const;
    /// For every layer of the content, or else for every layer of the whole dialog.
    virtual void setCustomTouchPriorityRecursively(int priority, bool contentOnly);
    void setDialogMaskTouchPriority(int priority);
    /// That of the mask.
    int getDialogTouchPriority() const;

    void showTopDown() override;
    void showFromPoint(engine::Point point) override;
    void dismiss(Node* sender = nullptr) override;
    /// Makes every `dismiss` after the first do nothing.
    void enableDismissOnce() { m_bDismissOnce = true; }
    void doFocusableKeyBackClicked() override { dismiss(nullptr); }
    /// Says no to what was entered.
    void shake();

    void onEnter() override { DialogBase::onEnter(); }
    void onExit() override;

protected:
    virtual engine::NineSlice* createDialogBodySprite();

private:
    void _addHeader(std::string_view title);
    engine::Size _widenForTitle(engine::Size size);
    void _layOutHeader(engine::Size size);
    void _keepMaskAhead(int controlsPriority);

    engine::NineSlice* m_pHeader = nullptr;
    engine::Label* m_pTitle = nullptr;
    engine::Ref<engine::MenuItem> m_pLeftButton;
    float m_fMinWidth = 0;
    float m_fPadding = 0;
    bool m_bDismissOnce = false;
    bool m_bDismissed = false;
};
